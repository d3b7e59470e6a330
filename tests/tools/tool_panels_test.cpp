/*
 * Drives the tool panels through their click and change handlers on a SharedState and checks the
 * panel fields, the output box and the files that result. A command handler picks the tool and
 * lays out the panel, browse or change handlers fill in source and target, and ButtonPSam4Click
 * runs the tool and sets the mode back to idle. List merge, text check and word count have
 * handlers of their own. Dialogs are answered from a script and a MemoryEditor serves as the
 * output box. The ToolPanels fixture supplies a small lexicon, while the ToolPanelsOutput tests
 * build their own state and folders.
 */
#include "tools/tool_panels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/line_reader.h"
#include "editor/memory_editor.h"
#include "state/shared_state.h"
#include "support/scripted_dialogs.h"
#include "support/started_program.h"
#include "support/temp_lexicon.h"
#include "tools/lexicon_tools.h"

namespace ordvik {
namespace {

using testing::CrLf;
using testing::ScriptedDialogs;
using testing::TempDir;

// Headword line of the end record: the file's letter followed by three ÿ, here in UTF-8. The list
// output is expected to show the same bytes.
constexpr char kEndOfA[] = ".a\xC3\xBF\xC3\xBF\xC3\xBF";
constexpr char kEndOfH[] = ".h\xC3\xBF\xC3\xBF\xC3\xBF";

// A small lexicon of two letter files, a word list and a text, and the panels' state after
// start-up with the editor still showing its introduction.
class ToolPanels : public ::testing::Test {
 protected:
  // The files are written before StartedProgram is given their folder, which is why s is replaced
  // here and not in its initializer. The proposal boxes get a text so that a run that empties them
  // can be told from one that leaves them alone.
  ToolPanels() {
    dir.Write("lex/aalt.lex", CrLf({".a", "a", ".apa", "monkey", kEndOfA, "Filslutsindikering"}));
    dir.Write("lex/halt.lex",
              CrLf({".h", "h", ".hund", "dog", ".hus", "house", kEndOfH, "Filslutsindikering"}));
    s = testing::StartedProgram(dir.str(), Path("lex"));
    s.lookup.EditPAlt1.Text = s.lookup.EditPAlt2.Text = s.lookup.EditPAlt3.Text = "förslag";
  }
  std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    ForEachLine(editor.Text(), [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
  }

  // Declared first, so that the folder is there before the other members are built and is
  // destroyed after them.
  TempDir dir;
  SharedState s = MakeStartupState();
  MemoryEditor editor{"Introduktion"};
  ScriptedDialogs dialogs;
};

// Runs each command on a state with leftovers from another tool and checks that the panel shows
// just what its own tool needs. The target row and the run button stay hidden at this stage, as
// they depend on a source being chosen.
TEST_F(ToolPanels, EachCommandLaysOutThePanelForItsTool) {
  struct Case {
    void (*command)(SharedState&);
    ToolMode mode;
    const char* title;
    bool titleShown;
    const char* sourcePrompt;
    bool separators, withComments, utfList;
  };
  const Case cases[] = {
      {Lexomv1Click, ToolMode::Reversal, "Omvändning av lexikon", false,
       "Skriv in namnet på den mapp där utgångslexikonet finns eller Bläddra", false, false, false},
      {LexList1Click, ToolMode::LexiconToList, "Lexikon till lista", true,
       "Skriv in namnet på den mapp där utgångslexikonet finns eller Bläddra", true, true, true},
      {Listomv1Click, ToolMode::ListReversal, "Listomvändning", false,
       "Ange namn på filen med utgångslistan", true, false, false},
      {Insortering1Click, ToolMode::Insertion, "Insortering i lexikon", false,
       "Ange namn på filen med insorteringslistan", true, false, true},
  };
  for (const Case& k : cases) {
    SharedState fresh = MakeStartupState();
    // Set so that the command's closing of the second lexicon shows as a change.
    fresh.Lex2Enabled = true;
    // What an earlier tool left in sight goes.
    fresh.tools.ButtonPSam4.Visible = fresh.tools.EditPSam3.Visible = true;
    fresh.tools.LabelPSam8.Visible = fresh.tools.EditPSam2.Visible = true;
    k.command(fresh);
    const LexiconToolsState& t = fresh.tools;
    SCOPED_TRACE(k.title);
    EXPECT_EQ(t.Mode, k.mode);
    EXPECT_FALSE(fresh.Lex2Enabled);
    EXPECT_TRUE(t.PanelSam1.Visible);
    EXPECT_EQ(t.LabelPSam4.Text, k.title);
    EXPECT_EQ(t.LabelPSam4.Visible, k.titleShown);
    EXPECT_EQ(t.LabelPSam1.Text, k.sourcePrompt);
    EXPECT_FALSE(t.EditPSam3.Visible || t.LabelPSam3.Visible || t.ButtonPSam3.Visible);
    EXPECT_FALSE(t.ButtonPSam4.Visible);
    EXPECT_FALSE(t.EditPSam2.Visible || t.LabelPSam8.Visible);
    EXPECT_EQ(t.EditPSam4.Visible, k.separators);
    EXPECT_EQ(t.LabelPSam10.Visible, k.separators);
    EXPECT_EQ(t.CheckBoxPSam1.Visible, k.withComments);
    EXPECT_EQ(t.CheckBoxPSam3.Visible, k.utfList);
    EXPECT_FALSE(t.Edit3.Visible);  // the status box speaks only once the tool runs
  }
}

// The command sets the box from the lexicon mode, so a test that wants another value has to set it
// after the command.
TEST_F(ToolPanels, InsertionTicksTheUtfListForAUtf8Lexicon) {
  s.chars.Utf8Lex = true;
  Insortering1Click(s);
  EXPECT_TRUE(s.tools.CheckBoxPSam3.Checked);
  SharedState eightBit = MakeStartupState();
  Insortering1Click(eightBit);
  EXPECT_FALSE(eightBit.tools.CheckBoxPSam3.Checked);
}

// Tools that start from a lexicon keep the folder of the chosen file, whichever letter file was
// picked: "lex/halt.lex" gives "lex". Tools that start from a list keep the whole path. Reversal
// and insertion then ask for a target, while the other two can run at once.
TEST_F(ToolPanels, BrowsingTheSourceOffersTheFirstEntryFileAndTakesAFolderOrAList) {
  struct Case {
    void (*command)(SharedState&);
    const char* title;
    std::string chosen;
    std::string box;
    bool targetRow, runButton;
  };
  const Case cases[] = {
      {Lexomv1Click, "Öppna filen Aalt.lex i den mapp där du har huvudlexikonet",
       Path("lex/aalt.lex"), Path("lex"), true, false},
      {LexList1Click, "Öppna filen Aalt.lex i den mapp där du har huvudlexikonet",
       Path("lex/halt.lex"), Path("lex"), false, true},
      {Listomv1Click, "Ange namn på filen med utgångslistan", Path("lista.txt"), Path("lista.txt"),
       false, true},
      {Insortering1Click, "Öppna den fil som innehåller insorteringslistan", Path("lista.txt"),
       Path("lista.txt"), true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.title);
    // The cases share one state, so the second also shows that its command hides the target row
    // the first one brought up.
    k.command(s);
    // Empties the record of asked dialogs, so that the count below covers this case alone.
    dialogs = {};
    dialogs.answers = {k.chosen};
    ButtonPSam1Click(s, dialogs);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    const FileDialogRequest& asked = dialogs.asked[0];
    EXPECT_EQ(asked.kind, FileDialogRequest::Kind::Open);
    EXPECT_EQ(asked.name, "OpenDialog5");
    EXPECT_EQ(asked.title, k.title);
    EXPECT_EQ(asked.fileName, "aalt.lex");
    EXPECT_EQ(asked.filter, "Lexikonfiler (*.lex);;Alla filer (*)");
    // The prompt above the box takes over the title of the dialog.
    EXPECT_EQ(s.tools.LabelPSam1.Text, k.title);
    EXPECT_EQ(s.tools.EditPSam1.Text, k.box);
    EXPECT_EQ(s.tools.EditPSam3.Visible, k.targetRow);
    EXPECT_EQ(s.tools.ButtonPSam3.Visible, k.targetRow);
    EXPECT_EQ(s.tools.ButtonPSam4.Visible, k.runButton);
  }
}

// Checks both browse buttons: after a cancelled dialog the boxes keep their text and the next step
// of the panel does not appear.
TEST_F(ToolPanels, ACancelledBrowseLeavesTheSourceAsItWas) {
  Lexomv1Click(s);
  EditPSam1Change(s, "typed");
  // Hidden by hand, so that a browse that went on in spite of the cancel would be seen to show it
  // again.
  s.tools.EditPSam3.Visible = false;
  ButtonPSam1Click(s, dialogs);  // no answer: cancelled
  EXPECT_EQ(s.tools.EditPSam1.Text, "typed");
  EXPECT_FALSE(s.tools.EditPSam3.Visible);
  ButtonPSam3Click(s, dialogs);
  EXPECT_EQ(s.tools.EditPSam3.Text, "");
  EXPECT_FALSE(s.tools.ButtonPSam4.Visible);
}

// The save dialog only serves to name a folder: of "ny/aalt.lex" the part "ny" is kept. The folder
// does not exist here, so a target need not be there when it is chosen.
TEST_F(ToolPanels, TheTargetIsTheFolderOfTheNameChosenInTheSaveDialog) {
  Insortering1Click(s);
  EditPSam1Change(s, Path("lista.txt"));
  dialogs.answers = {Path("ny/aalt.lex")};
  ButtonPSam3Click(s, dialogs);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].kind, FileDialogRequest::Kind::Save);
  EXPECT_EQ(dialogs.asked[0].name, "SaveDialog3");
  EXPECT_EQ(dialogs.asked[0].title,
            "Skriv namnet på mappen med det lexikon du vill lägga i eller Bläddra");
  EXPECT_TRUE(dialogs.asked[0].confirmOverwrite);
  EXPECT_EQ(s.tools.EditPSam3.Text, Path("ny"));
  EXPECT_TRUE(s.tools.ButtonPSam4.Visible);
}

// Follows a whole run from the command to the reset panel: list lines in the output box, repaint
// calls, finished message and mode. The end records are listed like other records.
TEST_F(ToolPanels, RunningLexiconToListReplacesTheIntroductionAndResetsThePanel) {
  LexList1Click(s);
  EditPSam1Change(s, Path("lex") + "/");  // a trailing separator is dropped
  s.chars.Utf8Lex = true;  // the unticked UTF-list box switches the UTF-8 lexicon mode off
  std::vector<int> shown;
  // The callback notes the bar's position at each repaint, which is how the progress of the run
  // can be checked afterwards.
  ButtonPSam4Click(s, editor, [&] { shown.push_back(s.tools.ProgressBar1.Position); });
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{
                ".a / a", ".apa / monkey", std::string(kEndOfA) + " / Filslutsindikering", ".h / h",
                ".hund / dog", ".hus / house", std::string(kEndOfH) + " / Filslutsindikering"}));
  // Marks the box as holding work, so that later output is added below it and does not replace it.
  EXPECT_TRUE(s.editor.EditorInUse);
  // The run copies the UTF-list box into the lexicon mode and empties the proposal boxes.
  EXPECT_FALSE(s.chars.Utf8Lex);
  EXPECT_EQ(s.lookup.EditPAlt1.Text + s.lookup.EditPAlt2.Text + s.lookup.EditPAlt3.Text, "");
  const LexiconToolsState& t = s.tools;
  EXPECT_EQ(t.Mode, ToolMode::Idle);
  EXPECT_EQ(t.LabelPSam1.Text, kSourcePromptMainLexicon);
  EXPECT_FALSE(t.PanelSam1.Visible || t.ProgressBar1.Visible);
  EXPECT_TRUE(t.Edit3.Visible);
  EXPECT_EQ(t.Edit3.Text, "Lexikon till lista klar");
  EXPECT_EQ(t.ProgressBar1.Left, 400);
  EXPECT_EQ(t.ProgressBar1.Top, 16);
  // The window is asked to repaint at the start, at each new position and after each batch of
  // output lines; the position never goes back.
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown.front(), 0);
  EXPECT_EQ(shown.back(), 100);
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
}

