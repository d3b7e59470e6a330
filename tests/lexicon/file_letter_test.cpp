#include "lexicon/file_letter.h"

#include <gtest/gtest.h>

namespace ordvik {
namespace {

struct LetterCase {
  std::string word;  // lexicon bytes
  unsigned char primary;
  unsigned char fallback;
  int lex1Offset = 0;
  bool utf8 = false;
};

TEST(FileLetterOf, WorkedValuesAndEdges) {
  const LetterCase cases[] = {
      {"hund", 'h', 'h'},
      {"Hund", 'h', 'h'},
      {"\xE4rta", 0xE4, 0xE4},  // ärta
      {"\xF6", 0xF6, 0xF6},     // ö
      {"\xE9"
       "clair",
       'a', 'e'},            // éclair
      {"\xE0la", '1', 'a'},  // àla
      {".hus", 'h', 'h'},    // a leading dot is skipped
      {"..ab", 'b', 'b'},    // both rules test the second byte: b wins
      {"", '?', '?'},
      {"<a", '?', '?'},
      {">", '?', '?'},
      {"\xC3\xA9t\xC3\xA9", 'a', 'e'},  // été in UTF-8: c = 0xA9 + 64 = 233
      {"\xCE", '1', 'i'},               // 206 is "1" in primary mode, Î falls back to i
      {"\xD1", '4', 'n'},               // 209: Ñ
      {"\xC6", 0xE6, 0xE4},             // Æ lowers to æ, falls back to ä
      {"{", '{', '1'},
      {"\x7F", 0x7F, '5'},
      {"\xA4", 0xA4, 0xE4},
      {"\x8F", 0x8F, 'z'},
      {"\xE0", 'a', 'a', 848},  // Cyrillic а
      {"\xC0", 'a', 'a', 848},  // Cyrillic А
      {"\xE1", 'a', 'a', 720},  // Greek α: 225 - 128 = 97
      // UTF-8 Cyrillic: (0xB0 mod 32) + 96 = 'p'; the fallback rows see c = 0xD0 (Ð) and give d
      {"\xD0\xB0\xD0\xB1", 'p', 'd', 0, true},
      {"\xD0\xBB", 0xE3, 'd', 0, true},  // v = 123 gives ã
      {"\xD0\xBF", '9', 'd', 0, true},   // v = 127 gives 9
      {"\xD0\xA0", '7', 'd', 0, true},   // v = 96 gives 7
      {"\xD0\xBE", '8', 'd', 0, true},
      {"\xD0", '7', 'd', 0, true},  // a lone lead byte: d counts as 0
  };
  for (const auto& c : cases) {
    CharacterState st;
    st.Lex1Offset = c.lex1Offset;
    st.Utf8Lex = c.utf8;
    EXPECT_EQ(FileLetterOf(c.word, LetterMode::Primary, st), c.primary) << "word " << c.word;
    EXPECT_EQ(FileLetterOf(c.word, LetterMode::Fallback, st), c.fallback) << "word " << c.word;
  }
}

TEST(FileLetterOf, ReportsTheCharacterItWorkedOn) {
  CharacterState st;
  EXPECT_EQ(FileLetterDetail("\xE9"
                             "clair",
                             LetterMode::Fallback, st)
                .C,
            0xE9);
  EXPECT_EQ(FileLetterDetail(".Hus", LetterMode::Primary, st).C, 'H');
  st.Lex1Offset = 848;
  EXPECT_EQ(FileLetterDetail("\xC0", LetterMode::Primary, st).C, 65);
}

TEST(LowerLatin1, OnlyLettersMove) {
  EXPECT_EQ(LowerLatin1('A'), 'a');
  EXPECT_EQ(LowerLatin1('Z'), 'z');
  EXPECT_EQ(LowerLatin1(0xC0), 0xE0);
  EXPECT_EQ(LowerLatin1(0xDD), 0xFD);
  for (int b : {int{'a'}, int{'@'}, int{'['}, 0xDE, 0xDF, 0xE4, 0xBF, 0}) {
    EXPECT_EQ(LowerLatin1(static_cast<unsigned char>(b)), b);
  }
}

}  // namespace
}  // namespace ordvik
