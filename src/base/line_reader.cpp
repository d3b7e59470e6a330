#include "base/line_reader.h"
#include "base/error_text.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace ordvik {
namespace {

constexpr size_t kChunk = 1 << 16;

[[noreturn]] void Fail(const std::filesystem::path& path, int err) {
  throw FileReadError("Kan inte läsa filen " + path.string() + ": " + ErrorText(err));
}

}  // namespace

bool FileExists(const std::filesystem::path& path) {
  std::error_code ec;
  const auto st = std::filesystem::status(path, ec);
  return !ec && std::filesystem::exists(st) && !std::filesystem::is_directory(st);
}

LineReader::LineReader(const std::filesystem::path& path)
    : file_(OpenRegularFile(path)), path_(path) {}

bool LineReader::Refill() {
  if (eof_) return false;
  if (pos_ == end_) {
    // Nothing to carry over: make sure more bytes exist before the buffer is reused, so the
    // line handed out last stays readable when it was the file's last.
    const int c = std::getc(file_.get());
    if (c == EOF) {
      if (std::ferror(file_.get())) Fail(path_, errno ? errno : EIO);
      eof_ = true;
      return false;
    }
    std::ungetc(c, file_.get());
  }
  if (pos_ > 0) {
    std::memmove(buf_.get(), buf_.get() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  if (capacity_ - end_ < kChunk) {
    // Only a line longer than a chunk makes the buffer grow.
    const size_t bigger = std::max(2 * capacity_, end_ + kChunk);
    auto grown = std::make_unique_for_overwrite<char[]>(bigger);
    if (end_ > 0) std::memcpy(grown.get(), buf_.get(), end_);
    buf_ = std::move(grown);
    capacity_ = bigger;
  }
  const size_t got = std::fread(buf_.get() + end_, 1, kChunk, file_.get());
  end_ += got;
  lfKnown_ = false;
  if (got < kChunk) {
    if (std::ferror(file_.get())) Fail(path_, errno ? errno : EIO);
    eof_ = true;
  }
  return got > 0;
}

// Both searches run at memchr's speed. The LF found is remembered: in a file of lone CR line
// ends the LF search would otherwise run to the buffer's end for every line.
size_t LineReader::FindLineEnd(size_t from) {
  const char* data = buf_.get();
  if (!lfKnown_ || lf_ < from) {
    const void* lf = from < end_ ? std::memchr(data + from, '\n', end_ - from) : nullptr;
    lf_ = lf ? static_cast<size_t>(static_cast<const char*>(lf) - data) : end_;
    lfKnown_ = true;
  }
  const void* cr = lf_ > from ? std::memchr(data + from, '\r', lf_ - from) : nullptr;
  if (cr) return static_cast<size_t>(static_cast<const char*>(cr) - data);
  return lf_ < end_ ? lf_ : std::string_view::npos;
}

bool LineReader::HasMore() {
  while (pos_ >= end_) {
    if (!Refill() && pos_ >= end_) return false;
  }
  return true;
}

bool LineReader::Next(std::string_view& line) {
  size_t scanned = 0;  // bytes after pos_ known to hold no line end
  for (;;) {
    const size_t e = FindLineEnd(pos_ + scanned);
    const std::string_view buf(buf_.get(), end_);
    if (e == std::string_view::npos) {
      if (eof_) {
        if (pos_ >= end_) return false;
        line = buf.substr(pos_);
        consumed_ += end_ - pos_;
        pos_ = end_;
        return true;
      }
      scanned = end_ - pos_;
      Refill();
      continue;
    }
    if (buf[e] == '\r' && e + 1 == end_ && !eof_) {
      // A CR at the end of the buffer may be the first half of CR LF: look at the next chunk.
      scanned = e - pos_;
      Refill();
      continue;
    }
    const bool crlf = buf[e] == '\r' && e + 1 < end_ && buf[e + 1] == '\n';
    line = buf.substr(pos_, e - pos_);
    const size_t step = e - pos_ + (crlf ? 2 : 1);
    pos_ += step;
    consumed_ += step;
    return true;
  }
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  const FileHandle f = OpenRegularFile(path);
  std::string out;
  // With the size known the bytes are read straight into place, without a copy per chunk or a
  // string that grows step by step; a file that grows meanwhile is read on to its end.
  struct stat st {};
  if (::fstat(::fileno(f.get()), &st) == 0 && st.st_size > 0) {
    out.resize(static_cast<size_t>(st.st_size));
    const size_t got = std::fread(out.data(), 1, out.size(), f.get());
    if (got < out.size()) {
      out.resize(got);
      if (std::ferror(f.get())) Fail(path, errno ? errno : EIO);
      return out;
    }
  }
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

std::optional<std::string> ReadFileIfReadable(const std::filesystem::path& path) {
  if (!FileExists(path)) return std::nullopt;
  try {
    return ReadWholeFile(path);
  } catch (const FileReadError&) {
    return std::nullopt;
  }
}

std::vector<std::string> ReadFileLines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  ForEachLine(ReadWholeFile(path), [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

}  // namespace ordvik
