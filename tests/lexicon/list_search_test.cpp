/*
 * Runs the list-file search through SetEdit1Text and checks the lines that end up in SynEdit3.
 * Each test first calls UseFolder or UseFile, which starts the state on an empty list file, then
 * writes the real content and looks a word up. The content is therefore read at lookup time, not
 * at start.
 */
#include "lexicon/list_search.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/line_reader.h"
#include "lookup_fixture.h"
#include "support/started_program.h"

namespace ordvik {
namespace {

using testing::CrLf;
using testing::Lines;

struct ListFixture {
  testing::TempLexicon lex{"lista"};
  SharedState s = MakeStartupState();
  // Replaces the whole state, so a test must set fields of s after this call, not before.
  void UseFolder() {
    lex.Raw("alist.lex", "");
    s = testing::StartedWith(lex);
  }
  // The list file is there when it is chosen; the test writes what it holds.
  void UseFile(const std::string& name) {
    lex.Raw(name, "");
    s = testing::StartedProgram(lex.root().str(), lex.dir() + "/" + name);
  }
  void Look(const std::string& w) { SetEdit1Text(s, w); }
};

TEST(ListSearch, HitWithItsContext) {
  ListFixture f;
  f.UseFolder();
  // In folder mode the word's first letter picks the file: "hund" is sought in hlist.lex, not in
  // the alist.lex made at the start.
  f.lex.Raw("hlist.lex", CrLf({"one", "two", "three hund", "four", "five", "six", "", "seven"}));
  f.Look("hund");
  // Two lines before, the hit with its dot, two lines after, then the short hit's paragraph.
  EXPECT_EQ(f.s.lookup.SynEdit3.Lines, (Lines{"one", "two", ".three hund", "four", "five", "six",
                                              "", std::string(kListHitSeparator)}));
  EXPECT_FALSE(f.s.lookup.CallMedia);
  EXPECT_EQ(f.s.lookup.MediaWord, "hund");
  EXPECT_EQ(f.s.lookup.ListFileDir, f.lex.dir());
}

TEST(ListSearch, ShortWordsAndLineStarts) {
  ListFixture f;
  f.UseFolder();
  f.lex.Raw("alist.lex", CrLf({"abc at the start of a long line", "filler line number 1",
                               "filler line number 2", "filler line number 3",
                               "xabc in the middle of a long line", "filler line number 4"}));
  f.Look("abc");
  // A copy, because the next lookup works on the same box.
  const Lines afterAbc = f.s.lookup.SynEdit3.Lines;
  EXPECT_EQ(std::count(afterAbc.begin(), afterAbc.end(), std::string(kListHitSeparator)), 2);
  f.Look("ab");  // two bytes: the box keeps what it showed
  EXPECT_EQ(f.s.lookup.SynEdit3.Lines, afterAbc);
  f.Look(".abc");  // only lines that begin with abc
  EXPECT_EQ(std::count(f.s.lookup.SynEdit3.Lines.begin(), f.s.lookup.SynEdit3.Lines.end(),
                       std::string(kListHitSeparator)),
            1);
  // The hit is the file's first line, so two empty lines stand in for its context and it lands at
  // index 2.
  EXPECT_EQ(f.s.lookup.SynEdit3.Lines[2], ".abc at the start of a long line");
}

TEST(ListSearch, ContinuedLinesAndTheEndOfTheFile) {
  ListFixture f;
  f.UseFile("words.txt");
  // The last line has no line end and must still be shown.
  f.lex.Raw("words.txt", "katt is a cat#\r\nwhich purrs#");
  f.Look("katt");
  EXPECT_EQ(f.s.lookup.SynEdit3.Lines,
            (Lines{"", "", ".katt is a cat#", "which purrs#", "", std::string(kListHitSeparator)}));
}

// Only alist.lex exists here, so a word in h has no file to read; CallMedia is then true, where a
// hit leaves it false.
TEST(ListSearch, MissingListFileShowsNothing) {
  ListFixture f;
  f.UseFolder();
  f.Look("hund");
  EXPECT_TRUE(f.s.lookup.SynEdit3.Lines.empty());
  EXPECT_TRUE(f.s.lookup.CallMedia);
}

}  // namespace
}  // namespace ordvik
