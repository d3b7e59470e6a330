#pragma once
// The file letter names the per-letter files that hold a headword: "h" for halt.lex and hcom.lex.

#include <string_view>

#include "base/codepage.h"

namespace ordvik {

enum class LetterMode { Primary, Fallback };

struct FileLetterResult {
  unsigned char Letter = '?';
  /// The character the rules worked on (after skipping dots and undoing the Cyrillic or Greek
  /// shift); the lookup compares the fallback letter with its lower case.
  unsigned char C = 0;
};

/// Lower case of the Latin-1 letters: A..Z and 192..221 gain 32, every other byte stays.
constexpr unsigned char LowerLatin1(unsigned char b) {
  return (b >= 65 && b <= 90) || (b >= 192 && b <= 221) ? static_cast<unsigned char>(b + 32) : b;
}

/// File letter of a word in lexicon bytes. Reads only Utf8Lex and Lex1Offset of the state.
FileLetterResult FileLetterDetail(std::string_view word, LetterMode mode,
                                  const CharacterState& state);

inline unsigned char FileLetterOf(std::string_view word, LetterMode mode,
                                  const CharacterState& state) {
  return FileLetterDetail(word, mode, state).Letter;
}

}  // namespace ordvik
