#include "app/commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/help_texts.h"
#include "app/startup.h"
#include "base/editor_buffer.h"
#include "editor/memory_editor.h"
#include "editor/word_wrap.h"
#include "media/companions.h"
#include "spell/spelling.h"
#include "state/shared_state.h"
#include "support/scripted_dialogs.h"

namespace ordvik {
namespace {

// A memo of one row per line, enough to see which memo a line-end tool worked on.
class RowMemo : public WrappedMemo {
 public:
  std::vector<std::string> rows;
  int LineCount() const override { return static_cast<int>(rows.size()); }
  // at() throws for a row outside the memo, so a tool that reads or writes past the end fails the
  // test.
  std::string Line(int i) const override { return rows.at(static_cast<size_t>(i)); }
  void SetLine(int i, std::string_view text) override { rows.at(static_cast<size_t>(i)) = text; }
  // Unlike Line and SetLine this has no range check: i must be an existing row.
  void DeleteLine(int i) override { rows.erase(rows.begin() + i); }
};

// Keeps the commands handed over, in order, and carries out none of them.
class RecordingFrontEnd : public FrontEndCommands {
 public:
  std::vector<Command> ran;
  void RunOwn(Command command) override { ran.push_back(command); }
};

// Reports each start as failed, so no test launches a process.
class NoStarter : public ProcessStarter {
 public:
  bool StartDetached(const std::string&) override { return false; }
};

// googletest builds a new fixture for each TEST_F, so state is shared only between the commands
// run within one test.
struct RunCommandTest : ::testing::Test {
  SharedState s = MakeStartupState();
  MemoryEditor editor{"intro"};
  RowMemo memo;
  testing::ScriptedDialogs dialogs;
  NoStarter starter;
  HelpMemos help;
  SpellingSession spelling;
  RecordingFrontEnd frontEnd;
  void Run(Command command) {
    RunCommand({s, editor, memo, dialogs, starter, help, spelling, frontEnd}, command);
  }
};

TEST_F(RunCommandTest, OnlyTheWidgetsOwnEditingAndPrintingGoToTheFrontEnd) {
  const std::vector<Command> own = {Command::Cut1,       Command::Copy1,   Command::Paste1,
                                    Command::SelectAll1, Command::Undo1,   Command::Redo1,
                                    Command::Print1,     Command::SavePdf1};
  for (Command command : own) Run(command);
  // Comparing whole vectors checks order and count too: a command passed on twice, or not at all,
  // fails.
  EXPECT_EQ(frontEnd.ran, own);
  // Without this the eight commands above would still be recorded and the final check for an empty
  // list would fail.
  frontEnd.ran.clear();
  for (Command command : {Command::WordWrap1, Command::Lex1Val, Command::Bruks1,
                          Command::StavSvenska1, Command::MenuItem6, Command::None}) {
    Run(command);
  }
  EXPECT_TRUE(frontEnd.ran.empty());
}

TEST_F(RunCommandTest, EachCommandReachesItsHandler) {
  struct Case {
    Command command;
    const char* what;
    // Tells from the fixture, after the command has run, whether its handler left the expected
    // trace.
    std::function<bool(RunCommandTest&)> done;
  } cases[] = {
      {Command::WordWrap1, "the word-wrap view opens", [](auto& t) { return t.s.MemoWW.Visible; }},
      {Command::Lex1Val, "lexicon 1's panel", [](auto& t) { return t.s.PanelLex1.Visible; }},
      {Command::Lex2Val, "lexicon 2's panel", [](auto& t) { return t.s.PanelLex2.Visible; }},
      {Command::Font1, "the font panel", [](auto& t) { return t.s.fonts.PanelFont.Visible; }},
      {Command::Find2, "the search", [](auto& t) { return t.s.editor.SearchMode; }},
      {Command::Lexomv1, "the reversal's panel",
       [](auto& t) { return t.s.tools.PanelSam1.Visible; }},
      {Command::Musskrift, "the mouse grid", [](auto& t) { return t.s.keys.PanelMus.Visible; }},
      {Command::Enbytesbord1, "the keyboard",
       [](auto& t) { return t.s.onScreen.PanelTBTang1.Visible; }},
      {Command::Bruks1, "its help memo", [](auto& t) { return t.help.MemoBruks.Visible; }},
      {Command::ByToHexbruk1, "its help memo", [](auto& t) { return t.help.MemoByToHex.Visible; }},
      {Command::StavRyska1, "Russian spelling",
       [](auto& t) { return t.s.spelling.ChosenLanguage == "ru_RU"; }},
      {Command::Stavning1, "spelling off", [](auto& t) { return !t.s.spelling.On; }},
      {Command::MenuItem6, "the introduction cleared",
       [](auto& t) { return t.editor.Text().empty(); }},
      {Command::GetUtfil1, "the open dialog",
       [](auto& t) { return t.dialogs.AskedNames() == std::vector<std::string>{"OpenDialog2"}; }},
      {Command::SaveUtfil1, "the save dialog",
       [](auto& t) { return t.dialogs.AskedNames() == std::vector<std::string>{"SaveDialog2"}; }},
  };
  // The cases share one fixture, so what they look at is put back first. Otherwise "OpenDialog2"
  // from the open case would still be in the list when the save case expects exactly
  // "SaveDialog2".
  for (const Case& c : cases) {
    RunCommandTest& t = *this;
    t.s = MakeStartupState();
    t.editor = MemoryEditor("intro");
    t.help = HelpMemos();
    t.dialogs.asked.clear();
    Run(c.command);
    // EXPECT lets the remaining cases run after a failure, and the text names the case that
    // failed.
    EXPECT_TRUE(c.done(t)) << c.what;
  }
}

// The line-end tools work on the memo the front end gives, not on the editor.
TEST_F(RunCommandTest, LineEndToolsWorkOnTheMemo) {
  Run(Command::WordWrap1);
  memo.rows = {"a", "b", "c", "d", "e"};
  Run(Command::abortradslut1);
  // Rows "b" and "c" have become one, so five rows are now four; the others are unchanged.
  EXPECT_EQ(memo.rows, (std::vector<std::string>{"a", "bc", "d", "e"}));
  EXPECT_EQ(editor.Text(), "intro");
}

}  // namespace
}  // namespace ordvik
