#include "input/mouse_writing.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/editor_buffer.h"
#include "editor/memory_editor.h"
#include "input/composition.h"
#include "input/lexicon_selection.h"
#include "support/started_program.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

using testing::CrLf;

const std::string kLexDir = std::string(ORDVIK_DATA_DIR) + "/lex/";

// Where the pointer is: a cell, a centre strip, "Sh", or the buttons "Stäng" and "Hex".
struct Pointer {
  enum class At { Cell, Strip, Sh, Close, Hex } at = At::Cell;
  int cell = 0;
};
// Cell of column 1..16 and row 1..8.
Pointer Cell(int column, int row) {
  // Cells are numbered from 1 down each column: Cell(8, 3) is 8 * 7 + 3 = 59, which without Sh has
  // code 122, 'z'.
  return {Pointer::At::Cell, 8 * (column - 1) + row};
}
constexpr Pointer kStrip{Pointer::At::Strip, 0};
constexpr Pointer kSh{Pointer::At::Sh, 0};
constexpr Pointer kClose{Pointer::At::Close, 0};
constexpr Pointer kHexButton{Pointer::At::Hex, 0};

// A lexicon 1 without key table or teck.tab, an editor showing its introduction, and the pointer
// driven over the grid as the window reports it: one event per cell, in order.
struct MouseWriting : ::testing::Test {
  testing::TempLexicon lex{"lex1"};
  SharedState s = MakeStartupState();
  MemoryEditor editor{"Intro"};

  MouseWriting() { s = testing::StartedWith(lex); }
  void Open() { MusskriftClick(s, editor); }
  void Move(const std::vector<Pointer>& path) {
    for (const Pointer& p : path) {
      switch (p.at) {
        case Pointer::At::Cell:
          EditMusTMouseMove(s, editor, p.cell);
          break;
        case Pointer::At::Strip:
          LabelMusTvMouseEnter(s, editor);
          break;
        case Pointer::At::Sh:
          LabelMusShMouseEnter(s);
          break;
        case Pointer::At::Close:
          ButtonMus1MouseMove(s);
          break;
        case Pointer::At::Hex:
          ButtonMus1MouseMove(s);  // "Hex" disarms as "Stäng" does
          break;
      }
    }
  }
  // A real click: the pointer comes over the cell first.
  void Click(int cell) {
    EditMusTMouseMove(s, editor, cell);
    EditMusTClick(s, editor, cell);
  }
  std::string CellText(int cell) const { return s.keys.EditMusT[static_cast<size_t>(cell)].Text; }
};

