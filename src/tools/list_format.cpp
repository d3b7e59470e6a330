#include "tools/list_format.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace ordvik {

namespace {

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (char ch : text)
    if (ch != ' ') out.push_back(ch);
  return out;
}

bool IsPunct(char ch) {
  return ch == ' ' || ch == ',' || ch == '.' || ch == '/' || ch == ':' || ch == ';';
}

}  // namespace

std::optional<ListSeparators> ReaderSeparators(const SeparatorTexts& texts,
                                               const CharacterState& chars) {
  const auto one = [&](const std::string& text, char fallback) -> std::optional<char> {
    std::string s = WithoutBlanks(text);
    if (s.empty()) return fallback;
    s = Utf8ToCodePage(s, chars);
    if (s.size() != 1) return std::nullopt;
    return s[0];
  };
  const auto t = one(texts.translation, '/');
  const auto c = one(texts.comment, '\\');
  const auto m = one(texts.continuation, '+');
  if (!t || !c || !m) return std::nullopt;
  return ListSeparators{*t, *c, *m};
}

SeparatorTexts WriterSeparators(const SeparatorTexts& texts) {
  SeparatorTexts out = texts;
  if (out.translation.empty()) out.translation = " / ";
  if (out.comment.empty()) out.comment = " \\ ";
  if (out.continuation.empty()) out.continuation = " # ";
  return out;
}

std::string_view TrimPunct(std::string_view text) {
  while (!text.empty() && IsPunct(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsPunct(text.back())) text.remove_suffix(1);
  return text;
}

ListReader::ListReader(const std::filesystem::path& path, ListSeparators seps)
    : reader_(path), seps_(seps) {}

bool ListReader::NextNonEmpty(std::string& line) {
  std::string_view v;
  while (reader_.Next(v)) {
    ++linesRead_;
    if (v.empty()) continue;
    line.assign(v.substr(0, kMaxPhysicalLine));
    return true;
  }
  return false;
}

bool ListReader::Next(std::optional<ListEntry>& entry) {
  entry.reset();
  // The line and the item being collected reuse their buffers from entry to entry.
  std::string& line = line_;
  if (!NextNonEmpty(line)) return false;
  if (line.size() <= 3) return true;

  ListEntry e;
  const char t = seps_.t, c = seps_.c, m = seps_.m;
  size_t i = line.find(t);
  std::string& head = item_;
  head.clear();
  for (char ch : std::string_view(line).substr(0, i))
    if (ch != '.') head.push_back(ch);
  e.headword.assign(TrimPunct(head).substr(0, kMaxHeadwordBytes));

  bool comment = false;
  while (i != std::string::npos && i < line.size()) {
    while (i < line.size() && (line[i] == t || line[i] == c)) ++i;
    if (i >= line.size()) break;
    std::string& item = item_;
    item.clear();
    char ender = 0;
    while (i < line.size()) {
      const char ch = line[i];
      if (ch == t || ch == c) {
        ender = ch;
        break;
      }
      item.push_back(ch);
      ++i;
      // A mark after "&" that is "#" opens a numeric character reference, not a continuation.
      if (i < line.size() && line[i] == m && !(m == '#' && ch == '&')) {
        if (!NextNonEmpty(line)) {
          i = 0;
          line.clear();
          break;
        }
        i = 0;
      }
    }
    const std::string_view trimmed = TrimPunct(item);
    auto& items = comment ? e.comments : e.translations;
    if (!trimmed.empty() && items.size() < kMaxListItems) items.emplace_back(trimmed);
    comment = ender == c;
  }
  entry = std::move(e);
  return true;
}

size_t CountLines(const std::filesystem::path& path) {
  if (!FileExists(path)) return 0;
  const FileHandle f = OpenRegularFile(path);
  // A line ends at LF, at CR LF or at a lone CR: the ends are the LFs and CRs less the CR LF
  // pairs, which plain loops over the bytes count at the speed of the vector unit.
  constexpr size_t kChunk = 1 << 16;
  auto chunk = std::make_unique_for_overwrite<char[]>(kChunk);
  size_t lines = 0;
  char last = '\n';
  for (;;) {
    const size_t got = std::fread(chunk.get(), 1, kChunk, f.get());
    if (got > 0) {
      const char* bytes = chunk.get();
      size_t ends = 0, pairs = 0;
      for (size_t i = 0; i < got; ++i) ends += (bytes[i] == '\n') + (bytes[i] == '\r');
      for (size_t i = 0; i + 1 < got; ++i) pairs += (bytes[i] == '\r') & (bytes[i + 1] == '\n');
      // A CR LF pair may straddle two chunks.
      if (last == '\r' && bytes[0] == '\n') ++pairs;
      lines += ends - pairs;
      last = bytes[got - 1];
    }
    if (got < kChunk) {
      if (std::ferror(f.get()))
        throw FileReadError("Kan inte läsa filen " + path.string() + ": " +
                            std::strerror(errno ? errno : EIO));
      break;
    }
  }
  // The last line need not end in a line end.
  if (last != '\n' && last != '\r') ++lines;
  return lines;
}

}  // namespace ordvik
