#pragma once
// The page viewer's one window: a local page or text file shown with its pictures and shown
// again whenever the file changes on disk, or a web address handed to the desktop's browser.

#include <QMainWindow>
#include <QString>
#include <filesystem>

class QFileSystemWatcher;
class QLabel;
class QTextBrowser;
class QTimer;

namespace ordvik {

class PageWindow : public QMainWindow {
  Q_OBJECT

 public:
  /// Reads Sidvisare.ini in `programDir`, counts itself among the open viewer windows, and
  /// shows what the file names.
  explicit PageWindow(std::filesystem::path programDir, QWidget* parent = nullptr);

  QTextBrowser* Page() const { return page_; }
  /// What the window says about its page, above it.
  QString Status() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Show(const QString& address);
  void HandToBrowser(const QString& address);
  void ShowFile(const QString& file);
  void Reload();

  std::filesystem::path ini_;
  bool counted_ = false;
  QLabel* status_ = nullptr;
  QTextBrowser* page_ = nullptr;
  QFileSystemWatcher* watcher_ = nullptr;
  QTimer* reload_ = nullptr;
  QString file_;
};

}  // namespace ordvik
