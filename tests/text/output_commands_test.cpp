#include "text/output_commands.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>

#include "base/line_reader.h"
#include "editor/memory_editor.h"
#include "media/sound_file_player.h"
#include "state/shared_state.h"
#include "support/scripted_dialogs.h"
#include "support/shipped_files.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Reports success without starting anything, so a test can count the programs that would have been
// launched.
class RecordingStarter : public ProcessStarter {
 public:
  bool StartDetached(const std::string& program) override {
    started.push_back(program);
    return true;
  }
  std::vector<std::string> started;
};

struct OutputCommands : ::testing::Test {
  TempDir dir;
  SharedState s = MakeStartupState();
  MemoryEditor editor{"Introduktion"};
  testing::ScriptedDialogs dialogs;
  RecordingStarter starter;
  KlangboxSoundPlayer player{starter};
  OutputContext c{s, editor, dialogs, player};

  OutputCommands() {
    // The open commands write their working copy into ProgramDir; pointing it at the temporary
    // folder keeps that file out of the real program folder and lets tests read it back.
    s.ProgramDir = dir.str();
    s.TillbDir = dir.str() + "/Tillb";
  }
  std::string File(const std::string& name) const { return (dir.path() / name).string(); }
  std::string Read(const std::string& name) const { return ReadWholeFile(dir.path() / name); }
  // The user types: the editor changes and the window reports it.
  void Type(const std::string& text) {
    // EditorInUse tells typed text from the introduction, so it is set before the change is
    // reported. The text lands in front of what the editor holds: typing "x" into "Introduktion"
    // gives "xIntroduktion".
    s.editor.EditorInUse = true;
    editor.Insert(text);
    SynEdit2Change(s);
  }
};

TEST_F(OutputCommands, EightBitOpenReadsBytesUnderTheOffsetInEffect) {
  dir.Write("ru.txt", "\xE0\xE1\r\n\xE0");
  struct Case {
    int offset;
    std::string editor;
  };
  // Byte E0 is 224. With offset 848 it becomes 1072, U+0430, the Cyrillic а; with offset 0 it
  // stays U+00E0, à.
  for (const Case& k : {Case{848, "аб\r\nа"}, Case{0, "àá\r\nà"}}) {
    s.chars.CodeOffset = k.offset;
    s.output.TextChanged = false;
    dialogs.answers = {File("ru.txt")};
    OpenAnsi(c);
    EXPECT_EQ(editor.Text(), k.editor) << k.offset;
    EXPECT_TRUE(s.output.OutputIsAnsi);
    EXPECT_FALSE(s.output.TextChanged);
    EXPECT_EQ(s.Label15.Text, File("ru.txt"));
    EXPECT_EQ(s.output.OutputFileDir, dir.str());
    EXPECT_EQ(s.fonts.FontCharset, 0);
  }
  // The copy the open goes through sits in the program folder, every line ended by CR LF.
  EXPECT_EQ(Read(kCommFileName), "\xE0\xE1\r\n\xE0\r\n");
}

TEST_F(OutputCommands, EightBitRoundTripKeepsEveryByteAndEndsEachLineWithCrLf) {
  std::string all;
  // Zero and the two line-end bytes are left out, which puts the other 253 values on one line. The
  // lone CRs added below come back as CR LF, and "drei", which has no line end, gets one.
  for (int b = 1; b < 256; ++b) {
    if (b != '\r' && b != '\n') all += static_cast<char>(b);
  }
  dir.Write("in.txt", all + "\r" + "zwei\r" + "drei");
  dialogs.answers = {File("in.txt"), File("out.txt")};
  OpenAnsi(c);
  SaveAnsi(c);
  EXPECT_EQ(Read("out.txt"), all + "\r\nzwei\r\ndrei\r\n");
  EXPECT_EQ(s.output.LastSavedFile, File("out.txt"));
  // A successful save enables Hack1; the failed save further down checks that it stays off.
  EXPECT_TRUE(s.Hack1.Enabled);
}

