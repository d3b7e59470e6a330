#include "editor/code_conversion.h"

#include <string>

#include "lexicon/lookup.h"
#include "state/shared_state.h"

namespace ordvik {
namespace {

bool ConvertibleKey(int code) {
  return (code >= 65 && code <= 90) || (code >= 97 && code <= 112) || code == 127 || code == 196 ||
         code == 197 || code == 214 || code == 228 || code == 229 || code == 246;
}

// The bytes the key typed into the editor: the Latin-1 character of its code, as UTF-8.
std::string TypedBytes(int code) {
  std::string bytes;
  if (code < 128) {
    bytes.push_back(static_cast<char>(code));
  } else {
    bytes.push_back(static_cast<char>(0xC0 | (code >> 6)));
    bytes.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
  return bytes;
}

}  // namespace

bool ApplyCodeConv(SharedState& s, EditorBuffer& editor) {
  EditorState& e = s.editor;
  const int code = e.LastKeyCode;
  // One key press re-codes once: releasing Shift afterwards, or a second key released late,
  // must not re-code the character again.
  if (!e.CodeConvKeyPending) return false;
  e.CodeConvKeyPending = false;
  if (!s.CodeConvActive || s.chars.TwoByteMode || !ConvertibleKey(code)) return false;

  const std::string typed = TypedBytes(code);
  const int length = static_cast<int>(typed.size());
  const int caret = editor.SelStart();
  if (editor.SelLength() != 0 || caret - length < 1) return false;
  // Only the character the key typed is re-coded, never one the caret was moved next to.
  if (editor.TextRange(caret - length, length) != typed) return false;
  const std::string& replacement = s.chars.CodeConvTable[static_cast<size_t>(code)];
  editor.Select(caret - length, length);
  editor.Insert(replacement);

  if (e.WordMode && !replacement.empty() && static_cast<unsigned char>(replacement[0]) > 44) {
    std::string word = s.lookup.Edit1.Text;
    if (word.size() >= typed.size()) word.resize(word.size() - typed.size());
    word += replacement;
    // The word in the editor changed by the same bytes, so the replacement still removes it all.
    e.WordLen += static_cast<int>(replacement.size()) - length;
    SetEdit1Text(s, word);
  }
  return true;
}

}  // namespace ordvik
