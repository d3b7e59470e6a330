#pragma once
// The word-wrap view MemoWW over the left half of the editor. It shows the editor's text
// wrapped; an edit in either box reaches the other.

#include <QObject>
#include <functional>

#include "editor/word_wrap.h"
#include "state/shared_state.h"
#include "ui/control_view.h"

class QPlainTextEdit;
class QWidget;

namespace ordvik {

class EditorView;
class WrappedMemoView;

/// A text widget's whole text, as the word-wrap mirror reads and replaces it.
class PlainTextBox : public WholeText {
 public:
  explicit PlainTextBox(QPlainTextEdit* box) : box_(box) {}
  std::string Text() const override;
  void SetText(const std::string& text) override;

 private:
  QPlainTextEdit* box_;
};

class WordWrapView : public QObject {
  Q_OBJECT

 public:
  WordWrapView(QWidget* area, SharedState& state, EditorView* editor);

  void ShowState();
  /// The memo the line-end tools work on.
  WrappedMemo& Memo();

 private:
  void EditorTextChanged();
  void MemoTextChanged();

  SharedState& s_;
  EditorView* editor_;
  WrappedMemoView* MemoWW = nullptr;
  PlainTextBox editorText_;
  PlainTextBox memoText_;
  WordWrapMirror mirror_;
};

}  // namespace ordvik
