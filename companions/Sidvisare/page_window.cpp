#include "page_window.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "app/controls.h"
#include "base/line_reader.h"
#include "viewer_settings.h"

namespace ordvik {
namespace {

bool IsWebAddress(const QString& address) {
  return address.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
         address.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
}

}  // namespace

PageWindow::PageWindow(std::filesystem::path programDir, QWidget* parent)
    : QMainWindow(parent), ini_(std::move(programDir) / "Sidvisare.ini") {
  setObjectName(QStringLiteral("Sidvisare"));
  setWindowTitle(QStringLiteral("Sidvisare"));
  auto* area = new QWidget(this);
  auto* column = new QVBoxLayout(area);
  column->setContentsMargins(4, 4, 4, 4);
  status_ = new QLabel(area);
  status_->setObjectName(QStringLiteral("Status"));
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  status_->setWordWrap(true);
  page_ = new QTextBrowser(area);
  page_->setObjectName(QStringLiteral("Sida"));
  page_->setOpenExternalLinks(true);
  column->addWidget(status_);
  column->addWidget(page_, 1);
  setCentralWidget(area);

  // A file replaced by a rename is a new file: the folder is watched too, and the file again.
  watcher_ = new QFileSystemWatcher(this);
  reload_ = new QTimer(this);
  reload_->setSingleShot(true);
  reload_->setInterval(150);
  connect(reload_, &QTimer::timeout, this, &PageWindow::Reload);
  connect(watcher_, &QFileSystemWatcher::fileChanged, reload_, qOverload<>(&QTimer::start));
  connect(watcher_, &QFileSystemWatcher::directoryChanged, reload_, qOverload<>(&QTimer::start));

  std::string bytes;
  try {
    if (FileExists(ini_)) bytes = ReadWholeFile(ini_);
  } catch (const FileReadError&) {
  }
  const ViewerSettings settings = ReadViewerSettings(bytes);
  counted_ = ChangeViewerCount(ini_, +1);
  resize(800, 600);
  if (settings.top && settings.left && settings.height && settings.width && *settings.height > 50 &&
      *settings.width > 50) {
    Bounds place{*settings.left, *settings.top, *settings.width, *settings.height};
    const QScreen* screen = QGuiApplication::screenAt(QPoint(place.Left, place.Top));
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
      const QRect free = screen->availableGeometry();
      place = KeptWithin(place, {free.x(), free.y(), free.width(), free.height()});
    }
    setGeometry(place.Left, place.Top, place.Width, place.Height);
  }
  Show(QString::fromUtf8(settings.address));
}

QString PageWindow::Status() const {
  return status_->text();
}

// The desktop's opener (xdg-open) is given the address as its one argument, with no shell in
// between; what it answers decides what the window says, so a desktop without a browser is not
// reported as one that took the page. ORDVIK_URL_OPENER names another opener (tests).
void PageWindow::HandToBrowser(const QString& address) {
  const QString named = qEnvironmentVariable("ORDVIK_URL_OPENER");
  const QString program = named.isEmpty() ? QStringLiteral("xdg-open") : named;
  status_->setText(QStringLiteral("Adressen lämnas till webbläsaren: ") + address);
  auto* opener = new QProcess(this);
  opener->setProcessChannelMode(QProcess::ForwardedChannels);
  connect(opener, &QProcess::finished, this,
          [this, opener, address](int code, QProcess::ExitStatus how) {
            const bool taken = how == QProcess::NormalExit && code == 0;
            status_->setText(
                taken ? QStringLiteral("Adressen lämnades till webbläsaren: ") + address
                      : QStringLiteral("Ingen webbläsare kunde öppna adressen: ") + address);
            opener->deleteLater();
          });
  connect(opener, &QProcess::errorOccurred, this,
          [this, opener, program, address](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart) return;
            status_->setText(QStringLiteral("Ingen webbläsare: ") + program +
                             QStringLiteral(" kan inte startas (Debian-paketet xdg-utils). "
                                            "Adressen: ") +
                             address);
            opener->deleteLater();
          });
  opener->start(program, {address});
}

void PageWindow::Show(const QString& address) {
  if (address.isEmpty()) {
    status_->setText(QStringLiteral("Sidvisare.ini nämner ingen sida att visa."));
    return;
  }
  if (IsWebAddress(address)) {
    HandToBrowser(address);
    page_->setPlainText(address);
    return;
  }
  QString file = address;
  if (file.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)) {
    file = QUrl(file).toLocalFile();
  }
  ShowFile(QFileInfo(file).absoluteFilePath());
}

void PageWindow::ShowFile(const QString& file) {
  file_ = file;
  const QString folder = QFileInfo(file).absolutePath();
  if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
  if (!watcher_->directories().isEmpty()) watcher_->removePaths(watcher_->directories());
  watcher_->addPath(folder);
  Reload();
}

void PageWindow::Reload() {
  if (file_.isEmpty()) return;
  if (!QFileInfo::exists(file_)) {
    status_->setText(QStringLiteral("Hittar inte filen ") + file_);
    return;
  }
  if (!watcher_->files().contains(file_)) watcher_->addPath(file_);
  // Read by the program's opener: a page that is a FIFO is refused, not waited on.
  std::string bytes;
  try {
    bytes = ReadWholeFile(file_.toStdString());
  } catch (const FileReadError&) {
    status_->setText(QStringLiteral("Kan inte läsa filen ") + file_);
    return;
  }
  const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  // Pictures are named relative to the page's folder; the page is set anew, so a picture that
  // changed is read again too.
  const int scroll = page_->verticalScrollBar()->value();
  page_->setSearchPaths({QFileInfo(file_).absolutePath()});
  page_->document()->clear();
  if (file_.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive) || !Qt::mightBeRichText(text)) {
    page_->setPlainText(text);
  } else {
    page_->setHtml(text);
  }
  page_->verticalScrollBar()->setValue(scroll);
  status_->setText(QStringLiteral("Visar ") + file_);
}

void PageWindow::closeEvent(QCloseEvent* event) {
  if (counted_) ChangeViewerCount(ini_, -1);
  counted_ = false;
  event->accept();
}

}  // namespace ordvik
