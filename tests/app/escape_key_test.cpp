#include "app/escape_key.h"

#include <gtest/gtest.h>

#include "editor/editor_buffer.h"
#include "editor/key_codes.h"
#include "lexicon/lexicon_selection.h"
#include "lexicon/phrase_mode.h"
#include "text/font_panel.h"
#include "text/output_commands.h"

namespace ordvik {
namespace {

// Every overlay Escape knows, opened at once; each press closes the one in front and nothing
// else, the phrase box first and without inserting what it holds.
TEST(EscapeKey, ClosesTheOverlayInFrontOnePerPress) {
  SharedState s = MakeStartupState();
  HelpMemos help;
  MemoryEditor editor("text");
  ASSERT_TRUE(HelpMenuClick(help, Command::Bruks1));
  s.PanelSINFO.Visible = true;
  EditFras2DblClick(s);  // the character list with the phrase table
  s.SynEditKinteck.Visible = true;
  FormKeyDown(s, editor, 190, KeyModifiers{.Alt = true});
  s.EditFras2.Text = ":";        // the colon the phrase box received
  FormKeyPress(s, editor, "x");  // lists the phrase table beside the editor
  s.EditFras2.Text = "html";
  ASSERT_TRUE(s.PhraseMode && s.EditFras2.Visible && s.SynEdit6.Visible);

  auto open = [&] {
    return std::vector<bool>{s.EditFras2.Visible, s.SynEditKinteck.Visible, s.SynEdit6.Visible,
                             s.PanelSINFO.Visible, help.MemoBruks.Visible};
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
  EXPECT_FALSE(s.PhraseMode);
  EXPECT_EQ(s.EditFras2.Text, "");
  EXPECT_EQ(editor.Text(), "text");  // the phrase box's code was never inserted
  EXPECT_GT(s.EditorFocusRequests, focusBefore);
  EXPECT_EQ(s.SynEdit2.Width, s.Form1.Width - 5);  // the editor has the room of the lists back
}

// The font panel and the lexicon panels close one per press, as their "Avbryt" closes them: no
// lexicon or font changes. The 8-bit save warning in front of them is a question and stays.
TEST(EscapeKey, ClosesTheChoosingPanelsAndLeavesTheSaveWarning) {
  SharedState s = MakeStartupState();
  HelpMemos help;
  s.Lex1Dir = "lex1";
  s.Lex2Dir = "lex2";
  Lex1ValClick(s);
  Lex2ValClick(s);
  Font1Click(s);
  ShowAnsiWarning(s, 3);
  auto open = [&] {
    return std::vector<bool>{s.PanelAnsiVarning.Visible, s.fonts.PanelFont.Visible,
                             s.PanelLex2.Visible, s.PanelLex1.Visible};
  };
  ASSERT_EQ(open(), (std::vector<bool>{true, true, true, true}));
  const std::vector<std::vector<bool>> after = {
      {true, false, true, true}, {true, false, false, true}, {true, false, false, false}};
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
  s.PanelExit.Visible = s.PanelTab1.Visible = s.PanelBrN.Visible = true;
  EXPECT_FALSE(FormKeyEscape(s, help));
  EXPECT_TRUE(s.PanelExit.Visible && s.PanelTab1.Visible && s.PanelBrN.Visible);
}

// The web list goes with Escape before the information panel behind it, and nothing of it is
// opened.
TEST(EscapeKey, ClosesTheWebList) {
  SharedState s = MakeStartupState();
  HelpMemos help;
  s.media.ListBoxWebLista.Visible = true;
  s.media.ListBoxWebLista.Items = {"<  #Wikipedia \"https://sv.wikipedia.org/wiki/\"\""};
  s.PanelSINFO.Visible = true;
  EXPECT_TRUE(FormKeyEscape(s, help));
  EXPECT_FALSE(s.media.ListBoxWebLista.Visible);
  EXPECT_TRUE(s.PanelSINFO.Visible);
  EXPECT_TRUE(s.ViewerUrl.empty());
}

}  // namespace
}  // namespace ordvik
