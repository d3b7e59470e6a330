#include "lexicon/phrase_mode.h"

#include <gtest/gtest.h>

#include "editor/keystroke.h"
#include "editor/memory_editor.h"
#include "input/keystroke_path.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

using testing::CrLf;
using testing::TempDir;

const std::string kTable = CrLf({
    "Frastabell: koder efter punkt",
    ".html",
    "<html>",
    "<pre>",
    "",
    "</pre>",
    "</html>",
    "##cback17",
    ".mvh",
    "Med vänliga hälsningar",
    ".tom",
    "",
    "andra",
    ".@@@",
    "tomma rutans text",
    ".bred",
    "##cback3",
    "x",
    ".sist",
    "a",
    "##cbackxyz",
    ".fram",
    "b",
    "##cback-2",
    ".yttersta",
    "c",
    "##cback-2147483648",
    ".forsta",
    "d",
    "##cback2147483647",
});

struct PhraseMode : ::testing::Test {
  TempDir dir;
  SharedState s = MakeStartupState();
  MemoryEditor editor{"före|efter"};
  PhraseMode() {
    s.phrase.PhraseTablePath = dir.Write("OrdFras2.tab", kTable).string();
    s.TillbDir = dir.str();
    editor.Select(7, 0);  // after "före|" (ö is two bytes)
  }
  // Alt+period, the code typed into the phrase box, Enter.
  void Phrase(const std::string& code) {
    OpenPhraseMode(s, editor);
    for (char ch : code) {
      FormKeyPress(s, editor, std::string(1, ch));
      s.phrase.EditFras2.Text += ch;  // the box takes the key after the form saw it
    }
    FormKeyPress(s, editor, "\r");
  }
};

TEST_F(PhraseMode, CodesInsertTheirRecordAtTheCaret) {
  struct Case {
    std::string code, text;
    int caretBack;  // from the end of the inserted block
  };
  const Case cases[] = {
      {"html", "<html>\r\n<pre>\r\n\r\n</pre>\r\n</html>\r\n", 17},
      {".mvh", "Med vänliga hälsningar", 0},
      {"tom", "\r\nandra", 0},  // an empty first line inserts nothing
      {"", "tomma rutans text", 0},
      {"bred", "##cback3\r\nx", 0},  // the line after the code is always text
      {"sist", "a\r\n", 0},          // a number that is not one moves nothing
      {"okänd", "okänd", 0},
  };
  for (const Case& k : cases) {
    SharedState fresh = s;
    std::swap(fresh, s);
    editor = MemoryEditor("före|efter");
    editor.Select(7, 0);
    Phrase(k.code);
    EXPECT_EQ(editor.Text(), "före|" + k.text + "efter") << k.code;
    EXPECT_EQ(editor.SelStart(), 7 + static_cast<int>(k.text.size()) - k.caretBack) << k.code;
    EXPECT_FALSE(s.phrase.PhraseMode) << k.code;
    EXPECT_FALSE(s.phrase.EditFras2.Visible);
    EXPECT_EQ(s.phrase.EditFras2.Text, "");
    std::swap(fresh, s);
  }
}

TEST_F(PhraseMode, CaretMovesStayInsideTheText) {
  // A negative number moves the caret forward; the extremes of the number stop at the ends.
  const std::pair<std::string, int> cases[] = {{"fram", 12}, {"yttersta", 15}, {"forsta", 1}};
  for (const auto& [code, caret] : cases) {
    editor = MemoryEditor("före|efter");
    editor.Select(7, 0);
    Phrase(code);
    EXPECT_EQ(editor.SelStart(), caret) << code;
  }
}

TEST_F(PhraseMode, ColonListsTheTableAndKeepsTheBoxOpen) {
  s.Form1 = {0, 0, 950, 500};
  Phrase(":");
  EXPECT_TRUE(s.phrase.PhraseListShown);
  EXPECT_TRUE(s.phrase.SynEdit6.Visible);
  ASSERT_FALSE(s.phrase.SynEdit6.Lines.empty());
  EXPECT_EQ(s.phrase.SynEdit6.Lines[1], ".html");
  EXPECT_EQ(s.phrase.SynEdit6Bounds.Left + s.phrase.SynEdit6Bounds.Width, 950);
  EXPECT_EQ(s.phrase.SynEdit6Bounds.Height, 400);
  EXPECT_EQ(s.SynEdit2.Width, 950 - s.phrase.SynEdit6Bounds.Width);
  EXPECT_TRUE(s.phrase.PhraseMode);
  EXPECT_TRUE(s.phrase.EditFras2.Visible);
  // The empty box's Enter inserted the "@@@" record.
  EXPECT_EQ(editor.Text(), "före|tomma rutans textefter");

  // With the list closed, the next Enter closes the box.
  SynEdit6DblClick(s);
  EXPECT_FALSE(s.phrase.SynEdit6.Visible);
  EXPECT_EQ(s.SynEdit2.Width, 945);
  s.phrase.EditFras2.Text = "mvh";
  FormKeyPress(s, editor, "\r");
  EXPECT_FALSE(s.phrase.PhraseMode);
  EXPECT_FALSE(s.phrase.EditFras2.Visible);
}

