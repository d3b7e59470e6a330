#include "tools/offset_text.h"

#include "base/utf8.h"

namespace ordvik {
namespace {

char32_t DecodeAt(std::string_view s, size_t i, size_t n) {
  const auto b = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[k])); };
  switch (n) {
    case 1:
      return b(i);
    case 2:
      return ((b(i) & 0x1F) << 6) | (b(i + 1) & 0x3F);
    case 3:
      return ((b(i) & 0x0F) << 12) | ((b(i + 1) & 0x3F) << 6) | (b(i + 2) & 0x3F);
    default:
      return ((b(i) & 0x07) << 18) | ((b(i + 1) & 0x3F) << 12) | ((b(i + 2) & 0x3F) << 6) |
             (b(i + 3) & 0x3F);
  }
}

bool IsCombiningMark(char32_t c) {
  return c >= 0x300 && c <= 0x36F;
}

// Russian text is written without stress marks and mostly without the dots of ё; the
// dictionaries mark both, and the Cyrillic code page has no byte for these forms.
char32_t PlainRussian(char32_t c) {
  switch (c) {
    case U'ё':
    case U'ѐ':
      return U'е';
    case U'Ё':
    case U'Ѐ':
      return U'Е';
    case U'ѝ':
      return U'и';
    case U'Ѝ':
      return U'И';
    default:
      return c;
  }
}

constexpr int32_t kCyrillicOffset = 848;

// The byte of one character, 0 for a pure mark, -1 when the offset has none.
int ByteOf(char32_t c, int32_t offset) {
  if (c < 128) return static_cast<int>(c);
  if (IsCombiningMark(c)) return 0;
  if (offset == kCyrillicOffset) c = PlainRussian(c);
  const int64_t byte = static_cast<int64_t>(c) - offset;
  return byte >= 192 && byte <= 255 ? static_cast<int>(byte) : -1;
}

// Calls fn with each character's byte; false when the text is not UTF-8.
template <typename Fn>
bool ForEachByte(std::string_view utf8, int32_t offset, Fn&& fn) {
  for (size_t i = 0; i < utf8.size();) {
    const size_t n = ValidUtf8SequenceAt(utf8, i);
    if (n == 0) return false;
    fn(ByteOf(DecodeAt(utf8, i, n), offset));
    i += n;
  }
  return true;
}

}  // namespace

std::optional<std::string> Utf8ToOffsetBytes(std::string_view utf8, int32_t offset) {
  std::string out;
  out.reserve(utf8.size());
  bool held = true;
  const bool valid = ForEachByte(utf8, offset, [&](int byte) {
    if (byte < 0) held = false;
    if (byte > 0) out.push_back(static_cast<char>(byte));
  });
  if (!valid || !held) return std::nullopt;
  return out;
}

bool HoldsScriptLetter(std::string_view utf8, int32_t offset) {
  bool found = false;
  ForEachByte(utf8, offset, [&](int byte) { found = found || byte >= 192; });
  return found;
}

}  // namespace ordvik
