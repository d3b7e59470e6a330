#include <QApplication>
#include <iostream>
#include <string_view>

#include "app/ui/main_window.h"
#include "app/ui/swedish_translation.h"
#include "app/version.h"
#include "base/temp_files.h"

int main(int argc, char** argv) {
  // Answered before Qt starts, so it works without a display.
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::cout << "ordvik " << ordvik::ProgramVersion() << '\n' << std::flush;
    return std::cout ? 0 : 1;
  }
  QApplication app(argc, argv);
  // A save cut short by Ctrl-C or a kill leaves no temporary file beside the user's file.
  ordvik::InstallTemporaryCleanupOnSignals();
  ordvik::InstallSwedishTranslation(app);
  ordvik::MainWindow window;
  window.show();
  // Without a window manager nothing would activate the window, and its first activation reads
  // the language list.
  window.activateWindow();
  return QApplication::exec();
}
