/*
 * Reads files as raw bytes, line by line or whole, and reports open and read errors as
 * FileReadError. Refill drops the bytes before pos_ and appends a chunk to buf_; Next returns
 * views into that buffer, so a line stays valid only until the next call of Next or HasMore. CR,
 * LF and CR LF each end a line.
 */
#include "lexicon/line_reader.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace ordvik {
namespace {

constexpr size_t kChunk = 1 << 16;

[[noreturn]] void Fail(const std::filesystem::path& path, int err) {
  throw FileReadError("Kan inte läsa filen " + path.string() + ": " + std::strerror(err));
}

}  // namespace

bool FileExists(const std::filesystem::path& path) {
  // With an error code instead of an exception, a path whose status cannot be read counts as
  // absent.
  std::error_code ec;
  const auto st = std::filesystem::status(path, ec);
  return !ec && std::filesystem::exists(st) && !std::filesystem::is_directory(st);
}

LineReader::LineReader(const std::filesystem::path& path) : path_(path) {
  file_.reset(std::fopen(path.c_str(), "rb"));
  if (!file_) Fail(path, errno);
}

bool LineReader::Refill() {
  if (eof_) return false;
  if (pos_ > 0) {
    buf_.erase(0, pos_);
    pos_ = 0;
  }
  const size_t old = buf_.size();
  buf_.resize(old + kChunk);
  const size_t got = std::fread(buf_.data() + old, 1, kChunk, file_.get());
  buf_.resize(old + got);
  // A short read means end of file or an error; ferror tells which.
  if (got < kChunk) {
    if (std::ferror(file_.get())) Fail(path_, errno ? errno : EIO);
    eof_ = true;
  }
  return got > 0;
}

bool LineReader::HasMore() {
  while (pos_ >= buf_.size()) {
    if (!Refill() && pos_ >= buf_.size()) return false;
  }
  return true;
}

bool LineReader::Next(std::string_view& line) {
  size_t scanned = 0;  // bytes after pos_ known to hold no line end
  for (;;) {
    const size_t e = buf_.find_first_of("\r\n", pos_ + scanned);
    if (e == std::string::npos) {
      // The last line may lack a line end; a file that closes with one yields no extra empty line.
      if (eof_) {
        if (pos_ >= buf_.size()) return false;
        line = std::string_view(buf_).substr(pos_);
        consumed_ += buf_.size() - pos_;
        pos_ = buf_.size();
        return true;
      }
      // Counted from pos_, since Refill moves the unread bytes to the front; the next search skips
      // what was already scanned.
      scanned = buf_.size() - pos_;
      Refill();
      continue;
    }
    if (buf_[e] == '\r' && e + 1 == buf_.size() && !eof_) {
      // A CR at the end of the buffer may be the first half of CR LF: look at the next chunk.
      scanned = e - pos_;
      Refill();
      continue;
    }
    // For "ab\r\ncd", e is 2 and step is 4: the view holds "ab" and pos_ lands on "c".
    const bool crlf = buf_[e] == '\r' && e + 1 < buf_.size() && buf_[e + 1] == '\n';
    line = std::string_view(buf_).substr(pos_, e - pos_);
    const size_t step = e - pos_ + (crlf ? 2 : 1);
    pos_ += step;
    consumed_ += step;
    return true;
  }
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) Fail(path, errno);
  std::string out;
  char chunk[kChunk];
  for (;;) {
    const size_t got = std::fread(chunk, 1, sizeof chunk, f.get());
    out.append(chunk, got);
    if (got < sizeof chunk) {
      if (std::ferror(f.get())) Fail(path, errno ? errno : EIO);
      break;
    }
  }
  return out;
}

}  // namespace ordvik
