#include "input/key_tables.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "input/keyboard_opening.h"
#include "input/lexicon_selection.h"
#include "support/started_program.h"
#include "support/temp_lexicon.h"
#include "text/char_tables.h"

namespace ordvik {
namespace {

using testing::CrLf;
using testing::TempDir;

// A program folder with its accessories folder and lexicon 1; the key-table files are written
// into it by each test.
struct KeyTables : ::testing::Test {
  TempDir dir;
  SharedState s = MakeStartupState();

  KeyTables() {
    std::filesystem::create_directories(dir.path() / "Tillb");
    std::filesystem::create_directories(dir.path() / "lex/svru");
    s = testing::StartedProgram(dir.str(), dir.str() + "/lex/svru");
  }
  std::string LexTable(const std::string& bytes) {
    return dir.Write("lex/svru/mustecken.tab", bytes).string();
  }
  // One lookup as the keyboards make it.
  void Lookup(std::string key, int code) {
    s.keys.LookupKey = std::move(key);
    s.keys.CurrentCode = static_cast<unsigned char>(code);
    LookupKeyTable(s);
  }
};

std::string Byte(int b) {
  return std::string(1, static_cast<char>(b));
}

TEST_F(KeyTables, TheLastExistingPlaceWinsAndTheMenuKeyboardsHaveTheirOwnFile) {
  struct Case {
    std::vector<std::string> files;  // relative to the program folder
    int keyboard;
    std::string chosen;  // "" for none
  };
  const std::string lex = "lex/svru/mustecken.tab";
  const std::vector<std::string> three = {"mustecken.tab", "Tillb/mustecken.tab", lex};
  auto with = [&](std::vector<std::string> files, const std::string& more) {
    files.push_back(more);
    return files;
  };
  const Case cases[] = {
      {{}, 0, ""},
      {{"mustecken.tab"}, 0, "mustecken.tab"},
      {{"mustecken.tab", "Tillb/mustecken.tab"}, 101, "Tillb/mustecken.tab"},
      {three, 0, lex},
      {{"mustecken.tab", lex}, 2001, lex},
      {with(three, "Tillb/musteck1.tab"), 101, lex},
      {with(three, "Tillb/musteck1.tab"), 102, "Tillb/musteck1.tab"},
      {with(three, "Tillb/musteck1.tab"), 2002, lex},
      {with(three, "Tillb/musteck2.tab"), 2002, "Tillb/musteck2.tab"},
      {with(three, "Tillb/musteck2.tab"), 102, lex},
      {{"Tillb/musteck1.tab"}, 102, "Tillb/musteck1.tab"},
      {{"Tillb/musteck1.tab"}, 0, ""},
  };
  for (const Case& c : cases) {
    TempDir fresh;
    std::filesystem::create_directories(fresh.path() / "lex/svru");
    s = testing::StartedProgram(fresh.str(), fresh.str() + "/lex/svru");
    s.KeyboardNumber = c.keyboard;
    SCOPED_TRACE(c.chosen + " with keyboard " + std::to_string(c.keyboard));
    // Each file writes a different character for code 65, so the loaded table tells them apart.
    for (size_t i = 0; i < c.files.size(); ++i) fresh.Write(c.files[i], "065 " + c.files[i]);
    std::filesystem::create_directories(s.Lex1Dir);
    LoadKeyTables(s);
    const std::string expected = c.chosen.empty() ? "" : fresh.str() + "/" + c.chosen;
    EXPECT_EQ(s.keys.KeyTableFile, expected);
    EXPECT_EQ(s.keys.KeyCharTable[65], c.chosen.empty() ? "A" : c.chosen);
  }
}

TEST_F(KeyTables, PlainAndInfoLinesByTheirColumnsAndNumberRules) {
  struct Slot {
    int code;
    std::string chars, info;  // expected KeyCharTable and KeyInfoTable (= CellTable) texts
  };
  struct Case {
    std::string line;
    std::vector<Slot> changed;  // every other slot keeps its default
  };
  const std::string zhe = Byte(0xE6);  // ж in the Cyrillic code page
  const Case cases[] = {
      {"065 " + zhe, {{65, zhe, "A"}}},
      {"65 " + zhe, {}},            // the trailing blank of "65 " is no number
      {"065", {{6, "", Byte(6)}}},  // only the bytes before the last one count
      {"065 ", {{65, "", "A"}}},    // exactly four bytes: the empty text
      {" 65 x", {{65, "x", "A"}}},  // leading blanks are fine
      {"+65 x", {{65, "x", "A"}}},  // and a sign
      {"-01 x", {}},                // a negative code addresses nothing
      {"256 x", {}},                // nor one above 255
      {"255 a b  rest", {{255, "a b  rest", Byte(255)}}},  // the value runs to the line's end
      {"12", {{1, "", Byte(1)}}},
      {"7 ab", {}},
      {",200 Beskrivning", {{200, Byte(200), "Beskrivning"}}},
      {",000 noll", {{0, Byte(0), "noll"}}},
      {",200X", {}},   // five bytes: too short for an info line
      {",20 xx", {}},  // "20 " is no number
      {",065xåäö  r", {{65, "A", "åäö  r"}}},
      {".ab X  remark", {}},  // pair entries are for the lookup only
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    LexTable(c.line + "\r\n");
    s.keys.KeyInfoTable[0] = s.keys.CellTable[0] = "";
    LoadKeyTables(s);
    for (int code = 0; code < 256; ++code) {
      std::string chars = Byte(code);
      std::string info = code == 0 ? "" : Byte(code);
      for (const Slot& slot : c.changed) {
        if (slot.code == code) chars = slot.chars, info = slot.info;
      }
      ASSERT_EQ(s.keys.KeyCharTable[code], chars) << "code " << code;
      ASSERT_EQ(s.keys.KeyInfoTable[code], info) << "code " << code;
      ASSERT_EQ(s.keys.CellTable[code], info) << "code " << code;
    }
  }
}

TEST_F(KeyTables, EveryLoadRebuildsTheTablesAndLaterLinesWin) {
  LexTable(CrLf({"065 a", ",066 b-info", "065 c"}));
  s.keys.KeyInfoTable[0] = "kvar";
  s.keys.CellTable[0] = "kvar";
  LoadKeyTables(s);
  EXPECT_EQ(s.keys.KeyCharTable[65], "c");
  EXPECT_EQ(s.keys.KeyInfoTable[66], "b-info");
  // Slot 0 of the info and cell tables is not reset; the character table's is.
  EXPECT_EQ(s.keys.KeyInfoTable[0], "kvar");
  EXPECT_EQ(s.keys.CellTable[0], "kvar");
  EXPECT_EQ(s.keys.KeyCharTable[0], Byte(0));

  // The file changes between two loads: nothing of the first load survives.
  LexTable(CrLf({"067 d"}));
  LoadKeyTables(s);
  EXPECT_EQ(s.keys.KeyCharTable[65], "A");
  EXPECT_EQ(s.keys.KeyInfoTable[66], "B");
  EXPECT_EQ(s.keys.KeyCharTable[67], "d");
  std::filesystem::remove(s.Lex1Dir + "/mustecken.tab");
  LoadKeyTables(s);
  EXPECT_EQ(s.keys.KeyTableFile, "");
  EXPECT_EQ(s.keys.KeyCharTable[67], "C");
}

TEST_F(KeyTables, PairAndNumberedLookups) {
  struct Case {
    std::string name;
    std::vector<std::string> lines;
    std::string key;
    int code;
    std::string foundKey, full;
    bool numbered;
  };
  const std::string aCyr = Byte(0xC1);
  const Case cases[] = {
      {"pair with remark keeps the first blank",
       {".ab X  remark"},
       "ab",
       0,
       "X ",
       "X  remark",
       false},
      {"pair without remark", {".ab XYZ"}, "ab", 0, "XYZ", "XYZ", false},
      {"pair of five bytes is too short", {".ab X"}, "ab", 0, "ab", "", false},
      {"numbered with remark", {".a007 Y  remark"}, "a?", 7, "Y", "Y  remark", true},
      {"numbered without remark loses its last byte", {".a007 Y"}, "a?", 7, "", "Y", true},
      {"numbered with one trailing blank", {".a007 YZ "}, "a?", 7, "YZ", "YZ ", true},
      {"numbered wants the code, not the trail byte", {".a007 Y  r"}, "a?", 8, "a?", "", false},
      {"a one-byte key matches nothing", {".a007 Y  r", ".a? Q  r"}, "a", 7, "a", "", false},
      {"the first matching line wins", {".ab 1  r", ".ab 2  r"}, "ab", 0, "1 ", "1  r", false},
      {"a pair that differs falls through to the numbered line",
       {".ax P  r", ".a007 N  r"},
       "ab",
       7,
       "N",
       "N  r",
       true},
      {"a value of a byte and a control code is the code",
       {".ab " + aCyr + Byte(5)},
       "ab",
       0,
       "\xC3\x81" + Byte(5),
       Byte(5),
       false},
      {"the control codes end at 63",
       {".ab " + aCyr + "@"},
       "ab",
       0,
       "\xC3\x81@",
       aCyr + "@",
       false},
      {"remarks and blank lines between",
       {"", "remark", ",065 info", ".ab V  r"},
       "ab",
       0,
       "V ",
       "V  r",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LexTable(CrLf(c.lines));
    s.keys.LookupFull = "old";
    s.keys.NumberedMatch = false;
    Lookup(c.key, c.code);
    EXPECT_EQ(s.keys.LookupKey, c.foundKey);
    EXPECT_EQ(s.keys.LookupFull, c.full);
    EXPECT_EQ(s.keys.NumberedMatch, c.numbered);
  }
}

TEST_F(KeyTables, TwoByteKeysAreConvertedArithmeticallyWhenFoundOrNot) {
  // Without a file an unlisted pair becomes lead * 256 + trail + CodeOffset.
  s.chars.TwoByteMode = true;
  Lookup(Byte(0xC1) + Byte(0x02), 2);
  EXPECT_EQ(s.keys.LookupKey, "\xEC\x84\x82");  // U+C102
  s.chars.CodeOffset = 848;
  Lookup(Byte(0xC1) + Byte(0x02), 2);
  EXPECT_EQ(s.keys.LookupKey, "\xEC\x91\x92");  // U+C102 + 848 = U+C452
  // A two-byte short value found in the file is converted the same way.
  s.chars.CodeOffset = 0;
  LexTable(CrLf({".ab " + Byte(0xC1) + Byte(0x03)}));
  Lookup("ab", 0);
  EXPECT_EQ(s.keys.LookupKey, "\xEC\x84\x83");
  // The lookup itself never clears NumberedMatch: only the preview does.
  s.keys.NumberedMatch = true;
  Lookup("ab", 0);
  EXPECT_TRUE(s.keys.NumberedMatch);
}

TEST_F(KeyTables, MousePanelWithTb2ReadsNoFile) {
  LexTable(CrLf({".N- tabell  r"}));
  s.chars.TwoByteMode = true;
  s.chars.ConvertAllBytes = true;
  s.keys.PanelMus.Visible = true;
  s.keys.LookupFull = "orörd";
  Lookup("N-", 0);
  EXPECT_EQ(s.keys.LookupKey, "\xE4\xB8\xAD");  // U+4E2D
  EXPECT_EQ(s.keys.LookupFull, "orörd");
  Lookup("N-x", 0);
  EXPECT_EQ(s.keys.LookupKey, "N-x");  // only a key of two bytes is converted

  // With the panel hidden, "TB2" alone does not stop the table.
  s.keys.PanelMus.Visible = false;
  Lookup("N-", 0);
  EXPECT_EQ(s.keys.LookupKey, "tabell ");
  EXPECT_EQ(s.keys.LookupFull, "tabell  r");
}

TEST_F(KeyTables, TheLookupReadsTheSameFileAsTheLoad) {
  LexTable(CrLf({".ab lexikon  r"}));
  dir.Write("Tillb/musteck1.tab", CrLf({".ab meny  r"}));
  Lookup("ab", 0);
  EXPECT_EQ(s.keys.LookupKey, "lexikon ");
  s.KeyboardNumber = kMenuOneByteKeyboard;
  Lookup("ab", 0);
  EXPECT_EQ(s.keys.LookupKey, "meny ");
}

TEST_F(KeyTables, SecondStageShowsEveryCharacterOfTheLead) {
  LexTable(CrLf({".a001 A1  r", ".a002 B  r", ".a" + Byte(3) + " C  r"}));
  s.chars.TwoByteMode = true;
  s.keys.LeadBytes = "a";
  s.keys.CurrentCode = 200;
  LoadKeyTables(s);

  s.keys.GridShift = false;
  FillSecondStage(s);
  EXPECT_EQ(s.keys.CellTable[1], Byte(1));
  EXPECT_EQ(s.keys.EditMusT[2].Text, "");

  s.keys.GridShift = true;
  FillSecondStage(s);
  EXPECT_EQ(s.keys.CellTable[1], "A1");
  EXPECT_EQ(s.keys.EditMusT[2].Text, "A1");
  EXPECT_EQ(s.keys.CellTable[2], "B");
  EXPECT_EQ(s.keys.EditMusT[3].Text, "B");
  EXPECT_EQ(s.keys.CellTable[3], "C ");  // a pair whose trail byte is the control byte 3
  // Unlisted trails keep the two key bytes, which below 192 convert to themselves.
  EXPECT_EQ(s.keys.CellTable[63], "a?");
  EXPECT_EQ(s.keys.EditMusT[64].Text, "a?");
  EXPECT_EQ(s.keys.CellTable[64], "@");  // beyond the 63 trails
  EXPECT_EQ(s.keys.LookupKey, "a");
  EXPECT_EQ(s.keys.CurrentCode, 200);
}

TEST_F(KeyTables, AFileThatCannotBeReadIsToldAndLeavesTheDefaults) {
  const std::string fifo = s.Lex1Dir + "/mustecken.tab";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  s.keys.KeyCharTable[65] = "stale";
  LoadKeyTables(s);
  EXPECT_EQ(s.keys.KeyTableFile, fifo);
  EXPECT_EQ(s.keys.KeyCharTable[65], "A");
  EXPECT_NE(s.PendingMessage.find(fifo), std::string::npos) << s.PendingMessage;

  s.PendingMessage.clear();
  s.chars.TwoByteMode = true;
  Lookup(Byte(0xC1) + Byte(0x02), 2);
  EXPECT_EQ(s.keys.LookupKey, "\xEC\x84\x82");
  EXPECT_NE(s.PendingMessage.find(fifo), std::string::npos) << s.PendingMessage;
}

TEST_F(KeyTables, OpeningAKeyboardLoadsItsTablesAndSetsTheMode) {
  LexTable(CrLf({"065 lex"}));
  dir.Write("Tillb/musteck1.tab", CrLf({"065 en"}));
  dir.Write("Tillb/musteck2.tab", CrLf({"065 två"}));

  s.chars.TwoByteMode = true;
  Enbytesbord1Click(s);
  EXPECT_EQ(s.KeyboardNumber, 102);
  EXPECT_EQ(s.keys.KeyCharTable[65], "en");
  EXPECT_FALSE(s.chars.TwoByteMode);

  Tvabytesbord1Click(s);
  EXPECT_EQ(s.KeyboardNumber, 2002);
  EXPECT_EQ(s.keys.KeyCharTable[65], "två");
  EXPECT_TRUE(s.chars.TwoByteMode);

  // A lexicon's teck.tab sets the number first, so its keyboard reads the lexicon's file.
  struct Case {
    std::string line;
    int number;
    bool loaded, twoByte;
  };
  const Case cases[] = {
      {"221", 101, true, false},  {"220", 101, true, false}, {"121", 2001, true, true},
      {"3000", 3000, true, true}, {"150", 150, true, false}, {"50", 50, false, false},
  };
  s.TeckTabPath = s.Lex1Dir + "/teck.tab";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<std::string> lines = {"Kodtext"};
    for (int i = 1; i <= 10; ++i) lines.emplace_back("");
    lines.insert(lines.end(), {"204", "", c.line});
    dir.Write("lex/svru/teck.tab", CrLf(lines));
    s.keys.KeyCharTable[65] = "före";
    ButtonPTab1Click(s);
    EXPECT_EQ(s.KeyboardNumber, c.number);
    EXPECT_EQ(s.keys.KeyCharTable[65], c.loaded ? "lex" : "före");
    EXPECT_EQ(s.chars.TwoByteMode, c.twoByte);
  }
}

TEST_F(KeyTables, OpeningLexicon1sPanelReloadsTheTables) {
  LexTable(CrLf({"065 ny"}));
  Lex1ValClick(s);
  EXPECT_EQ(s.keys.KeyCharTable[65], "ny");
}

}  // namespace
}  // namespace ordvik
