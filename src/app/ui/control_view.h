#pragma once
// Copying control state from the core to widgets. Texts arrive as bytes that should be UTF-8;
// a byte outside valid UTF-8 shows as its Latin-1 character.

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QString>
#include <string>
#include <string_view>

#include "app/controls.h"

class QAbstractButton;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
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

/// A control of the given kind, named and placed.
template <typename W>
W* Make(QWidget* parent, const char* name, const QString& accessibleName, QRect geometry = {}) {
  auto* widget = new W(parent);
  Name(widget, name, accessibleName);
  if (!geometry.isNull()) widget->setGeometry(geometry);
  return widget;
}

/// A hidden overlay panel with a frame, filling its background.
QFrame* MakePanel(QWidget* area, const char* name, const QString& accessibleName, QRect geometry);

}  // namespace ordvik
