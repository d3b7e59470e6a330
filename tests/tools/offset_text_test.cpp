#include "tools/offset_text.h"

#include <gtest/gtest.h>

namespace ordvik {
namespace {

TEST(OffsetText, ScriptLettersBecomeBytesMarksGoAndTheRestIsRefused) {
  const struct {
    std::string utf8;
    int32_t offset;
    std::optional<std::string> bytes;
  } cases[] = {
      // Cyrillic: а..я are 224..255, А..Я 192..223; ASCII stays.
      {"собака", 848, "\xF1\xEE\xE1\xE0\xEA\xE0"},
      {"XIX век", 848, "XIX \xE2\xE5\xEA"},
      {"АЯ", 848, "\xC0\xDF"},
      // The stress marks of the dictionary, acute and grave, are dropped.
      {"соба\xCC\x81ка", 848, "\xF1\xEE\xE1\xE0\xEA\xE0"},
      {"на\xCC\x80", 848, "\xED\xE0"},
      // ё Ё and the stressed ѐ ѝ are written plain.
      {"ёж", 848, "\xE5\xE6"},
      {"Ёлка", 848, "\xC5\xEB\xEA\xE0"},
      {"всѐ", 848, "\xE2\xF1\xE5"},
      {"ѝ", 848, "\xE8"},
      // Letters the offset has no byte for: the whole text is refused.
      {"автопілот", 848, std::nullopt},  // Ukrainian і
      {"h\xC3\xA4st", 848, std::nullopt},
      {"\xE2\x80\x94", 848, std::nullopt},
      {"\xD1\x9F", 848, std::nullopt},  // U+045F, just above я's range
      // Greek: ά ς ώ are held; the accented capitals (U+0386..U+038F) lie below byte 192.
      {"σκύλος", 720, "\xF3\xEA\xFD\xEB\xEF\xF2"},
      {"άλογο", 720, "\xDC\xEB\xEF\xE3\xEF"},
      {"ΐΏ", 720, std::nullopt},
      {"Άαχεν", 720, std::nullopt},
      {"ἄλλος", 720, std::nullopt},  // polytonic
      {"µ", 720, std::nullopt},      // the micro sign, not μ
      // ё is Cyrillic only: under 720 it is just a character without a byte.
      {"ё", 720, std::nullopt},
      // A combining mark is dropped under any offset.
      {"α\xCC\x81", 720, "\xE1"},
      {"", 848, ""},
      // Bytes that are not UTF-8.
      {"\xE4", 848, std::nullopt},
      {"\xD1", 848, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToOffsetBytes(c.utf8, c.offset), c.bytes) << c.utf8;
}

TEST(OffsetText, AScriptLetterIsOneThatBecomesAByteOfTheScript) {
  const struct {
    std::string utf8;
    int32_t offset;
    bool holds;
  } cases[] = {
      {"e-mail", 848, false},   {"h\xC3\xA4st", 848, false}, {"XIX век", 848, true},
      {"ё", 848, true},         {"автопілот", 848, true},  // a word of the script, held or not
      {"\xCC\x81", 848, false}, {"ё", 720, false},           {"Ά", 720, false},
      {"Άαχεν", 720, true},     {"\xE4\xE5", 848, false},
  };
  for (const auto& c : cases) EXPECT_EQ(HoldsScriptLetter(c.utf8, c.offset), c.holds) << c.utf8;
}

}  // namespace
}  // namespace ordvik
