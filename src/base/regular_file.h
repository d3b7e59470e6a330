#pragma once
// The one way a file is opened for reading. A name may stand for a FIFO, a device or a folder
// (a lexicon folder is anyone's data, and a user may name anything): the file is opened without
// waiting and refused before a byte is read unless it is a regular file, so no reader can hang
// on a pipe nobody writes to or run forever on /dev/zero.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace ordvik {

/// Thrown when a file that exists cannot be opened or read; the message is Swedish.
class FileReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

/// Opens a regular file for reading, following symbolic links: the open does not wait (a FIFO
/// without a writer), and anything but a regular file (a device, a FIFO, a socket, a folder)
/// throws FileReadError "… ingen vanlig fil" without being read. The file is read blocking as
/// usual afterwards.
FileHandle OpenRegularFile(const std::filesystem::path& path);

/// The size of the open file, as fstat gives it; throws FileReadError when fstat fails.
uint64_t OpenFileSize(std::FILE* file, const std::filesystem::path& path);

/// The size of a regular file, opened as OpenRegularFile opens it.
uint64_t RegularFileSize(const std::filesystem::path& path);

}  // namespace ordvik
