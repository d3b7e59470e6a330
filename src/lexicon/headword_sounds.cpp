/*
 * Turns the headword lines of a lexicon folder into pairs of sound file name and spoken text.
 * HeadwordsOf takes the character set from teck.tab, hands the headwords after each file's first
 * to SoundOf, then sorts the results and drops repeated file names.
 */
#include "lexicon/headword_sounds.h"

#include <algorithm>

#include "base/line_reader.h"
#include "base/utf8.h"
#include "lexicon/lexicon_files.h"
#include "media/entry_media.h"
#include "text/char_tables.h"

namespace ordvik {
namespace fs = std::filesystem;

std::optional<HeadwordSound> SoundOf(std::string_view headword, const CharacterState& chars) {
  // The line must not be empty, since substr(1) would throw; HeadwordsOf passes only lines that
  // start with ".".
  std::string_view word = headword.substr(1);
  while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
  if (word.ends_with(kEndMark)) return std::nullopt;
  std::string file = MediaFileName("", word, ".wav");
  if (file.empty()) return std::nullopt;
  // A Latin-1 lexicon's word reads as its file name does; an offset shifts the letters.
  std::string spoken = chars.Utf8Lex           ? std::string(word)
                       : chars.CodeOffset == 0 ? BytesToDisplayUtf8(word)
                                               : CodePageToUtf8(word, chars);
  return HeadwordSound{std::move(file), std::move(spoken)};
}

std::vector<HeadwordSound> HeadwordsOf(const fs::path& dir) {
  // An 8-bit lexicon's letters are read under the offset its teck.tab names.
  const CharsetOfCode charset = CharsetOf(TeckTabCharsetCode(dir / "teck.tab"));
  CharacterState chars;
  chars.CodeOffset = charset.offset;
  chars.Utf8Lex = charset.utf8;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // "alt.lex" has seven characters, so at least one must precede it.
    if (e.is_regular_file() && name.size() > 7 && name.ends_with("alt.lex"))
      files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<HeadwordSound> words;
  for (const fs::path& file : files) {
    bool header = true;
    ForEachLine(ReadWholeFile(file), [&](std::string_view line) {
      if (line.empty() || line[0] != '.') return;
      if (header) {
        header = false;
        return;
      }
      if (auto sound = SoundOf(line, chars)) words.push_back(std::move(*sound));
    });
  }
  // unique drops only neighbours, so equal file names must be brought together first. Ties are
  // ordered by spoken text, so the smallest one stays.
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end(),
                          [](const auto& a, const auto& b) { return a.file == b.file; }),
              words.end());
  return words;
}

}  // namespace ordvik
