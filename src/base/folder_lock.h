#pragma once
// The exclusive lock a run holds on a lexicon folder while it rewrites the folder's files: an
// flock on a lock file in the folder, released by the kernel when the run ends however it ends.
// Readers never take it; they see each letter file either old or new through the renames.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/line_reader.h"

namespace ordvik {

/// The lock file a writing run holds in the lexicon folder.
inline constexpr std::string_view kLockName = ".ordvik-lock";

/// Another run holds the folder and this one did not wait for it; the message is Swedish.
class FolderBusy : public FileReadError {
 public:
  using FileReadError::FileReadError;
};

/// Told when another run holds the folder, with a Swedish message saying so: once before the
/// first wait and then about ten times a second. Returning false stops waiting (FolderBusy).
/// An empty function waits in silence.
using LockWait = std::function<bool(const std::string& message)>;

class FolderLock {
 public:
  /// Takes the lock of `folder`, creating the folder when it is missing, and waiting as `wait`
  /// says while another run holds it. Throws FolderBusy, or FileReadError when the lock file
  /// cannot be made.
  FolderLock(const std::filesystem::path& folder, const LockWait& wait);
  /// The lock when it is free now; nullopt when another run holds it or the folder is missing.
  static std::optional<FolderLock> TryTake(const std::filesystem::path& folder);

  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FolderLock& operator=(FolderLock&&) = delete;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  /// The message a waiting run shows, and with "--no-wait" the refusal.
  static std::string BusyMessage(const std::filesystem::path& folder);
  static std::string RefusalMessage(const std::filesystem::path& folder);

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace ordvik
