#pragma once
// Imported text as the bytes of an 8-bit lexicon.

#include <string>
#include <string_view>

namespace ordvik {

/// UTF-8 text as 8-bit lexicon bytes: every character U+0000..U+00FF becomes its single byte and
/// every other character keeps its UTF-8 bytes, which the lexicon's reading passes through. A
/// byte that is not part of a valid sequence is kept as it is.
std::string Utf8ToLatin1Bytes(std::string_view utf8);

}  // namespace ordvik