// With EditorInUse set, the output starts on a new line below the text already there. The pair
// "hus / house" comes out turned round, and no line end follows the last line.
TEST_F(ToolPanels, ToolOutputGoesBelowTextTheUserWrote) {
  s.editor.EditorInUse = true;
  editor.Clear();
  editor.Insert("min text");
  Listomv1Click(s);
  dir.Write("lista.txt", CrLf({"hus / house"}));
  EditPSam1Change(s, Path("lista.txt"));
  ButtonPSam4Click(s, editor);
  EXPECT_EQ(editor.Text(), "min text\r\nhouse / hus");
}

// Each refusal leaves its message and the progress bar in sight and sets the mode to idle. Only a
// source that is not there asks for the focus to move to the status box.
TEST_F(ToolPanels, ARefusedRunKeepsItsMessageInTheStatusBox) {
  struct Case {
    void (*command)(SharedState&);
    std::string source, separator, target;
    std::string message;
    bool barStays;
    int focusRequests;
  };
  // The list must exist for the separator cases, or they would be refused for the source instead.
  dir.Write("lista.txt", CrLf({"hus / house"}));
  const Case cases[] = {
      {Listomv1Click, Path("saknas.txt"), " / ", "", kSourceMissing, true, 1},
      {Listomv1Click, Path("lista.txt"), " // ", "",
       "Vid listomvändning får textskiljande tecken bara vara ett tecken plus mellanslag.", true,
       0},
      {Insortering1Click, Path("lista.txt"), " // ", Path("mål"),
       "Vid insortering får textskiljande tecken bara vara ett tecken plus mellanslag.", true, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.message);
    // The counter adds up over the cases, so only the difference belongs to this run.
    const int focusBefore = s.tools.Edit3FocusRequests;
    k.command(s);
    // " // " has two characters between its blanks, one more than these two tools take.
    s.tools.EditPSam4.Text = k.separator;
    EditPSam1Change(s, k.source);
    if (!k.target.empty()) EditPSam3Change(s, k.target);
    ButtonPSam4Click(s, editor);
    EXPECT_EQ(s.tools.Edit3.Text, k.message);
    EXPECT_TRUE(s.tools.Edit3.Visible);
    EXPECT_EQ(s.tools.ProgressBar1.Visible, k.barStays);
    EXPECT_EQ(s.tools.Edit3FocusRequests - focusBefore, k.focusRequests);
    EXPECT_EQ(s.tools.Mode, ToolMode::Idle);
  }
  // "Avbryt" hides the panel, the status box and the bar; the tool stays chosen.
  Listomv1Click(s);
  ButtonPSam5Click(s);
  EXPECT_FALSE(s.tools.PanelSam1.Visible || s.tools.Edit3.Visible || s.tools.ProgressBar1.Visible);
  EXPECT_EQ(s.tools.Mode, ToolMode::ListReversal);
}

