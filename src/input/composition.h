#pragma once
// The hand-over of a chosen character, shared by the on-screen keyboard and the mouse grid: the
// chooser stores the code and text in the current-character state, sets the current-character
// box (whose preview runs) and commits. A one-byte keyboard writes the character through the
// editor's key-press rules; a two-byte keyboard takes a lead byte first and writes the character
// of the pair with the second.

#include <string>

namespace ordvik {

struct SharedState;
class EditorBuffer;

/// The teck.tab run names the two-byte character set (255): every character committed is a pair
/// of codes, whatever keyboard chose them.
bool TwoByteLexicon(const SharedState& s);

/// Sets the current-character box EditMusT000a and runs its preview, also when the box already
/// shows the text: a key whose caption the box holds must still refresh NumberedMatch.
void SetEditMusT000a(SharedState& s, std::string text);

/// The preview of the current character: in two-byte mode the information box tells what the
/// stored lead with CurrentCode gives (found by LookupKeyTable, which may set NumberedMatch), or
/// in the first stage what the key table says of the lead code. In one-byte mode it only hides
/// the box.
void EditMusT000aChange(SharedState& s);

/// Commits CurrentCode and CurrentChar. Code 0 switches between one-byte and two-byte mode. In
/// two-byte mode the first code is stored as lead ("Avvaktar next"), the second completes the
/// pair, whose character is inserted into the editor. In one-byte mode the character is typed
/// into the editor through the keystroke path, so ",," and the digits work as for a typed key.
void CommitCurrentChar(SharedState& s, EditorBuffer& editor);

/// Gives every cell of the mouse grid the window colour again.
void ClearGridColours(SharedState& s);

}  // namespace ordvik
