#pragma once
// The form's key-down handling: the key code the other handlers read back as LastKeyCode, and
// Alt with the period key, which opens the phrase box wherever the focus is.

#include <string_view>

#include "base/editor_buffer.h"
#include "state/shared_state.h"

namespace ordvik {

/// The shift keys held with a key.
struct KeyModifiers {
  bool Shift = false;
  bool Alt = false;
  bool Control = false;
};

/// A key as the platform's virtual keys number it, with the shift keys held.
struct KeyStroke {
  int VirtualKey = 0;
  KeyModifiers Modifiers;
};

/// The code of a key as the form remembers it. The Swedish letter keys (virtual keys 221, 222,
/// 192) give å, ä, ö as Latin-1 codes, a letter key gives its lower-case letter; with Shift the
/// upper-case ones (Å 197, Ä 196, Ö 214, Q 81). Other keys give their virtual key.
int MapKeyCode(int virtualKey, bool shift);

/// The key a Swedish keyboard types `character` with (one UTF-8 character, "\r" for Enter):
/// letters and digits by their ASCII capital, Shift for a capital, å 221, ä 222, ö 192, period
/// 190, comma 188, minus 189, plus 187, blank 32, Enter 13; 0 for a key the rules never look at.
KeyStroke KeyOfCharacter(std::string_view character);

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

/// The virtual key of Shift itself.
inline constexpr int kShiftKey = 16;
/// The virtual key of Backspace.
inline constexpr int kBackspaceKey = 8;

}  // namespace ordvik
