/*
 * Checks the helpers that the letter files rest on: sort keys that make headwords comparable byte
 * by byte, file names and standard records built from a Latin-1 character, and the order of the
 * file letters.
 */
#include "lexicon/lexicon_files.h"

#include <gtest/gtest.h>

namespace ordvik {
namespace {

TEST(SortKey, IgnoresTheFirstLetterOfTheHeadword) {
  EXPECT_EQ(SortKey(".x"), ".A");
  EXPECT_EQ(SortKey("."), ".");
  EXPECT_EQ(SortKey(".abc"), SortKey(".xbc"));
  EXPECT_TRUE(KeyLess(".Abc", ".Abd"));
  EXPECT_TRUE(KeyLess(".Ab", ".Abc"));                   // a prefix sorts first
  EXPECT_TRUE(KeyLess(".A\x7F", ".A\x80"));              // bytes compare unsigned
  EXPECT_TRUE(KeyLess(".A\xC3\xBF\xC3\xBF", ".A\xE4"));  // above 0xC3 sorts after the end mark
}

TEST(LetterFileName, NamesFilesByTheLatin1Character) {
  EXPECT_EQ(LetterFileName('a', kEntrySuffix), "aalt.lex");
  EXPECT_EQ(LetterFileName(0xE4, kEntrySuffix),
            "\xC3\xA4"
            "alt.lex");
  EXPECT_EQ(LetterFileName('1', kCommentSuffix), "1com.lex");
  EXPECT_EQ(LetterFileName('/', kEntrySuffix), "");  // would leave the folder
  EXPECT_EQ(LetterFileName(0, kEntrySuffix), "");
  EXPECT_EQ(LetterFilePath("", 'a', kEntrySuffix), std::filesystem::path());
}

TEST(FileLetters, StandardOrder) {
  // The walk goes from the digits to a, from z to 0xE4 and from 0xFC to the brace, after which 0
  // marks the end.
  EXPECT_EQ(NextFileLetter('9'), 'a');
  EXPECT_EQ(NextFileLetter('z'), 0xE4);
  EXPECT_EQ(NextFileLetter(0xFC), '{');
  EXPECT_EQ(NextFileLetter('{'), 0);
  EXPECT_EQ(HeaderAndEndRecords('a'),
            ".a\r\na\r\n.a\xC3\xBF\xC3\xBF\xC3\xBF\r\nFilslutsindikering\r\n");
}

}  // namespace
}  // namespace ordvik
