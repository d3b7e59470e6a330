#pragma once
// Lexicon 2, the reading lexicon, switched off and on again.

namespace ordvik {

struct SharedState;

/// Menu "Stäng Lexikon2"/"Öppna Lexikon2": switches lexicon 2 off or on again.
void Lex2offClick(SharedState& s);
/// Switches lexicon 2 off when it is on; the tools and searches call this before they work.
void SwitchLex2Off(SharedState& s);

}  // namespace ordvik
