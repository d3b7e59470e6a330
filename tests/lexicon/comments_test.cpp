#include "lexicon/comments.h"

#include <gtest/gtest.h>

#include "lookup_fixture.h"

namespace ordvik {
namespace {

using testing::Lines;
using testing::LookupFixture;

TEST(ShowComments, CommentLinesAndTheNote) {
  LookupFixture f;
  f.lex.Entry('h', {".hund", "dog", ".katt", "cat"});
  f.lex.Comment('h', {".hus", "not this", "", ".hund", "@@ see also katt", "furry animal", "",
                      "after the empty line"});
  f.Look("hund");
  EXPECT_EQ(f.s.lookup.SynEdit3.Lines, (Lines{"furry animal"}));
  EXPECT_TRUE(f.s.EditCom1.Visible);
  EXPECT_EQ(f.s.EditCom1.Text, "   see also katt");
  EXPECT_TRUE(f.s.lookup.HasComment);

  // The note belongs to its headword: the next word without a note hides it.
  f.Look("katt");
  EXPECT_FALSE(f.s.EditCom1.Visible);
  EXPECT_EQ(f.s.EditCom1.Text, "");
  EXPECT_TRUE(f.s.lookup.SynEdit3.Lines.empty());
  EXPECT_FALSE(f.s.lookup.HasComment);
}

TEST(ShowComments, RecordsOfTheSameHeadwordAndTheLastLine) {
  LookupFixture f;
  f.lex.Entry('h', {".hund", "dog"});
  // Two records of .hund one right after the other, then a third whose last line is the
  // file's last line (which is never shown).
  f.lex.Raw("hcom.lex", ".hund\r\none\r\n.hund\r\ntwo\r\n.hus\r\nx\r\n.hund\r\nthree\r\nlast");
  f.Look("hund");
  EXPECT_EQ(f.s.lookup.SynEdit3.Lines, (Lines{"one", "two", "three"}));
}

TEST(ShowComments, EightBitCommentsAreConverted) {
  LookupFixture f;
  f.lex.Entry(0xE4, {".\xE4pple", "apple"});
  f.lex.Comment(0xE4, {".\xE4pple",
                       "fr\xE5n tr\xE4"
                       "d"});
  f.Look("\xC3\xA4pple");
  EXPECT_EQ(f.s.lookup.SynEdit3.Lines, (Lines{"fr\xC3\xA5n tr\xC3\xA4"
                                              "d"}));
}

TEST(ShowComments, CharacterCodeMode) {
  LookupFixture f;
  f.lex.Entry('d', {".da", "#1076;#1086;", "yes", "&9;120", "0"});
  f.lex.Comment('d', {".da", "QFZ", "ignored second line", "\\'e4r{\\par}"});
  f.Look("da");
  ASSERT_EQ(f.s.lookup.SynEdit3.Lines.size(), 3u);
  EXPECT_EQ(f.s.lookup.SynEdit3.Lines[0],
            "QFZ    \\u1076?;   \\u1086?    Ctrl;   \\u120?     Ctrl  ");
  EXPECT_EQ(f.s.lookup.SynEdit3.Lines[1], " ");
  EXPECT_EQ(f.s.lookup.SynEdit3.Lines[2], "\xC3\xA4r{       ");  // padded to its 11 bytes

  // Off while lookups are off (a digit replacement is being handled).
  f.s.LookupsEnabled = false;
  f.Look("da");
  EXPECT_EQ(f.s.lookup.SynEdit3.Lines[0], "QFZ");
}

TEST(RtfDecodeLine, Escapes) {
  const std::pair<std::string, std::string> cases[] = {
      {"\\'c5\\'e5\\'c4\\'e4", "\xC3\x85\xC3\xA5\xC3\x84\xC3\xA4        "},
      {"'d6 \\'f6", "\xC3\x96 \xC3\xB6   "},
      {"a\\par b}", "a b     "},
      {"plain", "plain"},
      {"}", " "},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(RtfDecodeLine(in), out) << in;
}

}  // namespace
}  // namespace ordvik
