#pragma once
// Sequential line reading of lexicon and table files. A line ends at CR LF, LF or a lone CR and
// is read whole, whatever its length; a final line end does not start another line.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/regular_file.h"

namespace ordvik {

/// True when the path names an existing file that is not a folder (a missing file is no error).
bool FileExists(const std::filesystem::path& path);

class LineReader {
 public:
  /// Opens the file; throws FileReadError when it cannot be opened or is not a regular file.
  explicit LineReader(const std::filesystem::path& path);

  /// Reads the next line into `line`, valid until the next call of Next or HasMore. False at the
  /// end of the file.
  bool Next(std::string_view& line);
  /// True when at least one more line follows.
  bool HasMore();
  /// Bytes consumed so far.
  size_t Offset() const { return consumed_; }

 private:
  bool Refill();
  size_t FindLineEnd(size_t from);

  FileHandle file_;
  std::filesystem::path path_;
  std::unique_ptr<char[]> buf_;  ///< bytes [pos_, end_) are unread, the rest is room to read into
  size_t capacity_ = 0;
  size_t pos_ = 0;
  size_t end_ = 0;
  size_t lf_ = 0;  ///< the first LF at or after the last search start, or end_ for none
  bool lfKnown_ = false;
  size_t consumed_ = 0;
  bool eof_ = false;
};

/// Reads a whole file into memory; throws FileReadError when it exists but cannot be read or is
/// not a regular file.
std::string ReadWholeFile(const std::filesystem::path& path);

/// The whole file, or nothing when it is missing or cannot be read: for side files whose absence
/// is no error (a word list, a lexicon's stavning.tab).
std::optional<std::string> ReadFileIfReadable(const std::filesystem::path& path);

/// Lines of bytes in memory, split by the reader's rules.
class LineCursor {
 public:
  explicit LineCursor(std::string_view bytes) : bytes_(bytes) {}

  /// The next line, a view of the bytes; false at their end.
  bool Next(std::string_view& line) {
    if (pos_ >= bytes_.size()) return false;
    const char* const begin = bytes_.data() + pos_;
    const char* const end = bytes_.data() + bytes_.size();
    // Lexicon lines are short: a plain loop beats two searches for the two line-end bytes.
    const char* p = begin;
    while (p != end && *p != '\r' && *p != '\n') ++p;
    line = std::string_view(begin, static_cast<size_t>(p - begin));
    if (p != end && *p++ == '\r' && p != end && *p == '\n') ++p;
    pos_ = static_cast<size_t>(p - bytes_.data());
    return true;
  }
  /// True when at least one more line follows.
  bool HasMore() const { return pos_ < bytes_.size(); }
  /// Bytes consumed so far.
  size_t Offset() const { return pos_; }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

/// Splits bytes into lines by the reader's rules.
template <typename Fn>
void ForEachLine(std::string_view bytes, Fn&& fn) {
  LineCursor lines(bytes);
  std::string_view line;
  while (lines.Next(line)) fn(line);
}

/// The lines of a whole file, split by the reader's rules; throws as ReadWholeFile does.
std::vector<std::string> ReadFileLines(const std::filesystem::path& path);

}  // namespace ordvik
