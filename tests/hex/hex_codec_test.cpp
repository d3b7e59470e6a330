#include "hex/hex_codec.h"

#include <gtest/gtest.h>

#include <random>

#include "hex_fixture.h"

namespace ordvik {
namespace {

using testing::GeneratedBytes;
using testing::ReferenceHexToBy;

TEST(HexCodec, ToHexGivesTwoUppercaseDigits) {
  const std::pair<int, const char*> cases[] = {{0, "00"},   {10, "0A"},  {16, "10"},
                                               {171, "AB"}, {255, "FF"}, {127, "7F"}};
  for (const auto& [byte, hex] : cases) EXPECT_EQ(ToHex(static_cast<unsigned char>(byte)), hex);
}

TEST(HexCodec, FromHexReadsBothCasesAndCountsOtherCharactersAsZero) {
  // Each character shifts the value by one digit even when it is no hex digit: "1G" is 1 * 16 + 0
  // = 16, while "G1" is 0 * 16 + 1 = 1.
  const std::pair<std::string_view, uint32_t> cases[] = {
      {"0A", 10}, {"ff", 255}, {"fF", 255}, {"123", 0x123}, {"", 0},
      {"G1", 1},  {"1G", 16},  {" 5", 5},   {"-1", 1},      {"\xC3\xA4", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(FromHex(text), value) << text;
}

TEST(HexCodec, SeparatorFollowsTheOptions) {
  struct Case {
    int byte;
    bool ascii, lower;
    char separator;
  };
  // Lower wins when both options are set: 65 then gives a blank, although ascii alone would give
  // 'A'. With ascii the upper edge lies at 127, which stands as itself, while 128 gives a blank.
  const Case cases[] = {
      {65, true, false, 'A'},  {32, true, false, ' '},  {128, true, false, ' '},
      {33, true, false, '!'},  {127, true, false, 127}, {97, true, false, 'a'},
      {65, false, true, ' '},  {97, false, true, 'a'},  {122, false, true, 'z'},
      {123, false, true, ' '}, {65, true, true, ' '},   {97, true, true, 'a'},
      {65, false, false, ' '}, {97, false, false, ' '},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HexSeparator(static_cast<unsigned char>(c.byte), {c.ascii, c.lower}), c.separator)
        << c.byte << " " << c.ascii << c.lower;
  }
}

TEST(HexCodec, LineHoldsThirtyTwoEntriesAndAPeriod) {
  std::string bytes;
  for (int b = 0; b < 32; ++b) bytes.push_back(static_cast<char>(b + 60));
  const std::string lines = HexLinesOf(bytes, {true, false}, "\r\n");
  EXPECT_EQ(lines,
            "3C<3D=3E>3F?40@41A42B43C44D45E46F47G48H49I4AJ4BK4CL4DM4EN4FO50P51Q52R53S54T55U56V"
            "57W58X59Y5AZ5B[.\r\n");
  EXPECT_EQ(lines.size(), static_cast<size_t>(kHexLineLength) + 2);
}

TEST(HexCodec, LastByteFillsTheLastLine) {
  const std::string bytes = GeneratedBytes(32, 1) + "\x7E";
  const std::string lines = HexLinesOf(bytes, {}, "\n");
  ASSERT_EQ(lines.size(), 2u * 98);
  std::string second;
  for (int i = 0; i < 32; ++i) second += "7E ";
  EXPECT_EQ(lines.substr(98), second + ".\n");
  EXPECT_EQ(HexLinesOf("", {}, "\n"), "");
}

TEST(HexCodec, FirstLineCheck) {
  const std::string line = HexLinesOf(GeneratedBytes(32, 2), {}, "");
  // The period must stand in column 97 and be followed by a line end or the end of the text, so a
  // missing period, an x in its place or behind it, and an empty first line all fail.
  const std::pair<std::string, bool> cases[] = {
      {line, true},
      {line + "\r\n" + line, true},
      {line + "\n", true},
      {line.substr(0, 96), false},
      {line.substr(0, 96) + "\r\n" + line, false},
      {line + "x", false},
      {line.substr(0, 96) + "x", false},
      {"\r\n" + line, false},
      {"", false},
  };
  for (const auto& [text, ok] : cases) EXPECT_EQ(HexFirstLineOk(text), ok) << text;
}

// Texts HexToBy meets: whole hex lines, and lines edited to other lengths, with other
// characters, cut short or followed by stray text.
std::string EditedHexText(std::mt19937& gen) {
  const std::string bytes = GeneratedBytes(gen() % 800, gen());
  std::string text = HexLinesOf(bytes, {gen() % 2 == 0, gen() % 3 == 0}, "\r\n");
  // Three texts in four lose the final line end, as the editor's text has none.
  if (!text.empty() && gen() % 4 != 0) text.resize(text.size() - 2);
  const int edits = static_cast<int>(gen() % 4);
  // An erase or a cut can leave nothing, and the empty check keeps gen() % text.size() from
  // dividing by zero.
  for (int e = 0; e < edits && !text.empty(); ++e) {
    const size_t at = gen() % text.size();
    switch (gen() % 4) {
      case 0:
        text.erase(at, 1 + gen() % 5);
        break;
      case 1:
        text.insert(at, std::string(1 + gen() % 4, 'Z'));
        break;
      case 2:
        text[at] = static_cast<char>(gen() & 0xFF);
        break;
      default:
        text.resize(at);
        break;
    }
  }
  return text;
}

TEST(HexTextDecoder, MatchesTheStepByStepLoopForAnyTextAndAnyPieces) {
  std::mt19937 gen(7);
  for (int round = 0; round < 3000; ++round) {
    const std::string text = EditedHexText(gen);
    const std::string expected = ReferenceHexToBy(text);
    ASSERT_EQ(DecodeHexText(text), expected) << "round " << round;

    HexTextDecoder decoder;
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
      // Small pieces, and pieces longer than the seam the decoder reads across.
      constexpr size_t kLimits[] = {7, 250, 1200};
      const size_t piece = 1 + gen() % kLimits[gen() % 3];
      decoder.Feed(std::string_view(text).substr(at, piece), out);
      at += piece;
    }
    decoder.Finish(out);
    ASSERT_EQ(out, expected) << "round " << round;
  }
}

TEST(HexTextDecoder, ShortTextsAtTheLoopsEdges) {
  const std::string line = HexLinesOf(std::string(32, '\x11'), {}, "");
  // The loop runs while p < length - 2; after a line it skips the "." and line end, and reads
  // the next pair even when only part of it is there.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"ABC", ""},
      {"AB C", "\xAB"},
      {"AB CD ", "\xAB"},
      {"AB CD E", "\xAB\xCD"},
      {line, std::string(32, '\x11')},
      {line + "\r\n", std::string(32, '\x11')},
      {line + "\r\n4", std::string(32, '\x11') + "\x40"},
      {line + "\r\n4F", std::string(32, '\x11') + "\x4F"},
  };
  // In the loop p counts from 1. "AB CD " has length 6, so the pair at p = 4 fails 4 < 4 and is
  // dropped; one more character lets it in. After a whole line p is 97: with "\r\n4" the length is
  // 100, 97 < 98 holds, and the lone 4 reads as 40.
  for (const auto& [text, bytes] : cases) {
    EXPECT_EQ(DecodeHexText(text), bytes) << text;
    EXPECT_EQ(ReferenceHexToBy(text), bytes) << text;
  }
}

TEST(HexTextDecoder, ALineOfAnotherLengthShiftsAllThatFollows) {
  const std::string first = HexLinesOf(std::string(32, '\x01'), {}, "");
  std::string second = HexLinesOf(std::string(32, '\x02'), {}, "");
  second.erase(0, 1);  // "2 02 02 ...": the reading now starts one column late
  const std::string bytes = DecodeHexText(first + "\r\n" + second + "\r\n" + first);
  // The text has 97 + 2 + 96 + 2 + 97 = 294 characters. Counted from 1, the third line's pairs
  // start at 199, and the 32nd, at 292, fails 292 < 294 - 2, which leaves 32 + 32 + 31 = 95 bytes.
  ASSERT_EQ(bytes.size(), 95u);
  EXPECT_EQ(bytes.substr(0, 32), std::string(32, '\x01'));
  // Every pair of the short line is read one column late, "2 " as 2 and 0; the next line is
  // read from its second column too, and its last pair no longer counts.
  EXPECT_EQ(bytes.substr(32, 32), std::string(32, '\x20'));
  EXPECT_EQ(bytes.substr(64), std::string(31, '\x10'));
}

TEST(HexTextDecoder, EveryPairOfCharactersInWholeLinesReadsAsItsDigits) {
  // All 65536 pairs of characters as the entries of whole lines, each pair's value by its digits
  // one at a time; a character that is no digit counts as 0.
  std::string text;
  std::string expected;
  for (int hi = 0; hi < 256; ++hi) {
    for (int lo = 0; lo < 256; ++lo) {
      text += static_cast<char>(hi);
      text += static_cast<char>(lo);
      text += ' ';
      expected += static_cast<char>(HexDigitValue(static_cast<char>(hi)) * 16 +
                                    HexDigitValue(static_cast<char>(lo)));
      if (expected.size() % kHexEntriesPerLine == 0) text += ".\r\n";
    }
  }
  EXPECT_EQ(DecodeHexText(text), expected);
  EXPECT_EQ(ReferenceHexToBy(text), expected);
}

TEST(HexEntries, CountAndPositionsOfTheBlockPaste) {
  const std::pair<uint64_t, uint64_t> counts[] = {
      {0, 0}, {2, 0}, {3, 1}, {96, 32}, {97, 32}, {99, 32}, {195, 64}, {196, 64}, {6334, 2048}};
  // A full line counts 99 characters with its line end: 195 is 99 + 96, hence 32 + 32 entries, and
  // 6334 is 64 lines less the last line end, which gives 2048.
  for (const auto& [length, entries] : counts) EXPECT_EQ(HexEntryCount(length), entries) << length;

  const std::string bytes = GeneratedBytes(96, 3);
  std::string text = HexLinesOf(bytes, {}, "\r\n");
  text.resize(text.size() - 2);
  EXPECT_EQ(DecodeHexEntries(text, HexEntryCount(text.size())), bytes);
  // An entry past the end of the text reads as 00.
  EXPECT_EQ(DecodeHexEntries(text, 97), bytes + std::string(1, '\0'));
}

}  // namespace
}  // namespace ordvik
