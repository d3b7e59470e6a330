/*
 * Turns a menu command into the call that carries it out. Commands that belong to the text widget
 * or the printer go to the front end first; the others are offered to a chain of handlers for the
 * output file, the tools, the views and the help texts, and last to the spelling languages. A
 * handler returns true when it has taken the command, which ends the chain, so a command runs in
 * one place at most. The context is passed by value but holds references, so the handlers all work
 * on the same state, editor and dialogs.
 */
#include "app/commands.h"

#include <algorithm>

#include "app/help_texts.h"
#include "app/menus.h"
#include "editor/editor_search.h"
#include "editor/word_wrap.h"
#include "hex/hex_tools.h"
#include "input/keyboard_opening.h"
#include "input/lexicon_selection.h"
#include "input/mouse_writing.h"
#include "lexicon/vocabulary.h"
#include "media/entry_media.h"
#include "media/page_preview.h"
#include "media/sound_file_player.h"
#include "speech/spelled_speech.h"
#include "spell/spelling.h"
#include "state/shared_state.h"
#include "text/char_tables.h"
#include "text/font_panel.h"
#include "text/output_commands.h"
#include "tools/tool_panels.h"

namespace ordvik {
namespace {

// A spelling language's command chooses the dictionary its item stands for.
bool ChooseSpellingLanguageOf(SharedState& s, Command command) {
  // The commands and the choices are joined by position alone: the third command stands for the
  // third choice, index 2, so both lists must keep the same order.
  const std::span<const Command> commands = SpellingLanguageCommands();
  const auto found = std::find(commands.begin(), commands.end(), command);
  const auto& choices = SpellingLanguageChoices();
  const auto index = static_cast<size_t>(found - commands.begin());
  // A command outside the list gives an index one past its end. The second test covers a choice
  // list shorter than the command list, so choices[index] is not read out of range.
  if (found == commands.end() || index >= choices.size()) return false;
  ChooseSpellingLanguage(s, choices[index].Dictionary);
  return true;
}

// The commands of the output file: open, save, clear and end.
bool RunOutputCommand(CommandContext c, Command command) {
  KlangboxSoundPlayer player(c.starter);
  // The context takes the player made above, which therefore has to live until the chosen call has
  // returned. Both are made anew for each command offered here, taken or not.
  const OutputContext output{c.s, c.editor, c.dialogs, player};
  switch (command) {
    case Command::Nytt1:
      NewText(output);
      return true;
    case Command::GetUtfil1:
      OpenUtf8(output);
      return true;
    case Command::GetANSI1:
      OpenAnsi(output);
      return true;
    case Command::SaveUtfil1:
      SaveUtf8(output);
      return true;
    case Command::SaveOfUtfil1:
      SaveAnsi(output);
      return true;
    case Command::SaveCtrlS1:
      SaveInPlace(output);
      return true;
    case Command::MenuItem6:
      ClearText(output);
      return true;
    case Command::Exit1:
      ExitProgram(output);
      return true;
    default:
      return false;
  }
}

// The lexicon tools and the hex tools, each opening its panel or running at once.
bool RunToolCommand(CommandContext c, Command command) {
  SharedState& s = c.s;
  switch (command) {
    case Command::Lexomv1:
      Lexomv1Click(s);
      return true;
    case Command::LexList1:
      LexList1Click(s);
      return true;
    case Command::Listomv1:
      Listomv1Click(s);
      return true;
    case Command::Insortering1:
      Insortering1Click(s);
      return true;
    case Command::Textkontroll1:
      Textkontroll1Click(s);
      return true;
    case Command::Rknaord1:
      // The capture binds to the front end itself, not to the local copy c. With a front end that
      // doesn't override Repaint the call does nothing.
      Rknaord1Click(s, c.editor, [&frontEnd = c.frontEnd] { frontEnd.Repaint(); });
      return true;
    case Command::SamList1:
      SamList1Click(s);
      return true;
    case Command::InsortStav1:
      c.spelling.InsortStav1Click(s, c.dialogs);
      return true;
    case Command::ByToHex2:
      ByToHex2Click(s, c.dialogs);
      return true;
    case Command::HexToBy2:
      HexToBy2Click(s, c.editor, c.dialogs);
      return true;
    case Command::Klippblock1:
      Klippblock1Click(s, c.dialogs);
      return true;
    case Command::Klistrablock1:
      Klistrablock1Click(s, c.editor, c.dialogs);
      return true;
    case Command::Hack1:
      Hack1Click(s, c.dialogs);
      return true;
    default:
      return false;
  }
}

// The views and modes the menus open and close.
bool RunViewCommand(CommandContext c, Command command) {
  SharedState& s = c.s;
  switch (command) {
    case Command::Find2:
      StartSearch(s);
      return true;
    case Command::Lex1Val:
      Lex1ValClick(s);
      return true;
    case Command::Lex2Val:
      Lex2ValClick(s);
      return true;
    case Command::Lex2off:
      Lex2offClick(s);
      return true;
    case Command::WordWrap1:
      WordWrap1Click(s);
      return true;
    case Command::abortradslut1:
      RemoveLineEnds(s, c.memo);
      return true;
    case Command::addradslut1:
      InsertLineEnds(s, c.memo);
      return true;
    case Command::Font1:
      Font1Click(s);
      return true;
    case Command::Bildbort1:
      Bildbort1Click(s);
      return true;
    case Command::Musskrift:
      MusskriftClick(s, c.editor);
      return true;
    case Command::Enbytesbord1:
      Enbytesbord1Click(s);
      return true;
    case Command::Tvabytesbord1:
      Tvabytesbord1Click(s);
      return true;
    case Command::Kodomv1:
      Kodomv1Click(s);
      return true;
    case Command::Spsp1:
      Spsp1Click({s, c.editor, c.starter, c.dialogs});
      return true;
    case Command::HTML1:
      HTML1Click(s);
      return true;
    case Command::Browse1:
      Browse1Click(s, c.editor, c.dialogs);
      return true;
    case Command::Stavning1:
      StavningClick(s);
      return true;
    case Command::SaveOvers1:
      SaveOvers1Click(s, c.dialogs, c.editor);
      return true;
    default:
      return false;
  }
}

}  // namespace

bool RunsInFrontEnd(Command command) {
  // A command added here must also be carried out by RunOwn, since RunCommand returns straight
  // after handing it over and no later handler sees it.
  switch (command) {
    case Command::Cut1:
    case Command::Copy1:
    case Command::Paste1:
    case Command::SelectAll1:
    case Command::Undo1:
    case Command::Redo1:
    case Command::Print1:
    case Command::SavePdf1:
      return true;
    default:
      return false;
  }
}

void RunCommand(CommandContext c, Command command) {
  if (RunsInFrontEnd(command)) {
    c.frontEnd.RunOwn(command);
    return;
  }
  // The chain stops at the first handler that returns true, so a command listed in two of them
  // would run only in the earlier one.
  if (RunOutputCommand(c, command) || RunToolCommand(c, command) || RunViewCommand(c, command) ||
      HelpMenuClick(c.help, command)) {
    return;
  }
  // The result isn't needed: a command that is no spelling language either ends here without
  // effect.
  ChooseSpellingLanguageOf(c.s, command);
}

}  // namespace ordvik