// Without Sh the left half starts at code 64 and the right half at 192: cell 9 gives 9 + 63 = 72
// and cell 73 gives 73 + 127 = 200. Sh lowers both halves by 64, to 8 and 136.
TEST(MouseGrid, CodesAndDistancesOfTheCells) {
  const struct {
    int cell;
    int code, shiftedCode, distance;
  } cases[] = {
      {1, 64, 0, 8},      {8, 71, 7, 8},      {9, 72, 8, 7},     {57, 120, 56, 1},
      {64, 127, 63, 1},   {65, 192, 128, 1},  {72, 199, 135, 1}, {73, 200, 136, 2},
      {121, 248, 184, 8}, {128, 255, 191, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(CellCode(false, c.cell), c.code);
    EXPECT_EQ(CellCode(true, c.cell), c.shiftedCode);
    // The distance counts columns outwards from the centre, 9 - column on the left and column - 8
    // on the right. Cell 9 in column 2 gives 7, cell 73 in column 10 gives 2.
    EXPECT_EQ(CellDistance(c.cell), c.distance);
  }
}

TEST_F(MouseWriting, WithoutATableTheHalvesShowTheirCodesAndShMarksCellOne) {
  Open();
  EXPECT_TRUE(s.keys.PanelMus.Visible);
  EXPECT_EQ(editor.Text(), "");  // the introduction goes first
  // The zero byte for code 0 is built by count, because a literal "\0" would turn into an empty
  // string. The table is read twice, once for each state of Sh.
  const struct {
    int cell;
    std::string text, shiftedText;
  } cases[] = {
      {1, "@", std::string(1, '\0')},
      {2, "A", "\x01"},
      {34, "a", "!"},
      {64, "\x7F", "?"},
      {65, "À", "\x80"},  // 128..191 are no code-page characters: the raw byte stays
      {97, "à", "\xA0"},
      {128, "ÿ", "\xBF"},
  };
  for (const auto& c : cases) EXPECT_EQ(CellText(c.cell), c.text) << c.cell;
  EXPECT_EQ(s.keys.EditMusT[1].Color, colours::kWindow);

  Move({kSh});
  EXPECT_TRUE(s.keys.GridShift);
  for (const auto& c : cases) EXPECT_EQ(CellText(c.cell), c.shiftedText) << c.cell;
  EXPECT_EQ(s.mouse.CellCodes[1], 0);
  // With Sh on, cell 1 carries code 0, the code that returns TB2 to one-code writing; the purple
  // sets it apart from the character cells.
  EXPECT_EQ(s.keys.EditMusT[1].Color, colours::kPurple);
  EXPECT_EQ(s.keys.LabelMusSh.FontColor, colours::kRed);
  EXPECT_EQ(s.keys.LabelMusSh2.FontColor, colours::kRed);

  // Coming over "Sh" is enough to flip the grid, and a second visit flips it back.
  Move({kSh});
  EXPECT_FALSE(s.keys.GridShift);
  EXPECT_EQ(CellText(65), "À");
  EXPECT_EQ(s.keys.EditMusT[1].Color, colours::kWindow);
  EXPECT_EQ(s.keys.LabelMusSh.FontColor, colours::kWindowText);
}

TEST_F(MouseWriting, MoveModeWritesTheCellReachedFarthestOutWhenThePointerTurnsBack) {
  struct Case {
    std::string name;
    std::vector<Pointer> path;
    std::string written;
    bool armedAfter;
  };
  // Row 3 of the left half: column 8 'z', 7 'r', 6 'j', 5 'b'; rows 4 and 5 of column 6 'k' and
  // 'l'.
  const Case cases[] = {
      {"out to column 5 and back to column 6",
       {Cell(8, 3), Cell(7, 3), Cell(6, 3), Cell(5, 3), Cell(6, 3)},
       "b",
       false},
      {"out to column 5, then straight into a centre strip",
       {Cell(8, 3), Cell(7, 3), Cell(6, 3), Cell(5, 3), kStrip},
       "b",
       false},
      {"out and on, no turn: armed, nothing written",
       {Cell(8, 3), Cell(7, 3), Cell(6, 3)},
       "",
       true},
      {"out and off the grid over Stäng",
       {Cell(9, 3), Cell(12, 3), Cell(16, 3), kClose},
       "",
       false},
      {"over Stäng, then back over the right half: still nothing",
       {Cell(9, 3), Cell(16, 3), kClose, Cell(16, 3), Cell(15, 3), Cell(14, 3)},
       "",
       false},
      {"out and over Hex", {Cell(9, 1), Cell(10, 1), kHexButton}, "", false},
      {"sliding within a column changes the armed character",
       {Cell(8, 3), Cell(7, 3), Cell(6, 3), Cell(6, 4), Cell(6, 5), Cell(7, 5)},
       "l",
       false},
      {"the right half: out to column 10, back to 9",
       {Cell(9, 1), Cell(10, 1), Cell(9, 1)},
       "È",
       false},
      {"two gestures write two characters",
       {Cell(8, 1), Cell(7, 1), Cell(8, 1), kStrip, Cell(8, 2), Cell(7, 2), kStrip},
       "pq",
       false},
      {"column 8 is out from the centre: back in the strip writes it, once",
       {Cell(8, 3), kStrip, kStrip},
       "z",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s = testing::StartedWith(lex);
    editor = MemoryEditor("Intro");
    Open();
    ButtonMus4Click(s);
    ASSERT_FALSE(s.keys.ClickMode);
    Move(c.path);
    EXPECT_EQ(editor.Text(), c.written);
    EXPECT_EQ(s.keys.MoveArmed, c.armedAfter);
  }
}

TEST_F(MouseWriting, MoveModeShowsTheArmedCharacterAndItsTrailUntilTheCommit) {
  Open();
  ButtonMus4Click(s);
  EXPECT_EQ(s.mouse.ButtonMus4.Text, "KlickMod");
  // Distances 1 and 2: the second step arms 'r', and both cells passed so far form the coloured
  // trail.
  Move({Cell(8, 3), Cell(7, 3)});
  EXPECT_TRUE(s.keys.MoveArmed);
  EXPECT_EQ(s.keys.EditMusT000a.Text, "r");
  EXPECT_EQ(s.mouse.EditMusT0000.Color, colours::kYellow);
  EXPECT_EQ(s.keys.EditMusT[Cell(8, 3).cell].Color, colours::kAqua);
  EXPECT_EQ(s.keys.EditMusT[Cell(7, 3).cell].Color, colours::kAqua);

  EditMusTClick(s, editor, Cell(7, 3).cell);  // clicks do nothing in move mode
  EXPECT_EQ(editor.Text(), "");

  // The step from distance 2 back to 1 commits. The preview empties and both trail cells get their
  // colour back, even the one the pointer is now on.
  Move({Cell(8, 3)});
  EXPECT_EQ(editor.Text(), "r");
  EXPECT_FALSE(s.keys.MoveArmed);
  EXPECT_EQ(s.keys.EditMusT000a.Text, "");
  EXPECT_EQ(s.mouse.EditMusT0000.Color, colours::kWindow);
  EXPECT_EQ(s.keys.EditMusT[Cell(7, 3).cell].Color, colours::kWindow);  // the trail is gone
  EXPECT_EQ(s.keys.EditMusT[Cell(8, 3).cell].Color, colours::kWindow);
}

TEST_F(MouseWriting, ClickModeShowsOnHoverAndWritesOnClick) {
  Open();
  EditMusTMouseMove(s, editor, 34);
  EXPECT_EQ(s.keys.EditMusT000a.Text, "a");
  // Hovering already sets the current code: cell 34 is 34 + 63 = 97.
  EXPECT_EQ(s.keys.CurrentCode, 97);
  EXPECT_EQ(editor.Text(), "");
  // In move mode this path would write 'p'.
  Move({Cell(8, 1), Cell(7, 1), Cell(8, 1), kStrip});  // no gesture in click mode
  EXPECT_EQ(editor.Text(), "");
  Click(34);
  Click(65);
  EXPECT_EQ(editor.Text(), "aÀ");
}

TEST_F(MouseWriting, ARussianClickInTheRightHalfWritesTheCyrillicLetter) {
  struct Case {
    std::string name, lexicon;
    int cell;
    std::string written;
  };
  const Case cases[] = {
      // Code 224 is а under the offset 848 of character set 204.
      {"a lexicon of character set 204 without key table", "", 97, "а"},
      {"the shipped Swedish-Russian lexicon: its table puts й on code 235", "svru", 108, "й"},
      {"and ж on code 255, the last cell", "svru", 128, "ж"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor = MemoryEditor("");
    testing::TempDir program;
    if (c.lexicon.empty()) {
      std::vector<std::string> teck = {"Kodtext"};
      for (int i = 1; i <= 10; ++i) teck.push_back("rad");
      teck.insert(teck.end(), {"204", "rad", "221"});
      lex.Raw("teck.tab", CrLf(teck));
    }
    s = testing::StartedProgram(program.str(), c.lexicon.empty() ? lex.dir() : kLexDir + c.lexicon);
    s.editor.EditorInUse = true;
    ASSERT_EQ(s.TeckTabPath, s.Lex1Dir + "/teck.tab");
    ButtonPTab1Click(s);  // "Ja" to the lexicon's teck.tab
    // The shipped lexicon is UTF-8, its key table written in UTF-8: no offset is needed.
    ASSERT_EQ(s.chars.CodeOffset, c.lexicon.empty() ? 848 : 0);
    Open();
    EXPECT_EQ(CellText(c.cell), c.written);
    Click(c.cell);
    EXPECT_EQ(editor.Text(), c.written);
    // Move mode writes the same character as the click.
    ButtonMus4Click(s);
    Move({Cell(9, 1), Cell(CellDistance(c.cell) + 8, (c.cell - 1) % 8 + 1), Cell(9, 1)});
    EXPECT_EQ(editor.Text(), c.written + c.written);
  }
}

TEST_F(MouseWriting, HexShowsTheCodesAndTeckenTheCharactersAgain) {
  Open();
  ButtonMus3Click(s);
  EXPECT_TRUE(s.mouse.HexView);
  EXPECT_EQ(s.mouse.ButtonMus3.Text, "Tecken");
  for (int cell = 1; cell <= kGridCells; ++cell) {
    ASSERT_EQ(CellText(cell).size(), 2u) << cell;
  }
  EXPECT_EQ(CellText(1), "40");
  EXPECT_EQ(CellText(64), "7F");
  EXPECT_EQ(CellText(65), "C0");
  EXPECT_EQ(CellText(128), "FF");
  // Changing halves keeps the hex view: cell 11 goes from 4A to 0A.
  Move({kSh});
  EXPECT_EQ(CellText(1), "00");
  EXPECT_EQ(CellText(11), "0A");
  EXPECT_EQ(CellText(128), "BF");
  Click(34);  // hex view still writes the character
  EXPECT_EQ(editor.Text(), "!");

  ButtonMus3Click(s);
  EXPECT_FALSE(s.mouse.HexView);
  EXPECT_EQ(s.mouse.ButtonMus3.Text, "Hex");
  EXPECT_EQ(CellText(34), "!");
}

// With TB2 on and code 0 back to one-code writing, a code below 128 writes its own character,
// one byte of UTF-8, and a code above writes its Latin-1 letter.
TEST_F(MouseWriting, Tb2WritesASingleCodeAsItsCharacter) {
  Open();
  ButtonMus5Click(s);
  Move({kSh});
  Click(1);  // code 0
  // Code 0 ends the waiting for a second code but leaves the conversion of TB2 on, so the clicks
  // below write at once.
  EXPECT_FALSE(s.chars.TwoByteMode);
  EXPECT_TRUE(s.chars.ConvertAllBytes);
  // Back to the upper codes; with Sh on, cell 15 would be code 14 instead of 0x4E.
  Move({kSh});
  Click(15);   // code 0x4E
  Click(101);  // code 0xE4
  EXPECT_EQ(editor.Text(), "N\xC3\xA4");
}

// With TB2 on, a cell and the current-character box show their table text under the conversion
// in force, every byte a code point under the offset: what a click on the cell writes once code 0
// has put the grid back to one code per character.
TEST_F(MouseWriting, Tb2CellsShowWhatTheyWriteUnderTheOffset) {
  s.chars.CodeOffset = 848;
  Open();
  EXPECT_EQ(CellText(2), "A");  // code 65, below 192: its own byte while TB2 is off
  ButtonMus5Click(s);
  EXPECT_EQ(CellText(2), "\xCE\x91");  // at once: code 65 + 848, U+0391
  ButtonMus5Click(s);
  EXPECT_EQ(CellText(2), "A");
  ButtonMus5Click(s);
  Move({kSh});
  Click(1);  // code 0: one code per character again, every byte still converted
  ASSERT_FALSE(s.chars.TwoByteMode);
  ASSERT_TRUE(s.chars.ConvertAllBytes);
  struct Case {
    bool shifted;
    int cell;
    std::string shown;
  };
  const Case cases[] = {
      {true, 34, "\xCD\xB1"},    // code 33 + 848: U+0371, no longer the byte "!"
      {true, 65, "\xCF\x90"},    // code 128 + 848: U+03D0
      {true, 128, "\xD0\x8F"},   // code 191 + 848: U+040F
      {false, 2, "\xCE\x91"},    // code 65 + 848: U+0391
      {false, 101, "\xD0\xB4"},  // code 228 + 848: U+0434 д
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    if (s.keys.GridShift != c.shifted) Move({kSh});
    EXPECT_EQ(CellText(c.cell), c.shown);
    editor = MemoryEditor("");
    Click(c.cell);
    EXPECT_EQ(s.keys.EditMusT000a.Text, c.shown);
    EXPECT_EQ(editor.Text(), c.shown);
  }
}

TEST_F(MouseWriting, Tb2MakesTwoChosenCodesOneCharacter) {
  Open();
  ButtonMus5Click(s);
  EXPECT_EQ(s.mouse.ButtonMus5.Text, "Normal");
  EXPECT_TRUE(s.chars.ConvertAllBytes);
  EXPECT_TRUE(s.chars.TwoByteMode);

  Click(15);                                 // code 0x4E
  EXPECT_EQ(s.keys.EditMusT000a.Text, "N");  // a single code shows as its own character
  EXPECT_EQ(editor.Text(), "");
  EXPECT_EQ(s.keys.LeadBytes, "N");
  EXPECT_EQ(s.keys.EditMusT000Str.Text, "Avvaktar next");
  EXPECT_TRUE(s.keys.EditMusT000Str.Visible);

  Move({kSh});
  EXPECT_EQ(CellText(2), "\x01");
  EXPECT_EQ(CellText(65), "\xC2\x80");  // every byte is a code point: code 128 is U+0080
  EditMusTMouseMove(s, editor, 47);     // code 0x2E would complete U+4E2E
  EXPECT_EQ(s.keys.EditMusT000Str.Text, "丮");
  EditMusTMouseMove(s, editor, 46);  // code 0x2D
  EXPECT_EQ(s.keys.EditMusT000Str.Text, "中");
  EXPECT_EQ(editor.Text(), "");
  EditMusTClick(s, editor, 46);
  EXPECT_EQ(editor.Text(), "中");
  EXPECT_EQ(s.keys.LeadBytes, "");

  ButtonMus5Click(s);
  EXPECT_EQ(s.mouse.ButtonMus5.Text, "TB2");
  EXPECT_FALSE(s.chars.ConvertAllBytes);
  EXPECT_FALSE(s.chars.TwoByteMode);
  // A two-byte lexicon keeps two-byte mode when TB2 goes off.
  s.CharsetCode = ".255";
  ButtonMus5Click(s);
  ButtonMus5Click(s);
  EXPECT_TRUE(s.chars.TwoByteMode);
}

TEST_F(MouseWriting, TheShiftedGridShowsTheCharactersOfAStoredLead) {
  // The literals are split after \xC1 because a hex escape takes in the hex digits that follow,
  // and the digits of 001 would become part of it. Each line holds lead, three-digit trail code,
  // character and remark.
  lex.Raw("mustecken.tab", CrLf({".\xC1"
                                 "001 甲  jia",
                                 ".\xC1"
                                 "002 乙  yi",
                                 ".\xC1"
                                 "063 丙  bing"}));
  s.CharsetCode = "255";
  s.chars.TwoByteMode = true;
  Open();
  Click(66);  // code 0xC1: the lead
  EXPECT_EQ(s.keys.LeadBytes, "\xC1");
  // The lead must be stored before Sh: the shifted cells then show its entries for trail codes 1
  // to 63, placed in cells 2 to 64.
  Move({kSh});
  EditMusTMouseMove(s, editor, 3);
  EXPECT_EQ(CellText(2), "甲");
  EXPECT_EQ(CellText(3), "乙");
  EXPECT_EQ(CellText(64), "丙");
  EXPECT_EQ(s.mouse.CellCodes[3], 2);  // the cells keep their codes
  // The preview keeps the remark, while the cell and the click take the text before it.
  EXPECT_EQ(s.keys.EditMusT000Str.Text, "乙  yi");
  EditMusTClick(s, editor, 3);
  EXPECT_EQ(editor.Text(), "乙");
}

TEST_F(MouseWriting, ClosedPanelTakesNothingAndKeepsItsState) {
  EditMusTClick(s, editor, 34);
  ButtonMus3Click(s);
  EXPECT_EQ(editor.Text(), "Intro");
  EXPECT_FALSE(s.mouse.HexView);

  Open();
  ButtonMus3Click(s);
  ButtonMus4Click(s);
  ButtonMus1Click(s);
  EXPECT_FALSE(s.keys.PanelMus.Visible);
  // An armed-and-turned path that would write 'p' if the panel were open.
  Move({Cell(8, 1), Cell(7, 1), Cell(8, 1)});
  EXPECT_EQ(editor.Text(), "");
  Open();
  EXPECT_TRUE(s.mouse.HexView);
  EXPECT_FALSE(s.keys.ClickMode);
  EXPECT_EQ(CellText(1), "40");
}

TEST_F(MouseWriting, TheTeckTabYesReturnsTheGridToItsStartingSwitches) {
  Open();
  ButtonMus3Click(s);
  ButtonMus4Click(s);
  ButtonMus5Click(s);
  // The three switches and the font are all moved off their starting values first, so that each
  // reset can be seen.
  s.mouse.GridFont.name = "Annan";
  s.TeckTabPath = s.Lex1Dir + "/teck.tab";  // none there: only the resets
  ButtonPTab1Click(s);
  EXPECT_FALSE(s.mouse.HexView);
  EXPECT_TRUE(s.keys.ClickMode);
  EXPECT_FALSE(s.chars.ConvertAllBytes);
  EXPECT_EQ(s.mouse.ButtonMus3.Text, "Hex");
  EXPECT_EQ(s.mouse.ButtonMus4.Text, "MoveMod");
  EXPECT_EQ(s.mouse.ButtonMus5.Text, "TB2");
  EXPECT_EQ(s.mouse.GridFont, kStartupGridFont);
  EXPECT_EQ(CellText(1), "@");  // the open grid shows characters again
}

}  // namespace
}  // namespace ordvik
