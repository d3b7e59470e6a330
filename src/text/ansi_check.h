#pragma once
// Which characters of the editor's text an 8-bit save can hold. The save writes each character
// as one or two code-page bytes under the conversion state; a character is stored when reading
// the file back as 8-bit text under the same state gives that character again. The euro sign
// under offset 0, Cyrillic without its offset or Chinese cannot be: asked before the save, the
// user is told how many such characters there are instead of finding them garbled later.

#include <cstddef>
#include <string_view>

#include "base/codepage.h"
#include "base/editor_buffer.h"

namespace ordvik {

/// How many characters of the editor text (UTF-8) would not come back from an 8-bit save and an
/// 8-bit open under `chars`. 0 exactly when the text would come back as it is, line ends aside
/// (the save writes CR LF). Characters whose bytes run together on reading (the bytes of "Ã©"
/// read back as "é") all count.
size_t UnstorableInAnsi(std::string_view text, const CharacterState& chars);
/// The same count over the editor's lines as it gives them, without its whole text.
size_t UnstorableInAnsi(const EditorBuffer& editor, const CharacterState& chars);

}  // namespace ordvik
