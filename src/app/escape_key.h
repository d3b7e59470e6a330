#pragma once
// Escape closes the overlay in front, one per press, so no panel can trap the user.

#include "app/help_texts.h"
#include "app/shared_state.h"

namespace ordvik {

/// Closes the overlay in front, in the order the window stacks them: the phrase box (emptied,
/// inserting nothing), the character list, the phrase table beside the editor, the web list, the
/// font panel and the lexicon panels (as their "Avbryt"), the search note, then a help text.
/// Question panels, the save questions among them, wait for their answer and stay. Returns
/// whether one closed.
bool FormKeyEscape(SharedState& s, HelpMemos& help);

}  // namespace ordvik
