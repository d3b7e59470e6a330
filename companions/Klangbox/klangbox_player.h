#pragma once
// The media player's window and its run: it reads Klangbox.ini in the program folder, plays the
// sound or the list the file names, one file after the other, and when the whole list has
// played marks the file finished. One player plays at a time: a newer start rewrites the file,
// which the older one sees and stops at, and the newer one waits for the older one's lock.

#include <sys/stat.h>

#include <QWidget>
#include <filesystem>
#include <optional>
#include <string>

#include "media/klangbox_settings.h"

class QAudioOutput;
class QLabel;
class QMediaPlayer;
class QTimer;

namespace ordvik {

/// Which version of Klangbox.ini a player read: a rewrite, even with the same bytes, is a new
/// file (the program and the player both replace it by renaming).
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  off_t size = 0;
  bool operator==(const FileIdentity& o) const {
    return device == o.device && inode == o.inode && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && size == o.size;
  }
};
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);

class KlangboxPlayer : public QWidget {
  Q_OBJECT

 public:
  /// `silent`: walk the list in real time without a sound device even when one is there.
  KlangboxPlayer(std::filesystem::path programDir, bool silent);

  /// Reads the file and takes the player's lock; false when there is nothing to play (the exit
  /// status is then in `status`).
  bool Prepare(int& status);
  /// Shows the window and plays the first file.
  void Begin();

 private:
  void PlayNext();
  void PlayFile(const std::string& file);
  void WaitFor(double seconds);
  void Advance(int generation);
  void Finish();
  void Stop(const char* why);
  void Watch();
  void Quit();

  std::filesystem::path programDir_;
  std::filesystem::path ini_;
  bool silent_;
  std::string bytes_;
  FileIdentity identity_;
  KlangboxOrder order_;
  size_t next_ = 0;
  /// Grows with every file begun, so a late signal of an earlier file is ignored.
  int generation_ = 0;
  std::optional<double> duration_;
  int lockFd_ = -1;
  QLabel* label_ = nullptr;
  QTimer* wait_ = nullptr;
  QTimer* watch_ = nullptr;
  QMediaPlayer* media_ = nullptr;
  QAudioOutput* audio_ = nullptr;
};

}  // namespace ordvik
