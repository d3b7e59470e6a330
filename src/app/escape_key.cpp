#include "app/escape_key.h"

#include "app/form_layout.h"
#include "lexicon/lexicon_selection.h"
#include "lexicon/phrase_mode.h"
#include "media/web_links.h"
#include "text/font_panel.h"

namespace ordvik {

bool FormKeyEscape(SharedState& s, HelpMemos& help) {
  if (s.PhraseMode || s.EditFras2.Visible) {
    EndPhraseMode(s);
    GiveEditorFocus(s);
    return true;
  }
  if (s.SynEditKinteck.Visible) {
    s.SynEditKinteck.Visible = false;
    FitToForm(s);
    return true;
  }
  if (s.SynEdit6.Visible) {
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
  if (s.PanelSINFO.Visible) {
    s.PanelSINFO.Visible = false;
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
