#pragma once
// A binary file read front to back in large pieces, so a file of any size is streamed.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

#include "base/regular_file.h"

namespace ordvik {

class ByteFile {
 public:
  /// Opens the file; throws FileReadError (Swedish message) when it cannot be opened or is not a
  /// regular file (a FIFO is refused without waiting for a writer).
  explicit ByteFile(const std::filesystem::path& path);
  /// The file's size when it was opened.
  uint64_t Size() const { return size_; }
  /// Fills `size` bytes unless the file ends first; returns the bytes read. Throws on a read
  /// error.
  size_t Read(char* into, size_t size);
  /// Moves the read position forward; past the end is allowed and reads nothing then.
  void Skip(uint64_t bytes);
  /// Copies the next `bytes` bytes (fewer when the file ends) to `sink`, in large pieces.
  template <typename Sink>
  uint64_t CopyTo(uint64_t bytes, Sink&& sink);

  static constexpr size_t kPiece = 1 << 20;

 private:
  std::filesystem::path path_;
  FileHandle file_;
  uint64_t size_ = 0;
};

/// The size of an existing regular file; throws FileReadError when it cannot be read.
uint64_t ByteFileSize(const std::filesystem::path& path);

template <typename Sink>
uint64_t ByteFile::CopyTo(uint64_t bytes, Sink&& sink) {
  const auto buffer = std::make_unique<char[]>(kPiece);
  uint64_t copied = 0;
  while (copied < bytes) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(kPiece, bytes - copied));
    const size_t got = Read(buffer.get(), want);
    if (got == 0) break;
    sink(std::string_view(buffer.get(), got));
    copied += got;
    if (got < want) break;
  }
  return copied;
}

}  // namespace ordvik
