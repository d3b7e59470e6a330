#include "tools/letter_file_batch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "base/line_reader.h"
#include "tools/letter_file_update.h"

namespace ordvik {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const fs::path& path, const std::string& what, int error) {
  std::string message = "Filen ";
  message.append(path.string()).append(" kunde inte skrivas: ").append(what);
  if (error != 0) message.append(" (").append(std::strerror(error)).append(")");
  throw FileReadError(message);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

void MakeBackup(const fs::path& path) {
  if (const std::error_code ec = KeepAsBackup(path)) {
    Fail(BackupPath(path), "säkerhetskopian", ec.value());
  }
}

}  // namespace

LetterFileBatch::~LetterFileBatch() {
  for (Staged& s : staged_) {
    if (s.fd >= 0) ::close(s.fd);
    std::error_code ignored;
    if (!s.temp.empty()) fs::remove(s.temp, ignored);
  }
}

void LetterFileBatch::Add(const fs::path& path, std::string_view bytes, bool keepBackup) {
  for (auto it = staged_.begin(); it != staged_.end(); ++it) {
    if (it->path != path) continue;
    ::close(it->fd);
    std::error_code ignored;
    fs::remove(it->temp, ignored);
    staged_.erase(it);
    break;
  }
  Staged& s = staged_.emplace_back();
  s.path = path;
  s.keepBackup = keepBackup;
  // O_EXCL refuses a name in use, so two runs never share a temporary file.
  int error = 0;
  for (int n = 0; n < 100 && s.fd < 0; ++n) {
    fs::path temp = path;
    temp += ".ordvik-tmp";
    temp += std::to_string(n);
    s.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (s.fd >= 0) {
      s.temp = std::move(temp);
    } else {
      error = errno;
      if (error != EEXIST) break;
    }
  }
  if (s.fd < 0) Fail(path, "ingen tillfällig fil", error);
  if (!WriteAll(s.fd, bytes)) Fail(path, "skrivningen misslyckades", errno);
#if defined(__linux__)
  // Start writing it out now, so that Commit waits for data already on its way.
  ::sync_file_range(s.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

void LetterFileBatch::Commit() {
  for (Staged& s : staged_) {
    if (::fsync(s.fd) != 0) Fail(s.path, "skrivningen misslyckades", errno);
    const int fd = s.fd;
    s.fd = -1;
    if (::close(fd) != 0) Fail(s.path, "skrivningen misslyckades", errno);
  }
  for (Staged& s : staged_) {
    std::error_code ec;
    const auto old = fs::status(s.path, ec);
    const bool existed = !ec && fs::exists(old);
    // The new file keeps the rights the old one had.
    if (existed) fs::permissions(s.temp, old.permissions(), ec);
    if (existed && s.keepBackup) MakeBackup(s.path);
    fs::rename(s.temp, s.path, ec);
    if (ec) Fail(s.path, "filen kunde inte ersättas", ec.value());
    s.temp.clear();
  }
  staged_.clear();
}

}  // namespace ordvik
