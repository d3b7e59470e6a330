/*
 * Translates in both directions around virtual keys: a key with Shift to a character code, and a
 * UTF-8 character to the key stroke that types it. For Swedish letters the two agree: "å" gives
 * key 221, which maps back to 229.
 */
#include "editor/key_codes.h"

namespace ordvik {

int MapKeyCode(int virtualKey, bool shift) {
  int mapped = virtualKey;
  if (virtualKey == 221) mapped = 229;
  if (virtualKey == 222) mapped = 228;
  if (virtualKey == 192) mapped = 246;
  int code = mapped >= 65 && mapped <= 90 ? mapped + 32 : mapped;
  if (shift) {
    if (virtualKey == 221) mapped = 197;
    if (virtualKey == 222) mapped = 196;
    if (virtualKey == 192) mapped = 214;
    // For letters both branches give the capital: A goes 65, 97, 65, while Q becomes 113, outside
    // the range, and takes the untouched 81.
    code = code >= 97 && code <= 112 ? code - 32 : mapped;
  }
  return code;
}

// A character without a key here, including a lone line feed, gives a default KeyStroke.
KeyStroke KeyOfCharacter(std::string_view character) {
  if (character.size() == 1) {
    const char c = character[0];
    if (c >= 'a' && c <= 'z') return {c - 'a' + 'A', {}};
    if (c >= 'A' && c <= 'Z') return {c, {.Shift = true}};
    if (c >= '0' && c <= '9') return {c, {}};
    switch (c) {
      case '.':
        return {kPeriodKey, {}};
      case ',':
        return {188, {}};
      case '-':
        return {189, {}};
      case '+':
        return {187, {}};
      case ' ':
        return {32, {}};
      case '\r':
        return {13, {}};
      default:
        return {};
    }
  }
  struct Letter {
    std::string_view lower, upper;
    int virtualKey;
  };
  static constexpr Letter kSwedish[] = {
      {"\xC3\xA5", "\xC3\x85", 221}, {"\xC3\xA4", "\xC3\x84", 222}, {"\xC3\xB6", "\xC3\x96", 192}};
  for (const Letter& l : kSwedish) {
    if (character == l.lower) return {l.virtualKey, {}};
    if (character == l.upper) return {l.virtualKey, {.Shift = true}};
  }
  return {};
}

}  // namespace ordvik
