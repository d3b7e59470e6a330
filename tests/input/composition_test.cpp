#include "input/composition.h"

#include <gtest/gtest.h>

#include "base/editor_buffer.h"
#include "editor/memory_editor.h"
#include "input/key_tables.h"
#include "support/started_program.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

using testing::CrLf;

// собака in the Cyrillic code page (offset 848).
const std::string kSobakaBytes = "\xF1\xEE\xE1\xE0\xEA\xE0";
const std::string kSobaka = "собака";

// A Russian lexicon 1 and an editor already in use; keys are chosen and committed as the
// on-screen keys and the grid do it.
struct Composition : ::testing::Test {
  testing::TempLexicon svru{"svru"};
  SharedState s = MakeStartupState();
  MemoryEditor editor;

  Composition() {
    svru.Entry('h', {".hund", kSobakaBytes, "\xEF\xF1\xE8\xED\xE0"});  // собака, псина
    s = testing::StartedWith(svru);
    s.chars.Lex1Offset = s.chars.KeyboardOffset = s.chars.CodeOffset = 848;
    s.editor.EditorInUse = true;
  }
  // A key or cell chosen: its code and text stored, the box set (the preview runs), committed.
  void Choose(int code, const std::string& text) {
    s.keys.CurrentCode = static_cast<unsigned char>(code);
    s.keys.CurrentChar = text;
    SetEditMusT000a(s, text);
    CommitCurrentChar(s, editor);
  }
  void Table(std::initializer_list<std::string_view> lines) {
    svru.Raw("mustecken.tab", CrLf(lines));
    LoadKeyTables(s);
  }
};

