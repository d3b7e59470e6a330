// Sidvisare, the page viewer of the program folder: started without arguments in the program
// folder, it shows what Sidvisare.ini names. Each start is one window.

#include <QApplication>
#include <filesystem>

#include "page_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Sidvisare");
  ordvik::PageWindow window(std::filesystem::current_path());
  window.show();
  return QApplication::exec();
}
