// Klangbox, the media player of the program folder: started without arguments in the program
// folder, it plays what Klangbox.ini names. "--program DIR" names another folder and "--tyst"
// walks the list in real time without sound; both are for tests.

#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "klangbox_player.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Klangbox");
  std::error_code ec;
  std::filesystem::path programDir = std::filesystem::current_path(ec);
  bool silent = false;
  const QStringList args = QApplication::arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == "--program" && i + 1 < args.size()) {
      programDir = args[++i].toStdString();
    } else if (args[i] == "--tyst") {
      silent = true;
    } else {
      std::fprintf(stderr, "Klangbox: okänt argument %s\n", args[i].toLocal8Bit().constData());
      return 2;
    }
  }
  if (programDir.empty()) {
    std::fprintf(stderr, "Klangbox: programmappen finns inte längre\n");
    return 1;
  }
  ordvik::KlangboxPlayer player(programDir, silent);
  int status = 0;
  if (!player.Prepare(status)) return status;
  player.Begin();
  return QApplication::exec();
}