// A finished run starts a timer that clears the status box, and a refused run must leave it
// stopped.
TEST_F(ToolPanels, TheFinishedWordLeavesTheStatusBoxAndARefusalStays) {
  dir.Write("lista.txt", CrLf({"hus / house"}));
  Listomv1Click(s);
  EditPSam1Change(s, Path("lista.txt"));
  ButtonPSam4Click(s, editor);
  EXPECT_EQ(s.tools.Edit3.Text, "Listomvändning klar");
  EXPECT_TRUE(s.tools.Edit3.Visible);
  ASSERT_TRUE(s.tools.TimerEdit3.Enabled);
  // Called by hand in place of the clock.
  TimerEdit3Timer(s);
  EXPECT_FALSE(s.tools.Edit3.Visible);
  EXPECT_FALSE(s.tools.TimerEdit3.Enabled);

  // A refused run after a finished one: the timer of the earlier word must not take the
  // message away.
  Listomv1Click(s);
  EditPSam1Change(s, Path("lista.txt"));
  ButtonPSam4Click(s, editor);
  // The timer must be running here, or the last check below would hold without the refused run
  // having stopped it.
  ASSERT_TRUE(s.tools.TimerEdit3.Enabled);
  Listomv1Click(s);
  EditPSam1Change(s, Path("saknas.txt"));
  ButtonPSam4Click(s, editor);
  EXPECT_EQ(s.tools.Edit3.Text, kSourceMissing);
  EXPECT_TRUE(s.tools.Edit3.Visible);
  EXPECT_FALSE(s.tools.TimerEdit3.Enabled);
}

