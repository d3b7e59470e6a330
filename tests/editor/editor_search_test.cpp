/*
 * Drives the text search on an in-memory editor and a fresh startup state, with no window. One
 * test repeats the search and compares the selection left after each call; the other opens and
 * closes the search dialog and reads what that switches in the shared state.
 */
#include "editor/editor_search.h"

#include <gtest/gtest.h>

#include "editor/memory_editor.h"
#include "state/shared_state.h"

namespace ordvik {
namespace {

// Starts count bytes from 1, so the second two-byte letter of "åå" starts at 3.
struct Selection {
  int start, length;
  friend bool operator==(const Selection&, const Selection&) = default;
};

std::vector<Selection> SearchRepeatedly(const std::string& text, const std::string& what, int times,
                                        int caret = 1) {
  SharedState s = MakeStartupState();
  MemoryEditor editor(text);
  editor.Select(caret, 0);
  StartSearch(s);
  std::vector<Selection> seen;
  // State and editor are kept between rounds, so each search goes on from the previous one.
  for (int i = 0; i < times; ++i) {
    FindNext(s, editor, what);
    seen.push_back({editor.SelStart(), editor.SelLength()});
  }
  return seen;
}

TEST(EditorSearch, FindsEachOccurrenceInTurnAndKeepsTheLast) {
  struct Case {
    std::string text, what;
    int caret;
    std::vector<Selection> selections;
  };
  const Case cases[] = {
      {"en hund och en katt", "en", 1, {{1, 2}, {13, 2}, {13, 2}}},
      {"aaa", "aa", 1, {{1, 2}, {2, 2}, {2, 2}}},
      // From the caret: an occurrence before it is not found.
      {"ab ab", "ab", 3, {{4, 2}, {4, 2}}},
      // Bytes compared exactly: case and UTF-8 matter.
      {"Hund hund", "hund", 1, {{6, 4}}},
      {"åå", "å", 1, {{1, 2}, {3, 2}}},
      // Nothing found: the selection stays at its start with the length of the text.
      {"abc", "x", 2, {{2, 1}}},
      {"", "x", 1, {{1, 0}}},
  };
  for (const Case& k : cases) {
    // The expected list's length sets the number of searches; a repeated last entry is a search
    // with no further match.
    EXPECT_EQ(SearchRepeatedly(k.text, k.what, static_cast<int>(k.selections.size()), k.caret),
              k.selections)
        << k.text << " / " << k.what;
  }
}

TEST(EditorSearch, LookupsAreOffWhileTheDialogIsOpenAndLexicon2IsClosed) {
  SharedState s = MakeStartupState();
  // Lexicon 2 must start enabled, or finding it off below would prove nothing.
  ASSERT_TRUE(s.Lex2Enabled);
  StartSearch(s);
  EXPECT_TRUE(s.editor.SearchMode);
  EXPECT_TRUE(s.search.PanelSINFO.Visible);
  EXPECT_TRUE(s.search.FindDialog2Visible);
  EXPECT_FALSE(s.Lex2Enabled);
  EXPECT_EQ(s.Lex2off.Caption, "Öppna Lexikon2");
  FindDialog2Close(s);
  EXPECT_FALSE(s.editor.SearchMode);
  EXPECT_FALSE(s.search.PanelSINFO.Visible);
}

}  // namespace
}  // namespace ordvik
