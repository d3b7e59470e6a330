#pragma once
// Validity of UTF-8 sequences: where bytes meet a control or JSON, a byte that is not part of a
// valid sequence stands for its Latin-1 character.

#include <cstddef>
#include <string>
#include <string_view>

namespace ordvik {

/// Length of the valid UTF-8 sequence starting at s[i] (1 to 4), or 0 when the byte there does
/// not start one (overlong forms, surrogates and values above U+10FFFF are not valid).
size_t ValidUtf8SequenceAt(std::string_view s, size_t i);

/// True when the bytes hold at least one valid UTF-8 sequence of two bytes or more: text that is
/// UTF-8 rather than 8-bit, as far as bytes can tell.
bool HoldsMultiByteUtf8(std::string_view bytes);

/// True when every byte is part of a valid UTF-8 sequence: BytesToDisplayUtf8 would change
/// nothing.
bool IsValidUtf8(std::string_view bytes);

/// The bytes as valid UTF-8: every byte outside a valid sequence becomes its Latin-1 character.
std::string BytesToDisplayUtf8(std::string_view bytes);
/// The same, appended to `out`: a caller that shows many lines reuses one buffer.
void AppendDisplayUtf8(std::string& out, std::string_view bytes);

}  // namespace ordvik
