#pragma once
// Escape closes the overlay in front, one per press, so no panel can trap the user.

#include "app/help_texts.h"
#include "state/shared_state.h"

namespace ordvik {

/// Closes the overlay in front, in the order the window stacks them: a save question (the save
/// question and the 8-bit warning as their "Avbryt", the communication file's question as its
/// "Nej": nothing is saved and the text stays), the phrase box (emptied, inserting nothing), the
/// character list, the phrase table beside the editor, the web list, the font panel and the
/// lexicon panels (as their "Avbryt"), the search note, then a help text. The other questions
/// (teck.tab, the start-up questions) wait for their answer and stay. Returns whether one closed.
bool FormKeyEscape(SharedState& s, HelpMemos& help);

}  // namespace ordvik
