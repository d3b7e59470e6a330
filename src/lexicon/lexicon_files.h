#pragma once
// Names and formats of the per-letter files of a lexicon folder.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace ordvik {

inline constexpr std::string_view kEntrySuffix = "alt.lex";
inline constexpr std::string_view kCommentSuffix = "com.lex";
inline constexpr std::string_view kListSuffix = "list.lex";
/// Three times ÿ in UTF-8, written after the letter in every end record.
inline constexpr std::string_view kEndMark = "\xC3\xBF\xC3\xBF\xC3\xBF";
inline constexpr std::string_view kEndContent = "Filslutsindikering";

/// The 40 standard file letters, as Latin-1 bytes, in the order the tools create them.
inline constexpr std::array<unsigned char, 40> kStandardLetters = {
    '1', '2', '3', '4', '5', '6', '7', '8',  '9',  'a',  'b',  'c', 'd', 'e',
    'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm',  'n',  'o',  'p',  'q', 'r', 's',
    't', 'u', 'v', 'w', 'x', 'y', 'z', 0xE4, 0xE5, 0xF6, 0xFC, '{'};

/// The standard letter after `letter`, or 0 after the last one (and for a non-standard letter).
unsigned char NextFileLetter(unsigned char letter);

/// The Latin-1 byte as UTF-8 text: file names on disk are UTF-8.
std::string Latin1ByteToUtf8(unsigned char byte);

/// File name of a letter's file: "äalt.lex" for the letter byte 228 and kEntrySuffix.
/// Empty for the bytes that cannot name a file in a folder (NUL and the path separator).
std::string LetterFileName(unsigned char letter, std::string_view suffix);

/// Whether a plain file name is one LetterFileName gives: one letter and one of the three
/// suffixes of the per-letter files.
bool IsLetterFileName(std::string_view name);

/// Path of a letter's file in a folder; empty path when the letter names no file.
std::filesystem::path LetterFilePath(std::string_view folder, unsigned char letter,
                                     std::string_view suffix);

/// Sort key of a headword line: its second byte (the headword's first) replaced by "A".
std::string SortKey(std::string_view headwordLine);

/// Byte-wise unsigned comparison; a prefix sorts first.
inline bool KeyLess(std::string_view a, std::string_view b) {
  return a.compare(b) < 0;  // char_traits<char>::compare compares as unsigned char
}

/// The headword line of a letter file's end record: "." + the letter + "ÿÿÿ" (UTF-8, or the
/// bytes 255 of an 8-bit file). Its one content line, kEndContent, is no translation.
bool IsEndRecordHeadword(std::string_view line);

/// The four lines of a new letter file: header record and end record.
std::string HeaderAndEndRecords(unsigned char letter);

}  // namespace ordvik
