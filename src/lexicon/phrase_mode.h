#pragma once
// Phrase mode: Alt with the period key opens the phrase box; a short code typed there and Enter
// inserts a whole text block from the phrase table at the editor's caret. Also "Visa lexikon",
// the excerpt of the entry file around the found headword in the comment box.

#include "base/editor_buffer.h"
#include "state/shared_state.h"

namespace ordvik {

/// Alt with the period key: phrase mode on, and the form's key press sees a colon, which opens
/// the phrase box.
void OpenPhraseMode(SharedState& s, EditorBuffer& editor);
/// The form's key press, before the focused box sees the key ("\r" for Enter).
void FormKeyPress(SharedState& s, EditorBuffer& editor, std::string_view key);
/// Enter in the phrase box: the record of the typed code, or the code itself, at the caret.
void InsertPhrase(SharedState& s, EditorBuffer& editor);

/// Leaves phrase mode without inserting anything: the phrase box empties and closes (Escape, or
/// a click into the editor that sends the keys there).
void EndPhraseMode(SharedState& s);

void EditFras2DblClick(SharedState& s);
void SynEdit6DblClick(SharedState& s);
void SynEditKinteckClick(SharedState& s);
void SynEditKinteckDblClick(SharedState& s);

/// "Visa lexikon" / "Visa kommentar".
void VisaLex1Click(SharedState& s);

}  // namespace ordvik
