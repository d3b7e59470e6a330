#pragma once
// State of the special keyboards and of the mouse-writing grid they share: the three code tables
// rebuilt from the key-table file, the lookup state of a key or pair, the character being
// composed, and the mouse panel's boxes the composition shows it in.

#include <array>
#include <string>

#include "state/controls.h"

namespace ordvik {

/// Codes run from 0 to 255; each table holds one text of lexicon bytes per code.
using CodeTable = std::array<std::string, 256>;

/// Cells of the mouse-writing grid, numbered 1..128 as their controls (index 0 unused).
inline constexpr int kGridCells = 128;

struct KeyboardState {
  /// The key-table file the tables were loaded from; empty when none exists.
  std::string KeyTableFile;
  CodeTable KeyCharTable;  ///< what each code writes
  CodeTable KeyInfoTable;  ///< what is told about each code
  CodeTable CellTable;     ///< what the two-byte keyboard shows for each code

  // The lookup of a key or pair in the key-table file.
  std::string LookupKey;  ///< in: the key bytes (lead, trail); out: the value found, converted
  std::string LookupFull;
  bool NumberedMatch = false;  ///< a numbered entry matched; only the preview clears it
  unsigned char CurrentCode = 0;
  std::string LeadBytes;  ///< lead byte of the two-byte character being composed
  bool GridShift = false;

  // The character chosen last, by a key or a grid cell.
  std::string CurrentChar;
  std::string PendingChar;  ///< the first-stage character while the second key is awaited
  bool GridClicked = false;
  bool MoveArmed = false;
  bool ClickMode = true;

  // The mouse-writing panel. Its boxes hold the composition's texts even while only a keyboard
  // is open, so they exist (empty and hidden) from the start.
  Control PanelMus{"", false};
  Control EditMusT000a{"", true};
  Control EditMusT000Str{"", false};
  Bounds EditMusT000StrBounds{234, 0, 121, 21};
  Control EditMusT000Str2{"", false};
  /// The shift labels of the grid, on the gradient caption colour: their text turns red while
  /// the grid shows its shifted halves or the first stage of a two-byte key is shown.
  Control LabelMusSh{"Sh", true, colours::kActiveCaptionGradient};
  Control LabelMusSh2{"Sh", true, colours::kActiveCaptionGradient};
  std::array<Control, kGridCells + 1> EditMusT;  ///< the grid cells EditMusT001..EditMusT128

  /// Shift is held, as the window's latest key event said; the keyboards show the upper layer.
  bool ShiftHeld = false;
};

}  // namespace ordvik
