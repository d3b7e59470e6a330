#pragma once
// State of the mouse-writing panel PanelMus beyond what it shares with the keyboards (the grid
// cells, the current-character and information boxes and the "Sh" labels live in KeyboardState,
// since the composition writes them): the codes the cells stand for, the view and mode switches,
// the pointer's distance from the centre in move mode, the gap's indicator and strips, the
// buttons and the grid's font.

#include <array>

#include "state/controls.h"
#include "state/font_panel_state.h"
#include "state/keyboard_state.h"

namespace ordvik {

/// The font the grid cells have when the window is made; the teck.tab "Ja" returns to it.
inline const FontChoice kStartupGridFont{};

struct MouseWritingState {
  /// The code each cell 1..128 stands for (index 0 unused), set by FillMouseGrid.
  std::array<unsigned char, kGridCells + 1> CellCodes{};
  /// The cells show their codes as two hexadecimal digits instead of their characters.
  bool HexView = false;
  /// Move mode: how many columns the pointer is out from the centre gap, now and before.
  int MovePos = 0;
  int MovePrevPos = 0;

  FontChoice GridFont = kStartupGridFont;
  /// Grows by one whenever ApplyGridFont hands GridFont out; the window acts on each change.
  int GridFontApplications = 0;

  Control EditMusT0000{"", true};  ///< the armed indicator: yellow while a character is armed
  Control LabelMusTv{"", true, colours::kSilver};  ///< the centre strip by the left half
  Control LabelMusTh{"", true, colours::kSilver};  ///< the centre strip by the right half
  Control ButtonMus1{"Stäng"};
  Control ButtonMus3{"Hex"};
  Control ButtonMus4{"MoveMod"};
  Control ButtonMus5{"TB2"};
};

}  // namespace ordvik
