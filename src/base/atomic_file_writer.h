#pragma once
// A file written piece by piece into a temporary file beside the target and renamed over it
// when complete: the streaming form of ReplaceFileAtomically, for results too large to hold in
// memory. The target can be a file the writer's caller is still reading: it is replaced only by
// Commit, after the last byte is written. A target that is a symbolic link is written through:
// the file it names is replaced and the link stays. A target that exists and is not a regular
// file (a folder, a device, a FIFO) is refused.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/temp_files.h"

namespace ordvik {

/// Thrown when a file cannot be created, written or put in place; the message is Swedish.
class FileWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Where a replacement of `target` writes: the path itself, or the file at the end of its
/// chain of symbolic links. Nullopt, with the Swedish reason in `why`, when that path exists
/// and is not a regular file or the links go round in a circle.
std::optional<std::filesystem::path> ResolveWriteTarget(const std::filesystem::path& target,
                                                        std::string& why);

class AtomicFileWriter {
 public:
  /// Creates the temporary file, first removing the ones writers in the same folder left when
  /// they died (RemoveStaleTemporaries with this target); throws FileWriteError when the target is
  /// refused or the folder does not take a file.
  explicit AtomicFileWriter(const std::filesystem::path& target);
  /// Without a Commit the temporary file is removed and the target stays as it was.
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  /// Appends bytes; throws FileWriteError when the disk refuses them.
  void Write(std::string_view bytes);
  /// Sends what was written so far on its way to the disk without waiting for it, so that the
  /// flush in Commit waits for less; throws FileWriteError.
  void StartWriteOut();
  /// Flushes to disk, renames over the target, which keeps its rights, and flushes the folder;
  /// throws FileWriteError.
  void Commit();

 private:
  [[noreturn]] void Fail(const std::string& reason);

  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::filesystem::path target_;    // as named by the caller, for messages
  std::filesystem::path resolved_;  // the file actually replaced
  std::optional<TempFile> temp_;
  std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace ordvik
