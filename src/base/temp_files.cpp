#include "base/temp_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <random>
#include <system_error>

#include "base/commit_journal.h"

namespace ordvik {

namespace fs = std::filesystem;

namespace {

// The paths the signal handler removes. Plain slots of atomic pointers: the handler may run at
// any instruction, so it only reads them and calls unlink.
constexpr size_t kSlots = 4096;
std::array<std::atomic<const char*>, kSlots> listed{};
constexpr size_t kFolderSlots = 64;
std::array<std::atomic<const char*>, kFolderSlots> listedFolders{};
std::atomic<int> deferDepth{0};
volatile std::sig_atomic_t pendingSignal = 0;

template <size_t N>
int List(std::array<std::atomic<const char*>, N>& slots, const char* path) {
  for (size_t i = 0; i < N; ++i) {
    const char* expected = nullptr;
    if (slots[i].compare_exchange_strong(expected, path)) return static_cast<int>(i);
  }
  // Every slot taken: the path is not removed on a signal, but the next run sweeps it.
  return -1;
}

int List(const char* path) {
  return List(listed, path);
}

template <size_t N>
void Unlist(std::array<std::atomic<const char*>, N>& slots, int slot) {
  if (slot >= 0) slots[static_cast<size_t>(slot)].store(nullptr);
}

void Unlist(int slot) {
  Unlist(listed, slot);
}

void EndBySignal(int sig) {
  RemoveListedTemporaries();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

extern "C" void OnTerminatingSignal(int sig) {
  if (deferDepth.load() > 0) {
    pendingSignal = sig;
    return;
  }
  EndBySignal(sig);
}

// Letters a fresh name is made of; forked children reseed so they do not draw the same names.
std::string RandomLetters(size_t n) {
  static constexpr std::string_view kLetters =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937_64 engine;
  thread_local pid_t seededFor = 0;
  if (seededFor != ::getpid()) {
    seededFor = ::getpid();
    std::random_device rd;
    engine.seed((static_cast<uint64_t>(rd()) << 32) ^ rd() ^ static_cast<uint64_t>(seededFor));
  }
  std::string out;
  for (size_t i = 0; i < n; ++i) out.push_back(kLetters[engine() % kLetters.size()]);
  return out;
}

bool IsAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool SameFile(int fd, const fs::path& path) {
  struct stat byFd {};
  struct stat byName {};
  return ::fstat(fd, &byFd) == 0 && ::lstat(path.c_str(), &byName) == 0 &&
         byFd.st_dev == byName.st_dev && byFd.st_ino == byName.st_ino;
}

}  // namespace

bool IsTemporaryNameOf(std::string_view name, std::string_view target) {
  if (target.empty() || name.size() <= target.size() + kTempMarker.size() + 1) return false;
  if (name.substr(0, target.size()) != target) return false;
  name.remove_prefix(target.size());
  if (name.substr(0, kTempMarker.size()) != kTempMarker || name[kTempMarker.size()] != '-') {
    return false;
  }
  for (const char c : name.substr(kTempMarker.size() + 1))
    if (!IsAlnum(c) && c != '-') return false;
  return true;
}

fs::path FreshTempName(const fs::path& target) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string base = target.filename().string() + std::string(kTempMarker) + "-";
  for (;;) {
    fs::path candidate = folder / (base + RandomLetters(6));
    struct stat st {};
    // Any failure (a missing name above all) lets the caller try it and report its own error.
    if (::lstat(candidate.c_str(), &st) != 0) return candidate;
  }
}

TempFile::TempFile(const fs::path& target) {
  int error = EEXIST;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = FreshTempName(target);
    const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      error = errno;
      if (error == EEXIST) continue;
      break;
    }
    // A sweep that got in between the creation and the lock has taken this name: draw again.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !SameFile(fd, candidate)) {
      ::close(fd);
      error = EEXIST;
      continue;
    }
    fd_ = fd;
    path_ = std::move(candidate);
    slot_ = List(path_.c_str());
    return;
  }
  throw std::system_error(error, std::generic_category());
}

TempFile::~TempFile() {
  Release();
}

TempFile::TempFile(TempFile&& other) noexcept
    : path_(std::move(other.path_)), fd_(other.fd_), slot_(other.slot_), keep_(other.keep_) {
  // The slot points into path_'s buffer, which a move of a long path keeps but a short one
  // (held inside the object) does not: list the moved path again.
  Unlist(slot_);
  slot_ = keep_ || path_.empty() ? -1 : List(path_.c_str());
  other.path_.clear();
  other.fd_ = -1;
  other.slot_ = -1;
}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
  if (this != &other) {
    Release();
    path_ = std::move(other.path_);
    fd_ = other.fd_;
    keep_ = other.keep_;
    Unlist(other.slot_);
    slot_ = keep_ || path_.empty() ? -1 : List(path_.c_str());
    other.path_.clear();
    other.fd_ = -1;
    other.slot_ = -1;
  }
  return *this;
}

void TempFile::Keep() {
  keep_ = true;
  Unlist(slot_);
  slot_ = -1;
}

bool TempFile::Close() {
  if (fd_ < 0) return true;
  const int fd = fd_;
  fd_ = -1;
  return ::close(fd) == 0;
}

void TempFile::Release() {
  Unlist(slot_);
  slot_ = -1;
  if (!keep_ && !path_.empty()) ::unlink(path_.c_str());
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_.clear();
}

size_t RemoveStaleTemporaries(const fs::path& folder, std::string_view targetName) {
  std::error_code ec;
  if (fs::exists(folder / kJournalName, ec)) return 0;
  size_t removed = 0;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.find(kTempMarker) == std::string::npos) continue;
    // Only this target's: "t.txt" + marker, not "t.txt2" + marker.
    if (!targetName.empty() && name.compare(0, targetName.size(), targetName) != 0) continue;
    if (!targetName.empty() &&
        name.compare(targetName.size(), kTempMarker.size(), kTempMarker) != 0)
      continue;
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    // Held by a living writer, or not a file we could have made: leave it.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::unlink(it->path().c_str()) == 0) {
      ++removed;
    }
    ::close(fd);
  }
  return removed;
}

void RemoveListedTemporaries() {
  for (auto& slot : listed) {
    if (const char* path = slot.load()) ::unlink(path);
  }
  for (auto& slot : listedFolders) {
    if (const char* path = slot.load()) ::rmdir(path);
  }
}

ListedForRemoval::ListedForRemoval(const fs::path& path, bool folder)
    : path_(path.string()), folder_(folder) {
  slot_ = folder_ ? List(listedFolders, path_.c_str()) : List(listed, path_.c_str());
}

ListedForRemoval::~ListedForRemoval() {
  if (folder_) {
    Unlist(listedFolders, slot_);
  } else {
    Unlist(listed, slot_);
  }
}

void InstallTemporaryCleanupOnSignals() {
  struct sigaction action {};
  action.sa_handler = OnTerminatingSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
}

SignalDeferral::SignalDeferral() {
  deferDepth.fetch_add(1);
}

SignalDeferral::~SignalDeferral() {
  if (deferDepth.fetch_sub(1) == 1 && pendingSignal != 0) {
    const int sig = pendingSignal;
    pendingSignal = 0;
    EndBySignal(sig);
  }
}

bool FlushFolder(const fs::path& folder) {
  const fs::path dir = folder.empty() ? fs::path(".") : folder;
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace ordvik
