#pragma once
// A file written piece by piece into a temporary file beside the target and renamed over it
// when complete: the streaming form of ReplaceFileAtomically, for results too large to hold in
// memory. The target can be a file the writer's caller is still reading: it is replaced only by
// Commit, after the last byte is written.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace ordvik {

/// Thrown when a file cannot be created, written or put in place; the message is Swedish.
class FileWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AtomicFileWriter {
 public:
  /// Creates the temporary file; throws FileWriteError when the folder does not take one.
  explicit AtomicFileWriter(const std::filesystem::path& target);
  /// Without a Commit the temporary file is removed and the target stays as it was.
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  /// Appends bytes; throws FileWriteError when the disk refuses them.
  void Write(std::string_view bytes);
  /// Flushes to disk and renames over the target, which keeps its rights; throws FileWriteError.
  void Commit();

 private:
  [[noreturn]] void Fail(const std::string& reason);

  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::filesystem::path target_;
  std::filesystem::path temp_;
  std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace ordvik
