#include "input/wubi.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "base/editor_buffer.h"
#include "editor/memory_editor.h"
#include "input/keyboard_opening.h"
#include "input/keystroke_path.h"
#include "input/onscreen_keyboard.h"
#include "input/wubi_index.h"
#include "support/started_program.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

using testing::CrLf;

// Candidates as the fixture names them: "a1" is the first of the group a, "a<3" the thirteenth.
std::vector<std::string> Group(const std::string& code, int from, int to) {
  std::vector<std::string> lines{"." + code};
  for (int n = from; n <= to; ++n) lines.push_back(code + std::to_string(n));
  return lines;
}

std::string LetterFile(std::initializer_list<std::vector<std::string>> groups) {
  std::vector<std::string> lines;
  for (const auto& g : groups) lines.insert(lines.end(), g.begin(), g.end());
  return CrLf(lines);
}

// Lexicon 1 with a Wubi lexicon; the two-byte menu keyboard open and Wubi mode on.
struct Wubi : ::testing::Test {
  testing::TempLexicon lex{"svja"};
  SharedState s = MakeStartupState();
  MemoryEditor editor{""};

  Wubi() {
    lex.Entry('h', {".hund", "犬"});
    // a: ten candidates and ten more under "a<"; aa two; ab three; ad twelve lines.
    lex.Raw("wubi/aalt.wub", LetterFile({Group("a", 1, 10), Group("a<", 11, 20), Group("aa", 1, 2),
                                         Group("ab", 1, 3), Group("ad", 1, 12)}));
    lex.Raw("wubi/galt.wub", CrLf({".g", "一", "王", ".ggll", "一"}));
    s = testing::StartedWith(lex);
    s.editor.EditorInUse = true;
    Tvabytesbord1Click(s);
  }
  void Type(std::string_view text) {
    for (const char c : text) {
      const std::string ch(1, c);
      const KeyStroke key = KeyOfCharacter(ch);
      KeyDown(s, editor, KeyTarget::KeyboardBox, key.VirtualKey, key.Modifiers);
      KeyPress(s, editor, KeyTarget::KeyboardBox, ch);
      KeyUp(s, editor, s.Focus, {});
    }
  }
  void Backspace() {
    if (!KeyDown(s, editor, KeyTarget::KeyboardBox, kBackspaceKey, {})) {
      KeyPress(s, editor, KeyTarget::KeyboardBox, "");
    }
    KeyUp(s, editor, s.Focus, {});
  }
  // The digit keys 1..9, 0 joined with blanks, the empty ones as "-".
  std::string DigitKeys() const {
    std::string out;
    for (int key = 2; key <= 11; ++key) {
      const std::string& c = s.onScreen.EditTBTangT[key].Text;
      out += (key > 2 ? " " : "") + (c.empty() ? std::string("-") : c);
    }
    return out;
  }
};