TEST_F(OutputCommands, Utf8OpenOfInvalidBytesSavesThemBackAsEightBit) {
  // The file mixes a Latin-1 ä, the single byte E4, with a UTF-8 ä, the pair C3 A4. Both show as
  // the same letter in the editor, so the 8-bit save writes E4 for both and the file does not come
  // back byte for byte.
  dir.Write("mixed.txt", "K\xE4r \xC3\xA4\n");
  dialogs.answers = {File("mixed.txt"), File("back.txt")};
  OpenUtf8(c);
  EXPECT_EQ(editor.Text(), "K\xC3\xA4r \xC3\xA4");
  EXPECT_EQ(s.fonts.FontCharset, 255);
  EXPECT_FALSE(s.output.OutputIsAnsi);
  SaveAnsi(c);
  EXPECT_EQ(Read("back.txt"), "K\xE4r \xE4\r\n");
}

TEST_F(OutputCommands, Utf8SaveWritesTheLineEndOfTheFileItRead) {
  dir.Write("lf.txt", "a\nb\n");
  // Answers are used up in the order the dialogs open: the first goes to the open, the second to
  // the save.
  dialogs.answers = {File("lf.txt"), File("lf.txt")};
  OpenUtf8(c);
  Type("x");
  SaveUtf8(c);
  EXPECT_EQ(Read("lf.txt"), "xa\nb\n");
  // The save dialog offers the name the text has, in its folder, and asks before overwriting.
  ASSERT_EQ(dialogs.AskedNames(), (std::vector<std::string>{"OpenDialog2", "SaveDialog2"}));
  const FileDialogRequest& save = dialogs.asked[1];
  EXPECT_EQ(save.kind, FileDialogRequest::Kind::Save);
  EXPECT_EQ(save.startFolder, fs::path(File("lf.txt")).parent_path().string());
  EXPECT_EQ(save.fileName, "lf.txt");
  EXPECT_TRUE(save.confirmOverwrite);
  EXPECT_FALSE(s.output.TextChanged);
}

TEST_F(OutputCommands, FailedSaveKeepsTheTextMarkedChanged) {
  Type("viktig text");
  dialogs.answers = {File("no/such/folder/x.txt")};
  SaveUtf8(c);
  EXPECT_NE(s.PendingMessage, "");
  EXPECT_TRUE(s.output.TextChanged);
  EXPECT_FALSE(s.Hack1.Enabled);
  ExitProgram(c);
  EXPECT_FALSE(s.output.EndRequested);
  EXPECT_TRUE(s.output.PanelExit.Visible);
}

TEST_F(OutputCommands, MissingFileReportsAndLeavesTheEditorAlone) {
  Type("behåll");
  // Typing marked the text as changed. Without this reset the open would stop at the save question
  // and never reach the missing file.
  s.output.TextChanged = false;
  dialogs.answers = {File("borta.txt")};
  OpenUtf8(c);
  dialogs.answers = {File("borta.txt")};
  OpenAnsi(c);
  // Both reports reach the user, one a line.
  EXPECT_EQ(s.PendingMessage,
            "Filen finns inte: " + File("borta.txt") + "\nFilen finns inte: " + File("borta.txt"));
  EXPECT_EQ(editor.Text(), "behållIntroduktion");
}

TEST_F(OutputCommands, CancelledDialogsChangeNothing) {
  Type("x");
  s.output.TextChanged = false;
  // With no answers prepared, each dialog returns as cancelled.
  OpenUtf8(c);
  OpenAnsi(c);
  SaveUtf8(c);
  EXPECT_EQ(editor.Text(), "xIntroduktion");
  EXPECT_EQ(s.OutputFileName, kCommFileName);
  EXPECT_EQ(s.PendingMessage, "");
}

TEST_F(OutputCommands, SoundFilesPlayAfterAnEightBitOpenOnlyWithLowerCaseExtension) {
  testing::ShipKlangboxIni(dir.path());
  struct Case {
    const char* name;
    bool plays;
  };
  for (const Case& k :
       {Case{"a.wav", true}, Case{"b.mid", true}, Case{"c.WAV", false}, Case{"d.txt", false}}) {
    dir.Write(k.name, "RIFF");
    starter.started.clear();
    s.output.TextChanged = false;
    dialogs.answers = {File(k.name)};
    OpenAnsi(c);
    EXPECT_EQ(starter.started.size(), k.plays ? 1u : 0u) << k.name;
  }
  // A cancelled dialog still looks at the name it kept.
  starter.started.clear();
  dir.Write("e.wav", "RIFF");
  dialogs.answers = {File("e.wav")};
  s.output.TextChanged = false;
  OpenAnsi(c);
  OpenAnsi(c);
  EXPECT_EQ(starter.started.size(), 2u);
}

