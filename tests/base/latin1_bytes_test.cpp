#include "base/latin1_bytes.h"

#include <gtest/gtest.h>

#include "base/codepage.h"

namespace ordvik {
namespace {

TEST(Latin1Bytes, LatinOneCharactersBecomeOneByteOthersStayUtf8) {
  const std::pair<std::string, std::string> cases[] = {
      {"hund", "hund"},
      {"h\xC3\xA4st", "h\xE4st"},                    // ä
      {"\xC3\x85sa \xC3\xB6", "\xC5sa \xF6"},        // Å, ö
      {"\xC3\xBF", "\xFF"},                          // ÿ, the last Latin-1 character
      {"\xC2\x80\xC2\xA0\xC2\xBF", "\x80\xA0\xBF"},  // U+0080, no-break space, ¿
      {"\xCA\x83", "\xCA\x83"},                      // ʃ stays as it was
      {"\xC4\x80", "\xC4\x80"},                      // Ā, the first character past Latin-1
      {"wrist\xE2\x80\x90watch", "wrist\xE2\x80\x90watch"},
      {"\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80!"},
      // Bytes outside a valid sequence are kept: a lone lead byte, a stray continuation byte,
      // an overlong form, a truncated sequence.
      {"\xE4x", "\xE4x"},
      {"\xC3", "\xC3"},
      {"a\x80"
       "b",
       "a\x80"
       "b"},
      {"\xC0\xA4", "\xC0\xA4"},
      {"\xE2\x80", "\xE2\x80"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Utf8ToLatin1Bytes(in), out) << in;
}

TEST(Latin1Bytes, ReadingTheBytesBackGivesTheText) {
  const CharacterState chars;
  for (const std::string text : {"h\xC3\xB6vlig", "\xC3\xA4\xCA\x83", "\xCA\x83\xC3\xA4",
                                 "\xC3\xA6\xE2\x80\x90\xC3\xB8", "/h\xCB\x88\xC9\xB5nd/"}) {
    EXPECT_EQ(CodePageToUtf8(Utf8ToLatin1Bytes(text), chars), text);
  }
}

}  // namespace
}  // namespace ordvik
