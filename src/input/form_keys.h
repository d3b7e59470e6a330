#pragma once
// The form's own key handlers, which run before the focused control's: the key code the other
// handlers read back as LastKeyCode, Alt with the period key, which opens the phrase box wherever
// the focus is, and Shift, which an open keyboard shows.

#include "base/editor_buffer.h"
#include "editor/key_codes.h"
#include "state/shared_state.h"

namespace ordvik {

/// The form's key-down handler, which runs before the focused control's. Alt alone with the
/// period key opens phrase mode; every key is remembered as LastKeyCode. The characters
/// themselves reach the lookup word through the key press only, so a letter beyond ASCII is
/// added to Edit1 once. Returns true when the form took the key for itself: no character of it
/// is typed anywhere.
/// A key with Shift redraws an open keyboard in its shifted layer.
bool FormKeyDown(SharedState& s, EditorBuffer& editor, int virtualKey, KeyModifiers modifiers);

/// The form's key-up handler: a Shift no longer held when a key goes up is released, and an
/// open keyboard is redrawn in its plain layer. `modifiers` are the shift keys held after the
/// key went up.
void FormKeyUp(SharedState& s, KeyModifiers modifiers);

}  // namespace ordvik
