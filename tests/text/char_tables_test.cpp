#include "text/char_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "editor/code_conversion.h"
#include "editor/key_codes.h"
#include "editor/memory_editor.h"
#include "input/form_keys.h"
#include "input/lexicon_selection.h"
#include "input/teck_tab.h"
#include "support/started_program.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

using testing::CrLf;
using testing::TempDir;

// A teck.tab whose lines after "Kodtext" are 1..10 filler, then line 11 and onwards.
std::string TeckTab(std::initializer_list<std::string_view> from11) {
  std::vector<std::string> lines = {"Fri text", "Kodtext"};
  for (int i = 1; i <= 10; ++i) lines.push_back("rad " + std::to_string(i));
  for (std::string_view l : from11) lines.emplace_back(l);
  return CrLf(lines);
}

struct TeckTabRun : ::testing::Test {
  TempDir dir;
  SharedState s = MakeStartupState();
  TeckTabRun() {
    s = testing::StartedProgram(dir.str(), dir.str() + "/lex1", dir.str() + "/lex2");
    s.ActiveLexDir = s.Lex2Dir;
    s.chars.Lex1Offset = s.chars.Lex2Offset = s.chars.KeyboardOffset = 5;
    s.TeckTabPath = dir.str() + "/teck.tab";
  }
  /// What the run told the user; empty when it ran through.
  std::string Run(const std::string& bytes) {
    dir.Write("teck.tab", bytes);
    s.PendingMessage.clear();
    const bool ranThrough = RunTeckTab(s);
    EXPECT_EQ(ranThrough, s.PendingMessage.empty());
    return s.PendingMessage;
  }
};

