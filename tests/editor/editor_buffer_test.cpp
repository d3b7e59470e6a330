#include "editor/editor_buffer.h"

#include <gtest/gtest.h>

namespace ordvik {
namespace {

// "ab", a line break, "cd": a 1, b 2, CR 3, LF 4, c 5, d 6; the end is 7.
constexpr const char* kLines = "ab\r\ncd";

TEST(MemoryEditor, SelectionNeverStandsInsideALineBreak) {
  struct Case {
    int start, length;
    int selStart, selLength;
  };
  const Case cases[] = {
      {4, 0, 5, 0},  // the caret on the LF goes after the line break
      {3, 0, 3, 0},  // before the CR it stays
      {2, 2, 2, 3},  // an end on the LF takes the whole line break
      {4, 2, 5, 1},  // a start on the LF moves after it, the end stays
      {4, 1, 5, 0},  // a selection of the LF alone is the caret after it
      {1, 6, 1, 6},
  };
  for (const Case& c : cases) {
    MemoryEditor editor(kLines);
    editor.Select(c.start, c.length);
    EXPECT_EQ(editor.SelStart(), c.selStart) << c.start << "," << c.length;
    EXPECT_EQ(editor.SelLength(), c.selLength) << c.start << "," << c.length;
  }
}

TEST(MemoryEditor, RangesAreCutToTheText) {
  struct Case {
    int start, length;
    const char* text;         // after deleting the range
    int selStart, selLength;  // after selecting it
  };
  const Case cases[] = {
      {-3, 3, kLines, 1, 0},     // wholly before the text: nothing
      {-1, 3, "b\r\ncd", 1, 1},  // the part in the text
      {0, 2, "b\r\ncd", 1, 1},  {6, 5, "ab\r\nc", 6, 1},
      {9, 2, kLines, 7, 0},  // past the end: nothing
      {2, -4, kLines, 2, 0},
  };
  for (const Case& c : cases) {
    MemoryEditor deleted(kLines);
    deleted.Delete(c.start, c.length);
    EXPECT_EQ(deleted.Text(), c.text) << c.start << "," << c.length;
    MemoryEditor selected(kLines);
    selected.Select(c.start, c.length);
    EXPECT_EQ(selected.SelStart(), c.selStart) << c.start << "," << c.length;
    EXPECT_EQ(selected.SelLength(), c.selLength) << c.start << "," << c.length;
  }
}

// The widget deletes whole characters; so does the editor in memory with a line break.
TEST(MemoryEditor, DeleteTakesALineBreakWholeOrNotAtAll) {
  struct Case {
    int start, length;
    const char* text;
  };
  const Case cases[] = {
      {4, 1, "abcd"},     // from the LF: the line break goes
      {2, 2, "a\r\ncd"},  // up to the LF: the line break stays
      {3, 1, kLines},     // the CR alone: nothing
      {3, 2, "abcd"},
  };
  for (const Case& c : cases) {
    MemoryEditor editor(kLines);
    editor.Delete(c.start, c.length);
    EXPECT_EQ(editor.Text(), c.text) << c.start << "," << c.length;
  }
}

TEST(MemoryEditor, CaretIsTheSelectionsEnd) {
  MemoryEditor editor("abcdef");
  editor.Select(2, 3);
  EXPECT_EQ(editor.Caret(), 5);
  editor.Select(4, 0);
  EXPECT_EQ(editor.Caret(), 4);
}

}  // namespace
}  // namespace ordvik
