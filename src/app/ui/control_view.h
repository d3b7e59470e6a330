#pragma once
// Copying control state from the core to widgets. Texts arrive as bytes that should be UTF-8;
// a byte outside valid UTF-8 shows as its Latin-1 character.

#include <QColor>
#include <QPalette>
#include <QString>
#include <string_view>

#include "app/controls.h"

class QAbstractButton;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace ordvik {

QString ToQString(std::string_view bytes);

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

}  // namespace ordvik