TEST_F(Wubi, TypedCodesShowTheirCandidatesAndADigitWritesOne) {
  struct Case {
    std::string name, typed, keys, written, box;
  };
  const std::string a = "a1 a2 a3 a4 a5 a6 a7 a8 a9 a10";
  const Case cases[] = {
      {"one letter", "a", a, "", "a"},
      // ab has three; the keys after them offer nothing.
      {"two letters", "ab", "ab1 ab2 ab3 - - - - - - -", "", "ab"},
      {"the digit 1 writes the first and empties the box", "ab1", "ab1 ab2 ab3 - - - - - - -",
       "ab1", ""},
      {"a code the lexicon lacks offers nothing", "ac", "- - - - - - - - - -", "", "ac"},
      {"< reaches candidates 11-20", "a<", "a<11 a<12 a<13 a<14 a<15 a<16 a<17 a<18 a<19 a<20", "",
       "a<"},
      {"a < 2 writes the twelfth", "a<2", "a<11 a<12 a<13 a<14 a<15 a<16 a<17 a<18 a<19 a<20",
       "a<12", ""},
      {"0 writes the tenth", "a0", a, "a10", ""},
      {"a group of more than ten keeps its first ten", "ad",
       "ad1 ad2 ad3 ad4 ad5 ad6 ad7 ad8 ad9 ad10", "", "ad"},
      {"a digit whose candidate is empty writes nothing", "ab5", "ab1 ab2 ab3 - - - - - - -", "",
       ""},
      {"another letter reads its own file", "ggll", "一 - - - - - - - - -", "", "ggll"},
      {"a capital is read as its small letter", "A", a, "", "A"},
      {"a capital code writes as the small one", "AB2", "ab1 ab2 ab3 - - - - - - -", "ab2", ""},
      {"two codes one after the other", "a2ab3", "ab1 ab2 ab3 - - - - - - -", "a2ab3", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor = MemoryEditor("");
    s.onScreen.WubiCandidates = {};
    ButtonTBTang3Click(s);
    ASSERT_TRUE(s.onScreen.WubiMode);
    Type(c.typed);
    EXPECT_EQ(DigitKeys(), c.keys);
    EXPECT_EQ(editor.Text(), c.written);
    EXPECT_EQ(s.onScreen.EditTBTang.Text, c.box);
    EXPECT_EQ(s.PendingMessage, "");
    ButtonTBTang3Click(s);
    s.onScreen.EditTBTang.Text.clear();
  }
}

TEST_F(Wubi, ADigitFirstWritesThePreviousCandidateAndTheCandidatesStay) {
  ButtonTBTang3Click(s);
  Type("ab2");
  Type("3");
  EXPECT_EQ(editor.Text(), "ab2ab3");
  EXPECT_EQ(s.onScreen.EditTBTangT[2].Text, "ab1");
  // The candidate goes in at the caret, over the selection.
  editor = MemoryEditor("xyz");
  editor.Select(2, 1);
  Type("a1");
  EXPECT_EQ(editor.Text(), "xa1z");
}

TEST_F(Wubi, BackspaceTakesTheLastLetterAndLooksTheCodeUpAgain) {
  ButtonTBTang3Click(s);
  Type("ab");
  Backspace();
  EXPECT_EQ(s.onScreen.EditTBTang.Text, "a");
  EXPECT_EQ(s.onScreen.EditTBTangT[2].Text, "a1");
  Backspace();
  Backspace();  // an empty box stays empty
  EXPECT_EQ(s.onScreen.EditTBTang.Text, "");
  EXPECT_EQ(editor.Text(), "");
}

TEST_F(Wubi, TheButtonWidensTheBoxAndGivesItBackWhenClosed) {
  OnScreenKeyboardState& b = s.onScreen;
  ASSERT_TRUE(b.ButtonTBTang3.Visible);
  EXPECT_EQ(b.ButtonTBTang3.Text, "Öppna wubi");
  const Bounds before = b.EditTBTangBounds;
  EXPECT_EQ(before.Left, 760);
  EXPECT_EQ(before.Width, 17);

  ButtonTBTang3Click(s);
  EXPECT_EQ(b.ButtonTBTang3.Text, "Stäng wubi");
  EXPECT_EQ(b.ButtonTBTang3.Color, colours::kRed);
  EXPECT_EQ(b.EditTBTang.Color, colours::kYellow);
  EXPECT_EQ(b.EditTBTangBounds.Left, 703);
  EXPECT_EQ(b.EditTBTangBounds.Width, 85);
  EXPECT_EQ(s.Focus, KeyTarget::KeyboardBox);
  // The letter keys show the Wubi layout's characters.
  EXPECT_EQ(b.EditTBTangT[13].Text, "金");  // Q
  EXPECT_EQ(b.EditTBTangT[28].Text, "一");  // G
  EXPECT_EQ(b.EditTBTangT[42].Text, "同");  // M
  EXPECT_EQ(b.EditTBTangT[12].Text, "?");   // +

  ButtonTBTang3Click(s);
  EXPECT_FALSE(b.WubiMode);
  EXPECT_EQ(b.ButtonTBTang3.Text, "Öppna wubi");
  EXPECT_EQ(b.ButtonTBTang3.Color, colours::kButtonFace);
  EXPECT_EQ(b.EditTBTang.Color, colours::kWindow);
  EXPECT_EQ(b.EditTBTangBounds.Left, before.Left);
  EXPECT_EQ(b.EditTBTangBounds.Width, before.Width);
}

TEST_F(Wubi, TheButtonIsOfferedOnlyWhileLexiconOneHasTheFileForA) {
  OnScreenKeyboardState& b = s.onScreen;
  ButtonTBTang3Click(s);
  std::filesystem::remove(std::filesystem::path(lex.dir()) / "wubi" / "aalt.wub");
  DrawTwoByteKeyboard(s);
  EXPECT_FALSE(b.ButtonTBTang3.Visible);
  EXPECT_FALSE(b.WubiMode);
  EXPECT_EQ(b.EditTBTangBounds.Width, 17);
  // Typing now goes the two-byte keyboard's way: the box is emptied.
  Type("a");
  EXPECT_EQ(b.EditTBTang.Text, "");
}

TEST_F(Wubi, TheOneByteKeyboardEndsWubiMode) {
  ButtonTBTang3Click(s);
  Enbytesbord1Click(s);
  EXPECT_FALSE(s.onScreen.WubiMode);
  EXPECT_FALSE(s.onScreen.ButtonTBTang3.Visible);
  EXPECT_EQ(s.onScreen.EditTBTang.Color, colours::kWindow);
}

TEST_F(Wubi, ALetterFileThatCannotBeReadIsToldAndAFolderIsNoFile) {
  const std::filesystem::path wubi = std::filesystem::path(lex.dir()) / "wubi";
  ASSERT_EQ(::mkfifo((wubi / "balt.wub").c_str(), 0600), 0);
  std::filesystem::create_directories(wubi / "calt.wub");
  ButtonTBTang3Click(s);
  Type("a");
  Backspace();
  Type("b");  // the reader refuses a FIFO without waiting for a writer
  EXPECT_NE(s.PendingMessage, "");
  EXPECT_EQ(DigitKeys(), "- - - - - - - - - -");
  s.PendingMessage.clear();
  Backspace();
  Type("c");
  EXPECT_NE(s.PendingMessage.find("calt.wub saknas"), std::string::npos);
  EXPECT_EQ(DigitKeys(), "- - - - - - - - - -");
}

// The index kept between lookups against the scan from the file's start, on files of every
// shape: unsorted headers, empty lines, a first line that is no header, groups of more than ten,
// CR, LF and CR LF, and slots holding what an earlier lookup left.
TEST(WubiFileIndex, GivesWhatTheScanFromTheStartGives) {
  std::mt19937 rng(915);
  const std::string headers[] = {".a", ".ab", ".abc", ".a<", ".b", ".ba", ".\xE4", ".", ""};
  const std::string ends[] = {"\r\n", "\n", "\r"};
  const std::string codes[] = {".a",  ".aa", ".ab",   ".abcd", ".a<", ".b",
                               ".bz", ".c",  ".\xE4", ".A",    "."};
  for (int round = 0; round < 3000; ++round) {
    std::string file;
    int candidate = 0;
    const int lines = static_cast<int>(rng() % 40);
    for (int i = 0; i < lines; ++i) {
      const bool header = rng() % 4 == 0;
      file += header ? headers[rng() % std::size(headers)] : "c" + std::to_string(++candidate);
      if (i + 1 < lines || rng() % 2) file += ends[rng() % std::size(ends)];
    }
    const WubiFileIndex index{file};
    for (const std::string& code : codes) {
      WubiSlots before;
      for (size_t n = 1; n <= kWubiSlots; ++n) {
        if (rng() % 3 == 0) before[n] = "old" + std::to_string(n);
      }
      WubiSlots scanned = before, indexed = before;
      ScanWubiBytes(file, code, scanned);
      index.Lookup(code, indexed);
      ASSERT_EQ(indexed, scanned) << "round " << round << " code " << code << " file " << file;
    }
  }
}

// A letter file looked in again after it has settled is answered by its index, and a file
// rewritten in place or replaced by a rename is read afresh.
TEST_F(Wubi, ASettledLetterFileIsIndexedAndSeenAgainWhenItChanges) {
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));  // the files written settle
  ButtonTBTang3Click(s);
  Type("ggll");
  EXPECT_EQ(DigitKeys(), "一 - - - - - - - - -");
  for (int i = 0; i < 4; ++i) Backspace();
  const auto galt = std::filesystem::path(lex.dir()) / "wubi" / "galt.wub";
  lex.Raw("wubi/galt.wub", CrLf({".g", "三", "王", ".ggll", "四"}));  // the same size
  Type("g");
  EXPECT_EQ(DigitKeys(), "三 王 - - - - - - - -");
  lex.Raw("wubi/galt.new", CrLf({".g", "五"}));
  std::filesystem::rename(galt.parent_path() / "galt.new", galt);
  Backspace();
  Type("g");
  EXPECT_EQ(DigitKeys(), "五 - - - - - - - - -");
}

