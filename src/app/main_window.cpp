/*
 * Creates the state in the initialiser list, then sets the window's name, title and geometry.
 */
#include "app/main_window.h"

namespace ordvik {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), state_(MakeStartupState()) {
  setObjectName("Form1");
  setWindowTitle("Ordvik – ordbehandlare med tvåspråkiga lexikon");
  setGeometry(50, 20, 950, 500);
}

}  // namespace ordvik
