#include "editor/word_wrap.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "state/shared_state.h"

namespace ordvik {
namespace {

// A memo that wraps its paragraphs greedily at a fixed width, after the last blank that fits
// (the blank stays on the row), or in the middle of a word that does not fit at all.
class FixedWidthMemo : public WrappedMemo {
 public:
  FixedWidthMemo(std::string text, size_t width) : text_(std::move(text)), width_(width) {}
  const std::string& Text() const { return text_; }

  int LineCount() const override { return static_cast<int>(Rows().size()); }
  std::string Line(int i) const override {
    const Row r = Rows().at(static_cast<size_t>(i));
    return text_.substr(r.start, r.length);
  }
  // The line break after the row is not part of it and stays; a CR LF inside the new text makes
  // further rows.
  void SetLine(int i, std::string_view text) override {
    const Row r = Rows().at(static_cast<size_t>(i));
    text_.replace(r.start, r.length, text);
  }
  void DeleteLine(int i) override {
    const auto rows = Rows();
    const Row r = rows.at(static_cast<size_t>(i));
    // Erasing up to the next row's start takes the line break along at a paragraph's end, but only
    // the row's own characters inside a wrapped paragraph. The last row has no line break after it
    // to take.
    const size_t end =
        static_cast<size_t>(i) + 1 < rows.size() ? rows[i + 1].start : r.start + r.length;
    text_.erase(r.start, end - r.start);
  }

