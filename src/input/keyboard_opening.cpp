#include "input/keyboard_opening.h"

#include "input/composition.h"
#include "input/key_tables.h"
#include "input/onscreen_keyboard.h"
#include "state/shared_state.h"

namespace ordvik {

void Enbytesbord1Click(SharedState& s) {
  // Under a two-byte lexicon each committed character takes two codes: the one-byte keys would
  // pair up into characters no key shows.
  if (TwoByteLexicon(s)) {
    Tell(s,
         "Enbytesbordet öppnas inte: lexikonets teck.tab anger tvåbytestecken (255), och där "
         "skrivs varje tecken med två koder. Välj Tangentbord, Tvåbytesbord.");
    return;
  }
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
