#include "base/codepage.h"

namespace ordvik {
namespace {

bool IsContinuation(std::string_view s, size_t i) {
  if (i >= s.size()) return false;
  const auto b = static_cast<unsigned char>(s[i]);
  return b >= 128 && b <= 191;
}

// A code point in its shortest UTF-8 form; values needing more than 21 bits are dropped. Even
// with every byte converted, a value below 128 is its own byte: a longer form is no UTF-8 at all
// and would reach the editor as two stray characters.
void AppendCodePoint(std::string& out, int64_t v) {
  if (v < 0) return;  // a negative offset can push a byte below zero: nothing sensible to write
  if (v < 0x80) {
    out.push_back(static_cast<char>(v));
    return;
  }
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

CodePageUnit CodePageUnitAt(std::string_view s, size_t i, const CharacterState& state) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b >= 192 && b <= 223 && IsContinuation(s, i + 1)) return {2, CodePageUnit::Kind::Utf8};
  if (b >= 224 && b <= 239 && IsContinuation(s, i + 1) && IsContinuation(s, i + 2)) {
    return {3, CodePageUnit::Kind::Utf8};
  }
  if (b >= 240 && b <= 247 && IsContinuation(s, i + 1) && IsContinuation(s, i + 2) &&
      IsContinuation(s, i + 3)) {
    return {4, CodePageUnit::Kind::Utf8};
  }
  if (b < 192 && !state.ConvertAllBytes) return {1, CodePageUnit::Kind::Raw};
  return {state.TwoByteMode && i + 1 < s.size() ? size_t{2} : size_t{1},
          CodePageUnit::Kind::CodePoint};
}

std::string CodePageToUtf8(std::string_view s, const CharacterState& state) {
  std::string out;
  out.reserve(s.size() + s.size() / 4);
  size_t i = 0;
  while (i < s.size()) {
    const CodePageUnit unit = CodePageUnitAt(s, i, state);
    const std::string_view bytes = s.substr(i, unit.length);
    if (unit.kind == CodePageUnit::Kind::CodePoint) {
      int64_t v = 0;
      for (const char b : bytes) v = v * 256 + static_cast<unsigned char>(b);
      AppendCodePoint(out, v + state.CodeOffset);
    } else {
      for (const char b : bytes) out.push_back(b);
    }
    i += unit.length;
  }
  return out;
}

size_t AppendCodePageChar(std::string_view s, size_t i, const CharacterState& state,
                          std::string& out) {
  auto at = [&](size_t k) -> int64_t { return static_cast<unsigned char>(s[k]); };
  const int64_t c = at(i);
  if (c <= 128) {
    out.push_back(static_cast<char>(c));
    return 1;
  }
  // A lead byte takes the continuation bytes that follow, up to the length it announces; a
  // sequence cut short still gives a value.
  size_t length = 1;
  int64_t v = c;
  if (c >= 192 && IsContinuation(s, i + 1)) {
    length = 2;
    if (c <= 223) {
      v = (c - 192) * 64 + (at(i + 1) - 128);
    } else if (c <= 239) {
      v = (c - 224) * 4096 + (at(i + 1) - 128) * 64;
      if (IsContinuation(s, i + 2)) v += at(i + length++) - 128;
    } else {
      v = (c - 240) * 262144 + (at(i + 1) - 128) * 4096;
      if (IsContinuation(s, i + 2)) {
        v += (at(i + length++) - 128) * 64;
        if (IsContinuation(s, i + 3)) v += at(i + length++) - 128;
      }
    }
  }
  if (v > static_cast<int64_t>(state.CodeOffset) + 32) v -= state.CodeOffset;
  if (v >= 256) {
    out.push_back(static_cast<char>((v / 256) % 256));
    out.push_back(static_cast<char>(v % 256));
  } else {
    out.push_back(static_cast<char>(v));
  }
  return length;
}

std::string Utf8ToCodePage(std::string_view s, const CharacterState& state) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) i += AppendCodePageChar(s, i, state, out);
  return out;
}

void FillCodeConvTable(CharacterState& state) {
  for (int i = 0; i < 256; ++i) {
    const char byte = static_cast<char>(i);
    state.CodeConvTable[i] = CodePageToUtf8(std::string_view(&byte, 1), state);
  }
}

}  // namespace ordvik
