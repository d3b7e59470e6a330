/*
 * Converts text between UTF-8 and one- or two-byte code-page values, shifted by the offset in the
 * conversion state. Both directions read byte by byte and accept malformed input instead of
 * failing. FillCodeConvTable runs single bytes through CodePageToUtf8 to build the default table.
 */
#include "text/codepage.h"

namespace ordvik {
namespace {

// False past the end too, so a sequence cut off by the end of the text is not taken for a whole
// one.
bool IsContinuation(std::string_view s, size_t i) {
  if (i >= s.size()) return false;
  const auto b = static_cast<unsigned char>(s[i]);
  return b >= 128 && b <= 191;
}

// UTF-8 without a one-byte form: even an ASCII value becomes two bytes, as the code-page rule
// asks; values needing more than 21 bits are dropped.
void AppendCodePoint(std::string& out, int64_t v) {
  if (v < 0) return;  // a negative offset can push a byte below zero: nothing sensible to write
  if (v < 0x800) {
    out.push_back(static_cast<char>(192 + v / 64));
    out.push_back(static_cast<char>(128 + v % 64));
  } else if (v < 0x10000) {
    out.push_back(static_cast<char>(224 + v / 4096));
    out.push_back(static_cast<char>(128 + (v / 64) % 64));
    out.push_back(static_cast<char>(128 + v % 64));
  } else if (v < 0x200000) {
    out.push_back(static_cast<char>(240 + v / 262144));
    out.push_back(static_cast<char>(128 + (v / 4096) % 64));
    out.push_back(static_cast<char>(128 + (v / 64) % 64));
    out.push_back(static_cast<char>(128 + v % 64));
  }
}

}  // namespace

// Input may mix both encodings: whatever has the shape of a UTF-8 sequence is copied unchanged,
// and only the remaining bytes are converted. Two neighbouring code-page letters that happen to
// form such a shape are therefore copied as one character.
std::string CodePageToUtf8(std::string_view s, const CharacterState& state) {
  std::string out;
  out.reserve(s.size() + s.size() / 4);
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b >= 192 && b <= 223 && IsContinuation(s, i + 1)) {
      out.append(s.substr(i, 2));
      i += 2;
    } else if (b >= 224 && b <= 239 && IsContinuation(s, i + 1) && IsContinuation(s, i + 2)) {
      out.append(s.substr(i, 3));
      i += 3;
    } else if (b >= 240 && b <= 247 && IsContinuation(s, i + 1) && IsContinuation(s, i + 2) &&
               IsContinuation(s, i + 3)) {
      out.append(s.substr(i, 4));
      i += 4;
    } else if (b < 192 && !state.ConvertAllBytes) {
      out.push_back(static_cast<char>(b));
      i += 1;
    } else {
      int64_t v = b;
      i += 1;
      // The first byte is the high one; a last byte without a partner is converted alone.
      if (state.TwoByteMode && i < s.size()) {
        v = v * 256 + static_cast<unsigned char>(s[i]);
        i += 1;
      }
      // With offset 848, a lone byte 192 gives 1040, written as the bytes 208 and 144.
      AppendCodePoint(out, v + state.CodeOffset);
    }
  }
  return out;
}

std::string Utf8ToCodePage(std::string_view s, const CharacterState& state) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  auto at = [&](size_t k) -> int64_t { return static_cast<unsigned char>(s[k]); };
  while (i < s.size()) {
    const int64_t c = at(i);
    if (c <= 128) {
      out.push_back(static_cast<char>(c));
      i += 1;
      continue;
    }
    int64_t v = c;
    i += 1;
    if (IsContinuation(s, i) && c >= 192) {
      if (c <= 223) {
        v = (c - 192) * 64 + (at(i) - 128);
        i += 1;
      } else if (c <= 239) {
        v = (c - 224) * 4096 + (at(i) - 128) * 64;
        i += 1;
        // When the third byte is missing, the low six bits stay zero.
        if (IsContinuation(s, i)) v += at(i++) - 128;
      } else {
        v = (c - 240) * 262144 + (at(i) - 128) * 4096;
        i += 1;
        if (IsContinuation(s, i)) {
          v += (at(i++) - 128) * 64;
          if (IsContinuation(s, i)) v += at(i++) - 128;
        }
      }
    }
    // Values up to 32 above the offset are left alone: with offset 848, 1040 becomes 192 but 228
    // stays 228.
    if (v > static_cast<int64_t>(state.CodeOffset) + 32) v -= state.CodeOffset;
    if (v >= 256) {
      // High byte first, matching the two-byte reading; 8364 with offset 0 gives 32 and 172. Bits
      // above the sixteenth are dropped.
      out.push_back(static_cast<char>((v / 256) % 256));
      out.push_back(static_cast<char>(v % 256));
    } else {
      out.push_back(static_cast<char>(v));
    }
  }
  return out;
}

// Replaces all 256 entries using the state as it is now, so entries read by LoadCodeConv survive
// only if that runs afterwards.
void FillCodeConvTable(CharacterState& state) {
  for (int i = 0; i < 256; ++i) {
    const char byte = static_cast<char>(i);
    state.CodeConvTable[i] = CodePageToUtf8(std::string_view(&byte, 1), state);
  }
}

}  // namespace ordvik