// The scan over a letter file's bytes, as the window's lookup reads it line by line.
TEST(WubiGroupScanTest, ReadsUpToTheGreatestHeaderNotAboveTheCode) {
  struct Case {
    std::string name, file, code;
    std::string first, second;
  };
  const Case cases[] = {
      {"exact header", ".a\r\nx\r\n.b\r\ny\r\n", ".b", "y", ""},
      {"a prefix is below its extensions", ".a\r\nx\r\n.ab\r\ny\r\n", ".a", "x", ""},
      {"nothing at or below the code", ".b\r\ny\r\n", ".a", "", ""},
      {"an empty line ends a group and sorts first", ".b\r\nx\r\nw\r\n\r\nz\r\n.c\r\nq\r\n", ".b",
       "x", "w"},
      {"only the code's own group fills the slots", ".a\r\nx\r\nw\r\n.b\r\nz\r\n", ".b", "z", ""},
      {"a code without a group of its own leaves the slots", ".a\r\nx\r\n.c\r\nz\r\n", ".b", "",
       ""},
      {"lone CR and LF end lines too", ".a\rx\n.b\ry", ".b", "y", ""},
      {"the first line is a header whatever it holds", "x\r\ny\r\n", ".a", "", ""},
      {"bytes compare unsigned", ".a\r\nx\r\n.\xE4\r\ny\r\n", ".\xE4", "y", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WubiSlots slots;
    ScanWubiBytes(c.file, c.code, slots);
    EXPECT_EQ(slots[1], c.first);
    EXPECT_EQ(slots[2], c.second);
  }
}

// A letter without a file of its own is told once, when it is typed; its keys offer nothing.
TEST_F(Wubi, ALetterWithoutAFileIsTold) {
  ButtonTBTang3Click(s);
  Type("k");
  EXPECT_NE(s.PendingMessage.find("kalt.wub saknas"), std::string::npos);
  EXPECT_EQ(DigitKeys(), "- - - - - - - - - -");
  s.PendingMessage.clear();
  Type("h1");
  EXPECT_EQ(s.PendingMessage, "");
  EXPECT_EQ(editor.Text(), "");
}

// Blanks and marks typed in Wubi mode go to the editor between the codes, a comma as the key
// of ",,"; a code being typed stays in the box.
TEST_F(Wubi, BlanksAndMarksReachTheEditor) {
  ButtonTBTang3Click(s);
  Type("a1. g1, ab");
  EXPECT_EQ(editor.Text(), "a1. 一, ");
  EXPECT_EQ(s.onScreen.EditTBTang.Text, "ab");
  Type("!");
  EXPECT_EQ(editor.Text(), "a1. 一, !");
  EXPECT_EQ(s.Focus, KeyTarget::KeyboardBox);
  EXPECT_EQ(s.onScreen.EditTBTang.Text, "ab");
  // ",," starts a look-up word in the editor, where the typing then goes.
  editor = MemoryEditor("");
  s.onScreen.EditTBTang.Text.clear();
  Type(",,");
  EXPECT_TRUE(s.editor.WordMode);
  EXPECT_EQ(s.Focus, KeyTarget::Editor);
  for (const char* key : {"h", "u", "n", "d", "1"}) TypeKey(s, editor, key);
  EXPECT_EQ(editor.Text(), "犬 ");
}

// A click on a digit key writes the candidate it shows; a blank one writes nothing.
TEST_F(Wubi, DigitKeysClickedWriteTheirCandidate) {
  ButtonTBTang3Click(s);
  Type("ab");
  EditTBTangTClick(s, editor, 3);  // the 2 key
  EXPECT_EQ(editor.Text(), "ab2");
  EXPECT_EQ(s.onScreen.EditTBTang.Text, "");
  EditTBTangTClick(s, editor, 6);  // the 5 key, blank
  EXPECT_EQ(editor.Text(), "ab2");
  EXPECT_EQ(s.keys.LeadBytes, "");
}

}  // namespace
}  // namespace ordvik
