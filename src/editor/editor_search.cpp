/*
 * Runs the editor search by switching the search mode and its dialog on and off together, and by
 * selecting matches in the buffer.
 */
#include "editor/editor_search.h"

#include "lexicon/lexicon2_switch.h"
#include "state/shared_state.h"

namespace ordvik {

void StartSearch(SharedState& s) {
  SwitchLex2Off(s);
  s.editor.SearchMode = true;
  s.search.PanelSINFO.Visible = true;
  s.search.FindDialog2Visible = true;
}

void FindNext(SharedState& s, EditorBuffer& editor, std::string_view text) {
  const std::string all = editor.Text();
  // With "aa" selected at 1 in "aaa", the search starts at 2 and finds the overlapping match
  // there.
  const int from = editor.SelStart() + (editor.SelLength() > 0 ? 1 : 0);
  const int length = static_cast<int>(text.size());
  // An empty text or a start past the end counts as no match; the search doesn't wrap around.
  const size_t hit = text.empty() || from > static_cast<int>(all.size())
                         ? std::string::npos
                         : std::string_view(all).find(text, static_cast<size_t>(from - 1));
  if (hit != std::string::npos) {
    editor.Select(static_cast<int>(hit) + 1, length);
  } else {
    editor.Select(editor.SelStart(), length);
  }
  GiveEditorFocus(s);
}

void FindDialog2Close(SharedState& s) {
  s.search.PanelSINFO.Visible = false;
  s.search.FindDialog2Visible = false;
  s.editor.SearchMode = false;
}

}  // namespace ordvik
