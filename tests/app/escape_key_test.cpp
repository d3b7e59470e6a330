#include "app/escape_key.h"

#include <gtest/gtest.h>

#include "base/editor_buffer.h"
#include "base/line_reader.h"
#include "editor/key_codes.h"
#include "editor/memory_editor.h"
#include "input/form_keys.h"
#include "input/lexicon_selection.h"
#include "lexicon/phrase_mode.h"
#include "media/companions.h"
#include "media/sound_file_player.h"
#include "support/scripted_dialogs.h"
#include "support/temp_lexicon.h"
#include "text/font_panel.h"
#include "text/output_commands.h"
#include "tools/tool_panels.h"

namespace ordvik {
namespace {

// Every overlay Escape knows, opened at once; each press closes the one in front and nothing
// else, the phrase box first and without inserting what it holds.
TEST(EscapeKey, ClosesTheOverlayInFrontOnePerPress) {
  SharedState s = MakeStartupState();
  HelpMemos help;
  MemoryEditor editor("text");
  ASSERT_TRUE(HelpMenuClick(help, Command::Bruks1));
  s.search.PanelSINFO.Visible = true;
  EditFras2DblClick(s);  // the character list with the phrase table
  s.SynEditKinteck.Visible = true;
  FormKeyDown(s, editor, 190, KeyModifiers{.Alt = true});
  s.phrase.EditFras2.Text = ":";  // the colon the phrase box received
  FormKeyPress(s, editor, "x");   // lists the phrase table beside the editor
  s.phrase.EditFras2.Text = "html";
  ASSERT_TRUE(s.phrase.PhraseMode && s.phrase.EditFras2.Visible && s.phrase.SynEdit6.Visible);

  auto open = [&] {
    return std::vector<bool>{s.phrase.EditFras2.Visible, s.SynEditKinteck.Visible,
                             s.phrase.SynEdit6.Visible, s.search.PanelSINFO.Visible,
                             help.MemoBruks.Visible};
  };
  const std::vector<std::vector<bool>> after = {{false, true, true, true, true},
                                                {false, false, true, true, true},
                                                {false, false, false, true, true},
                                                {false, false, false, false, true},
                                                {false, false, false, false, false}};
  const int focusBefore = s.EditorFocusRequests;
  for (const auto& expected : after) {
    EXPECT_TRUE(FormKeyEscape(s, help));
    EXPECT_EQ(open(), expected);
  }
  EXPECT_FALSE(FormKeyEscape(s, help));  // nothing left to close
  EXPECT_FALSE(s.phrase.PhraseMode);
  EXPECT_EQ(s.phrase.EditFras2.Text, "");
  EXPECT_EQ(editor.Text(), "text");  // the phrase box's code was never inserted
  EXPECT_GT(s.EditorFocusRequests, focusBefore);
  EXPECT_EQ(s.SynEdit2.Width, s.Form1.Width - 5);  // the editor has the room of the lists back
}

// The font panel and the lexicon panels close one per press, as their "Avbryt" closes them: no
// lexicon or font changes. The 8-bit save warning in front of them goes first, as its "Avbryt".
TEST(EscapeKey, ClosesTheSaveWarningThenTheChoosingPanels) {
  SharedState s = MakeStartupState();
  HelpMemos help;
  s.Lex1Dir = "lex1";
  s.Lex2Dir = "lex2";
  Lex1ValClick(s);
  Lex2ValClick(s);
  Font1Click(s);
  ShowAnsiWarning(s, 3);
  auto open = [&] {
    return std::vector<bool>{s.output.PanelAnsiVarning.Visible, s.fonts.PanelFont.Visible,
                             s.PanelLex2.Visible, s.PanelLex1.Visible};
  };
  ASSERT_EQ(open(), (std::vector<bool>{true, true, true, true}));
  const std::vector<std::vector<bool>> after = {{false, true, true, true},
                                                {false, false, true, true},
                                                {false, false, false, true},
                                                {false, false, false, false}};
  for (const auto& expected : after) {
    EXPECT_TRUE(FormKeyEscape(s, help));
    EXPECT_EQ(open(), expected);
  }
  EXPECT_FALSE(FormKeyEscape(s, help));
  EXPECT_EQ(s.Lex1Dir, "lex1");
  EXPECT_EQ(s.Lex2Dir, "lex2");
}

// A question waits for its answer: Escape leaves it.
TEST(EscapeKey, LeavesQuestionsOpen) {
  SharedState s = MakeStartupState();
  HelpMemos help;
  s.PanelTab1.Visible = s.PanelBrN.Visible = s.recovery.PanelRecover.Visible = true;
  EXPECT_FALSE(FormKeyEscape(s, help));
  EXPECT_TRUE(s.PanelTab1.Visible && s.PanelBrN.Visible && s.recovery.PanelRecover.Visible);
}

class NoStarter : public ProcessStarter {
 public:
  bool StartDetached(const std::string&) override { return false; }
};

// Escape on a save question is the answer that saves nothing and drops nothing: no file is
// written, the text stays in the editor unsaved, and the command that asked goes no further (the
// program does not end).
TEST(EscapeKey, ASaveQuestionClosesAsItsCancel) {
  struct Case {
    const char* what;
    void (*ask)(OutputContext, testing::ScriptedDialogs&, const std::string& folder);
    Control& (*panel)(SharedState&);
  };
  const Case cases[] = {
      {"the save question at Exit",
       [](OutputContext c, testing::ScriptedDialogs&, const std::string&) { ExitProgram(c); },
       [](SharedState& s) -> Control& { return s.output.PanelExit; }},
      {"the 8-bit warning",
       [](OutputContext c, testing::ScriptedDialogs&, const std::string&) { SaveAnsi(c); },
       [](SharedState& s) -> Control& { return s.output.PanelAnsiVarning; }},
      {"the communication file's question",
       [](OutputContext c, testing::ScriptedDialogs& d, const std::string& folder) {
         d.answers = {folder + "/" + kCommFileName};
         SaveUtf8(c);
       },
       [](SharedState& s) -> Control& { return s.PanelKommVarning; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    testing::TempDir dir;
    dir.Write(kCommFileName, "kopia\r\n");
    SharedState s = MakeStartupState();
    s.ProgramDir = dir.str();
    HelpMemos help;
    MemoryEditor editor;
    testing::ScriptedDialogs dialogs;
    NoStarter starter;
    KlangboxSoundPlayer player{starter};
    const OutputContext c{s, editor, dialogs, player};
    s.editor.EditorInUse = true;
    editor.Insert("min text \xE4\xB8\xAD");  // 中 has no 8-bit byte
    SynEdit2Change(s);
    k.ask(c, dialogs, dir.str());
    ASSERT_TRUE(k.panel(s).Visible);

    EXPECT_TRUE(FormKeyEscape(s, help));
    EXPECT_FALSE(k.panel(s).Visible);
    EXPECT_EQ(testing::FolderNames(dir.path()), std::set<std::string>{kCommFileName});
    EXPECT_EQ(ReadWholeFile(dir.path() / kCommFileName), "kopia\r\n");
    EXPECT_EQ(editor.Text(), "min text \xE4\xB8\xAD");
    EXPECT_TRUE(s.output.TextChanged);
    EXPECT_FALSE(s.output.EndRequested);
    EXPECT_EQ(s.OutputFileName, kCommFileName);
  }
}

// The web list goes with Escape before the information panel behind it, and nothing of it is
// opened.
TEST(EscapeKey, ClosesTheWebList) {
  SharedState s = MakeStartupState();
  HelpMemos help;
  s.media.ListBoxWebLista.Visible = true;
  s.media.ListBoxWebLista.Items = {"<  #Wikipedia \"https://sv.wikipedia.org/wiki/\"\""};
  s.search.PanelSINFO.Visible = true;
  EXPECT_TRUE(FormKeyEscape(s, help));
  EXPECT_FALSE(s.media.ListBoxWebLista.Visible);
  EXPECT_TRUE(s.search.PanelSINFO.Visible);
  EXPECT_TRUE(s.ViewerUrl.empty());
}

// The lexicon tools' panels close with Escape as their "Avbryt" closes them: nothing runs and the
// output box keeps its text. A question in front goes first.
TEST(EscapeKey, ClosesTheToolPanelsAsTheirCancel) {
  struct Case {
    const char* what;
    void (*open)(SharedState&);
    Control LexiconToolsState::*panel;
  };
  const Case cases[] = {
      {"Lexikonomvändning", Lexomv1Click, &LexiconToolsState::PanelSam1},
      {"Lexikon till lista", LexList1Click, &LexiconToolsState::PanelSam1},
      {"Listomvändning", Listomv1Click, &LexiconToolsState::PanelSam1},
      {"Insortering", Insortering1Click, &LexiconToolsState::PanelSam1},
      {"Listsammanläggning", SamList1Click, &LexiconToolsState::PanelSamList},
      {"Textkontroll", Textkontroll1Click, &LexiconToolsState::PanelTxtKontr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SharedState s = MakeStartupState();
    HelpMemos help;
    MemoryEditor editor("min text");
    k.open(s);
    ASSERT_TRUE((s.tools.*k.panel).Visible);
    ShowAnsiWarning(s, 3);

    EXPECT_TRUE(FormKeyEscape(s, help));  // the warning in front
    EXPECT_FALSE(s.output.PanelAnsiVarning.Visible);
    EXPECT_TRUE((s.tools.*k.panel).Visible);
    EXPECT_TRUE(FormKeyEscape(s, help));  // then the tool's panel
    EXPECT_FALSE((s.tools.*k.panel).Visible);
    EXPECT_FALSE(s.tools.Edit3.Visible);
    EXPECT_FALSE(s.tools.ProgressBar1.Visible);
    EXPECT_FALSE(FormKeyEscape(s, help));
    EXPECT_EQ(editor.Text(), "min text");
  }
}

}  // namespace
}  // namespace ordvik