// A name of four characters or fewer is refused with a warning and the panel stays open; an
// accepted pair is merged and the panel closes.
TEST_F(ToolPanels, ListMergeWantsTwoNamesOfMoreThanFourCharacters) {
  dir.Write("första.txt", CrLf({"hus", "katt"}));
  dir.Write("andra.txt", CrLf({"house", "cat"}));
  SamList1Click(s);
  EXPECT_TRUE(s.tools.PanelSamList.Visible);
  struct Case {
    std::string first, second;
    bool refused;
  };
  // Characters are counted, not bytes: "åäöx" is four characters in seven bytes.
  const Case cases[] = {
      {"", "", true},
      {"åäöx", Path("andra.txt"), true},
      {Path("första.txt"), "a.tx", true},
      {Path("första.txt"), Path("andra.txt"), false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.first + " " + k.second);
    // Both are set to the opposite of what a refusal gives for the label and of what a success
    // gives for the panel, so a value left by the case before cannot pass for a result.
    s.tools.LabelPSamList7.Visible = false;
    s.tools.PanelSamList.Visible = true;
    s.tools.EditPSamList1.Text = k.first;
    s.tools.EditPSamList2.Text = k.second;
    s.tools.EditPSamList3.Text = "5";
    editor.Clear();
    ButtonPSamList4Click(s, editor);
    EXPECT_EQ(s.tools.LabelPSamList7.Visible, k.refused);
    EXPECT_EQ(s.tools.PanelSamList.Visible, k.refused);
    // With width 5 the slash comes after seven characters: "hus" is followed by four blanks and
    // "katt" by three.
    EXPECT_EQ(editor.Text(), k.refused ? "" : "hus    /house\r\nkatt   /cat");
  }
}

