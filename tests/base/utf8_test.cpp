#include "base/utf8.h"

#include <gtest/gtest.h>
#include <random>

namespace ordvik {
namespace {

TEST(ValidUtf8, SequenceLengths) {
  const std::pair<std::string, size_t> cases[] = {
      {"a", 1},
      {"\xC3\xA4", 2},
      {"\xE4\xB8\xAD", 3},
      {"\xF0\x9F\x98\x80", 4},
      {"\xC3", 0},
      {"\xC0\x80", 0},
      {"\xE0\x80\x80", 0},      // overlong
      {"\xED\xA0\x80", 0},      // surrogate
      {"\xF4\x90\x80\x80", 0},  // above U+10FFFF
      {"\xE4", 0},
      {"\x80", 0},
      {"\xFF", 0},
  };
  for (const auto& [s, n] : cases) EXPECT_EQ(ValidUtf8SequenceAt(s, 0), n) << s;
}

TEST(BytesToDisplayUtf8, InvalidBytesBecomeLatin1) {
  EXPECT_EQ(BytesToDisplayUtf8("K\xE4r \xC3\xA4"), "K\xC3\xA4r \xC3\xA4");
  EXPECT_EQ(BytesToDisplayUtf8("\x96"), "\xC2\x96");
}

// What marks a list as UTF-8: one valid sequence of two bytes or more anywhere.
TEST(HoldsMultiByteUtf8, OneValidSequenceIsEnough) {
  const std::pair<std::string, bool> cases[] = {
      {"", false},
      {"house / hus", false},
      {"k\xF6k / kitchen", false},      // Latin-1
      {"\xC4ta", false},                // Latin-1 Ä before an ASCII letter
      {"\xC3", false},                  // a lead byte at the end
      {"\xC0\x80", false},              // overlong
      {"\xE4\xB8", false},              // cut short
      {"k\xC3\xB6k / kitchen", true},   // ö as UTF-8
      {"\xE4pple \xC3\xA4pple", true},  // mixed: the UTF-8 half counts
      {"\xE4\xB8\xAD", true},           // three bytes
      {"x \xF0\x9F\x98\x80", true},     // four bytes
  };
  for (const auto& [bytes, expected] : cases)
    EXPECT_EQ(HoldsMultiByteUtf8(bytes), expected) << bytes;
}

// Valid exactly when the display form changes nothing: bad bytes at every place of the ASCII
// runs read eight at a time, at the end, and mixed in at random.
TEST(IsValidUtf8, ValidExactlyWhenTheDisplayFormIsTheSame) {
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"ascii only, longer than eight bytes", true},
      {"\xC3\xA5\xD0\xB6\xE4\xB8\xAD\xF0\x9F\x98\x80", true},
      {"0123456789abcde\xC3", false},  // a lead byte alone at the end
      {"0123456\xE4"
       "89abcdef",
       false},
      {"\xC0\x80", false},
      {"\xED\xA0\x80", false},
  };
  for (const auto& [bytes, valid] : cases) EXPECT_EQ(IsValidUtf8(bytes), valid) << bytes;
  for (size_t at = 0; at < 24; ++at) {
    std::string bytes(24, 'a');
    bytes[at] = '\xE4';
    EXPECT_FALSE(IsValidUtf8(bytes)) << at;
    bytes.replace(at, 1, "\xC3\xA4");
    EXPECT_TRUE(IsValidUtf8(bytes)) << at;
  }
  std::mt19937 rng(7);
  const std::string pieces[] = {"abcdefgh",         "xy",   "\xC3\xA4", "\xD0\xB1", "\xE2\x82\xAC",
                                "\xF0\x9F\x98\x80", "\xC3", "\x80",     "\xFF",     "\xE2\x82"};
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    for (int n = static_cast<int>(rng() % 12); n > 0; --n)
      bytes += pieces[rng() % std::size(pieces)];
    ASSERT_EQ(IsValidUtf8(bytes), BytesToDisplayUtf8(bytes) == bytes) << bytes;
  }
}

}  // namespace
}  // namespace ordvik
