#pragma once
// The font panel: one font, given as name, size, style and character-set number, for the form
// and the boxes that show foreign-language text. The core decides every target's font; the
// window only hands them to its widgets.

#include <optional>
#include <string>
#include <vector>

#include "app/controls.h"

namespace ordvik {

struct SharedState;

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

/// FontDialog1: the chosen font, or nothing when cancelled.
class FontDialog {
 public:
  virtual ~FontDialog() = default;
  virtual std::optional<FontChoice> Choose(const FontChoice& current) = 0;
};

/// The style field's text for a font: empty for plain and for underline or strike-out.
std::string StyleText(const FontChoice& font);

/// "Font" in the "Options" menu.
void Font1Click(SharedState& s);
/// "Ny Font": fills the fields from the chosen font (or the form's, when cancelled).
void ButtonPF1Click(SharedState& s, FontDialog& dialog);
/// The sizes in points the panel applies: the window holds its lookup area and lines to write in
/// on a 1280 x 800 screen at each of them.
inline constexpr int kLeastFontSize = 1;
inline constexpr int kLargestFontSize = 40;

/// "OK": applies the fields. A size that is not a whole number, or is outside kLeastFontSize to
/// kLargestFontSize, changes no font, leaves the panel open and says so in PendingMessage.
void ButtonPF2Click(SharedState& s);
/// "Avbryt".
void ButtonPF3Click(SharedState& s);

}  // namespace ordvik