TEST_F(OutputCommands, SaveQuestionPaths) {
  dir.Write("f.txt", "Fil");
  struct Case {
    const char* name;
    void (*answer)(OutputContext);
    std::string editorAfter;
    std::string outputName;
    bool changed;
    bool saved;
  };
  const Case cases[] = {
      {"Nej", &ButtonPExit2Click, "", kCommFileName, false, false},
      {"Ja UTF8", &ButtonPExit1aClick, "ny text", "", false, true},
      {"Avbryt", [](OutputContext x) { ButtonPExit3Click(x.s); }, "ny text", kCommFileName, true,
       false},
  };
  for (const Case& k : cases) {
    SharedState fresh = MakeStartupState();
    fresh.ProgramDir = dir.str();
    MemoryEditor ed;
    testing::ScriptedDialogs dl;
    OutputContext cx{fresh, ed, dl, player};
    fresh.editor.EditorInUse = true;
    ed.Insert("ny text");
    SynEdit2Change(fresh);
    NewText(cx);
    ASSERT_TRUE(fresh.output.PanelExit.Visible) << k.name;
    EXPECT_EQ(fresh.output.PendingAction, 2);
    dl.answers = {File(std::string("saved-") + k.name)};
    k.answer(cx);
    EXPECT_FALSE(fresh.output.PanelExit.Visible) << k.name;
    EXPECT_EQ(ed.Text(), k.editorAfter) << k.name;
    EXPECT_EQ(fresh.output.TextChanged, k.changed) << k.name;
    EXPECT_EQ(fs::exists(File(std::string("saved-") + k.name)), k.saved) << k.name;
    if (!k.outputName.empty()) {
      EXPECT_EQ(fresh.OutputFileName, k.outputName) << k.name;
    }
  }
}

TEST_F(OutputCommands, NejCarriesOutTheOpenThatWaited) {
  dir.Write("next.txt", "nästa");
  Type("osparat");
  dialogs.answers = {File("next.txt")};
  OpenUtf8(c);
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_TRUE(s.output.PanelExit.Visible);
  ButtonPExit2Click(c);
  EXPECT_EQ(dialogs.AskedNames(), std::vector<std::string>{"OpenDialog2"});
  EXPECT_EQ(editor.Text(), "nästa");
}

TEST_F(OutputCommands, ClearTextOnIntroductionOnlyClearsIt) {
  ClearText(c);
  EXPECT_EQ(editor.Text(), "");
  EXPECT_TRUE(s.editor.EditorInUse);
  EXPECT_FALSE(s.output.PanelExit.Visible);

  Type("ändrat");
  ClearText(c);
  EXPECT_TRUE(s.output.PanelExit.Visible);
  EXPECT_EQ(editor.Text(), "ändrat");
  ButtonPExit2Click(c);
  EXPECT_EQ(editor.Text(), "");
}

TEST_F(OutputCommands, EmptyEditorOrIntroductionAnswersNoAtOnce) {
  s.output.TextChanged = true;  // the introduction was edited by a tool, not by the user
  ExitProgram(c);
  EXPECT_TRUE(s.output.EndRequested);
  EXPECT_FALSE(s.output.PanelExit.Visible);
}

TEST_F(OutputCommands, ClosingTheWindowAsksWhenTextIsUnsaved) {
  EXPECT_TRUE(FormCloseQuery(c));
  SharedState other = MakeStartupState();
  OutputContext cx{other, editor, dialogs, player};
  other.editor.EditorInUse = true;
  SynEdit2Change(other);
  EXPECT_FALSE(FormCloseQuery(cx));
  EXPECT_TRUE(other.output.PanelExit.Visible);
  ButtonPExit2Click(cx);
  EXPECT_TRUE(FormCloseQuery(cx));
}

