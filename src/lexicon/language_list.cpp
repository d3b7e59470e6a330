#include "lexicon/language_list.h"

#include "base/line_reader.h"
#include "base/utf8.h"

namespace ordvik {
namespace {

// Calls fn(line) for each listed line until fn returns false.
template <typename Fn>
void ForEachListedLine(const std::filesystem::path& path, Fn&& fn) {
  if (!FileExists(path)) return;
  LineReader in(path);
  std::string_view line;
  bool inPreamble = true;
  while (in.Next(line)) {
    if (inPreamble) {
      inPreamble = line != "Lista";
      continue;
    }
    if (line.size() > 2 && !fn(line)) return;
  }
}

// The text between the quote at `open` and the next one (or the line's end).
std::string_view Quoted(std::string_view line, size_t open, size_t& close) {
  if (open == std::string_view::npos) {
    close = std::string_view::npos;
    return {};
  }
  close = line.find('"', open + 1);
  return line.substr(open + 1, close == std::string_view::npos ? close : close - open - 1);
}

}  // namespace

LanguagePair ParseLanguageLine(std::string_view line) {
  LanguagePair pair;
  const size_t firstQuote = line.find('"');
  if (firstQuote == std::string_view::npos) {
    pair.Name = BytesToDisplayUtf8(line.substr(0, line.empty() ? 0 : line.size() - 1));
    return pair;
  }
  pair.Name = BytesToDisplayUtf8(line.substr(0, firstQuote));
  size_t close = 0;
  // The list is read as UTF-8, a stray byte standing for its Latin-1 character, so that a path
  // written in Latin-1 still names the UTF-8 file name on disk.
  pair.Path1 = BytesToDisplayUtf8(Quoted(line, firstQuote, close));
  if (close == std::string_view::npos) return pair;
  const size_t open2 = line.find('"', close + 1);
  pair.Path2 = BytesToDisplayUtf8(Quoted(line, open2, close));
  return pair;
}

std::vector<LanguagePair> ReadLanguageList(const std::filesystem::path& path) {
  std::vector<LanguagePair> pairs;
  ForEachListedLine(path, [&](std::string_view line) {
    pairs.push_back(ParseLanguageLine(line));
    return true;
  });
  return pairs;
}

std::optional<LanguagePair> LanguagePairAt(const std::filesystem::path& path, int n) {
  std::optional<LanguagePair> found;
  int count = 0;
  ForEachListedLine(path, [&](std::string_view line) {
    if (++count < n) return true;
    if (count == n) found = ParseLanguageLine(line);
    return false;
  });
  return found;
}

}  // namespace ordvik
