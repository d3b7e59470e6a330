#pragma once
// The state of the window's controls as plain data. The core decides every text, colour and
// visibility here; the window copies them to its widgets after each event.

#include <cstdint>
#include <string>
#include <vector>

namespace ordvik {

struct Colour {
  /// System colours are named by role so the window can take them from the platform palette.
  enum class Role : uint8_t {
    Rgb,
    Window,
    WindowText,
    ButtonFace,
    ActiveCaptionGradient,
    ActiveCaption,
    InactiveCaption
  };
  Role role = Role::Window;
  uint8_t r = 0, g = 0, b = 0;

  static constexpr Colour Of(Role role) { return Colour{role, 0, 0, 0}; }
  static constexpr Colour Rgb(uint8_t r, uint8_t g, uint8_t b) {
    return Colour{Role::Rgb, r, g, b};
  }
  friend constexpr bool operator==(const Colour& a, const Colour& b) {
    return a.role == b.role && (a.role != Role::Rgb || (a.r == b.r && a.g == b.g && a.b == b.b));
  }
};

namespace colours {
inline constexpr Colour kWindow = Colour::Of(Colour::Role::Window);
inline constexpr Colour kWindowText = Colour::Of(Colour::Role::WindowText);
inline constexpr Colour kButtonFace = Colour::Of(Colour::Role::ButtonFace);
inline constexpr Colour kActiveCaptionGradient = Colour::Of(Colour::Role::ActiveCaptionGradient);
inline constexpr Colour kActiveCaption = Colour::Of(Colour::Role::ActiveCaption);
inline constexpr Colour kInactiveCaption = Colour::Of(Colour::Role::InactiveCaption);
inline constexpr Colour kYellow = Colour::Rgb(255, 255, 0);
inline constexpr Colour kBlue = Colour::Rgb(0, 0, 255);
inline constexpr Colour kBlack = Colour::Rgb(0, 0, 0);
inline constexpr Colour kWhite = Colour::Rgb(255, 255, 255);
inline constexpr Colour kRed = Colour::Rgb(255, 0, 0);
inline constexpr Colour kGreen = Colour::Rgb(0, 128, 0);
inline constexpr Colour kPurple = Colour::Rgb(128, 0, 128);
inline constexpr Colour kFuchsia = Colour::Rgb(255, 0, 255);
inline constexpr Colour kSilver = Colour::Rgb(192, 192, 192);
inline constexpr Colour kAqua = Colour::Rgb(0, 255, 255);
}  // namespace colours

/// An edit box, label, button or panel: its text or caption, visibility and colours.
struct Control {
  std::string Text;
  bool Visible = true;
  Colour Color = colours::kWindow;
  Colour FontColor = colours::kWindowText;
  bool operator==(const Control&) const = default;
};

/// A check box: its caption, visibility and whether it is ticked.
struct CheckBoxControl {
  std::string Caption;
  bool Visible = true;
  bool Checked = false;
  bool operator==(const CheckBoxControl&) const = default;
};

/// A multi-line box (memo or text-editor control other than the main editor).
struct MemoControl {
  std::vector<std::string> Lines;
  bool Visible = true;
  Colour Color = colours::kWindow;
  int TopLine = 0;  ///< first line shown, from 0
  void Clear() {
    Lines.clear();
    TopLine = 0;
  }
  bool operator==(const MemoControl&) const = default;
};

/// A list box: its items (UTF-8), the selected item from 0 (-1 for none), visibility and the
/// height in pixels, which the rules grow with each item.
struct ListBoxControl {
  std::vector<std::string> Items;
  int ItemIndex = -1;
  bool Visible = true;
  int Height = 0;
};

/// An item of the main menu.
struct MenuItemControl {
  std::string Caption;
  bool Enabled = true;
};

/// A timer the window runs for the core: whether it runs and its interval in milliseconds.
/// `Starts` counts the rules' starts, so a timer stopped and started again in one event begins
/// its interval afresh in the window too.
struct TimerControl {
  bool Enabled = false;
  int Interval = 0;
  int Starts = 0;
  void Start() {
    Enabled = true;
    ++Starts;
  }
  void Stop() { Enabled = false; }
};

/// Position and size in pixels, for the few places the rules decide.
struct Bounds {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const Bounds&) const = default;
};

/// `window` moved up and to the left as far as it must to lie within `area` (a screen's free
/// part), and made no larger than `area`: a place written for a larger screen still shows the
/// whole window.
constexpr Bounds KeptWithin(Bounds window, const Bounds& area) {
  window.Width = window.Width < area.Width ? window.Width : area.Width;
  window.Height = window.Height < area.Height ? window.Height : area.Height;
  const auto fit = [](int start, int size, int areaStart, int areaSize) {
    if (start + size > areaStart + areaSize) start = areaStart + areaSize - size;
    return start < areaStart ? areaStart : start;
  };
  window.Left = fit(window.Left, window.Width, area.Left, area.Width);
  window.Top = fit(window.Top, window.Height, area.Top, area.Height);
  return window;
}

}  // namespace ordvik
