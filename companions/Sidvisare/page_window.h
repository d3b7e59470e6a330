#pragma once
// The page viewer's one window: a local page or text file shown with its pictures and shown
// again whenever the file changes on disk, or a web address handed to the desktop's browser.

#include <QMainWindow>
#include <QString>
#include <filesystem>

class QFileSystemWatcher;
class QLocalServer;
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
  /// The address the window shows, as Sidvisare.ini named it.
  const std::string& Address() const { return address_; }

  /// The name under which the viewer of `address` in `programDir` answers a later start of the
  /// same address.
  static QString ServerName(const std::filesystem::path& programDir, const std::string& address);
  /// Hands the start of the same address to the viewer that shows it already, which comes to
  /// the front: true when one answered.
  static bool RaiseOpenViewer(const QString& serverName);
  /// Answers later starts of the same address under `serverName`.
  void Listen(const QString& serverName);
  /// What the window says about its page, above it.
  QString Status() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Show(const QString& address);
  void HandToBrowser(const QString& address);
  void ShowFile(const QString& file);
  void Reload();

  std::filesystem::path programDir_;
  std::filesystem::path ini_;
  std::string address_;
  QLocalServer* server_ = nullptr;
  bool counted_ = false;
  QLabel* status_ = nullptr;
  QTextBrowser* page_ = nullptr;
  QFileSystemWatcher* watcher_ = nullptr;
  QTimer* reload_ = nullptr;
  QString file_;
};

}  // namespace ordvik
