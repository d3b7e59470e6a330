/*
 * Picks the one-byte letter whose files hold a word. FileLetterDetail finds the deciding character
 * behind a leading dot or a 0xC3 lead byte, then maps it by one of two routes: the second byte of
 * a two-byte character under Utf8Lex, or the Latin-1 ranges after the Lex1Offset shift. Fallback
 * mode passes that letter and C on to FallbackLetter, so both must be set before it runs. An empty
 * word gives '?' in either mode.
 */
#include "lexicon/file_letter.h"

namespace ordvik {
namespace {

unsigned char FallbackLetter(unsigned char letter, unsigned char c) {
  struct Row {
    std::string_view codes;
    unsigned char letter;
  };
  // Tested in turn, a later row wins: the accented rows override the primary ranges.
  static constexpr Row kRows[] = {
      {"\xE4", 0xE4},
      {"\xE5", 0xE5},
      {"\xE0\xE1\xE2\xE3\xC0\xC1\xC3", 'a'},
      {"\xE8\xE9\xEA\xEB\xC8\xC9\xCA\xCB", 'e'},
      {"\xF9\xFA\xFB\xD9\xDA\xDB", 'u'},
      {"\xF2\xF3\xF4\xF5\xD2\xD3\xD4\xD5", 'o'},
      {"\xEC\xED\xEE\xEF\xCC\xCD\xCE\xCF", 'i'},
      {"\xE7\xC7", 'c'},
      {"\xF0\xD0", 'd'},
      {"\xFE\xDE", 't'},
      {"\xF1\xD1", 'n'},
      {"\xE6\xC6\xE4", 0xE4},
      {"\xF8\xD8\xF6", 0xF6},
      {"\xE5", 0xE5},
      {"\x8F\x9F\xAF\xBF", 'z'},
      {"{", '1'},
      {"|", '2'},
      {"}", '3'},
      {"~", '4'},
      {"\x7F", '5'},
      {"\xA4\xB4", 0xE4},
      {"\xA5\xB5", 0xE5},
      {"\xA6\xB6", 0xF6},
  };
  if (c >= 224 && c <= 232) letter = static_cast<unsigned char>('1' + (c - 224));
  if (c >= 233 && c <= 243) letter = static_cast<unsigned char>('a' + (c - 233));
  // The loop must not stop at a match, since order decides: 0xE9 is 'a' after the ranges above and
  // 'e' after its row.
  for (const Row& row : kRows) {
    if (row.codes.find(static_cast<char>(c)) != std::string_view::npos) letter = row.letter;
  }
  return letter;
}

}  // namespace

FileLetterResult FileLetterDetail(std::string_view w, LetterMode mode,
                                  const CharacterState& state) {
  const size_t n = w.size();
  auto at = [&](size_t k) { return static_cast<unsigned char>(w[k - 1]); };  // 1-based
  FileLetterResult r;
  if (n == 0) {
    r.Letter = '?';
    r.C = 0;
  } else {
    unsigned char c = at(1);
    unsigned char d = n > 1 ? at(2) : 0;  // a lone lead byte has no second byte: d is 0
    // Turns two UTF-8 bytes into their Latin-1 byte: 0xC3 0xA4 gives 0xA4 + 64 = 228, ä.
    if (at(1) == 0xC3 && n > 1) c = static_cast<unsigned char>(at(2) + 64);
    if (at(1) == '.') {
      if (n > 1) c = at(2);
      if (n > 2) d = at(3);
      if (n > 2 && at(2) == '.') c = at(3);
      if (n > 3 && at(2) == '.') c = at(4);
    }
    if (state.Utf8Lex && c > 196 && c < 224) {
      // Cyrillic д, 0xD0 0xB4, gives 180 % 32 + 96 = 116, 't', and capital Д, 0xD0 0x94, gives the
      // same. Results 97 to 122 are a to z; the other six values have their own cases.
      const int v = d % 32 + 96;
      switch (v) {
        case 96:
          r.Letter = '7';
          break;
        case 123:
          r.Letter = 0xE3;
          break;
        case 124:
          r.Letter = 0xE4;
          break;
        case 125:
          r.Letter = 0xF6;
          break;
        case 126:
          r.Letter = '8';
          break;
        case 127:
          r.Letter = '9';
          break;
        default:
          r.Letter = static_cast<unsigned char>(v);
      }
    } else {
      // Brings the shifted alphabet down to ASCII: byte 224 at offset 848 and byte 225 at offset
      // 720 both become 97, 'a'.
      if (c > 127 && state.Lex1Offset == 848) c = static_cast<unsigned char>(at(1) - 127);
      if (c > 127 && state.Lex1Offset == 720) c = static_cast<unsigned char>(at(1) - 128);
      unsigned char letter = LowerLatin1(c);
      if (c >= 224 && c <= 232) letter = static_cast<unsigned char>('1' + (c - 224));
      if (c >= 233 && c <= 243) letter = static_cast<unsigned char>('a' + (c - 233));
      if (c >= 206 && c <= 209) letter = static_cast<unsigned char>('1' + (c - 206));
      // Must follow the ranges above, which would leave ä as '5' and å as '6'.
      if (c == 228) letter = 0xE4;
      if (c == 229) letter = 0xE5;
      r.Letter = letter;
    }
    r.C = c;
  }
  if (mode == LetterMode::Fallback && n > 0) r.Letter = FallbackLetter(r.Letter, r.C);
  if (r.Letter == '<' || r.Letter == '>') r.Letter = '?';
  return r;
}

}  // namespace ordvik
