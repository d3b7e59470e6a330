#pragma once
// The search in the editor: exact, case-sensitive, forward from the caret. While a search runs
// the editor's lookups are off; they come back when the find dialog closes.

#include <string_view>

#include "base/editor_buffer.h"

namespace ordvik {

struct SharedState;

/// "Sök i Utfilruta": closes lexicon 2, turns lookups off, shows the dialog and its note.
void StartSearch(SharedState& s);
/// The dialog's find button. From the caret, or from one past the start of the selection (so
/// overlapping matches are found one after the other), selects the next occurrence of `text`.
/// Without one, the selection stays where it starts and takes the length of the text.
void FindNext(SharedState& s, EditorBuffer& editor, std::string_view text);
/// The find dialog closed.
void FindDialog2Close(SharedState& s);

}  // namespace ordvik