 private:
  struct Row {
    size_t start, length;
  };
  std::vector<Row> Rows() const {
    std::vector<Row> rows;
    size_t p = 0;
    for (;;) {
      // A search without a hit gives npos, which min turns into the end of the text.
      const size_t e = std::min(text_.find("\r\n", p), text_.size());
      size_t s = p;
      // The body runs once even when the paragraph is empty, so an empty line still counts as a
      // row.
      do {
        size_t len = std::min(width_, e - s);
        if (s + len < e) {
          // The blank must lie within this row; one from an earlier row would give a wrong length.
          const size_t blank = text_.rfind(' ', s + len - 1);
          if (blank != std::string::npos && blank >= s) len = blank - s + 1;
        }
        rows.push_back({s, len});
        s += len;
      } while (s < e);
      if (e == text_.size()) return rows;
      p = e + 2;
    }
  }
  std::string text_;
  size_t width_;
};

TEST(FixedWidthMemo, WrapsAsAMemoShowsIt) {
  FixedWidthMemo memo("aaa bbb ccc\r\n\r\nd", 8);
  ASSERT_EQ(memo.LineCount(), 4);
  EXPECT_EQ(memo.Line(0), "aaa bbb ");
  EXPECT_EQ(memo.Line(1), "ccc");
  EXPECT_EQ(memo.Line(2), "");
  EXPECT_EQ(memo.Line(3), "d");
}

TEST(LineEndTools, InsertingLineEndsBreaksAWrappedParagraphIntoItsRows) {
  SharedState s = MakeStartupState();
  // "tre fyra" fills the eight columns exactly, but the blank after it does not fit, so the row
  // breaks after "tre ".
  FixedWidthMemo memo("Rubrik\r\nett tva tre fyra fem sex\r\n\r\nslut", 8);
  ASSERT_EQ(memo.LineCount(), 7);  // the paragraph shows as four rows
  InsertLineEnds(s, memo);
  EXPECT_EQ(memo.Text(), "Rubrik\r\nett tva \r\ntre \r\nfyra \r\nfem sex\r\n\r\nslut");
  EXPECT_FALSE(s.editor.LineEndToolRunning);
}

TEST(LineEndTools, RemovingLineEndsJoinsRowsInPairsAndSparesTheEdges) {
  SharedState s = MakeStartupState();
  // At width 40 nothing wraps, so the rows are exactly the lines of the text.
  FixedWidthMemo memo("a\r\nb\r\nc\r\nd\r\ne\r\n\r\nf\r\ng\r\nh", 40);
  RemoveLineEnds(s, memo);
  // b+c join, then d+e, the empty row stops a join, f+g; the first row and, counted after
  // each join, the last two stay.
  EXPECT_EQ(memo.Text(), "a\r\nbc\r\nde\r\n\r\nfg\r\nh");
}

TEST(LineEndTools, ShortTextsAreLeftAlone) {
  SharedState s = MakeStartupState();
  for (const char* text : {"", "a", "a\r\nb\r\nc"}) {
    FixedWidthMemo insert(text, 10), remove(text, 10);
    InsertLineEnds(s, insert);
    RemoveLineEnds(s, remove);
    EXPECT_EQ(insert.Text(), text);
    EXPECT_EQ(remove.Text(), text);
  }
}

TEST(WordWrapView, OpensOverTheLeftHalfAndEnablesTheTools) {
  SharedState s = MakeStartupState();
  s.SynEdit2 = {0, 129, 950, 320};
  WordWrap1Click(s);
  EXPECT_TRUE(s.MemoWW.Visible);
  EXPECT_EQ(s.WordWrap1.Caption, "Stäng WordWrap");
  // The two line-end commands are usable only while the view is open.
  EXPECT_TRUE(s.abortradslut1.Enabled && s.addradslut1.Enabled);
  EXPECT_EQ(s.MemoWWBounds.Width, 475);
  EXPECT_EQ(s.MemoWWBounds.Top, 129);
  EXPECT_EQ(s.MemoWWBounds.Height, 320);
  WordWrap1Click(s);
  EXPECT_FALSE(s.MemoWW.Visible);
  EXPECT_EQ(s.WordWrap1.Caption, "Oppna WordWrap");
  EXPECT_FALSE(s.abortradslut1.Enabled || s.addradslut1.Enabled);
}

// A box that reports a change of its text to the mirror at once, as a widget's signal does.
class ReportingBox : public WholeText {
 public:
  std::string text;
  int sets = 0;
  std::function<void()> changed;
  std::string Text() const override { return text; }
  void SetText(const std::string& t) override {
    text = t;
    ++sets;
    if (changed) changed();
  }
  void Type(const std::string& t) {
    text = t;
    if (changed) changed();
  }
};

struct Mirror {
  SharedState s = MakeStartupState();
  WordWrapMirror mirror;
  ReportingBox editor, memo;
  Mirror() {
    editor.changed = [this] { mirror.EditorChanged(s, editor, memo); };
    memo.changed = [this] { mirror.MemoChanged(s, memo, editor); };
  }
};

TEST(WordWrapMirror, CopiesEachWayOnlyWhileOpenAndNeverItsOwnCopyBack) {
  Mirror m;
  m.editor.Type("a b c");
  m.memo.Type("memo");
  m.mirror.Follow(m.s, m.editor, m.memo);
  EXPECT_EQ(m.memo.sets + m.editor.sets, 0);  // closed: neither box is touched

  WordWrap1Click(m.s);
  m.mirror.Follow(m.s, m.editor, m.memo);
  EXPECT_EQ(m.memo.text, "a b c");  // opening gives the memo the editor's text
  m.mirror.Follow(m.s, m.editor, m.memo);
  EXPECT_EQ(m.memo.sets, 1);  // once

  m.editor.Type("a b c d");
  EXPECT_EQ(m.memo.text, "a b c d");
  m.memo.Type("a\r\nb c d");
  EXPECT_EQ(m.editor.text, "a\r\nb c d");
  // Each copy reported itself back and was not copied back again.
  EXPECT_EQ(m.memo.sets, 2);
  EXPECT_EQ(m.editor.sets, 1);

  WordWrap1Click(m.s);
  m.mirror.Follow(m.s, m.editor, m.memo);
  m.editor.Type("neu");
  EXPECT_EQ(m.memo.text, "a\r\nb c d");
  WordWrap1Click(m.s);  // opened again: the memo takes the text it missed
  m.mirror.Follow(m.s, m.editor, m.memo);
  EXPECT_EQ(m.memo.text, "neu");
}

}  // namespace
}  // namespace ordvik
