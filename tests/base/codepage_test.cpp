#include "base/codepage.h"

#include <gtest/gtest.h>

#include <random>

namespace ordvik {
namespace {

struct DecodeCase {
  std::string in;
  int offset;
  bool twoByte;
  bool allBytes;
  std::string out;
};

TEST(CodePageToUtf8, Cases) {
  const DecodeCase cases[] = {
      {"", 0, false, false, ""},
      {"K\xE4r", 0, false, false, "K\xC3\xA4r"},
      {"\xE0\xE1", 848, false, false, "\xD0\xB0\xD0\xB1"},  // Cyrillic а б
      {"\xE1", 720, false, false, "\xCE\xB1"},              // Greek α
      {"\xE4\xB8\xAD", 0, false, false, "\xE4\xB8\xAD"},    // UTF-8 already, three bytes last
      {"a\xF0\x9F\x98\x80", 0, false, false, "a\xF0\x9F\x98\x80"},
      {"\xA8\xB8", 848, false, false, "\xA8\xB8"},   // 128..191 never shifted
      {"\xC4\xE3", 0, true, false, "\xEC\x93\xA3"},  // U+C4E3
      {"\xC4", 0, true, false, "\xC3\x84"},          // lone trailing byte
      {"A", 0, false, true, "A"},                    // ASCII stays one byte
      {"\x95", 0, false, true, "\xC2\x95"},          // 128..191 converted too
      {"\x41", 848, false, true, "\xCE\x91"},        // shifted like any byte: U+0391
      {"\xC3\xA4", 0, true, false, "\xC3\xA4"},      // a UTF-8 pair wins over two-byte mode
      {"\xE4x", 0, false, false, "\xC3\xA4x"},       // broken three-byte start
      {"\xF0\x9F\x98", 0, false, false, "\xC3\xB0\x9F\x98"},  // truncated four-byte sequence
      {"\xFF\xFF", 0, true, false, "\xEF\xBF\xBF"},           // U+FFFF
  };
  for (const auto& c : cases) {
    CharacterState st;
    st.CodeOffset = c.offset;
    st.TwoByteMode = c.twoByte;
    st.ConvertAllBytes = c.allBytes;
    EXPECT_EQ(CodePageToUtf8(c.in, st), c.out) << "input " << c.in;
  }
}

TEST(CodePageToUtf8, DropsValuesBeyondTwentyOneBits) {
  CharacterState st;
  st.TwoByteMode = true;
  st.CodeOffset = 0x200000 - 0xFFFF;  // 0xFFFF + offset reaches 2^21
  EXPECT_EQ(CodePageToUtf8("\xFF\xFF"
                           "a",
                           st),
            "a");
  st.CodeOffset -= 1;  // the largest value that is still written: U+1FFFFF as four bytes
  EXPECT_EQ(CodePageToUtf8("\xFF\xFF", st), "\xF7\xBF\xBF\xBF");
}

struct EncodeCase {
  std::string in;
  int offset;
  std::string out;
};

TEST(Utf8ToCodePage, Cases) {
  const EncodeCase cases[] = {
      {"", 0, ""},
      {"K\xC3\xA4r", 0, "K\xE4r"},
      {"\xD0\xB0\xD0\xB1", 848, "\xE0\xE1"},
      {"\xC3\xA4", 848, "\xE4"},  // ä stays 228 under the Cyrillic offset
      {"\xCE\xB1", 720, "\xE1"},
      {"\xE2\x82\xAC", 0, std::string("\x20\xAC", 2)},      // euro sign
      {"\xE4\xB8\xAD", 0, "\x4E\x2D"},                      // U+4E2D
      {"\xF0\x9F\x98\x80", 0, std::string("\xF6\x00", 2)},  // U+1F600: low 16 bits
      {"\xE4x", 0, "\xE4x"},
      {"\x80", 0, "\x80"},
      {"\x81\x82", 0, "\x81\x82"},                  // stray continuation bytes stay
      {"\xE4\xB8", 0, std::string("\x4E\x00", 2)},  // cut three-byte sequence keeps its value
      {"\xC4\x80", 0, std::string("\x01\x00", 2)},  // U+0100 gives a zero byte
  };
  for (const auto& c : cases) {
    CharacterState st;
    st.CodeOffset = c.offset;
    EXPECT_EQ(Utf8ToCodePage(c.in, st), c.out) << "input " << c.in;
  }
}

TEST(Conversion, RoundTripsLettersOfTheCodePage) {
  for (int offset : {0, 848, 720}) {
    CharacterState st;
    st.CodeOffset = offset;
    std::string bytes = "Hello ";
    for (int b = 192; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    const std::string utf8 = CodePageToUtf8(bytes, st);
    EXPECT_EQ(Utf8ToCodePage(utf8, st), bytes) << "offset " << offset;
    EXPECT_EQ(CodePageToUtf8(utf8, st), utf8) << "UTF-8 passes through, offset " << offset;
  }
}

TEST(Conversion, AnyBytesAreSafe) {
  std::mt19937 rng(7);
  for (int round = 0; round < 2000; ++round) {
    std::string s(rng() % 40, '\0');
    for (auto& ch : s) ch = static_cast<char>(rng());
    CharacterState st;
    st.CodeOffset = static_cast<int>(rng() % 3) * 424;
    st.TwoByteMode = rng() % 2;
    st.ConvertAllBytes = rng() % 2;
    const std::string out = CodePageToUtf8(s, st);
    EXPECT_LE(out.size(), s.size() * 4);
    EXPECT_LE(Utf8ToCodePage(s, st).size(), s.size() * 2);
  }
}

TEST(CodeConvTable, FilledFromTheInitialState) {
  CharacterState st;
  FillCodeConvTable(st);
  EXPECT_EQ(st.CodeConvTable[65], "A");
  EXPECT_EQ(st.CodeConvTable[150], "\x96");  // 128..191 stay one raw byte
  EXPECT_EQ(st.CodeConvTable[228], "\xC3\xA4");
  EXPECT_EQ(st.CodeConvTable[0], std::string(1, '\0'));
}

}  // namespace
}  // namespace ordvik
