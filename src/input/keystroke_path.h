#pragma once
// The one way a key reaches the rules. The window, the command line's `type`, the tests and the
// benchmarks all go through these three entry points, which run the form's handler first and
// then those of the control the key reached:
// - key down: the form's (Alt with the period key, LastKeyCode), then the editor's;
// - key press: the form's (phrase mode), then the editor's, whose result is inserted at the
//   caret, the phrase box's, which takes the character, or the on-screen keyboard box's, whose
//   change picks a key;
// - key up: the form's (a released Shift redraws an open keyboard), then the editor's (the
//   selection lookup, then the code conversion of the typed key).
// The special keyboards hand their characters to the same key press.
// Each of the three moves `EditorState::ShowRevision` on when what it did must be shown; the
// window shows the state after a key event only then.
// While the 8-bit save warning stands, no key reaches the text: a key at the editor, the phrase
// box or the keyboard's box is taken and does nothing until the warning is answered.

#include <optional>
#include <string_view>

#include "base/editor_buffer.h"
#include "editor/key_codes.h"
#include "state/shared_state.h"

namespace ordvik {

/// A key goes down at `target`. Returns true when the form took it (Alt with the period key):
/// no key press follows, and the control must not see the key.
bool KeyDown(SharedState& s, EditorBuffer& editor, KeyTarget target, int virtualKey,
             KeyModifiers modifiers);

/// The key types `character` (one UTF-8 character, "\r" for Enter) at `target`.
void KeyPress(SharedState& s, EditorBuffer& editor, KeyTarget target, std::string_view character);

/// The key goes up at `target`; `modifiers` are the shift keys still held after it.
void KeyUp(SharedState& s, EditorBuffer& editor, KeyTarget target, KeyModifiers modifiers);

/// A whole key stroke at the control that has the focus, as the window delivers it: down, the
/// press of `character` unless the form took the key or the key types nothing, up. Each event
/// goes where the focus is when it comes, so keys after Alt with the period key reach the
/// phrase box. The key goes up with `heldAfter` still held, by default the shift keys it
/// went down with.
void StrokeKey(SharedState& s, EditorBuffer& editor, KeyStroke key, std::string_view character,
               std::optional<KeyModifiers> heldAfter = std::nullopt);

/// `character` typed with the key a Swedish keyboard types it with.
void TypeKey(SharedState& s, EditorBuffer& editor, std::string_view character);

}  // namespace ordvik
