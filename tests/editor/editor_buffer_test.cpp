#include "base/editor_buffer.h"
#include "editor/memory_editor.h"

#include <gtest/gtest.h>

#include <vector>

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

// A CR and an LF that an edit brings together make a line break; the caret or a selection
// boundary that would fall between them goes after the break, as Select puts it.
TEST(MemoryEditor, EditsNeverLeaveTheCaretInsideALineBreak) {
  struct Case {
    const char* text;
    int selStart, selLength;  // before the edit
    const char* inserted;     // nullptr: the range below is deleted instead
    int start, length;
    const char* after;
    int caret, selected;
  };
  const Case cases[] = {
      {"\n", 1, 0, "ab\r", 0, 0, "ab\r\n", 5, 0},          // the code ends in a CR before an LF
      {"x\ny", 2, 0, "\r", 0, 0, "x\r\ny", 4, 0},          // a CR alone
      {"xz\ny", 2, 1, "\r", 0, 0, "x\r\ny", 4, 0},         // over a selection
      {"x\r", 3, 0, "\nb", 0, 0, "x\r\nb", 5, 0},          // an LF after a CR: already after
      {"ab\r", 4, 0, "c", 0, 0, "ab\rc", 5, 0},            // no LF follows: the caret stays
      {"a\rX\nb", 4, 0, nullptr, 3, 1, "a\r\nb", 4, 0},    // the caret after the range
      {"a\rX\nbc", 4, 2, nullptr, 3, 1, "a\r\nbc", 4, 1},  // a selection starting there
      {"ca\rX\nb", 1, 3, nullptr, 4, 1, "ca\r\nb", 1, 4},  // one ending there
  };
  for (const Case& c : cases) {
    MemoryEditor editor(c.text);
    editor.Select(c.selStart, c.selLength);
    if (c.inserted) {
      editor.Insert(c.inserted);
    } else {
      editor.Delete(c.start, c.length);
    }
    EXPECT_EQ(editor.Text(), c.after) << c.text;
    EXPECT_EQ(editor.SelStart(), c.caret) << c.text;
    EXPECT_EQ(editor.SelLength(), c.selected) << c.text;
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

namespace ordvik {
namespace {

// Typing goes back a word at a time, and the rules' steps as one.
TEST(MemoryEditorUndo, AWordOrAStepAtATime) {
  MemoryEditor editor;
  for (const char c : std::string_view("Jag har en")) editor.Insert(std::string(1, c));
  editor.Undo();
  EXPECT_EQ(editor.Text(), "Jag har");
  editor.Undo();
  EXPECT_EQ(editor.Text(), "Jag");
  editor.Insert(" ");
  editor.Insert("\xC3\xA4");  // ä is a letter of the word
  editor.Insert("r");
  editor.Undo();
  EXPECT_EQ(editor.Text(), "Jag");

  {
    const EditStep step(editor);
    editor.Delete(1, 3);
    editor.Select(1, 0);
    editor.Insert("dog");
  }
  EXPECT_EQ(editor.Text(), "dog");
  editor.Undo();
  EXPECT_EQ(editor.Text(), "Jag");
  editor.Undo();
  EXPECT_EQ(editor.Text(), "");
}

TEST(MemoryEditorUndo, TypingStepsBreakAtTheFirstMarkAfterAWord) {
  const std::tuple<std::string_view, std::string_view, bool> cases[] = {
      {"a", "b", true},  {"a", " ", false}, {" ", " ", true},         {" ", "b", true},
      {"a", ".", false}, {".", " ", true},  {"\xC3\xA4", "!", false}, {"", "a", true},
  };
  for (const auto& [previous, typed, joins] : cases) {
    EXPECT_EQ(JoinsTypingStep(previous, typed), joins) << previous << "|" << typed;
  }
  EXPECT_TRUE(IsOneTypedCharacter("\xD0\xB4"));
  EXPECT_FALSE(IsOneTypedCharacter("ab"));
  EXPECT_FALSE(IsOneTypedCharacter("\r\n"));
}

// A file's text loaded replaces everything with nothing to undo back to; the caret goes to the
// start and the watcher hears of one change of the whole text.
TEST(MemoryEditorUndo, ALoadedTextIsANewDocument) {
  struct Watcher : EditorWatcher {
    std::vector<TextChange> changes;
    bool Listening() const override { return true; }
    void TextChanged(const TextChange& change) override { changes.push_back(change); }
    void CaretMoved() override {}
  } watcher;
  MemoryEditor editor;
  for (const char c : std::string_view("gammal")) editor.Insert(std::string(1, c));
  editor.SetWatcher(&watcher);
  editor.Load("ny\r\ntext");
  EXPECT_EQ(editor.Text(), "ny\r\ntext");
  EXPECT_EQ(editor.SelStart(), 1);
  EXPECT_EQ(editor.SelLength(), 0);
  ASSERT_EQ(watcher.changes.size(), 1u);
  EXPECT_EQ(watcher.changes[0].Start, 1);
  EXPECT_EQ(watcher.changes[0].Removed, 6);
  EXPECT_EQ(watcher.changes[0].Inserted, 8);
  editor.Undo();
  EXPECT_EQ(editor.Text(), "ny\r\ntext");
  editor.Insert("x");
  editor.Undo();
  EXPECT_EQ(editor.Text(), "ny\r\ntext");
  editor.SetWatcher(nullptr);
}

// The lines an editor gives one by one are its text split at every kind of line end.
TEST(MemoryEditor, ItsLinesAreItsTextSplitAtLineEnds) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\n", {"a", ""}},
      {"a\nb\rc\r\n\r\nd", {"a", "b", "c", "", "d"}},
      {"\r", {"", ""}},
  };
  for (const auto& [text, lines] : cases) {
    const MemoryEditor editor(text);
    std::vector<std::string> given;
    editor.ForEachLine([&](std::string_view line) { given.emplace_back(line); });
    EXPECT_EQ(given, lines) << text;
  }
}

}  // namespace
}  // namespace ordvik
