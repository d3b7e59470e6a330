#include "editor/key_codes.h"

namespace ordvik {

int MapKeyCode(int virtualKey, bool shift) {
  int mapped = virtualKey;
  if (virtualKey == 221) mapped = 229;
  if (virtualKey == 222) mapped = 228;
  if (virtualKey == 192) mapped = 246;
  int code = mapped >= 65 && mapped <= 90 ? mapped + 32 : mapped;
  if (shift) {
    if (virtualKey == 221) mapped = 197;
    if (virtualKey == 222) mapped = 196;
    if (virtualKey == 192) mapped = 214;
    code = code >= 97 && code <= 112 ? code - 32 : mapped;
  }
  return code;
}

void FormKeyDown(SharedState& s, int virtualKey, bool shift) {
  s.editor.LastKeyCode = MapKeyCode(virtualKey, shift);
  s.editor.CodeConvKeyPending = true;
}

}  // namespace ordvik
