#pragma once
// The form's key-down handling: the key code the other handlers read back as LastKeyCode.

#include "app/shared_state.h"

namespace ordvik {

/// The code of a key as the form remembers it. The Swedish letter keys (virtual keys 221, 222,
/// 192) give å, ä, ö as Latin-1 codes, a letter key gives its lower-case letter; with Shift the
/// upper-case ones (Å 197, Ä 196, Ö 214, Q 81). Other keys give their virtual key.
int MapKeyCode(int virtualKey, bool shift);

/// The form's key-down handler, which runs before the editor's. It remembers the mapped code in
/// LastKeyCode. The characters themselves reach the lookup word through the key press only, so
/// a letter beyond ASCII is added to Edit1 once.
void FormKeyDown(SharedState& s, int virtualKey, bool shift);

}  // namespace ordvik
