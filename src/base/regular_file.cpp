#include "base/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "base/error_text.h"

namespace ordvik {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, int err) {
  throw FileReadError("Kan inte läsa filen " + path.string() + ": " + ErrorText(err));
}

}  // namespace

FileHandle OpenRegularFile(const std::filesystem::path& path) {
  // O_NONBLOCK keeps the open itself from waiting for a FIFO's writer; it is cleared again once
  // the file is known to be regular, where it changes nothing anyway.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) Fail(path, errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    Fail(path, err);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    throw FileReadError("Kan inte läsa filen " + path.string() + ": ingen vanlig fil");
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  FileHandle file(::fdopen(fd, "rb"));
  if (!file) {
    const int err = errno;
    ::close(fd);
    Fail(path, err);
  }
  return file;
}

uint64_t OpenFileSize(std::FILE* file, const std::filesystem::path& path) {
  struct stat st {};
  if (::fstat(::fileno(file), &st) != 0) Fail(path, errno);
  return static_cast<uint64_t>(st.st_size);
}

uint64_t RegularFileSize(const std::filesystem::path& path) {
  const FileHandle file = OpenRegularFile(path);
  return OpenFileSize(file.get(), path);
}

}  // namespace ordvik
