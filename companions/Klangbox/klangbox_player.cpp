#include "klangbox_player.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdio>

#include "base/atomic_file_writer.h"
#include "base/line_reader.h"
#include "state/controls.h"

namespace ordvik {
namespace {

// Must stay well below kLockWaitMs: at 100 ms the older player gets about 30 looks at the file
// before a waiting start gives up after 3000 ms.
constexpr int kWatchMs = 100;
/// How long a new start waits for the older player to notice the new file and go.
constexpr int kLockWaitMs = 3000;

void Log(const std::string& line) {
  std::fprintf(stderr, "Klangbox: %s\n", line.c_str());
  std::fflush(stderr);
}

QString FileNameOf(const std::string& path) {
  return QString::fromStdString(std::filesystem::path(path).filename().string());
}

}  // namespace

// A failed stat gives nullopt, which compares unequal to every FileIdentity, so callers treat a
// vanished file like a replaced one.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{st.st_dev, st.st_ino, st.st_mtim, st.st_size};
}

KlangboxPlayer::KlangboxPlayer(std::filesystem::path programDir, bool silent)
    : programDir_(std::move(programDir)), ini_(programDir_ / "Klangbox.ini"), silent_(silent) {
  setWindowTitle("Klangbox");
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
  auto* layout = new QHBoxLayout(this);
  label_ = new QLabel("Spelar", this);
  label_->setObjectName("LabelKlangbox");
  label_->setMinimumWidth(200);
  label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* close = new QPushButton("Stäng", this);
  close->setObjectName("ButtonKlangbox");
  layout->addWidget(label_);
  layout->addWidget(close);
  connect(close, &QPushButton::clicked, this, [this] {
    Log("stängd: listan räknas som spelad");
    Finish();
  });
  wait_ = new QTimer(this);
  wait_->setSingleShot(true);
  watch_ = new QTimer(this);
  watch_->setInterval(kWatchMs);
  connect(watch_, &QTimer::timeout, this, &KlangboxPlayer::Watch);
}

bool KlangboxPlayer::Prepare(int& status) {
  status = 0;
  const auto identity = IdentityOf(ini_);
  try {
    if (!identity) throw FileReadError("filen finns inte");
    bytes_ = ReadWholeFile(ini_);
  } catch (const FileReadError& e) {
    Log("kan inte läsa " + ini_.string() + ": " + e.what());
    status = 1;
    return false;
  }
  identity_ = *identity;
  order_ = ParseKlangboxIni(bytes_);
  if (order_.files.empty()) {
    Log("inget att spela (läge " + order_.mode + ")");
    return false;
  }

  // One player at a time: the older one sees the rewritten file within a tick and lets go.
  const std::string lock = (programDir_ / kKlangboxLockName).string();
  lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd_ < 0) {
    Log("kan inte skapa låsfilen " + lock);
    status = 1;
    return false;
  }
  QElapsedTimer waited;
  waited.start();
  while (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    if (waited.elapsed() > kLockWaitMs) {
      Log("en annan Klangbox spelar fortfarande; ger upp");
      status = 1;
      return false;
    }
    QThread::msleep(20);
  }
  // A still newer start may have come while we waited: that one plays, not this one.
  if (IdentityOf(ini_) != identity_) {
    Log("en nyare start tar över");
    return false;
  }
  return true;
}

