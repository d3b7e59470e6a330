#pragma once
// Imported text in the 8-bit form of a code-point offset: the form a Cyrillic (848) or Greek
// (720) lexicon holds its script in, one byte per letter.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ordvik {

/// UTF-8 text as the bytes of the offset: ASCII stays, a character c with c - offset in
/// 192..255 becomes that byte. Pure marks (the combining marks U+0300..U+036F, such as the
/// dictionaries' stress accents) are dropped. Under 848 the letters Russian writes without
/// their marks are stored plain: ё Ё as е Е, and the stressed ѐ ѝ Ѐ Ѝ as е и Е И. Nullopt when
/// any other character remains (the offset has no byte for it) or the text is not UTF-8.
std::optional<std::string> Utf8ToOffsetBytes(std::string_view utf8, int32_t offset);

/// True when the UTF-8 text holds a letter of the offset's script: a character that
/// Utf8ToOffsetBytes turns into a byte 192..255.
bool HoldsScriptLetter(std::string_view utf8, int32_t offset);

}  // namespace ordvik
