/*
 * Turns a letter byte into its file name and path, tells such names from others, and builds and
 * recognises the records that frame a letter file. The naming functions all go through
 * LetterFileName, so a byte it refuses gives an empty name, and from that an empty path.
 */
#include "lexicon/lexicon_files.h"

#include <algorithm>

namespace ordvik {

unsigned char NextFileLetter(unsigned char letter) {
  const auto* it = std::find(kStandardLetters.begin(), kStandardLetters.end(), letter);
  if (it == kStandardLetters.end() || it + 1 == kStandardLetters.end()) return 0;
  return *(it + 1);
}

std::string Latin1ByteToUtf8(unsigned char byte) {
  if (byte < 128) return std::string(1, static_cast<char>(byte));
  // The top two bits go into the lead byte and the low six into the second: 0xE4 becomes C3 A4.
  return {static_cast<char>(0xC0 | (byte >> 6)), static_cast<char>(0x80 | (byte & 0x3F))};
}

std::string LetterFileName(unsigned char letter, std::string_view suffix) {
  if (letter == 0 || letter == '/' || letter == '\\') return {};
  return Latin1ByteToUtf8(letter) + std::string(suffix);
}

bool IsLetterFileName(std::string_view name) {
  for (const std::string_view suffix : {kEntrySuffix, kCommentSuffix, kListSuffix}) {
    // A name that is only the suffix is passed over too, so letter[0] below always exists.
    if (name.size() <= suffix.size() || name.substr(name.size() - suffix.size()) != suffix) {
      continue;
    }
    const std::string_view letter = name.substr(0, name.size() - suffix.size());
    if (letter.size() > 2) continue;
    const auto first = static_cast<unsigned char>(letter[0]);
    // The letter byte back from its UTF-8 form: one byte below 128, two for the rest.
    const unsigned char byte =
        letter.size() == 1
            ? first
            : static_cast<unsigned char>(((first & 0x1F) << 6) |
                                         (static_cast<unsigned char>(letter[1]) & 0x3F));
    // Building the name again rejects bytes that are no proper encoding: "ab" decodes to "b",
    // whose name differs.
    if (!LetterFileName(byte, suffix).empty() && LetterFileName(byte, suffix) == name) return true;
  }
  return false;
}

std::filesystem::path LetterFilePath(std::string_view folder, unsigned char letter,
                                     std::string_view suffix) {
  const std::string name = LetterFileName(letter, suffix);
  if (name.empty() || folder.empty()) return {};
  return std::filesystem::path(std::string(folder)) / name;
}

std::string SortKey(std::string_view line) {
  std::string key(line);
  // ".bok" becomes ".Aok"; a line shorter than two bytes stays as it is.
  if (key.size() > 1) key[1] = 'A';
  return key;
}

bool IsEndRecordHeadword(std::string_view line) {
  // The letter is one byte, or one UTF-8 character of up to four.
  for (const std::string_view mark : {kEndMark, std::string_view("\xFF\xFF\xFF")}) {
    // Beside the mark there is room for the dot and one to four letter bytes, hence 2 to 5.
    if (line.size() >= mark.size() + 2 && line.size() <= mark.size() + 5 && line[0] == '.' &&
        line.ends_with(mark)) {
      return true;
    }
  }
  return false;
}

std::string HeaderAndEndRecords(unsigned char letter) {
  const std::string l(1, static_cast<char>(letter));
  return "." + l + "\r\n" + l + "\r\n." + l + std::string(kEndMark) + "\r\n" +
         std::string(kEndContent) + "\r\n";
}

}  // namespace ordvik
