#pragma once
// Opening a special keyboard, from the menu or for lexicon 1 (its teck.tab names the keyboard):
// the keyboard number decides which key-table file applies, the tables are loaded from it, and
// the character mode follows the keyboard's kind.

namespace ordvik {

struct SharedState;

/// KeyboardNumber values: below 100 no keyboard is open; 100..1999 a one-byte keyboard,
/// 2000 and above a two-byte one. The menu keyboards read the accessories folder's own tables.
inline constexpr int kFirstKeyboard = 100;
inline constexpr int kLexiconOneByteKeyboard = 101;
inline constexpr int kMenuOneByteKeyboard = 102;
inline constexpr int kFirstTwoByteKeyboard = 2000;
inline constexpr int kLexiconTwoByteKeyboard = 2001;
inline constexpr int kMenuTwoByteKeyboard = 2002;

/// "Tangentbord" > "Enbytesbord": the one-byte keyboard on musteck1.tab. Under a two-byte
/// lexicon it does not open and says why; the keyboard that stands stays.
void Enbytesbord1Click(SharedState& s);
/// "Tangentbord" > "Tvåbytesbord": the two-byte keyboard on musteck2.tab.
void Tvabytesbord1Click(SharedState& s);
/// The one-byte keyboard for the current KeyboardNumber: tables loaded, one-byte mode.
void LabelPTang221Click(SharedState& s);
/// The two-byte keyboard for the current KeyboardNumber: tables loaded, two-byte mode.
void LabelPTang121Click(SharedState& s);

/// The keyboard a teck.tab names: two-byte from 2000, one-byte from 100, none below.
void OpenKeyboardOfNumber(SharedState& s);

}  // namespace ordvik
