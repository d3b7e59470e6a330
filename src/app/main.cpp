/*
 * Starts the program; Qt needs the application object before any window.
 */
#include <QApplication>

#include "app/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ordvik::MainWindow window;
  window.show();
  return QApplication::exec();
}
