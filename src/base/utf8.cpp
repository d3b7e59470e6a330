/*
 * Tells valid UTF-8 from other bytes and turns mixed bytes into text that can be shown.
 * ValidUtf8SequenceAt holds the rules for one sequence, and the other functions walk their input
 * with it. They skip ASCII in words of eight bytes, testing the high bit of each byte with one
 * mask.
 */
#include "base/utf8.h"

#include <cstdint>
#include <cstring>

namespace ordvik {

// The caller keeps i below s.size(), as the first byte is read unchecked. Lead bytes C0 and C1,
// which could only begin overlong forms, fall through to 0, as do lone continuation bytes.
size_t ValidUtf8SequenceAt(std::string_view s, size_t i) {
  const auto at = [&](size_t k) -> unsigned { return static_cast<unsigned char>(s[k]); };
  const unsigned b = at(i);
  if (b < 0x80) return 1;
  size_t len = 0;
  unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    // E0 A0 80 is U+0800, the first character that needs three bytes; a lower second byte would be
    // overlong.
    if (b == 0xE0) lo = 0xA0;
    // ED A0 80 would be U+D800, the first surrogate.
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4;
    if (b == 0xF0) lo = 0x90;
    // F4 8F BF BF is U+10FFFF, the last code point.
    if (b == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is not valid; this also keeps the reads below in
  // range.
  if (i + len > s.size()) return 0;
  if (at(i + 1) < lo || at(i + 1) > hi) return 0;
  for (size_t k = 2; k < len; ++k) {
    if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
  }
  return len;
}

bool HoldsMultiByteUtf8(std::string_view bytes) {
  size_t i = 0;
  // ASCII, the common case, eight bytes at a time.
  for (uint64_t word = 0; i + 8 <= bytes.size(); i += 8) {
    std::memcpy(&word, bytes.data() + i, 8);
    if (word & 0x8080808080808080ull) break;
  }
  for (; i < bytes.size(); ++i) {
    // Stepping one byte at a time is enough: an invalid byte is passed over, and the first valid
    // sequence ends the search.
    if (static_cast<unsigned char>(bytes[i]) >= 0xC2 && ValidUtf8SequenceAt(bytes, i) >= 2)
      return true;
  }
  return false;
}

bool IsValidUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    // ASCII, the common case, eight bytes at a time.
    uint64_t word = 0;
    if (i + 8 <= bytes.size()) {
      std::memcpy(&word, bytes.data() + i, 8);
      if ((word & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    const size_t n = ValidUtf8SequenceAt(bytes, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string BytesToDisplayUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  AppendDisplayUtf8(out, bytes);
  return out;
}

void AppendDisplayUtf8(std::string& out, std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    // Runs of ASCII, the common case, are copied whole.
    size_t ascii = i;
    // Eight bytes at a time while none has its high bit set.
    for (uint64_t word = 0; ascii + 8 <= bytes.size(); ascii += 8) {
      std::memcpy(&word, bytes.data() + ascii, 8);
      if (word & 0x8080808080808080ull) break;
    }
    while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
    if (ascii > i) {
      out.append(bytes.substr(i, ascii - i));
      i = ascii;
      continue;
    }
    const size_t n = ValidUtf8SequenceAt(bytes, i);
    if (n > 0) {
      out.append(bytes.substr(i, n));
      i += n;
    } else {
      const auto b = static_cast<unsigned char>(bytes[i]);
      // The two-byte form of U+0080 to U+00FF: 0xE9 becomes C3 A9, which is é. Only one byte is
      // consumed, so the next one gets its own chance to start a sequence.
      out.push_back(static_cast<char>(0xC0 | (b >> 6)));
      out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
      ++i;
    }
  }
}

}  // namespace ordvik