// The warning goes when either browse button is used, even if the dialog is cancelled, while a
// cancelled dialog leaves the box's text alone.
TEST_F(ToolPanels, ListMergeBrowseFillsEitherBoxAndHidesTheWarning) {
  SamList1Click(s);
  dialogs.answers = {Path("första.txt"), std::nullopt};
  s.tools.LabelPSamList7.Visible = true;
  ButtonPSamList1Click(s, dialogs);
  EXPECT_EQ(s.tools.EditPSamList1.Text, Path("första.txt"));
  EXPECT_FALSE(s.tools.LabelPSamList7.Visible);
  s.tools.EditPSamList2.Text = "kvar";
  s.tools.LabelPSamList7.Visible = true;
  ButtonPSamList2Click(s, dialogs);  // cancelled
  EXPECT_EQ(s.tools.EditPSamList2.Text, "kvar");
  EXPECT_FALSE(s.tools.LabelPSamList7.Visible);
  EXPECT_EQ(dialogs.AskedNames(), (std::vector<std::string>{"OpenDialogSort", "OpenDialogSort"}));
  ButtonPSamList3Click(s);
  EXPECT_FALSE(s.tools.PanelSamList.Visible);
}

// The first dialog starts in the folder of the output file, the second in the folder of the file
// chosen in the first.
TEST_F(ToolPanels, TextCheckStartsAtTheOutputFileAndRemembersTheFolderChosen) {
  s.OutputFileName = Path("texter/brev.txt");
  s.Lex2Enabled = true;
  Textkontroll1Click(s);
  EXPECT_FALSE(s.Lex2Enabled);
  EXPECT_TRUE(s.tools.PanelTxtKontr.Visible);
  EXPECT_EQ(s.tools.EditTx1.Text, Path("texter/brev.txt"));

  // "Hus", "apa" and "Hund" are in the fixture's lexicon apart from case, so only "zebra", written
  // twice, is unknown.
  dir.Write("annat/text.txt", "Hus apa zebra, zebra Hund\r\n");
  dialogs.answers = {Path("annat/text.txt"), std::nullopt};
  ButtonTx3Click(s, dialogs);
  ButtonTx3Click(s, dialogs);  // cancelled: the box keeps the file chosen
  ASSERT_EQ(dialogs.asked.size(), 2u);
  EXPECT_EQ(dialogs.asked[0].name, "OpenDialog9");
  EXPECT_EQ(dialogs.asked[0].startFolder, Path("texter"));
  EXPECT_EQ(dialogs.asked[1].startFolder, Path("annat"));
  EXPECT_EQ(s.tools.EditTx1.Text, Path("annat/text.txt"));

  // Each unknown word once, in an emptied output box.
  s.tools.CheckBoxTx1.Checked = true;
  ButtonTx2Click(s, editor);
  EXPECT_FALSE(s.tools.PanelTxtKontr.Visible);
  EXPECT_EQ(editor.Text(), "zebra");
  EXPECT_TRUE(s.editor.EditorInUse);
}

