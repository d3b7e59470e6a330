#pragma once
// Copying control state from the core to widgets. Texts arrive as bytes that should be UTF-8;
// a byte outside valid UTF-8 shows as its Latin-1 character.

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QSizePolicy>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/controls.h"

class QAbstractButton;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;
class QWidget;

namespace ordvik {

QString ToQString(std::string_view bytes);
/// A widget's text for the core: UTF-8 bytes.
std::string ToUtf8(const QString& text);

/// The colour on screen: system colours come from the platform's palette.
QColor ToQColor(const Colour& colour);

/// Gives a widget its name in the program (objectName and accessible description) and a short
/// Swedish label a screen reader speaks.
void Name(QWidget* widget, const char* name, const QString& accessibleName);

void ShowControl(const Control& c, QLineEdit* edit);
void ShowControl(const Control& c, QLabel* label);
void ShowControl(const Control& c, QAbstractButton* button);
/// A panel shows visibility and background only; it is raised when it turns visible, as the
/// features bring their panels to the front.
void ShowPanel(const Control& c, QFrame* panel);
void ShowMemo(const MemoControl& m, QPlainTextEdit* memo);
void ShowCheckBox(const CheckBoxControl& box, QCheckBox* widget);

/// A timer runs as its control says: while enabled, with its interval, beginning the interval
/// afresh when the rules started it again since `shownStarts`, which it then records.
void FollowTimer(const TimerControl& t, QTimer* timer, int& shownStarts);

/// A control of the given kind, named and placed.
template <typename W>
W* Make(QWidget* parent, const char* name, const QString& accessibleName, QRect geometry = {}) {
  auto* widget = new W(parent);
  Name(widget, name, accessibleName);
  if (!geometry.isNull()) widget->setGeometry(geometry);
  return widget;
}

/// A widget in a layout that keeps its place while hidden, so its neighbours do not move when
/// the rules hide it.
template <typename W>
W* KeepPlace(W* widget) {
  QSizePolicy policy = widget->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(policy);
  return widget;
}

/// A hidden overlay panel with a frame, filling its background.
QFrame* MakePanel(QWidget* area, const char* name, const QString& accessibleName, QRect geometry);

/// Runs a core handler and shows the state it left; the window hands one to each view.
using Runner = std::function<void(const std::function<void()>&)>;

/// What a binding last showed of its control: a control the rules left as it was is not shown
/// again, so showing the state after an event costs only what changed.
template <typename C>
class ShownCopy {
 public:
  /// True, keeping a copy, when `now` differs from what was shown last (or nothing was).
  bool Changed(const C& now) {
    if (shown_ && *shown_ == now) return false;
    shown_ = now;
    return true;
  }
  /// The widget took a value from the user that its control now holds too.
  template <typename F>
  void Took(F&& update) {
    if (shown_) update(*shown_);
  }

 private:
  std::optional<C> shown_;
};

/// A view's pairing of widgets with their control state, declared once where the widget is
/// made. Show copies every control that changed since it was last shown to its widget; a box
/// the user types into and a check box the user ticks write back into their control at once.
/// The control state must outlive the view.
class ControlBindings {
 public:
  /// A label, button or read-only box that only shows its control.
  template <typename W>
  W* Bind(const Control& c, W* widget) {
    shows_.push_back([&c, widget, shown = std::make_shared<ShownCopy<Control>>()] {
      if (shown->Changed(c)) ShowControl(c, widget);
    });
    return widget;
  }
  /// A box the user types into: its text goes to the control as typed.
  QLineEdit* BindTyped(Control& c, QLineEdit* edit);
  QCheckBox* Bind(CheckBoxControl& box, QCheckBox* widget);
  QPlainTextEdit* Bind(const MemoControl& m, QPlainTextEdit* memo);
  QFrame* BindPanel(const Control& c, QFrame* panel);

  /// Shows every bound control, in the order they were bound.
  void Show() const;

 private:
  std::vector<std::function<void()>> shows_;
};

}  // namespace ordvik
