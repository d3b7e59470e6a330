/*
 * Reads a regular file forward through one open handle. Read and Skip share the handle's position,
 * so their order decides which bytes come next. A failed read or seek throws with the path in the
 * message.
 */
#include "hex/byte_file.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "base/error_text.h"

namespace ordvik {
namespace {

std::string PathText(const std::filesystem::path& path) {
  const auto u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

}  // namespace

// Members initialise in declaration order, so file_ must stay declared before size_, which
// measures it.
ByteFile::ByteFile(const std::filesystem::path& path)
    : path_(path), file_(OpenRegularFile(path)), size_(OpenFileSize(file_.get(), path)) {}

size_t ByteFile::Read(char* into, size_t size) {
  size_t got = 0;
  while (got < size) {
    const size_t n = std::fread(into + got, 1, size - got, file_.get());
    got += n;
    if (n == 0) {
      // fread returns 0 both at the end and on an error; ferror tells them apart.
      if (std::ferror(file_.get())) {
        throw FileReadError("Kan inte läsa " + PathText(path_) + ": " + ErrorText(errno));
      }
      break;
    }
  }
  return got;
}

void ByteFile::Skip(uint64_t bytes) {
  if (bytes == 0) return;
#if defined(_WIN32)
  const int failed = _fseeki64(file_.get(), static_cast<long long>(bytes), SEEK_CUR);
#else
  const int failed = fseeko(file_.get(), static_cast<off_t>(bytes), SEEK_CUR);
#endif
  if (failed != 0) {
    throw FileReadError("Kan inte läsa " + PathText(path_) + ": " + ErrorText(errno));
  }
}

uint64_t ByteFileSize(const std::filesystem::path& path) {
  return RegularFileSize(path);
}

}  // namespace ordvik
