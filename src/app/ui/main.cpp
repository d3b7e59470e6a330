#include <QApplication>

#include "app/ui/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ordvik::MainWindow window;
  window.show();
  // Without a window manager nothing would activate the window, and its first activation reads
  // the language list.
  window.activateWindow();
  return QApplication::exec();
}
