#pragma once
// The editing keys of a text editor, applied to the editor through its interface: Backspace and
// Delete remove the selection or the character beside the caret, the arrows, Home and End move
// the caret. A line break counts as one character, and a character beyond ASCII goes whole.

#include "base/editor_buffer.h"

namespace ordvik {

/// The virtual keys of the editing keys.
inline constexpr int kDeleteKey = 46;
inline constexpr int kHomeKey = 36;
inline constexpr int kEndKey = 35;
inline constexpr int kLeftKey = 37;
inline constexpr int kUpKey = 38;
inline constexpr int kRightKey = 39;
inline constexpr int kDownKey = 40;

/// Whether `virtualKey` is Backspace, Delete, an arrow, Home or End.
bool IsEditingKey(int virtualKey);

/// Does to `editor` what the editing key `virtualKey` does in a text editor. Returns false, and
/// changes nothing, for any other key.
bool ApplyEditingKey(EditorBuffer& editor, int virtualKey);

}  // namespace ordvik
