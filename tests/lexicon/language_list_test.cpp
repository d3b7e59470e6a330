/*
 * Checks how a list of language pairs is read. A single line is split at its quotation marks into
 * a name and two paths; a whole file gives the pairs after its "Lista" line, as a list or one at a
 * time by number. Both ways are tried on the same file, since a number picks the right pair only
 * if both skip the same lines.
 */
#include "lexicon/language_list.h"

#include <gtest/gtest.h>

#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

using testing::CrLf;
using testing::TempDir;

TEST(LanguageList, ParsesNameAndBothPaths) {
  struct Case {
    std::string line, name, path1, path2;
  };
  // Without any quotation mark the name loses its last character, here the full stop. A path that
  // is never closed runs to the end of the line.
  const Case cases[] = {
      {R"(Svenska-Engelska "lex\sven\aalt.lex" och "lex\ensv\aalt.lex")", "Svenska-Engelska ",
       "lex\\sven\\aalt.lex", "lex\\ensv\\aalt.lex"},
      {R"(Bara svenska "lex\sven\aalt.lex" "xxx")", "Bara svenska ", "lex\\sven\\aalt.lex", "xxx"},
      {R"(Tom "" "lex\ensv\aalt.lex")", "Tom ", "", "lex\\ensv\\aalt.lex"},
      {R"(Halv "lex\sven\aalt.lex)", "Halv ", "lex\\sven\\aalt.lex", ""},
      {"Rubrik utan citattecken.", "Rubrik utan citattecken", "", ""},
      // A Latin-1 byte shows as its character.
      {"Fr\xE5n \"a\" \"b\"", "Från ", "a", "b"},
  };
  for (const Case& c : cases) {
    const LanguagePair p = ParseLanguageLine(c.line);
    EXPECT_EQ(p.Name, c.name) << c.line;
    EXPECT_EQ(p.Path1, c.path1) << c.line;
    EXPECT_EQ(p.Path2, c.path2) << c.line;
  }
}

TEST(LanguageList, SkipsThePreambleAndShortLines) {
  TempDir dir;
  // Only the exact line "Lista" starts the listing; "Lista " and "Listan" do not.
  const auto path =
      dir.Write("lexlista.tab",
                CrLf({"Lexikonlista för Ordvik", R"(Inte med "a\aalt.lex" "b\aalt.lex")", "Lista ",
                      "Listan", "Lista", "", "ab", R"(Ett "lex\sven\aalt.lex" "xxx")", "x",
                      R"(Två "lex\ensv\aalt.lex" "lex\sven\aalt.lex")"}) +
                    "Tre\n");  // a last line without a line end
  const auto pairs = ReadLanguageList(path);
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[0].Name, "Ett ");
  EXPECT_EQ(pairs[1].Name, "Två ");
  // Three characters are enough to count as a pair, while "ab" is skipped.
  EXPECT_EQ(pairs[2].Name, "Tr");

  // Short lines are not counted either: the second pair is "Två".
  ASSERT_TRUE(LanguagePairAt(path, 2));
  EXPECT_EQ(LanguagePairAt(path, 2)->Path1, "lex\\ensv\\aalt.lex");
  // Pairs are numbered from 1, so with three of them both 4 and 0 give nothing.
  EXPECT_FALSE(LanguagePairAt(path, 4));
  EXPECT_FALSE(LanguagePairAt(path, 0));
}

TEST(LanguageList, NoListingWithoutTheListaLineOrWithoutTheFile) {
  TempDir dir;
  const auto path = dir.Write("lexlista.tab", CrLf({R"(Ett "a\aalt.lex" "b\aalt.lex")"}));
  EXPECT_TRUE(ReadLanguageList(path).empty());
  EXPECT_TRUE(ReadLanguageList(dir.path() / "saknas.tab").empty());
  EXPECT_FALSE(LanguagePairAt(dir.path() / "saknas.tab", 1));
}

}  // namespace
}  // namespace ordvik
