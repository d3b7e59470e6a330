#include "base/temp_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <optional>
#include <random>
#include <set>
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

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// What the name says of a temporary file's writer: nothing when it is no name this program
// gives one, 0 for the names of older versions that carry no process id, else the writer's id.
std::optional<pid_t> TemporaryWriter(std::string_view name) {
  const size_t at = name.rfind(kTempMarker);
  if (at == std::string_view::npos || at == 0) return std::nullopt;
  const std::string_view rest = name.substr(at + kTempMarker.size());
  if (AllDigits(rest)) return 0;  // the counted names of the first versions
  if (rest.size() < 2 || rest[0] != '-') return std::nullopt;
  for (const char c : rest.substr(1))
    if (!IsAlnum(c) && c != '-') return std::nullopt;
  const size_t dash = rest.find('-', 1);
  if (dash == std::string_view::npos || !AllDigits(rest.substr(1, dash - 1))) return 0;
  pid_t pid = 0;
  for (const char c : rest.substr(1, dash - 1)) {
    if (pid > 100000000) return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

bool ProcessLives(pid_t pid) {
  return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

// The window's record of the folders it makes temporary files in; empty while nothing is noted.
std::mutex recordMutex;
std::string recordPath;
std::string recordFolder;  // swept at every start, so never noted
std::set<std::string> notedFolders;

void NoteFolder(const fs::path& folder) {
  const std::lock_guard<std::mutex> guard(recordMutex);
  if (recordPath.empty()) return;
  std::error_code ec;
  const std::string dir = fs::absolute(folder, ec).lexically_normal().string();
  if (ec || dir == recordFolder || dir.find('\n') != std::string::npos ||
      !notedFolders.insert(dir).second)
    return;
  const int fd =
      ::open(recordPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return;
  const std::string line = std::to_string(::getpid()) + "\t" + dir + "\n";
  // Under the lock a starting window holds while it rewrites the record.
  if (::flock(fd, LOCK_EX) == 0 && ::write(fd, line.data(), line.size()) < 0) {
    notedFolders.erase(dir);
  }
  ::close(fd);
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
  const std::string base = target.filename().string() + std::string(kTempMarker) + "-" +
                           std::to_string(::getpid()) + "-";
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
    NoteFolder(path_.parent_path());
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
  if (fs::exists(fs::symlink_status(folder / kJournalName, ec))) return 0;
  size_t removed = 0;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const auto writer = TemporaryWriter(name);
    if (!writer) continue;
    // "t.txt" + marker, not "t.txt2" + marker.
    const bool ofTarget = targetName.empty() ||
                          (name.compare(0, targetName.size(), targetName) == 0 &&
                           name.compare(targetName.size(), kTempMarker.size(), kTempMarker) == 0);
    // Of another target only a name that says its writer is gone: an older version's name
    // says nothing, and its writer may be between two steps that hold no lock.
    if (!ofTarget && *writer == 0) continue;
    // Its writer still runs: between its last write and its rename it may hold no lock.
    if (ProcessLives(*writer)) continue;
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    // Held by a living writer, or not a file we could have made: leave it.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        SameFile(fd, it->path()) && ::unlink(it->path().c_str()) == 0) {
      ++removed;
    }
    ::close(fd);
  }
  return removed;
}

size_t SweepTemporariesAtStart(const fs::path& programDir) {
  size_t removed = RemoveStaleTemporaries(programDir);
  const fs::path record = programDir / kTemporaryFoldersName;
  // Made by the first folder noted: a start that finds none has nothing to clear.
  const int fd = ::open(record.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX) == 0) {
    // A record grown past any sensible size is not read, only emptied.
    constexpr off_t kMaxRecord = 1 << 20;
    std::string bytes(static_cast<size_t>(std::min<off_t>(st.st_size, kMaxRecord)), '\0');
    ssize_t got = st.st_size > kMaxRecord ? 0 : ::pread(fd, bytes.data(), bytes.size(), 0);
    bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
    std::string kept;
    std::set<std::string> swept;
    for (size_t pos = 0; pos < bytes.size();) {
      const size_t end = std::min(bytes.find('\n', pos), bytes.size());
      const std::string_view line(bytes.data() + pos, end - pos);
      pos = end + 1;
      const size_t tab = line.find('\t');
      if (tab == std::string_view::npos || !AllDigits(line.substr(0, tab)) || tab > 9) continue;
      const pid_t pid = static_cast<pid_t>(std::stol(std::string(line.substr(0, tab))));
      const fs::path folder(line.substr(tab + 1));
      if (pid != ::getpid() && ProcessLives(pid)) {
        kept.append(line).push_back('\n');
      } else if (folder.is_absolute() && swept.insert(folder.string()).second) {
        removed += RemoveStaleTemporaries(folder);
      }
    }
    if (::ftruncate(fd, 0) == 0 && !kept.empty()) {
      [[maybe_unused]] const ssize_t written = ::pwrite(fd, kept.data(), kept.size(), 0);
    }
  }
  if (fd >= 0) ::close(fd);
  const std::lock_guard<std::mutex> guard(recordMutex);
  std::error_code ec;
  recordPath = fs::absolute(record, ec).string();
  recordFolder = fs::absolute(programDir, ec).lexically_normal().string();
  notedFolders.clear();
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
