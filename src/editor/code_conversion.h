#pragma once
// The code conversion as the user types: the character a Latin key just typed gives way to what
// KodOmv.tab (text/char_tables.h) names for it.

#include "base/editor_buffer.h"

namespace ordvik {

struct SharedState;

/// On key release in the editor: replaces the character the key just typed by its entry in
/// CodeConvTable, in the editor and, while a lookup word is typed, in Edit1 as well. True when
/// it re-coded a character.
bool ApplyCodeConv(SharedState& s, EditorBuffer& editor);

}  // namespace ordvik
