#include "input/keyboard_opening.h"

#include "app/shared_state.h"
#include "input/key_tables.h"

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
}

void LabelPTang221Click(SharedState& s) {
  LoadKeyTables(s);
  s.chars.TwoByteMode = false;
}

void LabelPTang121Click(SharedState& s) {
  LoadKeyTables(s);
  s.chars.TwoByteMode = true;
}

void OpenKeyboardOfNumber(SharedState& s) {
  if (s.KeyboardNumber >= kFirstTwoByteKeyboard) {
    LabelPTang121Click(s);
  } else if (s.KeyboardNumber >= kFirstKeyboard) {
    LabelPTang221Click(s);
  }
}

}  // namespace ordvik
