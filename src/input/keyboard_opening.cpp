/*
 * Opens the one-byte or two-byte keyboard that KeyboardNumber stands for. The menu handlers store
 * their number first, since the choice of table file and the two-byte drawing both depend on it.
 * The tables are then loaded, TwoByteMode is set and the keyboard is drawn.
 */
#include "input/keyboard_opening.h"

#include "app/shared_state.h"
#include "input/key_tables.h"
#include "input/onscreen_keyboard.h"

namespace ordvik {

void Enbytesbord1Click(SharedState& s) {
  s.KeyboardNumber = kMenuOneByteKeyboard;
  LabelPTang221Click(s);
}

void Tvabytesbord1Click(SharedState& s) {
  s.KeyboardNumber = kMenuTwoByteKeyboard;
  LoadKeyTables(s);
  LabelPTang121Click(s);
  s.chars.TwoByteMode = true;
  DrawTwoByteKeyboard(s);
}

void LabelPTang221Click(SharedState& s) {
  LoadKeyTables(s);
  s.onScreen.EditTBTangT[kZKey].Color = colours::kWindow;
  s.chars.TwoByteMode = false;
  DrawOneByteKeyboard(s);
  if (s.onScreen.SpecialKeysOn) GiveInputBoxFocus(s);
}

void LabelPTang121Click(SharedState& s) {
  LoadKeyTables(s);
  // Z is the two-byte keyboard's page key; it lights up once a page is chosen.
  s.onScreen.EditTBTangT[kZKey].Color = colours::kInactiveCaption;
  s.chars.TwoByteMode = true;
  DrawTwoByteKeyboard(s);
  if (s.onScreen.SpecialKeysOn) GiveInputBoxFocus(s);
}

void OpenKeyboardOfNumber(SharedState& s) {
  // The higher limit is tested first, because 2001 would also pass the test against 100.
  if (s.KeyboardNumber >= kFirstTwoByteKeyboard) {
    LabelPTang121Click(s);
  } else if (s.KeyboardNumber >= kFirstKeyboard) {
    LabelPTang221Click(s);
  }
}

}  // namespace ordvik
