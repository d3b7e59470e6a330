#include "ui/control_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include "base/utf8.h"

namespace ordvik {
namespace {

void SetColours(QWidget* widget, QPalette::ColorRole background, QPalette::ColorRole text,
                const Control& c) {
  QPalette palette = widget->palette();
  const QColor bg = ToQColor(c.Color);
  const QColor fg = ToQColor(c.FontColor);
  if (palette.color(background) == bg && palette.color(text) == fg) return;
  palette.setColor(background, bg);
  palette.setColor(text, fg);
  widget->setPalette(palette);
}

void SetVisible(QWidget* widget, bool visible) {
  // A hidden parent makes isVisible() false, so the widget's own flag is what counts.
  if (widget->isHidden() == !visible) return;
  widget->setVisible(visible);
}

}  // namespace

QString ToQString(std::string_view bytes) {
  const std::string utf8 = BytesToDisplayUtf8(bytes);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QColor ToQColor(const Colour& colour) {
  const QPalette platform = QApplication::palette();
  switch (colour.role) {
    case Colour::Role::Rgb:
      return QColor(colour.r, colour.g, colour.b);
    case Colour::Role::Window:
      return platform.color(QPalette::Base);
    case Colour::Role::WindowText:
      return platform.color(QPalette::Text);
    case Colour::Role::ButtonFace:
      return platform.color(QPalette::Button);
    case Colour::Role::ActiveCaptionGradient:
      return QColor(185, 209, 234);
    case Colour::Role::ActiveCaption:
      return platform.color(QPalette::Highlight);
    case Colour::Role::InactiveCaption:
      return QColor(191, 205, 219);
  }
  return platform.color(QPalette::Base);
}

void Name(QWidget* widget, const char* name, const QString& accessibleName) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setAccessibleDescription(QString::fromLatin1(name));
  widget->setAccessibleName(accessibleName);
}

void ShowControl(const Control& c, QLineEdit* edit) {
  const QString text = ToQString(c.Text);
  if (edit->text() != text) {
    // Showing the state must not run the box's change handler a second time.
    const QSignalBlocker block(edit);
    edit->setText(text);
    // A message longer than its box is read from its start.
    if (edit->isReadOnly()) edit->setCursorPosition(0);
  }
  SetColours(edit, QPalette::Base, QPalette::Text, c);
  SetVisible(edit, c.Visible);
}

void ShowControl(const Control& c, QLabel* label) {
  const QString text = ToQString(c.Text);
  if (label->text() != text) label->setText(text);
  // A label in the window colour has no background of its own: it lies on its panel, as
  // labels do. Any other colour is a signal and is painted.
  label->setAutoFillBackground(!(c.Color == colours::kWindow));
  SetColours(label, QPalette::Window, QPalette::WindowText, c);
  SetVisible(label, c.Visible);
}

void ShowControl(const Control& c, QAbstractButton* button) {
  const QString text = ToQString(c.Text);
  if (button->text() != text) {
    // A button named by its caption ("Stäng spec-teck") is named by the caption it toggles to,
    // so a screen reader says what a press will do.
    if (button->accessibleName() == button->text()) button->setAccessibleName(text);
    button->setText(text);
  }
  SetColours(button, QPalette::Button, QPalette::ButtonText, c);
  SetVisible(button, c.Visible);
}

void ShowPanel(const Control& c, QFrame* panel) {
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  const QColor bg = ToQColor(c.Color);
  if (palette.color(QPalette::Window) != bg) {
    palette.setColor(QPalette::Window, bg);
    panel->setPalette(palette);
  }
  const bool turnsVisible = c.Visible && panel->isHidden();
  SetVisible(panel, c.Visible);
  if (turnsVisible) panel->raise();
}

void ShowMemo(const MemoControl& m, QPlainTextEdit* memo) {
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(m.Lines.size()));
  for (const std::string& line : m.Lines) lines << ToQString(line);
  const QString text = lines.join(QLatin1Char('\n'));
  const bool newText = memo->toPlainText() != text;
  if (newText) {
    const QSignalBlocker block(memo);
    memo->setPlainText(text);
  }
  // Scroll only when the core moved the box, so the user's own scrolling stays between events.
  // TopLine counts lines from 0; in a box without word wrap a line is one scroll step.
  const char* shownTopLine = "ordvikTopLine";
  if (newText || memo->property(shownTopLine).toInt() != m.TopLine) {
    memo->verticalScrollBar()->setValue(m.TopLine);
    memo->setProperty(shownTopLine, m.TopLine);
  }
  QPalette palette = memo->palette();
  const QColor bg = ToQColor(m.Color);
  if (palette.color(QPalette::Base) != bg) {
    palette.setColor(QPalette::Base, bg);
    memo->setPalette(palette);
  }
  const bool turnsVisible = m.Visible && memo->isHidden();
  SetVisible(memo, m.Visible);
  if (turnsVisible) memo->raise();
}