// The 40 standard letters give a line each and the sum comes last, 41 in all. The end record is
// counted too: A has ".a", ".apa" and its end record, which makes 3, and H has 4.
TEST_F(ToolPanels, WordCountClosesLexicon2AndCountsLexicon1) {
  s.Lex2Enabled = true;
  // Without this the introduction could stand among the lines that are counted and indexed below.
  editor.Clear();
  Rknaord1Click(s, editor);
  EXPECT_FALSE(s.Lex2Enabled);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 41u);
  EXPECT_EQ(lines[0], "A  Uppslagsord     3   Utord    3");
  EXPECT_EQ(lines[7], "H  Uppslagsord     4   Utord    4");
  EXPECT_EQ(lines[40], "Summa  Uppslagsord     7   Utord    7");
}

// A file that was not made reads as empty, so a refused insertion can be checked with the same
// search as one that went through.
std::string ReadIfAny(const std::string& path) {
  return FileExists(path) ? ReadWholeFile(path) : std::string();
}

// Builds n numbered lines: prefix "w" with n 2 and a CR LF end gives "w0" and "w1", each with its
// line end.
std::string Numbered(const std::string& prefix, int n, const std::string& end) {
  std::string text;
  for (int i = 0; i < n; ++i) text += prefix + std::to_string(i) + end;
  return text;
}

// Merges lists long enough to need several batches and checks both the full text and its growth
// from repaint to repaint.
TEST(ToolPanelsOutput, ListMergeReachesTheOutputBoxInBatches) {
  testing::TempDir dir;
  const int n = 5000;
  SharedState s = MakeStartupState();
  s.tools.EditPSamList1.Text = dir.Write("first.txt", Numbered("w", n, "\r\n")).string();
  s.tools.EditPSamList2.Text = dir.Write("second.txt", Numbered("t", n, "\r\n")).string();
  // Width 0 adds no blanks, so a row is just the two words with the separator between them:
  // "w0|t0".
  s.tools.EditPSamList3.Text = "0";
  s.tools.EditPSamList4.Text = "|";
  MemoryEditor editor("before");
  std::vector<size_t> shown;  // the output box's length at each repaint
  ButtonPSamList4Click(s, editor, [&] { shown.push_back(editor.Text().size()); });

  std::string expected = "before";
  for (int i = 0; i < n; ++i) expected += "\r\nw" + std::to_string(i) + "|t" + std::to_string(i);
  EXPECT_EQ(editor.Text(), expected);
  // Several batches, each shown while the rest was still to come.
  ASSERT_GE(shown.size(), 3u);
  // The first repaint must come before half of the text is in, which a single write at the end
  // would fail.
  EXPECT_LT(shown.front(), expected.size() / 2);
  // Strictly growing: a repaint with no new text since the last one would fail here.
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]);
  EXPECT_EQ(shown.back(), expected.size());
}

