#pragma once
// The lookup run by every change of the input box Edit1.

#include <string>

namespace ordvik {

struct SharedState;

/// Runs one lookup for the text of Edit1 in the lexicon ActiveLexDir. Throws FileReadError when
/// a lexicon file exists but cannot be read; the state keeps what the lookup had set so far.
void Edit1Change(SharedState& s);

/// Sets Edit1's text and runs its change handler before returning, as the window's setter does.
void SetEdit1Text(SharedState& s, std::string text);

}  // namespace ordvik
