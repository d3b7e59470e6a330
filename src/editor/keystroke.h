#pragma once
// The editor's keystroke and selection rules: the two-comma writing gesture with digit
// replacement, and the lookup of a selected word for reading. Keys reach them through the
// keystroke path (input/keystroke_path.h), after the form's handlers.

#include <functional>
#include <string>

#include "base/editor_buffer.h"
#include "state/shared_state.h"

namespace ordvik {

/// A key typed into the editor, before the editor inserts it. `key` is one UTF-8 character
/// ("\r" for Enter). Returns the text the editor then inserts at its caret: the key itself, a
/// blank in place of a digit that took a proposal, or nothing for a digit that was a command.
std::string SynEdit2KeyPress(SharedState& s, EditorBuffer& editor, const std::string& key);

void SynEdit2KeyDown(SharedState& s);
/// After a key: a changed selection is looked up, and the typed character re-coded. True when
/// either happened.
bool SynEdit2KeyUp(SharedState& s, EditorBuffer& editor);
/// After a mouse button: a changed selection is looked up.
void SynEdit2MouseUp(SharedState& s, EditorBuffer& editor);

/// The editor's text changed by something other than the rules' own edits: the user in the
/// widget (Backspace, Delete, an undo, a paste, a drop) or a command (a file opened, "Nytt",
/// "Rensa", a tool's output). Backspace or Delete inside the lookup word shortens the word with
/// the text and looks it up again; any other change ends the word, its pending removal and the
/// digit after a replacement, and the ",," and the word stay as typed.
void SynEdit2TextChanged(SharedState& s, EditorBuffer& editor, const TextChange& change);
/// The caret or the selection moved other than by the rules' own edits. A caret that stays
/// inside the lookup word keeps it; any other move or a selection ends it, and every move ends
/// the pending removal and the digit after a replacement.
void SynEdit2CaretMoved(SharedState& s, EditorBuffer& editor);

/// While one lives, the editor's reports are the rules' own edits and change nothing.
class RulesEdit {
 public:
  explicit RulesEdit(SharedState& s) : e_(s.editor) { ++e_.RulesEditing; }
  ~RulesEdit() { --e_.RulesEditing; }
  RulesEdit(const RulesEdit&) = delete;
  RulesEdit& operator=(const RulesEdit&) = delete;

 private:
  EditorState& e_;
};

/// Hands the editor's reports to the rules for as long as it lives. `run` runs each report's
/// handler: the window's catches what a lookup throws, as for any of its events.
class KeystrokeWatcher : public EditorWatcher {
 public:
  using Runner = std::function<void(const std::function<void()>&)>;
  KeystrokeWatcher(SharedState& s, EditorBuffer& editor, Runner run = {});
  ~KeystrokeWatcher() override;
  KeystrokeWatcher(const KeystrokeWatcher&) = delete;
  KeystrokeWatcher& operator=(const KeystrokeWatcher&) = delete;

  bool Listening() const override;
  void TextChanged(const TextChange& change) override;
  void CaretMoved() override;
  /// Every change of the text runs the editor's change handler, SynEdit2Change, wherever the
  /// editor is: in the window, on the command line and in the tests.
  void Edited() override;

 private:
  void Run(const std::function<void()>& handler);
  SharedState& s_;
  EditorBuffer& editor_;
  Runner run_;
};

/// Looks the editor's selection up in lexicon 2 (or in a list-form lexicon 1 when lexicon 2 is
/// off).
void SelectionLookup(SharedState& s, EditorBuffer& editor);

}  // namespace ordvik