// 1000 is the largest width taken and 1001 the first refused. A refused run writes nothing to the
// output box.
TEST(ToolPanelsOutput, ListMergeWidthBeyondTheLimitIsSaidInTheStatusBox) {
  testing::TempDir dir;
  SharedState s = MakeStartupState();
  s.tools.EditPSamList1.Text = dir.Write("first.txt", "hus\r\n").string();
  s.tools.EditPSamList2.Text = dir.Write("second.txt", "house\r\n").string();
  MemoryEditor editor("x");
  for (const auto& [width, refused] :
       {std::pair{"1000000000", true}, std::pair{"1001", true}, std::pair{"1000", false}}) {
    s.tools.EditPSamList3.Text = width;
    // Cleared in each round, so that the message of the refused width before does not count for
    // this one.
    s.tools.Edit3.Text.clear();
    s.tools.Edit3.Visible = false;
    ButtonPSamList4Click(s, editor);
    EXPECT_EQ(s.tools.Edit3.Visible, refused) << width;
    if (refused) {
      EXPECT_EQ(s.tools.Edit3.Text, kMergeWidthRefusal);
    }
  }
  // Only the run with width 1000 has added a row. The slash comes after 1002 characters: 3 for
  // "hus", 998 blanks and the one before the slash.
  EXPECT_EQ(editor.Text(), "x\r\nhus" + std::string(998, ' ') + " /house");
  // A list that is not there stays as quiet as it always was.
  s.tools.EditPSamList3.Text = "40";
  s.tools.EditPSamList1.Text = (dir.path() / "saknas.txt").string();
  ButtonPSamList4Click(s, editor);
  EXPECT_FALSE(s.tools.Edit3.Visible);
}

// The window's insertion refuses a UTF-8 list for an 8-bit lexicon ("UTF-lista" not ticked)
// and says what to do in the status box; ticked, the same list goes in.
TEST(ToolPanelsOutput, InsertionRefusesUtf8ListUnlessUtfListIsTicked) {
  testing::TempDir dir;
  const auto list = dir.Write("l.txt", "k\xC3\xB6k / kitchen\r\n");
  for (const bool ticked : {false, true}) {
    SharedState s = MakeStartupState();
    MemoryEditor editor;
    Insortering1Click(s);
    // Set after the command, because Insortering1Click sets this box itself from the lexicon mode.
    s.tools.CheckBoxPSam3.Checked = ticked;
    EditPSam1Change(s, list.string());
    // Each round has a target folder of its own, so a file from one cannot be taken for a result
    // of the other.
    const std::string target = (dir.path() / (ticked ? "utf" : "ansi")).string();
    EditPSam3Change(s, target);
    ButtonPSam4Click(s, editor);
    // The headword "kök" belongs to the letter k, so its translation is looked for in that
    // letter's entry file.
    const bool inserted = ReadIfAny(target + "/kalt.lex").find("kitchen") != std::string::npos;
    EXPECT_EQ(inserted, ticked);
    EXPECT_EQ(s.tools.Edit3.Text == kUtf8ListRefusal, !ticked);
    if (!ticked) {
      EXPECT_EQ(s.tools.Edit3.Text, kUtf8ListRefusal);
      EXPECT_TRUE(s.tools.ProgressBar1.Visible);
    }
  }
}

}  // namespace
}  // namespace ordvik
