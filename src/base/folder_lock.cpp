/*
 * Guards a lexicon folder with flock on a lock file inside it. The constructor polls until the
 * lock is free or the callback gives up, while TryTake makes a single attempt. Either way the
 * object owns the descriptor, and closing it releases the lock; the lock file itself stays in
 * place.
 */
#include "base/folder_lock.h"
#include "base/error_text.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>
#include <thread>

namespace ordvik {

namespace fs = std::filesystem;

namespace {

std::string PathText(const fs::path& path) {
  const auto u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

int OpenLockFile(const fs::path& folder) {
  const fs::path lockFile = folder / kLockName;
  int fd = -1;
  do {
    // O_CLOEXEC keeps the descriptor from programs started by exec, which could otherwise hold the
    // lock after this run ends. O_NOFOLLOW makes the open fail when the lock name is a symbolic
    // link.
    fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool TryLock(int fd) {
  int rc = 0;
  do {
    // On failure errno is left for the constructor, which tells a held lock from a real error by
    // it.
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  return rc == 0;
}

}  // namespace

std::string FolderLock::BusyMessage(const fs::path& folder) {
  return "Lexikonet " + PathText(folder) +
         " ändras av en annan körning. Väntar tills den är klar \xE2\x80\xA6";
}

std::string FolderLock::RefusalMessage(const fs::path& folder) {
  return "Lexikonet " + PathText(folder) +
         " ändras av en annan körning. Försök igen när den är klar.";
}

FolderLock::FolderLock(const fs::path& folder, const LockWait& wait) {
  std::error_code ec;
  // A failure here is not reported by itself; the open below then fails and throws.
  if (!fs::is_directory(folder, ec)) fs::create_directories(folder, ec);
  fd_ = OpenLockFile(folder);
  if (fd_ < 0) {
    throw FileReadError("Låsfilen i " + PathText(folder) + " kunde inte skapas (" +
                        ErrorText(errno) + ")");
  }
  const std::string message = BusyMessage(folder);
  while (!TryLock(fd_)) {
    if (errno != EWOULDBLOCK) {
      // Saved first because close may overwrite errno. A throwing constructor never reaches the
      // destructor, so the descriptor is closed by hand.
      const int error = errno;
      ::close(fd_);
      fd_ = -1;
      throw FileReadError("Lexikonet " + PathText(folder) + " kunde inte låsas (" +
                          ErrorText(error) + ")");
    }
    if (wait && !wait(message)) {
      ::close(fd_);
      fd_ = -1;
      throw FolderBusy(RefusalMessage(folder));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

std::optional<FolderLock> FolderLock::TryTake(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return std::nullopt;
  const int fd = OpenLockFile(folder);
  if (fd < 0) return std::nullopt;
  if (!TryLock(fd)) {
    ::close(fd);
    return std::nullopt;
  }
  return FolderLock(fd);
}

FolderLock::~FolderLock() {
  // A moved-from lock holds -1 and leaves the descriptor to its new owner.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace ordvik