TEST_F(TeckTabRun, CharacterSetRows) {
  struct Case {
    std::string line;
    int offset;  // of all three; the active lexicon's (2) is zeroed first
    bool utf8, spaceTakesFirst;
  };
  const Case cases[] = {
      {"204", 848, false, false}, {".204", 848, false, true}, {"161", 720, false, false},
      {".161", 720, false, true}, {"255", 5, true, false},    {".255", 5, true, true},
      {"UTF", 5, true, false},    {".UTF", 5, true, true},    {"utf", 5, false, false},
      {"1251", 5, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    s.chars.Lex1Offset = s.chars.Lex2Offset = s.chars.KeyboardOffset = 5;
    s.chars.Utf8Lex = false;
    ASSERT_EQ(Run(TeckTab({k.line, "", "0"})), "");
    EXPECT_EQ(s.CharsetCode, k.line);
    EXPECT_EQ(s.chars.Lex1Offset, k.offset);
    EXPECT_EQ(s.chars.Lex2Offset, k.offset == 5 ? 0 : k.offset);
    EXPECT_EQ(s.chars.KeyboardOffset, k.offset);
    EXPECT_EQ(s.chars.Utf8Lex, k.utf8);
    EXPECT_EQ(s.editor.SpaceTakesFirst, k.spaceTakesFirst);
  }
}

TEST_F(TeckTabRun, KeyboardNumbers) {
  struct Case {
    std::string line;
    int keyboard;
  };
  for (const Case& k : {Case{"220", 101}, Case{"221", 101}, Case{"121", 2001}, Case{"50", 50},
                        Case{"3000", 3000}, Case{"  150", 150}}) {
    ASSERT_EQ(Run(TeckTab({"204", "x", k.line})), "") << k.line;
    EXPECT_EQ(s.KeyboardNumber, k.keyboard) << k.line;
  }
}

TEST_F(TeckTabRun, KeyboardLineThatIsNoNumberStopsAfterTheCharacterSet) {
  s.KeyboardNumber = 7;
  for (const char* line : {"", "12a", "abc"}) {
    ASSERT_NE(Run(TeckTab({".204", "x", line})).find("tangentbordsnummer"), std::string::npos)
        << line;
    EXPECT_EQ(s.KeyboardNumber, 7);
    EXPECT_EQ(s.chars.Lex1Offset, 848);
    EXPECT_TRUE(s.editor.SpaceTakesFirst);
  }
  // The "Ja" button keeps the question on screen and says why.
  s.PanelTab1.Visible = true;
  s.PendingMessage.clear();
  ButtonPTab1Click(s);
  EXPECT_TRUE(s.PanelTab1.Visible);
  EXPECT_FALSE(s.PendingMessage.empty());
}

TEST_F(TeckTabRun, ShortFilesReapplyThePreviousCode) {
  ASSERT_EQ(Run(TeckTab({".161", "", "0"})), "");
  s.chars.Lex1Offset = s.chars.Lex2Offset = s.chars.KeyboardOffset = 0;
  s.ActiveLexDir = s.Lex1Dir;
  s.chars.Lex1Offset = 9;
  // "Kodtext" as the very last line: only the active lexicon's offset is zeroed, and the code
  // read last time is applied again.
  ASSERT_EQ(Run(CrLf({"a", "Kodtext"})), "");
  EXPECT_EQ(s.CharsetCode, ".161");
  EXPECT_EQ(s.chars.Lex1Offset, 720);
  EXPECT_TRUE(s.editor.SpaceTakesFirst);
  // No "Kodtext" at all, and no file at all, read nothing.
  s.KeyboardNumber = 3;
  ASSERT_EQ(Run(TeckTab({}).substr(12)), "");
  EXPECT_EQ(s.KeyboardNumber, 3);
  s.TeckTabPath = dir.str() + "/saknas.tab";
  EXPECT_TRUE(RunTeckTab(s));
}

TEST_F(TeckTabRun, YesButtonResetsTheModesAndHidesTheQuestion) {
  s.chars.Utf8Lex = s.chars.TwoByteMode = s.chars.ConvertAllBytes = true;
  dir.Write("teck.tab", TeckTab({"204", "", "221"}));
  s.PanelTab1.Visible = true;
  ButtonPTab1Click(s);
  EXPECT_FALSE(s.PanelTab1.Visible);
  EXPECT_FALSE(s.chars.Utf8Lex);
  EXPECT_FALSE(s.chars.TwoByteMode);
  EXPECT_FALSE(s.chars.ConvertAllBytes);
  EXPECT_EQ(s.KeyboardNumber, 101);
}

// KodOmv.tab: line 2 switches, lines 3..9 are skipped, entries from line 10.
std::string KodOmv(const char* state, std::initializer_list<std::string_view> entries) {
  std::vector<std::string> lines = {"KodOmv", state};
  for (int i = 3; i <= 9; ++i) lines.push_back("065  X" + std::to_string(i));
  for (std::string_view e : entries) lines.emplace_back(e);
  return CrLf(lines);
}

struct CodeConv : ::testing::Test {
  TempDir dir;
  SharedState s = MakeStartupState();
  CodeConv() { s.CodeConvPath = dir.str() + "/KodOmv.tab"; }
};

TEST_F(CodeConv, EntryColumns) {
  const std::string before65 = s.chars.CodeConvTable[65];
  dir.Write("KodOmv.tab",
            KodOmv("On", {"228  д", "229 x", " 66  Б", "067  В", "68   Г", "300  Z", "-1   Z",
                          "abc  Z", "", "70", " 71  ab cd", "97", "  9  \t"}));
  LoadCodeConv(s);
  EXPECT_TRUE(s.CodeConvActive);
  const auto& t = s.chars.CodeConvTable;
  EXPECT_EQ(t[228], "д");
  EXPECT_EQ(t[229], "");  // the text starts in column 6
  EXPECT_EQ(t[66], "Б");
  EXPECT_EQ(t[67], "В");
  EXPECT_EQ(t[68], "D");  // "68 " is not a number: skipped
  EXPECT_EQ(t[71], "ab cd");
  EXPECT_EQ(t[7], "");  // "70": only "7" comes before the line's last character
  EXPECT_EQ(t[9], "\t");
  EXPECT_EQ(t[65], before65);  // lines 3..9 are never entries
  EXPECT_EQ(t[90], "Z");       // 300, -1 and abc skipped: Z stays the start-up text
}

TEST_F(CodeConv, NumberFieldWithTrailingBlankIsSkipped) {
  dir.Write("KodOmv.tab", KodOmv("Off", {"65   A-ersatt", "66 x Q"}));
  LoadCodeConv(s);
  EXPECT_FALSE(s.CodeConvActive);
  EXPECT_EQ(s.chars.CodeConvTable[65], "A");
  EXPECT_EQ(s.chars.CodeConvTable[66], "B");
}

TEST_F(CodeConv, MenuItemSwitchesAndRereadsTheFile) {
  dir.Write("KodOmv.tab", KodOmv("Off", {"113  я"}));
  LoadCodeConv(s);
  ShowCodeConvCaption(s);
  EXPECT_EQ(s.Kodomv1.Caption, "Öppna kodomvandling");
  dir.Write("KodOmv.tab", KodOmv("Off", {"113  ю"}));
  Kodomv1Click(s);
  EXPECT_EQ(s.PendingMessage, "");
  EXPECT_TRUE(s.CodeConvActive);  // on, whatever line 2 says
  EXPECT_EQ(s.chars.CodeConvTable[113], "ю");
  EXPECT_EQ(s.Kodomv1.Caption, "Stäng kodomvandling");
  Kodomv1Click(s);
  EXPECT_EQ(s.PendingMessage, "");
  EXPECT_FALSE(s.CodeConvActive);
  EXPECT_EQ(s.Kodomv1.Caption, "Öppna kodomvandling");
  // The file went away: the click reports it and changes nothing.
  std::filesystem::remove(s.CodeConvPath);
  Kodomv1Click(s);
  EXPECT_NE(s.PendingMessage, "");
  EXPECT_FALSE(s.CodeConvActive);
  EXPECT_EQ(s.Kodomv1.Caption, "Öppna kodomvandling");
}

TEST_F(CodeConv, ChosenLexiconFolderTableIsLoaded) {
  dir.Write("lex/ru/aalt.lex", "");
  dir.Write("lex/ru/KodOmv.tab", KodOmv("On", {"081  Я"}));
  s.EditPLex1.Text = dir.str() + "/lex/ru/aalt.lex";
  ButtonPLex2Click(s);
  EXPECT_TRUE(s.Kodomv1.Enabled);
  EXPECT_TRUE(s.CodeConvActive);
  EXPECT_EQ(s.chars.CodeConvTable[81], "Я");
  EXPECT_EQ(s.Kodomv1.Caption, "Stäng kodomvandling");
}

// Typing keys with the conversion on: key down (the form's), the typed bytes, key up.
struct Typing : CodeConv {
  MemoryEditor editor;
  Typing() {
    dir.Write("KodOmv.tab",
              KodOmv("On", {"081  Я", "113  я", "065  А", "228  д", "097  ", "066  ,"}));
    LoadCodeConv(s);
  }
  void Key(int virtualKey, bool shift, std::string_view typed) {
    FormKeyDown(s, editor, virtualKey, {.Shift = shift});
    editor.Insert(typed);
    ApplyCodeConv(s, editor);
  }
};

TEST_F(Typing, OnlyTheListedKeysAreRecoded) {
  Key('Q', false, "q");  // q is past p: never re-coded
  Key('Q', true, "Q");
  Key(222, false, "ä");
  Key('A', true, "A");
  EXPECT_EQ(editor.Text(), "qЯдА");
  // An empty replacement deletes the typed character.
  Key('A', false, "a");
  EXPECT_EQ(editor.Text(), "qЯдА");
}

TEST_F(Typing, ReleasingAnotherKeyLaterDoesNotRecodeTwice) {
  FormKeyDown(s, editor, 'Q', {.Shift = true});
  editor.Insert("Q");
  EXPECT_TRUE(ApplyCodeConv(s, editor));   // the letter's release re-codes it
  EXPECT_FALSE(ApplyCodeConv(s, editor));  // Shift released after the letter
  EXPECT_EQ(editor.Text(), "Я");
  // The caret moved next to a Q that was not just typed: it stays.
  editor.Insert("Q");
  FormKeyDown(s, editor, 37, {});
  EXPECT_FALSE(ApplyCodeConv(s, editor));
  EXPECT_EQ(editor.Text(), "ЯQ");
}

TEST_F(Typing, NothingIsRecodedInTwoByteModeOrWhenOff) {
  s.chars.TwoByteMode = true;
  Key('Q', true, "Q");
  s.chars.TwoByteMode = false;
  s.CodeConvActive = false;
  Key('Q', true, "Q");
  EXPECT_EQ(editor.Text(), "QQ");
}

TEST_F(Typing, LookupWordFollowsTheRecodedLetter) {
  s.editor.WordMode = true;
  s.editor.WordLen = 3;  // ",,Q"
  s.lookup.Edit1.Text = "Q";
  editor.Insert(",,");
  Key('Q', true, "Q");
  EXPECT_EQ(editor.Text(), ",,Я");
  EXPECT_EQ(s.lookup.Edit1.Text, "Я");
  EXPECT_EQ(s.editor.WordLen, 4);  // the commas and the two bytes of Я
  // A replacement starting with a comma or below is not mirrored.
  Key('B', true, "B");
  EXPECT_EQ(editor.Text(), ",,Я,");
  EXPECT_EQ(s.lookup.Edit1.Text, "Я");
}

// The key conversion the program folder starts with: Cyrillic letters on the letter keys.
struct ShippedCodeConv : Typing {
  ShippedCodeConv() {
    s = MakeStartupState();  // without the table the typing fixture loaded
    s.CodeConvPath = std::string(ORDVIK_DATA_DIR) + "/Tillb/KodOmv.tab";
  }
  // Types Latin-1 letters (as UTF-8) the way the keyboard gives them: a lower-case letter is its
  // key alone, an upper-case one the key with Shift.
  void TypeLatin(std::string_view text) {
    static const std::map<std::string, std::pair<int, bool>> kSwedish = {
        {"å", {221, false}}, {"ä", {222, false}}, {"ö", {192, false}},
        {"Å", {221, true}},  {"Ä", {222, true}},  {"Ö", {192, true}}};
    for (size_t i = 0; i < text.size();) {
      const unsigned char c = text[i];
      if (c < 0x80) {
        const bool upper = c >= 'A' && c <= 'Z';
        Key(upper ? c : c - 32, upper, text.substr(i, 1));
        ++i;
      } else {
        const std::string letter(text.substr(i, 2));
        const auto [key, shift] = kSwedish.at(letter);
        Key(key, shift, letter);
        i += 2;
      }
    }
  }
};

TEST_F(ShippedCodeConv, IsOffUntilTheMenuSwitchesItOn) {
  LoadCodeConv(s);
  EXPECT_FALSE(s.CodeConvActive);  // the default lexicons are Swedish and English
  editor = MemoryEditor();
  TypeLatin("pRiVeT");
  EXPECT_EQ(editor.Text(), "pRiVeT");
  Kodomv1Click(s);
  ASSERT_EQ(s.PendingMessage, "");
  EXPECT_TRUE(s.CodeConvActive);
}

TEST_F(ShippedCodeConv, WritesRussianWords) {
  Kodomv1Click(s);
  ASSERT_EQ(s.PendingMessage, "");
  struct Case {
    std::string_view keys, text;
  };
  const Case cases[] = {
      {"pRiVeT", "привет"},
      {"MoSkVa", "Москва"},
      {"ZdRaVSTVUjTe", "здравствуйте"},
      {"öaj", "чай"},
      {"maTÖ", "мать"},
      {"SÄel", "съел"},
      {"Åi", "щи"},
      {"åg", "юг"},
      {"äTo", "это"},
      {"Qbloko", "яблоко"},
      {"XUk", "жук"},
      {"Wkola", "школа"},
      {"mY", "мы"},
      {"cepÖ", "цепь"},
      {"Holod", "Холод"},
      {"qrstuvwxyz", "qrstuvwxyz"},  // the conversion never touches lower-case q to z
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keys);
    editor = MemoryEditor();
    TypeLatin(k.keys);
    EXPECT_EQ(editor.Text(), k.text);
  }
}

