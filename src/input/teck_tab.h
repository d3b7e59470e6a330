#pragma once
// Running a lexicon's teck.tab: the conversion state its charset code names, and the keyboard
// it opens.

namespace ordvik {

struct SharedState;

/// Runs the teck.tab at TeckTabPath. False when its keyboard line is not a whole number: the
/// settings read before it stay, and PendingMessage says why.
bool RunTeckTab(SharedState& s);

}  // namespace ordvik
