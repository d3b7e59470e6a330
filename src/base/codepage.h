#pragma once
// Conversion between lexicon bytes (8-bit code-page text, one or two bytes per character) and
// the UTF-8 every control holds. The translation is a shift by a code-point offset, not a table.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ordvik {

/// The global conversion state: one instance lives in the shared state for the whole run.
struct CharacterState {
  int32_t CodeOffset = 0;        ///< offset in effect for the next conversion
  int32_t Lex1Offset = 0;        ///< offset of lexicon 1 (0, 720 or 848)
  int32_t Lex2Offset = 0;        ///< offset of lexicon 2
  int32_t KeyboardOffset = 0;    ///< offset of the special keyboards
  bool TwoByteMode = false;      ///< a code-page character is two bytes, high byte first
  bool ConvertAllBytes = false;  ///< every byte, not only 192..255, is a code-page byte
  bool Utf8Lex = false;          ///< lexicon text is UTF-8; callers skip both conversions
  /// Replacement text for each typed character code (filled at start-up, see FillCodeConvTable).
  std::array<std::string, 256> CodeConvTable;
};

/// One character as CodePageToUtf8 reads it: a valid-looking UTF-8 sequence passed through, a
/// byte copied raw, or one or two code-page bytes turned into a code point under the offset.
struct CodePageUnit {
  enum class Kind { Utf8, Raw, CodePoint };
  size_t length = 1;
  Kind kind = Kind::Raw;
};
/// The unit CodePageToUtf8 reads at s[i] (i < s.size()).
CodePageUnit CodePageUnitAt(std::string_view s, size_t i, const CharacterState& state);

/// Code-page bytes to UTF-8. Valid UTF-8 sequences pass through unchanged; bytes 128..191 that
/// are not part of a sequence are copied raw unless ConvertAllBytes is on. Never fails.
std::string CodePageToUtf8(std::string_view text, const CharacterState& state);

/// UTF-8 to code-page bytes under state.CodeOffset. Reads neither TwoByteMode nor Utf8Lex.
/// A code point of 256 or more becomes two bytes (high, low); the result may hold the byte 0.
std::string Utf8ToCodePage(std::string_view text, const CharacterState& state);

/// Appends the code-page bytes of the one character at s[i] and gives the number of UTF-8 bytes
/// it took: Utf8ToCodePage is this, character by character.
size_t AppendCodePageChar(std::string_view s, size_t i, const CharacterState& state,
                          std::string& out);

/// Entry i = CodePageToUtf8 of the single byte i, under the state as it is now.
void FillCodeConvTable(CharacterState& state);

}  // namespace ordvik
