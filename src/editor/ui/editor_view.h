#pragma once
// SynEdit2, the editor ("Utfilruta"). A typed character reaches the core before the widget sees
// it, and the window inserts what the core returns; keys without text, mouse and double click
// stay with the widget and are reported after it handled them.

#include <QPlainTextEdit>

#include "editor/ui/text_edit_buffer.h"

namespace ordvik {

class EditorView : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit EditorView(QWidget* parent);
  /// The widget as the keystroke rules see it.
  EditorBuffer& Buffer() { return buffer_; }
  /// Shows or hides the line-number margin at the left.
  void SetGutterVisible(bool visible);
  bool GutterVisible() const { return gutterVisible_; }

 signals:
  /// Every key, before anything else: its code as the form's key-down handler knows it.
  void KeyDown(int virtualKey, bool shift);
  /// A key that types: the core decides what the slot inserts; the widget inserts nothing.
  void KeyPress(const QString& key);
  void KeyUp();
  void MouseUp();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void EmitPerCharacter(const QString& text);

  friend class EditorGutter;
  int GutterWidth() const;
  void PaintGutter(QWidget* gutter, const QRect& area);

  TextEditBuffer buffer_{this};
  QWidget* gutter_ = nullptr;
  bool gutterVisible_ = false;
};

/// The key's code as the platform's virtual keys number them: letters and digits by their
/// ASCII capital, å 221, ä 222, ö 192, period 190; 0 for keys the rules never look at.
int VirtualKeyOf(const QKeyEvent& event);

}  // namespace ordvik