std::string ToUtf8(const QString& text) {
  return text.toUtf8().toStdString();
}

void ShowCheckBox(const CheckBoxControl& box, QCheckBox* widget) {
  const QString caption = ToQString(box.Caption);
  if (widget->text() != caption) widget->setText(caption);
  if (widget->isChecked() != box.Checked) {
    const QSignalBlocker block(widget);
    widget->setChecked(box.Checked);
  }
  SetVisible(widget, box.Visible);
}

void FollowTimer(const TimerControl& t, QTimer* timer, int& shownStarts) {
  const bool restarted = t.Starts != shownStarts;
  shownStarts = t.Starts;
  if (t.Enabled && (restarted || !timer->isActive() || timer->interval() != t.Interval)) {
    timer->start(t.Interval);
  } else if (!t.Enabled && timer->isActive()) {
    timer->stop();
  }
}

// A value the user gave a widget is in its control and on the screen at once: what was shown
// holds it too, so a rule that puts the control back is shown.
QLineEdit* ControlBindings::BindTyped(Control& c, QLineEdit* edit) {
  auto shown = std::make_shared<ShownCopy<Control>>();
  QObject::connect(edit, &QLineEdit::textEdited, edit, [&c, shown](const QString& text) {
    c.Text = ToUtf8(text);
    shown->Took([&](Control& copy) { copy.Text = c.Text; });
  });
  shows_.push_back([&c, edit, shown] {
    if (shown->Changed(c)) ShowControl(c, edit);
  });
  return edit;
}

QCheckBox* ControlBindings::Bind(CheckBoxControl& box, QCheckBox* widget) {
  auto shown = std::make_shared<ShownCopy<CheckBoxControl>>();
  QObject::connect(widget, &QCheckBox::toggled, widget, [&box, shown](bool on) {
    box.Checked = on;
    shown->Took([on](CheckBoxControl& copy) { copy.Checked = on; });
  });
  shows_.push_back([&box, widget, shown] {
    if (shown->Changed(box)) ShowCheckBox(box, widget);
  });
  return widget;
}

QPlainTextEdit* ControlBindings::Bind(const MemoControl& m, QPlainTextEdit* memo) {
  shows_.push_back([&m, memo, shown = std::make_shared<ShownCopy<MemoControl>>()] {
    if (shown->Changed(m)) ShowMemo(m, memo);
  });
  return memo;
}

QFrame* ControlBindings::BindPanel(const Control& c, QFrame* panel) {
  shows_.push_back([&c, panel, shown = std::make_shared<ShownCopy<Control>>()] {
    if (shown->Changed(c)) ShowPanel(c, panel);
  });
  return panel;
}

void ControlBindings::Show() const {
  for (const auto& show : shows_) show();
}

QFrame* MakePanel(QWidget* area, const char* name, const QString& accessibleName, QRect geometry) {
  auto* panel = Make<QFrame>(area, name, accessibleName, geometry);
  panel->setFrameShape(QFrame::Box);
  panel->setAutoFillBackground(true);
  panel->hide();
  return panel;
}

}  // namespace ordvik