void KlangboxPlayer::Begin() {
  // The window is as wide as its label's least width and the button need; a long file name in
  // the label is cut rather than widening the window past the screen's edge.
  const int width = std::max(280, minimumSizeHint().width());
  Bounds place{0, 0, width, 60};
  if (order_.top && order_.left) place = {*order_.left, *order_.top, width, 60};
  const QScreen* screen = QGuiApplication::screenAt(QPoint(place.Left, place.Top));
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    const QRect free = screen->availableGeometry();
    place = KeptWithin(place, {free.x(), free.y(), free.width(), free.height()});
  }
  if (order_.top && order_.left) move(place.Left, place.Top);
  resize(place.Width, place.Height);
  show();
  if (!silent_ && QMediaDevices::audioOutputs().isEmpty()) {
    Log("ingen ljudenhet: listan går i realtid utan ljud");
    silent_ = true;
  }
  if (!silent_) {
    media_ = new QMediaPlayer(this);
    audio_ = new QAudioOutput(this);
    media_->setAudioOutput(audio_);
    connect(media_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus st) {
      if (st == QMediaPlayer::EndOfMedia) Advance(generation_);
    });
    connect(media_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, QString what) {
      // A file the sound system cannot play still takes its time when its length is known.
      Log("kan inte spela: " + what.toStdString());
      if (duration_) {
        WaitFor(*duration_);
      } else {
        Advance(generation_);
      }
    });
  }
  Log("läge " + order_.mode + ", " + std::to_string(order_.files.size()) + " fil(er)");
  watch_->start();
  // The first file is begun from the event loop: a list whose files are all missing finishes at
  // once, and an exit asked for before the loop runs would be lost, leaving the player (and its
  // lock) behind.
  QTimer::singleShot(0, this, &KlangboxPlayer::PlayNext);
}

void KlangboxPlayer::PlayNext() {
  // next_ moves past a file before it is tried, so in PlayFile it is the 1-based number shown: if
  // the first of three is missing, the label says 2 of 3.
  while (next_ < order_.files.size()) {
    const std::string& file = order_.files[next_++];
    if (!FileExists(file)) {
      Log("hittar inte " + file + ": hoppar över");
      continue;
    }
    PlayFile(file);
    return;
  }
  Finish();
}

void KlangboxPlayer::PlayFile(const std::string& file) {
  ++generation_;
  duration_ = WavDurationSeconds(file);
  label_->setText(
      QString("Spelar %1 (%2 av %3)").arg(FileNameOf(file)).arg(next_).arg(order_.files.size()));
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f s", duration_.value_or(0.0));
  Log("spelar " + file + (duration_ ? " (" + std::string(seconds) + ")" : ""));
  if (media_) {
    media_->setSource(QUrl::fromLocalFile(QString::fromStdString(file)));
    media_->play();
    return;
  }
  if (!duration_) {
    Log("okänd längd utan ljudenhet: hoppar över");
    // Goes through the event loop, so a long run of such files doesn't nest PlayNext and PlayFile
    // ever deeper.
    QTimer::singleShot(0, this, [this, g = generation_] { Advance(g); });
    return;
  }
  WaitFor(*duration_);
}

void KlangboxPlayer::WaitFor(double seconds) {
  // Drops the previous file's handler; otherwise connections would pile up on the reused timer.
  wait_->disconnect();
  connect(wait_, &QTimer::timeout, this, [this, g = generation_] { Advance(g); });
  // Rounds to the nearest millisecond: 1.2346 s becomes 1235.
  wait_->start(static_cast<int>(seconds * 1000 + 0.5));
}

void KlangboxPlayer::Advance(int generation) {
  if (generation != generation_) return;
  // Makes a second timeout carrying the same number stale even before PlayFile counts up again.
  ++generation_;
  wait_->stop();
  PlayNext();
}

void KlangboxPlayer::Finish() {
  watch_->stop();
  wait_->stop();
  if (media_) media_->stop();
  // Only the list this player was given is marked: a newer file belongs to a newer start.
  if (IdentityOf(ini_) == identity_) {
    try {
      AtomicFileWriter out(ini_);
      out.Write(KlangboxMarkedFinished(bytes_));
      out.Commit();
      Log("klar: listan är spelad");
    } catch (const FileWriteError& e) {
      Log(std::string("kan inte skriva Klangbox.ini: ") + e.what());
    }
  } else {
    Log("klar, men filen är redan ny: lämnar den orörd");
  }
  Quit();
}

void KlangboxPlayer::Stop(const char* why) {
  watch_->stop();
  wait_->stop();
  if (media_) media_->stop();
  Log(why);
  Quit();
}

void KlangboxPlayer::Quit() {
  // Queued, so that it also ends a loop that has not started yet.
  QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void KlangboxPlayer::Watch() {
  if (IdentityOf(ini_) != identity_) Stop("filen skrevs om av en ny start: slutar spela");
}

}  // namespace ordvik