TEST_F(PhraseMode, MissingTableInsertsTheCodeAsTyped) {
  s.phrase.PhraseTablePath = dir.str() + "/saknas.tab";
  Phrase("html");
  EXPECT_EQ(editor.Text(), "före|htmlefter");
}

TEST_F(PhraseMode, SideListOfTheTable) {
  s.Form1 = {0, 0, 950, 500};
  EditFras2DblClick(s);
  EXPECT_TRUE(s.SynEditKinteck.Visible);
  EXPECT_EQ(s.SynEditKinteck.Lines.size(), 30u);
  const Bounds b = s.SynEditKinteckBounds;
  EXPECT_EQ(b.Left, 800);
  EXPECT_EQ(b.Width, 150);
  EXPECT_EQ(b.Top, 1);
  EXPECT_EQ(b.Height, 470);
  SynEditKinteckClick(s);
  EXPECT_EQ(s.SynEditKinteckBounds.Left + s.SynEditKinteckBounds.Width, 950);
  EXPECT_GT(s.SynEditKinteckBounds.Width, 150);
  SynEditKinteckDblClick(s);
  EXPECT_EQ(s.SynEditKinteckBounds.Width, 2);
  EXPECT_EQ(s.SynEditKinteckBounds.Left, 948);
}

TEST(VisaLexikon, ExcerptAroundTheFoundLineAndBackToComments) {
  TempDir dir;
  std::vector<std::string> lines;
  for (int i = 1; i <= 200; ++i) lines.push_back(".ord" + std::to_string(i));
  SharedState s = MakeStartupState();
  s.lookup.AltPath = dir.Write("oalt.lex", CrLf(lines)).string();
  s.lookup.ComPath = dir.str() + "/ocom.lex";
  struct Case {
    int lineNo;
    size_t first, count;  // first line shown (from 1) and how many
    int lineNoAfter, topLine;
  };
  for (const Case& k : {Case{120, 71, 100, 120, 48}, Case{30, 1, 80, 0, 28},
                        Case{180, 131, 70, 180, 48}, Case{1, 1, 51, 0, 0}}) {
    s.lookup.LineNo = k.lineNo;
    s.ShowingLexicon = false;
    VisaLex1Click(s);
    EXPECT_TRUE(s.ShowingLexicon);
    EXPECT_EQ(s.VisaLex1.Text, "Visa kommentar");
    ASSERT_EQ(s.lookup.SynEdit3.Lines.size(), k.count) << k.lineNo;
    EXPECT_EQ(s.lookup.SynEdit3.Lines.front(), ".ord" + std::to_string(k.first)) << k.lineNo;
    EXPECT_EQ(s.lookup.LineNo, k.lineNoAfter);
    EXPECT_EQ(s.lookup.SynEdit3.TopLine, k.topLine) << k.lineNo;
  }
  VisaLex1Click(s);
  EXPECT_FALSE(s.ShowingLexicon);
  EXPECT_EQ(s.VisaLex1.Text, "Visa lexikon");
  EXPECT_TRUE(s.lookup.SynEdit3.Lines.empty());  // no comment file: an empty comment box
}

// The table the set-up ships: its codes insert their phrases, and Enter on an empty phrase box
// inserts nothing at all.
TEST_F(PhraseMode, ShippedTableInsertsNothingForAnEmptyBox) {
  s.phrase.PhraseTablePath = std::string(ORDVIK_DATA_DIR) + "/Tillb/OrdFras2.tab";
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"mvh", "Med vänlig hälsning"}, {"tack", "Tack för ditt brev!"}, {"xyz", "xyz"}};
  for (const auto& [code, text] : cases) {
    editor = MemoryEditor("före|efter");
    editor.Select(7, 0);
    Phrase(code);
    EXPECT_EQ(editor.Text(), "före|" + text + "efter") << code;
  }
}

// A click into the editor while the box is open sends the keys back there: the box closes,
// nothing of its code is inserted, and the next key is the editor's.
TEST_F(PhraseMode, AClickIntoTheEditorClosesTheBoxInsertingNothing) {
  s.editor.EditorInUse = true;  // the user's own text, not the introduction
  OpenPhraseMode(s, editor);
  for (const char* key : {"m", "v"}) {
    FormKeyPress(s, editor, key);
    s.phrase.EditFras2.Text += key;
  }
  ASSERT_TRUE(s.phrase.PhraseMode && s.phrase.EditFras2.Visible);
  SynEdit2MouseUp(s, editor);
  EXPECT_FALSE(s.phrase.PhraseMode || s.phrase.EditFras2.Visible);
  EXPECT_EQ(s.phrase.EditFras2.Text, "");
  TypeKey(s, editor, "x");
  EXPECT_EQ(editor.Text(), "före|xefter");
}

}  // namespace
}  // namespace ordvik
