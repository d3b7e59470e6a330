#pragma once
// The keys as the rules number them: the code the handlers read back as LastKeyCode, and the key
// a Swedish keyboard types a character with.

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

/// The virtual key of the period key, which with Alt opens the phrase box.
inline constexpr int kPeriodKey = 190;
/// The virtual key of Shift itself.
inline constexpr int kShiftKey = 16;
/// The virtual key of Backspace.
inline constexpr int kBackspaceKey = 8;

}  // namespace ordvik
