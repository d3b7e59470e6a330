#pragma once
// SynEdit2, the editor ("Utfilruta"). Its keys reach the core through the keystroke path
// (keystroke_path_view.h) before the widget sees them; keys without text, mouse and double
// click stay with the widget and are reported after it handled them.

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
  /// Text the input method composed: typed like keys, the widget inserts nothing.
  void InputMethodCommit(const QString& text);
  void MouseUp();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class EditorGutter;
  int GutterWidth() const;
  void PaintGutter(QWidget* gutter, const QRect& area);

  TextEditBuffer buffer_{this};
  QWidget* gutter_ = nullptr;
  bool gutterVisible_ = false;
};

}  // namespace ordvik