// Every lower-case Russian letter but ё has exactly one key, and A to P give the capitals of
// what a to p give.
TEST_F(ShippedCodeConv, CoversTheLowerCaseAlphabetOnce) {
  Kodomv1Click(s);
  ASSERT_EQ(s.PendingMessage, "");
  const auto& t = s.chars.CodeConvTable;
  const auto CodePoint = [](const std::string& letter) -> int {
    if (letter.size() != 2) return -1;
    return ((letter[0] & 0x1F) << 6) | (letter[1] & 0x3F);
  };
  std::vector<int> recoded;
  for (int c = 'A'; c <= 'Z'; ++c) recoded.push_back(c);
  for (int c = 'a'; c <= 'p'; ++c) recoded.push_back(c);
  for (int c : {196, 197, 214, 228, 229, 246}) recoded.push_back(c);
  std::multiset<int> lower;
  for (int code : recoded) {
    const int cp = CodePoint(t[code]);
    SCOPED_TRACE(code);
    ASSERT_TRUE((cp >= 0x410 && cp <= 0x44F)) << t[code];
    if (cp >= 0x430) lower.insert(cp);
  }
  for (int cp = 0x430; cp <= 0x44F; ++cp) EXPECT_EQ(lower.count(cp), 1u) << std::hex << cp;
  for (int c = 'a'; c <= 'p'; ++c) EXPECT_EQ(CodePoint(t[c - 32]), CodePoint(t[c]) - 0x20) << c;
}

}  // namespace
}  // namespace ordvik