TEST_F(OutputCommands, SavingOverTheOpenedFileKeepsItsPermissions) {
  const fs::path p = dir.Write("perm.txt", "a");
  // Only the owner may read and write this file. A save that let the new content take default
  // permissions would open it to others, and the comparison below would fail.
  fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
  dialogs.answers = {File("perm.txt"), File("perm.txt")};
  OpenUtf8(c);
  Type("b");
  SaveUtf8(c);
  // The file read had no line end at all, so the save falls back to CR LF.
  EXPECT_EQ(Read("perm.txt"), "ba\r\n");
  EXPECT_EQ(fs::status(p).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// The 8-bit save of a text with characters the code page cannot hold asks first, from the menu
// and from "Ja ANSI" of the save question alike; each answer is followed to the disk.
TEST_F(OutputCommands, EightBitSaveWarnsBeforeGarblingCharacters) {
  const std::string text = "Pris 5 € och ä\r\n中文";
  struct Case {
    const char* name;
    void (*answer)(OutputContext);
    const char* file;  // what is on disk afterwards; nullptr when nothing was saved
    bool changed;
    bool outputIsAnsi;
  };
  const Case cases[] = {
      {"Spara UTF8", &ButtonPAnsiVarning1Click,
       "Pris 5 \xE2\x82\xAC och \xC3\xA4\r\n\xE4\xB8\xAD\xE6\x96\x87\r\n", false, false},
      // Byte-exact for what it holds: ä is E4; the euro becomes " \xAC", 中 "N-", 文 "e\x87".
      {"Spara ANSI ändå", &ButtonPAnsiVarning2Click, "Pris 5  \xAC och \xE4\r\nN-e\x87\r\n", false,
       true},
      {"Avbryt", [](OutputContext x) { ButtonPAnsiVarning3Click(x.s); }, nullptr, true, false},
  };
  for (const bool fromQuestion : {false, true}) {
    for (const Case& k : cases) {
      const std::string where = std::string(k.name) + (fromQuestion ? " after Ja ANSI" : "");
      SharedState fresh = MakeStartupState();
      fresh.ProgramDir = dir.str();
      MemoryEditor ed;
      testing::ScriptedDialogs dl;
      OutputContext cx{fresh, ed, dl, player};
      fresh.editor.EditorInUse = true;
      ed.Insert(text);
      SynEdit2Change(fresh);
      const std::string target = File("warned-" + std::to_string(fromQuestion) + k.name);
      dl.answers = {target};
      if (fromQuestion) {
        ExitProgram(cx);
        ASSERT_TRUE(fresh.output.PanelExit.Visible);
        ButtonPExit1bClick(cx);
        EXPECT_FALSE(fresh.output.PanelExit.Visible) << where;
      } else {
        SaveAnsi(cx);
      }
      // Asked before the file dialog, so the user's answer decides which save it is.
      ASSERT_TRUE(fresh.output.PanelAnsiVarning.Visible) << where;
      EXPECT_TRUE(dl.asked.empty()) << where;
      EXPECT_EQ(fresh.output.LabelPAnsiVarning1.Text,
                "3 tecken i texten kan inte sparas som 8-bitarstext (ANSI) och skulle bli fel.");
      k.answer(cx);
      EXPECT_FALSE(fresh.output.PanelAnsiVarning.Visible) << where;
      if (k.file) {
        EXPECT_EQ(dl.AskedNames(), std::vector<std::string>{"SaveDialog2"}) << where;
        EXPECT_EQ(ReadWholeFile(target), k.file) << where;
        EXPECT_EQ(fresh.OutputFileName, target) << where;
        EXPECT_EQ(fresh.output.LastSavedFile, target) << where;
      } else {
        EXPECT_TRUE(dl.asked.empty()) << where;
        EXPECT_FALSE(fs::exists(target)) << where;
        EXPECT_EQ(fresh.OutputFileName, kCommFileName) << where;
      }
      EXPECT_EQ(fresh.output.TextChanged, k.changed) << where;
      EXPECT_EQ(fresh.output.OutputIsAnsi, k.outputIsAnsi) << where;
      EXPECT_EQ(ed.Text(), text) << where;
      // As after "Ja": what the question waited for is not done; the user asks for it again.
      EXPECT_FALSE(fresh.output.EndRequested) << where;
      ExitProgram(cx);
      EXPECT_EQ(fresh.output.EndRequested, !k.changed) << where;
    }
  }
}

TEST_F(OutputCommands, EightBitSaveAsksOnlyWhenTheOffsetLosesCharacters) {
  Type("åäö ÅÄÖ é ");
  dialogs.answers = {File("latin.txt")};
  SaveAnsi(c);
  EXPECT_FALSE(s.output.PanelAnsiVarning.Visible);
  EXPECT_EQ(Read("latin.txt"), "\xE5\xE4\xF6 \xC5\xC4\xD6 \xE9 Introduktion\r\n");
  // Under the Cyrillic offset the same letters would come back as Cyrillic ones.
  s.chars.CodeOffset = 848;
  SaveAnsi(c);
  EXPECT_TRUE(s.output.PanelAnsiVarning.Visible);
  EXPECT_EQ(s.output.LabelPAnsiVarning1.Text,
            "7 tecken i texten kan inte sparas som 8-bitarstext (ANSI) och skulle bli fel.");
}

// The panel leaves the window usable: text typed while it stands is counted again before the
// 8-bit save goes on, and a new save question takes its place.
TEST_F(OutputCommands, AnsiWarningFollowsTheTextTypedMeanwhile) {
  Type("€");
  SaveAnsi(c);
  ASSERT_TRUE(s.output.PanelAnsiVarning.Visible);
  Type("€");
  dialogs.answers = {File("euro.txt")};
  ButtonPAnsiVarning2Click(c);
  EXPECT_TRUE(s.output.PanelAnsiVarning.Visible);
  EXPECT_EQ(s.output.LabelPAnsiVarning1.Text,
            "2 tecken i texten kan inte sparas som 8-bitarstext (ANSI) och skulle bli fel.");
  EXPECT_TRUE(dialogs.asked.empty());
  ButtonPAnsiVarning2Click(c);
  EXPECT_FALSE(s.output.PanelAnsiVarning.Visible);
  EXPECT_EQ(Read("euro.txt"), " \xAC \xACIntroduktion\r\n");

  Type("€");
  SaveAnsi(c);
  ASSERT_TRUE(s.output.PanelAnsiVarning.Visible);
  NewText(c);
  EXPECT_TRUE(s.output.PanelExit.Visible);
  EXPECT_FALSE(s.output.PanelAnsiVarning.Visible);
}

// After a change of the text the typing goes back to the on-screen keyboard's box only while
// the keyboard is shown, takes the keys and no ",," word is being typed.
TEST_F(OutputCommands, TextChangeGivesTheFocusToWhereTypingBelongs) {
  struct Case {
    bool panelShown, specialKeysOn, wordMode;
    KeyTarget focus;
  };
  // The first case meets all three conditions and each of the others breaks just one, so every
  // condition is shown to matter by itself.
  for (const Case& k :
       {Case{true, true, false, KeyTarget::KeyboardBox}, Case{true, true, true, KeyTarget::Editor},
        Case{true, false, false, KeyTarget::Editor}, Case{false, true, false, KeyTarget::Editor}}) {
    s.onScreen.PanelTBTang1.Visible = k.panelShown;
    s.onScreen.SpecialKeysOn = k.specialKeysOn;
    s.editor.WordMode = k.wordMode;
    // Focus starts at the opposite of what is expected; a change that failed to move it would
    // otherwise pass unnoticed.
    s.Focus = k.focus == KeyTarget::Editor ? KeyTarget::KeyboardBox : KeyTarget::Editor;
    // The counter keeps growing over the rounds, so only its increase during this change is
    // compared.
    const int boxRequests = s.onScreen.InputBoxFocusRequests;
    Type("x");
    EXPECT_EQ(s.Focus, k.focus) << k.panelShown << k.specialKeysOn << k.wordMode;
    EXPECT_EQ(s.onScreen.InputBoxFocusRequests - boxRequests,
              k.focus == KeyTarget::KeyboardBox ? 1 : 0);
  }
}

// The communication file is the program's: a text that started there, or was opened from it, is
// offered a name of its own among the user's documents, one that is not taken.
TEST_F(OutputCommands, ATextWithoutAFileOfItsOwnIsOfferedANewNameAmongTheDocuments) {
  const std::string documents = File("Dokument");
  fs::create_directories(documents);
  s.output.DocumentsDir = documents;
  dir.Write(kCommFileName, "kopia\r\n");
  dir.Write("egen.txt", "egen\r\n");
  struct Case {
    const char* what;
    std::function<void()> before;
    std::string folder, fileName;
  };
  const Case cases[] = {
      {"a new text", [] {}, documents, "Namnlös.txt"},
      {"the new name taken", [&] { dir.Write("Dokument/Namnlös.txt", ""); }, documents,
       "Namnlös 2.txt"},
      {"a file of its own", [&] { dialogs.answers = {File("egen.txt")}, OpenUtf8(c); }, dir.str(),
       "egen.txt"},
      {"Nytt", [&] { NewText(c); }, documents, "Namnlös 2.txt"},
      {"the communication file opened",
       [&] { dialogs.answers = {File(std::string("Dokument/../") + kCommFileName)}, OpenUtf8(c); },
       documents, "Namnlös 2.txt"},
  };
  for (const Case& k : cases) {
    s.output.TextChanged = false;
    k.before();
    dialogs.asked.clear();
    dialogs.answers.clear();
    SaveUtf8(c);
    ASSERT_EQ(dialogs.asked.size(), 1u) << k.what;
    EXPECT_EQ(dialogs.asked[0].startFolder, k.folder) << k.what;
    EXPECT_EQ(dialogs.asked[0].fileName, k.fileName) << k.what;
  }
  EXPECT_EQ(Read(kCommFileName), "kopia\r\n");  // nothing was saved over it
}

// The next 8-bit open or Browse would overwrite it: the user is told first, under every name
// the file goes by, and "Nej" keeps both the file and the text as they were.
TEST_F(OutputCommands, SavingOverTheCommunicationFileAsksFirst) {
  dir.Write(kCommFileName, "kopia\r\n");
  fs::create_directories(dir.path() / "Dokument");
  fs::create_symlink(dir.path() / kCommFileName, dir.path() / "Dokument/länk.htm");
  Type("min text");
  for (const std::string& name :
       {File(kCommFileName), File(std::string("Dokument/../") + kCommFileName),
        File("Dokument/länk.htm")}) {
    dialogs.answers = {name};
    SaveUtf8(c);
    ASSERT_TRUE(s.PanelKommVarning.Visible) << name;
    EXPECT_EQ(s.LabelPKommVarning1.Text,
              "OrdvikTrans2Zevaziru.htm är programmets kommunikationsfil: Hämta ANSI-kodad "
              "Utfil och Browse skriver över den nästa gång de används.");
    EXPECT_EQ(s.LabelPKommVarning2.Text, "Vill du ändå spara texten där?");
    EXPECT_EQ(Read(kCommFileName), "kopia\r\n") << name;
    ButtonPKommVarning2Click(s);
    EXPECT_FALSE(s.PanelKommVarning.Visible);
    EXPECT_EQ(Read(kCommFileName), "kopia\r\n") << name;
    EXPECT_EQ(s.OutputFileName, kCommFileName) << name;
    EXPECT_TRUE(s.output.TextChanged) << name;
  }

  // A file of that name in another folder is the user's own.
  dialogs.answers = {File(std::string("Dokument/") + kCommFileName)};
  SaveUtf8(c);
  EXPECT_FALSE(s.PanelKommVarning.Visible);
  EXPECT_EQ(Read(std::string("Dokument/") + kCommFileName), "min textIntroduktion\r\n");

  // "Ja" after "Ja ANSI" of the save question: saved there, as 8-bit text.
  Type("å");
  ExitProgram(c);
  dialogs.answers = {File(kCommFileName)};
  ButtonPExit1bClick(c);
  ASSERT_TRUE(s.PanelKommVarning.Visible);
  ButtonPKommVarning1Click(c);
  EXPECT_FALSE(s.PanelKommVarning.Visible);
  EXPECT_EQ(Read(kCommFileName), "min text\xE5Introduktion\r\n");
  EXPECT_EQ(s.OutputFileName, File(kCommFileName));
  EXPECT_TRUE(s.output.OutputIsAnsi);
  EXPECT_FALSE(s.output.TextChanged);
}

// The question does not hold the window: a character typed meanwhile that 8-bit text cannot hold
// is warned of before anything is written.
TEST_F(OutputCommands, CommunicationFileQuestionFollowsTheTextTypedMeanwhile) {
  dir.Write(kCommFileName, "kopia\r\n");
  Type("a");
  dialogs.answers = {File(kCommFileName)};
  SaveAnsi(c);
  ASSERT_TRUE(s.PanelKommVarning.Visible);
  Type("€");
  ButtonPKommVarning1Click(c);
  EXPECT_FALSE(s.PanelKommVarning.Visible);
  EXPECT_TRUE(s.output.PanelAnsiVarning.Visible);
  EXPECT_EQ(Read(kCommFileName), "kopia\r\n");
  EXPECT_TRUE(s.output.TextChanged);
}

}  // namespace
}  // namespace ordvik

