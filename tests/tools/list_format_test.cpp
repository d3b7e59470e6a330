// The list reader: one logical line per entry, items split at the translation and comment
// separators, a physical line ending in the continuation mark going on in the next non-empty
// one, except where "&#" opens a numeric character reference.
#include <gtest/gtest.h>

#include "support/temp_lexicon.h"
#include "tools/list_format.h"

namespace ordvik {
namespace {

using testing::CrLf;

struct Read {
  std::string headword;
  std::vector<std::string> translations, comments;
  bool operator==(const Read&) const = default;
};

// Every logical line of the list; an entry-less line (three bytes or fewer) reads as "-".
std::vector<Read> ReadAll(const std::string& bytes, ListSeparators seps = {}) {
  testing::TempDir dir;
  ListReader reader(dir.Write("list.txt", bytes), seps);
  std::vector<Read> out;
  std::optional<ListEntry> e;
  while (reader.Next(e)) {
    if (!e) {
      out.push_back({"-", {}, {}});
      continue;
    }
    out.push_back({e->headword, e->translations, e->comments});
  }
  return out;
}

TEST(ListReader, SplitsLogicalLines) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    ListSeparators seps;
    std::vector<Read> want;
  };
  const Case cases[] = {
      {"items and comments",
       {".hus / house / home \\ neuter"},
       {},
       {{"hus", {"house", "home"}, {"neuter"}}}},
      {"dots leave the headword, punctuation the ends of items",
       {"e.g. / t.ex."},
       {},
       {{"eg", {"t.ex"}, {}}}},
      {"no separator: all headword", {"hundar"}, {}, {{"hundar", {}, {}}}},
      {"three bytes or fewer give no entry; empty lines are skipped",
       {"hus", "", "katt / cat"},
       {},
       {{"-", {}, {}}, {"katt", {"cat"}, {}}}},
      {"a comment separator makes the next item a comment, a translation one a translation",
       {"a / b \\ c / d"},
       {},
       {{"a", {"b", "d"}, {"c"}}}},
      {"continuation into the next non-empty line",
       {"hus / big hou+", "", "se / home"},
       {},
       {{"hus", {"big house", "home"}, {}}}},
      {"a continuation at the end of the list ends the item",
       {"hus / hou+"},
       {},
       {{"hus", {"hou"}, {}}}},
      {"'&#' opens a character reference when the mark is '#'",
       {"ord / a&#1234;b"},
       {'/', '\\', '#'},
       {{"ord", {"a&#1234;b"}, {}}}},
      {"any other '#' continues the line",
       {"ord / ab#", "cd"},
       {'/', '\\', '#'},
       {{"ord", {"abcd"}, {}}}},
      {"other one-byte separators",
       {"hus ; house ; home | neuter"},
       {';', '|', '+'},
       {{"hus", {"house", "home"}, {"neuter"}}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadAll(CrLf(c.lines), c.seps), c.want) << c.name;
  }
}

TEST(ListReader, KeepsAtMost103ItemsOfEachKind) {
  // A physical line is cut at 255 bytes, so the items come on continued lines.
  std::vector<std::string> lines = {"ord / t0 \\ k0+"};
  for (int k = 1; k < 110; ++k) {
    const std::string n = std::to_string(k);
    lines.push_back(std::string(" / t").append(n).append(" \\ k").append(n).append("+"));
  }
  lines.push_back(" / end");
  const auto read = ReadAll(CrLf(lines));
  ASSERT_EQ(read.size(), 1u);
  ASSERT_EQ(read[0].translations.size(), 103u);
  EXPECT_EQ(read[0].translations.back(), "t102");
  ASSERT_EQ(read[0].comments.size(), 103u);
  EXPECT_EQ(read[0].comments.back(), "k102");
}

TEST(ListSeparatorsFromBoxes, BlanksGoAndEachMustBeOneCharacter) {
  const CharacterState chars;
  const auto defaults = ReaderSeparators({"", "", ""}, chars);
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->t, '/');
  EXPECT_EQ(defaults->c, '\\');
  EXPECT_EQ(defaults->m, '+');
  const auto typed = ReaderSeparators({" ; ", " | ", " # "}, chars);
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->t, ';');
  EXPECT_EQ(typed->m, '#');
  EXPECT_FALSE(ReaderSeparators({" // ", " \\ ", "+"}, chars));
  EXPECT_FALSE(ReaderSeparators({" / ", " \\ ", "++"}, chars));
}

}  // namespace
}  // namespace ordvik
