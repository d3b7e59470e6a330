#include "app/escape_key.h"

#include "input/lexicon_selection.h"
#include "lexicon/phrase_mode.h"
#include "media/web_links.h"
#include "state/form_layout.h"
#include "text/font_panel.h"
#include "text/output_commands.h"
#include "tools/tool_panels.h"

namespace ordvik {

bool FormKeyEscape(SharedState& s, HelpMemos& help) {
  // The save questions stand in front of everything; Escape gives the answer that saves nothing
  // and drops nothing, and the text stays in the editor as it was.
  if (s.output.PanelExit.Visible) {
    ButtonPExit3Click(s);  // "Avbryt"
    return true;
  }
  if (s.PanelKommVarning.Visible) {
    ButtonPKommVarning2Click(s);  // "Nej"
    return true;
  }
  if (s.output.PanelAnsiVarning.Visible) {
    ButtonPAnsiVarning3Click(s);  // "Avbryt"
    return true;
  }
  if (s.phrase.PhraseMode || s.phrase.EditFras2.Visible) {
    EndPhraseMode(s);
    GiveEditorFocus(s);
    return true;
  }
  if (s.SynEditKinteck.Visible) {
    s.SynEditKinteck.Visible = false;
    FitToForm(s);
    return true;
  }
  if (s.phrase.SynEdit6.Visible) {
    SynEdit6DblClick(s);
    return true;
  }
  if (s.media.ListBoxWebLista.Visible) {
    ListBoxWebListaDismiss(s);
    return true;
  }
  // The panels that choose something close as their "Avbryt" does, the choice unchanged.
  if (s.fonts.PanelFont.Visible) {
    ButtonPF3Click(s);
    return true;
  }
  if (s.PanelLex2.Visible) {
    ButtonP2Lex3Click(s);
    return true;
  }
  if (s.PanelLex1.Visible) {
    ButtonPLex3Click(s);
    return true;
  }
  if (s.tools.PanelSam1.Visible) {
    ButtonPSam5Click(s);
    return true;
  }
  if (s.tools.PanelSamList.Visible) {
    ButtonPSamList3Click(s);
    return true;
  }
  if (s.tools.PanelTxtKontr.Visible) {
    ButtonTx1Click(s);
    return true;
  }
  if (s.search.PanelSINFO.Visible) {
    s.search.PanelSINFO.Visible = false;
    return true;
  }
  for (const HelpTopic& topic : HelpTopics()) {
    MemoControl* memo = help.Find(topic.Memo);
    if (memo && memo->Visible) {
      memo->Visible = false;
      return true;
    }
  }
  return false;
}

}  // namespace ordvik
