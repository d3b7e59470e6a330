#include "text/font_panel.h"

#include "base/int_reader.h"
#include "state/shared_state.h"

namespace ordvik {
namespace {

struct TargetRule {
  const char* control;
  bool takesStyle;
};

// The order in which "OK" hands out the font; the lookup and proposal boxes stay plain.
constexpr TargetRule kTargets[] = {
    {"Form1", true},          {"SynEdit2", true},   {"SynEdit3", true},   {"SynEdit6", true},
    {"SynEditKinteck", true}, {"MemoWW", true},     {"Edit1", false},     {"Edit2", false},
    {"EditPAlt1", false},     {"EditPAlt2", false}, {"EditPAlt3", false},
};

// Text that is neither a known name nor a number counts as 0, so unlike the size this field never
// stops "OK".
int CharsetField(const std::string& field) {
  if (field == "UNICODE") return 255;
  if (field == "ANSI_CHARSET") return 0;
  return ReadStandardInt(field).value_or(0);
}

}  // namespace

std::string StyleText(const FontChoice& font) {
  if (font.underline || font.strikeOut) return "";
  if (font.bold && font.italic) return "fsBold,fsItalic";
  if (font.bold) return "fsBold";
  if (font.italic) return "fsItalic";
  return "";
}

void Font1Click(SharedState& s) {
  s.fonts.PanelFont.Visible = true;
}

void ButtonPF1Click(SharedState& s, FontDialog& dialog) {
  FontPanelState& f = s.fonts;
  FontChoice font = f.FormFont;
  if (auto chosen = dialog.Choose(font)) font = *chosen;
  f.EditPF1.Text = font.name;
  f.EditPF2.Text = std::to_string(font.pointSize);
  f.EditPF3.Text = std::to_string(font.charset);
  f.EditPF4.Text = StyleText(font);
}

void ButtonPF2Click(SharedState& s) {
  FontPanelState& f = s.fonts;
  // The size is checked before anything changes, so a typing slip leaves every font as it was.
  const auto size = ReadStandardInt(f.EditPF2.Text);
  if (!size) {
    Tell(s, "Storleken \"" + f.EditPF2.Text + "\" är inte ett heltal. Ingen font ändrades.");
    return;
  }
  // The window is laid out to hold its lookup area and lines to write in on the screen up to
  // this size; a larger one would push the editor off the screen.
  if (*size < kLeastFontSize || *size > kLargestFontSize) {
    Tell(s, "Storleken " + f.EditPF2.Text + " ryms inte i fönstret: välj från " +
                std::to_string(kLeastFontSize) + " till " + std::to_string(kLargestFontSize) +
                " punkter. Ingen font ändrades.");
    return;
  }

  f.FontCharset = CharsetField(f.EditPF3.Text);
  const int charset = f.FontCharset == 255 ? 4 : (f.FontCharset & 0xFF);
  const std::string& style = f.EditPF4.Text;
  f.Applied.clear();
  for (const TargetRule& target : kTargets) {
    FontChoice font;
    font.name = f.EditPF1.Text;
    font.pointSize = *size;
    font.charset = charset;
    if (target.takesStyle) {
      font.bold = style == "fsBold" || style == "fsBold,fsItalic";
      font.italic = style == "fsItalic" || style == "fsBold,fsItalic";
    }
    f.Applied.push_back({target.control, font});
  }
  f.FormFont = f.Applied.front().font;
  ++f.Applications;
  f.PanelFont.Visible = false;
  GiveEditorFocus(s);
}

void ButtonPF3Click(SharedState& s) {
  s.fonts.PanelFont.Visible = false;
  GiveEditorFocus(s);
}

}  // namespace ordvik
