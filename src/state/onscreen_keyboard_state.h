#pragma once
// State of the on-screen keyboard: the panel of 45 keys laid out as a Swedish keyboard, with
// the input box the physical keyboard types into, the boxes of the two-byte composition and the
// panel's buttons, and the layer and page the keys show.

#include <array>
#include <string>
#include <string_view>

#include "state/controls.h"

namespace ordvik {

/// Keys EditTBTangT001..EditTBTangT045, numbered from 1 as their controls.
inline constexpr int kPanelKeys = 45;
/// Letter and digit keys: key k + 1 for k = 1..32 (the 1 key to the Ö key).
inline constexpr int kFirstCharKey = 2;
inline constexpr int kLastCharKey = 33;
/// The page indicator beside the Z row, and the Z, X and C keys that choose two-byte pages.
inline constexpr int kPageKey = 35;
inline constexpr int kZKey = 36;
inline constexpr int kXKey = 37;
inline constexpr int kCKey = 38;
inline constexpr int kMKey = 42;

/// The Swedish key letters printed beside the keys: LabelTBTang1..41, letter n beside key n + 1.
inline constexpr std::array<std::string_view, 41> kKeyLetters = {
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "+", "Q", "W", "E",
    "R", "T", "Y", "U", "I", "O", "P", "Å", "A", "S", "D", "F", "G", "H",
    "J", "K", "L", "Ö", "Ä", ">", "Z", "X", "C", "V", "B", "N", "M"};

/// Colours of the page key and the two-byte page keys, by page 0..4.
inline constexpr std::array<Colour, 5> kPageColours = {
    colours::kWindow, colours::kRed, colours::kBlue, colours::kFuchsia, colours::kAqua};

struct OnScreenKeyboardState {
  /// The code layer: one-byte 32 without Shift and 0 with it; two-byte 0 without, 32 with.
  int LayerOffset = 0;
  /// 0 shows the table; 1..4 show raw codes a page of 64 at a time.
  int KeyPage = 0;
  int KeyPageStart = 0;  ///< first code of the page, minus one
  int KeyBase = 0;       ///< code, minus one, that the two-byte keyboard shows on the 1 key
  /// The drawing routines put the focus into the input box; "Öppna spec-teck" when off.
  bool SpecialKeysOn = true;
  /// Wubi input: the input box collects a code whose candidates the digit keys show.
  bool WubiMode = false;
  std::string WubiCode;  ///< a dot and the box's text, as the last lookup read it
  /// The candidates of the last lookup: candidate n (1..10) at index n, index 0 unused.
  std::array<std::string, 11> WubiCandidates;

  Control PanelTBTang1{"", false};
  Bounds PanelTBTang1Bounds{1, 140, 788, 116};
  std::array<Control, kPanelKeys + 1> EditTBTangT;  ///< index 0 unused
  Control LabelTBTang45{"", true};                  ///< the heading
  Control EditTBTang{"", true};                     ///< the input box
  /// Where the input box stands in the panel: narrow, or wide for a Wubi code.
  Bounds EditTBTangBounds{760, 0, 17, 24};
  Control EditTBTangT000{"", false};
  Control EditTBTangT0000{"", false};  ///< the pending first-stage character
  Control EditTBTangAvvakt{"Avvaktar", false};
  Control EditTBTangT000Str2{"", false};  ///< mirror of the information box EditMusT000Str
  Control ButtonTBTang1{"Stäng spec-teck"};
  Control ButtonTBTang2{"Stäng tangentb."};
  Control ButtonTBTang3{"Öppna wubi", false, colours::kButtonFace};
  /// Grows by one whenever a rule gives the input box the focus; the window acts on each change.
  int InputBoxFocusRequests = 0;
  /// The user writes in the editor with the physical keys (a key went down there outside a
  /// ",," word): drawings of the keyboard and changes of the text leave the focus there until
  /// the box takes a key or the keyboard is opened again.
  bool TypingInEditor = false;
  /// The side list SynEditKinteck shows the entries of a stored lead (it goes with the keyboard).
  bool ListingLeadCandidates = false;
};

}  // namespace ordvik
