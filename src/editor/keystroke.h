#pragma once
// The editor's keystroke and selection rules: the two-comma writing gesture with digit
// replacement, and the lookup of a selected word for reading. Keys reach them through the
// keystroke path (editor/keystroke_path.h), after the form's handlers.

#include <string>

#include "app/shared_state.h"
#include "editor/editor_buffer.h"

namespace ordvik {

/// A key typed into the editor, before the editor inserts it. `key` is one UTF-8 character
/// ("\r" for Enter). Returns the text the editor then inserts at its caret: the key itself, a
/// blank in place of a digit that took a proposal, or nothing for a digit that was a command.
std::string SynEdit2KeyPress(SharedState& s, EditorBuffer& editor, const std::string& key);

void SynEdit2KeyDown(SharedState& s);
/// After a key: a changed selection is looked up.
void SynEdit2KeyUp(SharedState& s, EditorBuffer& editor);
/// After a mouse button: a changed selection is looked up.
void SynEdit2MouseUp(SharedState& s, EditorBuffer& editor);

/// Looks the editor's selection up in lexicon 2 (or in a list-form lexicon 1 when lexicon 2 is
/// off).
void SelectionLookup(SharedState& s, EditorBuffer& editor);

}  // namespace ordvik
