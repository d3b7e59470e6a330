#pragma once
// The media step after a lookup: sound, picture, comment document and web proposals of the word.

namespace ordvik {

struct SharedState;

/// Looks for the media of lookup.MediaWord. Headword media are not part of the program yet, so
/// for now the step finds nothing and leaves the state as the lookup left it.
void RunMediaStep(SharedState& s);

}  // namespace ordvik
