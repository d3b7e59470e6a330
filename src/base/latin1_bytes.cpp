/*
 * Walks the text one UTF-8 sequence at a time, narrowing two-byte ones led by 0xC2 or 0xC3.
 */
#include "base/latin1_bytes.h"

#include "base/utf8.h"

namespace ordvik {

std::string Utf8ToLatin1Bytes(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const size_t n = ValidUtf8SequenceAt(s, i);
    const auto lead = static_cast<unsigned char>(s[i]);
    if (n == 2 && (lead == 0xC2 || lead == 0xC3)) {
      const auto trail = static_cast<unsigned char>(s[i + 1]);
      // "é" is C3 A9: 3 << 6 is 0xC0, and with 0x29 gives 0xE9.
      out.push_back(static_cast<char>(((lead & 0x1F) << 6) | (trail & 0x3F)));
    } else {
      out.append(s.substr(i, n == 0 ? 1 : n));
    }
    i += n == 0 ? 1 : n;
  }
  return out;
}

}  // namespace ordvik
