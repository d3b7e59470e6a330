#include "lexicon/lexicon2_switch.h"

#include "state/shared_state.h"

namespace ordvik {

void Lex2offClick(SharedState& s) {
  s.Label14.Color = colours::kButtonFace;
  s.Lex2Enabled = !s.Lex2Enabled;
  s.Label13.Visible = s.Lex2Enabled;
  s.Label14.Visible = s.Lex2Enabled;
  // The caption names what the next click does.
  s.Lex2off.Caption = s.Lex2Enabled ? "Stäng Lexikon2" : "Öppna Lexikon2";
}

void SwitchLex2Off(SharedState& s) {
  if (s.Lex2Enabled) Lex2offClick(s);
}

}  // namespace ordvik
