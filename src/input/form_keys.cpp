#include "input/form_keys.h"

#include "input/onscreen_keyboard.h"
#include "lexicon/phrase_mode.h"

namespace ordvik {

bool FormKeyDown(SharedState& s, EditorBuffer& editor, int virtualKey, KeyModifiers modifiers) {
  const bool altOnly = modifiers.Alt && !modifiers.Shift && !modifiers.Control;
  const bool phrase = altOnly && virtualKey == kPeriodKey;
  if (phrase) OpenPhraseMode(s, editor);
  s.editor.LastKeyCode = MapKeyCode(virtualKey, modifiers.Shift);
  s.editor.CodeConvKeyPending = true;
  // Every key tells whether Shift is held, so a Shift released outside the window is caught at
  // the next key; an open keyboard shows the layer Shift gives.
  s.keys.ShiftHeld = modifiers.Shift;
  if (modifiers.Shift) RedrawOpenKeyboard(s);
  return phrase;
}

void FormKeyUp(SharedState& s, KeyModifiers modifiers) {
  if (s.keys.ShiftHeld && !modifiers.Shift) {
    s.keys.ShiftHeld = false;
    RedrawOpenKeyboard(s);
  }
}

}  // namespace ordvik
