#include <QApplication>

#include "app/ui/main_window.h"
#include "base/temp_files.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // A save cut short by Ctrl-C or a kill leaves no temporary file beside the user's file.
  ordvik::InstallTemporaryCleanupOnSignals();
  ordvik::MainWindow window;
  window.show();
  // Without a window manager nothing would activate the window, and its first activation reads
  // the language list.
  window.activateWindow();
  return QApplication::exec();
}
