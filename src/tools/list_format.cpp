#include "tools/list_format.h"
#include "base/error_text.h"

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
    : reader_(path), seps_(seps) {
  stops_[static_cast<unsigned char>(seps.m)] |= kMarkStop;
  stops_[static_cast<unsigned char>(seps.t)] |= kSeparatorStop;
  stops_[static_cast<unsigned char>(seps.c)] |= kSeparatorStop;
}

bool ListReader::NextNonEmpty(std::string_view& line) {
  while (reader_.Next(line)) {
    ++linesRead_;
    if (line.empty()) continue;
    line = line.substr(0, kMaxPhysicalLine);
    return true;
  }
  return false;
}

ListReader::Span ListReader::Trimmed(size_t from) const {
  const std::string_view text = TrimPunct(std::string_view(text_).substr(from));
  return {static_cast<uint32_t>(text.data() - text_.data()), static_cast<uint32_t>(text.size())};
}

bool ListReader::Next(ListEntryView& entry, bool& isEntry) {
  isEntry = false;
  // A line is a view of the line reader's buffer, valid until it reads on: every text is copied
  // into text_ before the next physical line is read.
  std::string_view line;
  if (!NextNonEmpty(line)) return false;
  if (line.size() <= 3) return true;

  const char t = seps_.t, c = seps_.c, m = seps_.m;
  text_.clear();
  translations_.clear();
  comments_.clear();
  size_t i = line.find(t);
  // The headword without its dots, copied a run between two dots at a time.
  for (std::string_view rest = line.substr(0, i); !rest.empty();) {
    const size_t dot = rest.find('.');
    text_.append(rest.substr(0, dot));
    rest.remove_prefix(dot == std::string_view::npos ? rest.size() : dot + 1);
  }
  Span head = Trimmed(0);
  head.size = std::min<uint32_t>(head.size, kMaxHeadwordBytes);

  bool comment = false;
  while (i != std::string_view::npos && i < line.size()) {
    while (i < line.size() && (line[i] == t || line[i] == c)) ++i;
    if (i >= line.size()) break;
    const size_t itemAt = text_.size();
    char ender = 0;
    // The item runs to a separator or to the line's end; a continuation mark after its first
    // byte ends the physical line, and the item goes on in the next non-empty one. A mark after
    // "&" that is "#" opens a numeric character reference, not a continuation.
    size_t from = i, p = i;
    for (;;) {
      while (p < line.size() && stops_[static_cast<unsigned char>(line[p])] == 0) ++p;
      if (p >= line.size()) {
        text_.append(line.substr(from));
        i = p;
        break;
      }
      const char ch = line[p];
      const uint8_t stop = stops_[static_cast<unsigned char>(ch)];
      if ((stop & kMarkStop) && p > from && !(m == '#' && line[p - 1] == '&')) {
        text_.append(line.substr(from, p - from));
        if (!NextNonEmpty(line)) {
          line = {};
          i = 0;
          break;
        }
        from = p = 0;
        continue;
      }
      if (stop & kSeparatorStop) {
        text_.append(line.substr(from, p - from));
        ender = ch;
        i = p;
        break;
      }
      ++p;
    }
    const Span item = Trimmed(itemAt);
    auto& items = comment ? comments_ : translations_;
    if (item.size > 0 && items.size() < kMaxListItems) items.push_back(item);
    comment = ender == c;
  }

  entry.headword = View(head);
  entry.translations.clear();
  for (Span s : translations_) entry.translations.push_back(View(s));
  entry.comments.clear();
  for (Span s : comments_) entry.comments.push_back(View(s));
  isEntry = true;
  return true;
}

bool ListReader::Next(std::optional<ListEntry>& entry) {
  entry.reset();
  bool isEntry = false;
  if (!Next(view_, isEntry)) return false;
  if (!isEntry) return true;
  ListEntry& e = entry.emplace();
  e.headword.assign(view_.headword);
  e.translations.assign(view_.translations.begin(), view_.translations.end());
  e.comments.assign(view_.comments.begin(), view_.comments.end());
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
                            ErrorText(errno ? errno : EIO));
      break;
    }
  }
  // The last line need not end in a line end.
  if (last != '\n' && last != '\r') ++lines;
  return lines;
}

}  // namespace ordvik