TEST_F(Composition, OneByteKeysAreTypedThroughTheEditorsRules) {
  struct Case {
    std::string name, before;
    std::vector<std::string> keys;
    std::string after;
  };
  const Case cases[] = {
      {"a letter is inserted", "abc", {"ж"}, "abcж"},
      {"a value of several characters goes in whole", "", {"ij", "ж"}, "ijж"},
      {"a raw byte goes in as its Latin-1 character", "", {"\xE4"}, "ä"},
      {"two commas and a word look up; the digit takes the proposal",
       "I have a ",
       {",", ",", "h", "u", "n", "d", "1"},
       "I have a " + kSobaka + " "},
      {"the second proposal", "", {",", ",", "h", "u", "n", "d", "2"}, "псина "},
      {"a blank ends the word, the next key removes it",
       "",
       {",", ",", "h", "u", "n", "d", " ", "ж"},
       " ж"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.editor.WordMode = false;
    editor = MemoryEditor(c.before);
    editor.Select(static_cast<int>(c.before.size()) + 1, 0);
    for (const std::string& key : c.keys) Choose(65, key);
    EXPECT_EQ(editor.Text(), c.after);
  }
}

TEST_F(Composition, TheKeyReplacesTheSelectionAndTheRulesSeeItsFirstByte) {
  editor = MemoryEditor("a xyz b");
  editor.Select(3, 3);
  Choose(230, "ж");
  EXPECT_EQ(editor.Text(), "a ж b");
  EXPECT_EQ(s.editor.LastChar, 0xD0);
  EXPECT_EQ(s.keys.LookupKey, "");
  EXPECT_FALSE(s.keys.EditMusT000Str.Visible);  // one-byte mode never shows the information
}

TEST_F(Composition, TwoByteFirstKeyWaitsAndTheSecondWritesThePair) {
  s.chars.TwoByteMode = true;
  s.chars.CodeOffset = 0;
  Choose(0xC1, "A");
  EXPECT_EQ(editor.Text(), "");
  EXPECT_EQ(s.keys.LeadBytes, "\xC1");
  EXPECT_EQ(s.keys.EditMusT000Str.Text, "Avvaktar next");
  EXPECT_TRUE(s.keys.EditMusT000Str.Visible);
  EXPECT_EQ(s.keys.EditMusT000StrBounds.Left, 41);  // the code sits in the grid's right half
  EXPECT_EQ(s.keys.EditMusT000StrBounds.Top, 90);

  // The preview of the second key shows the character the pair gives; the commit writes it.
  s.keys.CurrentCode = 2;
  SetEditMusT000a(s, "B");
  EXPECT_EQ(s.keys.EditMusT000Str.Text, "\xEC\x84\x82");  // U+C102
  EXPECT_TRUE(s.keys.EditMusT000Str.Visible);
  CommitCurrentChar(s, editor);
  EXPECT_EQ(editor.Text(), "\xEC\x84\x82");
  EXPECT_EQ(s.keys.LeadBytes, "");
  EXPECT_EQ(s.keys.CurrentChar, "");
  EXPECT_TRUE(s.chars.TwoByteMode);

  // A pair the table lists writes its short value.
  Table({"." + std::string("\xC1\x03") + " tre  anm"});
  Choose(0xC1, "A");
  Choose(3, "C");
  EXPECT_EQ(editor.Text(), "\xEC\x84\x82tre ");
}

TEST_F(Composition, ANumberedEntryFoundByThePreviewIsWrittenWithoutASecondLookup) {
  s.chars.TwoByteMode = true;
  // A second lookup of the found text would hit the pair line "nu".
  Table({"." + std::string("\xC1") + "002 num  anm", ".nu fel  anm"});
  Choose(0xC1, "K");
  s.keys.CurrentCode = 2;
  s.keys.CurrentChar = "K";
  SetEditMusT000a(s, "K");  // the box already shows K: the preview runs all the same
  EXPECT_TRUE(s.keys.NumberedMatch);
  EXPECT_EQ(s.keys.EditMusT000Str.Text, "num  anm");
  CommitCurrentChar(s, editor);
  EXPECT_EQ(editor.Text(), "num");

  // The next first key has the caption the box shows: its preview clears the stale match, so
  // it stores a lead instead of writing.
  Choose(0xC1, "K");
  EXPECT_EQ(editor.Text(), "num");
  EXPECT_EQ(s.keys.LeadBytes, "\xC1");
}

TEST_F(Composition, FirstStageShowsTheTablesInformationOnTheLead) {
  s.chars.TwoByteMode = true;
  Table({",193 kinesiska tecken"});
  s.keys.CurrentCode = 0xC1;
  SetEditMusT000a(s, "A");
  EXPECT_EQ(s.keys.EditMusT000Str.Text, "kinesiska tecken");
  EXPECT_TRUE(s.keys.EditMusT000Str.Visible);
}

TEST_F(Composition, CodeZeroSwitchesTheModeAndATwoByteLexiconForcesIt) {
  s.keys.LeadBytes = "\xC1";
  s.chars.TwoByteMode = true;
  Choose(0, "");
  EXPECT_FALSE(s.chars.TwoByteMode);
  EXPECT_EQ(s.keys.LeadBytes, "");
  EXPECT_EQ(editor.Text(), "");
  Choose(0, "");
  EXPECT_TRUE(s.chars.TwoByteMode);

  // A lexicon of character set 255 composes pairs even from a one-byte keyboard.
  s.chars.TwoByteMode = false;
  s.CharsetCode = "255";
  s.chars.CodeOffset = 0;
  Choose(0xC1, "A");
  EXPECT_TRUE(s.chars.TwoByteMode);
  EXPECT_EQ(s.keys.LeadBytes, "\xC1");
  Choose(2, "B");
  EXPECT_EQ(editor.Text(), "\xEC\x84\x82");
}

TEST_F(Composition, ALeftoverPairIsDroppedAndTheKeyWrittenInOneByteMode) {
  s.chars.TwoByteMode = true;
  s.keys.LeadBytes = "\xC1\x02";
  s.keys.CurrentCode = 65;
  s.keys.CurrentChar = "ж";
  s.keys.EditMusT000a.Text = "ж";
  CommitCurrentChar(s, editor);
  EXPECT_FALSE(s.chars.TwoByteMode);
  EXPECT_EQ(s.keys.LeadBytes, "");
  EXPECT_EQ(editor.Text(), "ж");
}

TEST_F(Composition, AGridClickWritesTheRawTableTextConverted) {
  s.keys.GridClicked = true;
  s.keys.ClickMode = false;
  s.keys.MoveArmed = true;
  s.keys.EditMusT[5].Color = colours::kRed;
  s.CharsetCode = "204";
  Choose(0xE6, "\xE6");
  EXPECT_EQ(editor.Text(), "ж");
  EXPECT_FALSE(s.keys.GridClicked);
  EXPECT_FALSE(s.keys.MoveArmed);
  EXPECT_EQ(s.keys.EditMusT[5].Color, colours::kWindow);  // move mode clears the trail

  // An empty grid cell writes nothing; the box text goes in for a key.
  s.keys.GridClicked = true;
  Choose(65, "");
  EXPECT_EQ(editor.Text(), "ж");
}

}  // namespace
}  // namespace ordvik
