#pragma once
// The font panel: one font, given as name, size, style and character-set number, for the form
// and the boxes that show foreign-language text. The core decides every target's font; the
// window only hands them to its widgets.

#include <optional>
#include <string>
#include <vector>

#include "state/controls.h"
#include "state/font_panel_state.h"

namespace ordvik {

struct SharedState;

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
