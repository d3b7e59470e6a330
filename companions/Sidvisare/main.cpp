// Sidvisare, the page viewer of the program folder: started without arguments in the program
// folder, it shows what Sidvisare.ini names. Each start is one window, except that a start of
// an address a viewer shows already brings that viewer to the front (a double click on a web
// link opens one viewer).

#include <QApplication>
#include <filesystem>

#include "base/line_reader.h"
#include "media/companions.h"
#include "page_window.h"
#include "viewer_settings.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Sidvisare");
  const std::filesystem::path programDir = std::filesystem::current_path();
  // Held until this viewer is counted and answers for its address, so two starts at once
  // neither open the address twice nor lose a count.
  ordvik::SidvisareIniLock lock(programDir, 10000);
  std::string bytes;
  try {
    if (ordvik::FileExists(programDir / "Sidvisare.ini")) {
      bytes = ordvik::ReadWholeFile(programDir / "Sidvisare.ini");
    }
  } catch (const ordvik::FileReadError&) {
  }
  const std::string address = ordvik::ReadViewerSettings(bytes).address;
  const QString server = ordvik::PageWindow::ServerName(programDir, address);
  if (!address.empty() && ordvik::PageWindow::RaiseOpenViewer(server)) return 0;
  ordvik::PageWindow window(programDir);
  if (!address.empty()) window.Listen(server);
  lock.Release();
  window.show();
  return QApplication::exec();
}