namespace ordvik {
namespace {

using testing::TempDir;

struct SaveInPlaceTest : ::testing::Test {
  TempDir dir;
  SharedState s = MakeStartupState();
  MemoryEditor editor{"Introduktion"};
  testing::ScriptedDialogs dialogs;
  struct NoStarter : ProcessStarter {
    bool StartDetached(const std::string&) override { return true; }
  } starter;
  KlangboxSoundPlayer player{starter};
  OutputContext c{s, editor, dialogs, player};

  SaveInPlaceTest() { s.ProgramDir = dir.str(); }
  std::string File(const std::string& name) const { return (dir.path() / name).string(); }
  void Type(const std::string& text) {
    s.editor.EditorInUse = true;
    editor.Select(editor.Length() + 1, 0);
    editor.Insert(text);
    SynEdit2Change(s);
  }
};

TEST_F(SaveInPlaceTest, ATextIsSavedOverItsOwnFileInItsOwnEncoding) {
  dir.Write("brev.txt", "Hej\n");
  dialogs.answers = {File("brev.txt")};
  OpenUtf8(c);
  Type(" d\xC3\xA5");
  SaveInPlace(c);
  EXPECT_EQ(dialogs.AskedNames(), std::vector<std::string>{"OpenDialog2"});  // no save dialog
  EXPECT_EQ(ReadWholeFile(File("brev.txt")), "Hej d\xC3\xA5\n");             // its LF kept
  EXPECT_FALSE(s.output.TextChanged);

  // An 8-bit file stays 8-bit.
  dir.Write("gammal.txt", "K\xE4r\r\n");
  dialogs.answers = {File("gammal.txt")};
  OpenAnsi(c);
  Type("a");
  SaveInPlace(c);
  EXPECT_EQ(ReadWholeFile(File("gammal.txt")), "K\xE4ra\r\n");
}

TEST_F(SaveInPlaceTest, TheEightBitWarningComesFirstAndItsAnswersSaveInPlace) {
  dir.Write("gammal.txt", "K\xE4r\r\n");
  dialogs.answers = {File("gammal.txt")};
  OpenAnsi(c);
  Type("\xE2\x82\xAC");  // € has no Latin-1 byte
  SaveInPlace(c);
  EXPECT_TRUE(s.output.PanelAnsiVarning.Visible);
  EXPECT_EQ(ReadWholeFile(File("gammal.txt")), "K\xE4r\r\n");
  ButtonPAnsiVarning1Click(c);  // UTF-8 keeps the character, over the same file
  EXPECT_EQ(dialogs.AskedNames(), std::vector<std::string>{"OpenDialog2"});
  EXPECT_EQ(ReadWholeFile(File("gammal.txt")), "K\xC3\xA4r\xE2\x82\xAC\r\n");

  // "Avbryt" forgets the save: the next "Spara som" asks for a name again.
  Type("x");
  s.output.OutputIsAnsi = true;
  SaveInPlace(c);
  ASSERT_TRUE(s.output.PanelAnsiVarning.Visible);
  ButtonPAnsiVarning3Click(s);
  dialogs.answers = {std::nullopt};
  SaveUtf8(c);
  EXPECT_EQ(dialogs.AskedNames().back(), "SaveDialog2");
}

TEST_F(SaveInPlaceTest, ATextWithoutAFileOfItsOwnGetsTheSaveDialog) {
  Type("Ny text");
  dialogs.answers = {File("ny.txt")};
  SaveInPlace(c);
  EXPECT_EQ(dialogs.AskedNames(), std::vector<std::string>{"SaveDialog2"});
  EXPECT_EQ(ReadWholeFile(File("ny.txt")), "IntroduktionNy text\r\n");
  EXPECT_FALSE(std::filesystem::exists(File(kCommFileName)));
  // Saved once, the next Ctrl-S goes over the new file.
  Type("!");
  SaveInPlace(c);
  EXPECT_EQ(dialogs.AskedNames().size(), 1u);
  EXPECT_EQ(ReadWholeFile(File("ny.txt")), "IntroduktionNy text!\r\n");
}

}  // namespace
}  // namespace ordvik
