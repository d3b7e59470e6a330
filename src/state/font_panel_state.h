#pragma once
// The font panel's fields and the fonts it gives out, as plain data; text/font_panel.h holds
// its rules.

#include <string>
#include <vector>

#include "state/controls.h"

namespace ordvik {

struct FontChoice {
  std::string name = "Courier New";
  int pointSize = 10;
  bool bold = false, italic = false;
  bool underline = false, strikeOut = false;
  int charset = 0;
  friend bool operator==(const FontChoice&, const FontChoice&) = default;
};

/// A control and the font it is to have.
struct FontTarget {
  std::string control;
  FontChoice font;
  friend bool operator==(const FontTarget&, const FontTarget&) = default;
};

struct FontPanelState {
  Control PanelFont{"", false};
  Control EditPF1{"Courier New"};
  Control EditPF2{"10"};
  Control EditPF3{"ANSI_CHARSET"};
  Control EditPF4{""};
  /// The character-set number last applied; 255 stands for Unicode.
  int FontCharset = 0;
  /// The form's own font, which "Ny Font" starts from.
  FontChoice FormFont;
  /// The fonts of the last "OK", in the order they are given; the window applies each change.
  std::vector<FontTarget> Applied;
  int Applications = 0;
};

}  // namespace ordvik
