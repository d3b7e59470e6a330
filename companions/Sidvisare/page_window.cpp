#include "page_window.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "base/line_reader.h"
#include "media/companions.h"
#include "state/controls.h"
#include "viewer_settings.h"

namespace ordvik {
namespace {

// Only the prefix is tested, in any letter case, so an address without a scheme is taken for a
// file name.
bool IsWebAddress(const QString& address) {
  return address.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
         address.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
}

}  // namespace

PageWindow::PageWindow(std::filesystem::path programDir, QWidget* parent)
    : QMainWindow(parent), programDir_(std::move(programDir)), ini_(programDir_ / "Sidvisare.ini") {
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
  address_ = settings.address;
  counted_ = ChangeViewerCount(ini_, +1);
  resize(800, 600);
  if (settings.top && settings.left && settings.width && *settings.width > 50) {
    const QScreen* screen = QGuiApplication::screenAt(QPoint(*settings.left, *settings.top));
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    Bounds place{*settings.left, *settings.top, *settings.width, settings.height.value_or(0)};
    // A main window low on the screen leaves no room below it: the viewer takes the top of
    // the screen instead of falling back to its corner over the window.
    if (place.Height <= 50) place = {place.Left, free.y(), place.Width, 300};
    place = KeptWithin(place, {free.x(), free.y(), free.width(), free.height()});
    setGeometry(place.Left, place.Top, place.Width, place.Height);
  }
  Show(QString::fromUtf8(settings.address));
}

QString PageWindow::ServerName(const std::filesystem::path& programDir,
                               const std::string& address) {
  const std::string key = std::filesystem::absolute(programDir).string() + "\n" + address;
  const QByteArray hash =
      QCryptographicHash::hash(QByteArray::fromStdString(key), QCryptographicHash::Sha1).toHex();
  return QStringLiteral("ordvik-sidvisare-") + QString::fromLatin1(hash.left(20));
}

bool PageWindow::RaiseOpenViewer(const QString& serverName) {
  QLocalSocket socket;
  socket.connectToServer(serverName);
  if (!socket.waitForConnected(500)) return false;
  socket.write("visa\n");
  socket.waitForBytesWritten(500);
  // The open viewer answers once it is in front.
  return socket.waitForReadyRead(2000) && socket.readAll().startsWith("ok");
}

void PageWindow::Listen(const QString& serverName) {
  server_ = new QLocalServer(this);
  // A socket left by a viewer that died answers nobody; the lock its starter holds says no
  // viewer of this address runs.
  QLocalServer::removeServer(serverName);
  if (!server_->listen(serverName)) return;
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        socket->readAll();
        showNormal();
        raise();
        activateWindow();
        socket->write("ok\n");
        socket->flush();
      });
    }
  });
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
  // A program that never starts emits no finished signal, so this handler must report and delete
  // the process itself. A crash emits both signals; the other errors are skipped here so that
  // finished handles it alone.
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
  // A relative name is resolved against the current directory, since Reload compares file_ with
  // the watched paths.
  ShowFile(QFileInfo(file).absoluteFilePath());
}

void PageWindow::ShowFile(const QString& file) {
  file_ = file;
  const QString folder = QFileInfo(file).absolutePath();
  if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
  if (!watcher_->directories().isEmpty()) watcher_->removePaths(watcher_->directories());
  // Watching the folder before the first load lets a page that does not exist yet appear once it
  // is created.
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
  // A picture is shown as a picture, whatever its name says; it is read from the bytes read
  // already, so nothing opens the file a second time.
  QByteArray data = QByteArray::fromStdString(bytes);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader picture(&buffer);
  if (picture.canRead()) {
    const QImage image = picture.read();
    page_->document()->clear();
    if (image.isNull()) {
      page_->setPlainText(QString());
      status_->setText(QStringLiteral("Bilden kan inte visas: ") + file_);
      return;
    }
    const QUrl name(QStringLiteral("sidvisare-bild"));
    page_->document()->addResource(QTextDocument::ImageResource, name, image);
    page_->setHtml(QStringLiteral("<img src=\"sidvisare-bild\">"));
    status_->setText(QStringLiteral("Visar ") + file_);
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
  if (counted_) {
    const SidvisareIniLock lock(programDir_);
    ChangeViewerCount(ini_, -1);
  }
  counted_ = false;
  event->accept();
}

}  // namespace ordvik
