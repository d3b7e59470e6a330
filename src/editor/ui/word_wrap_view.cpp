/*
 * Keeps two text boxes in step: a textChanged signal from either goes to one shared mirror, which
 * is handed both boxes, the changed one first. ShowState applies the shared state's bounds and
 * visibility to the memo.
 */
#include "editor/ui/word_wrap_view.h"

#include "editor/ui/editor_view.h"
#include "editor/ui/wrapped_memo_view.h"

namespace ordvik {

std::string PlainTextBox::Text() const {
  return ToUtf8(box_->toPlainText());
}

// setPlainText emits textChanged before it returns, so the slot connected to this box runs inside
// this call; the box's undo history is lost too.
void PlainTextBox::SetText(const std::string& text) {
  box_->setPlainText(ToQString(text));
}

// memoText_ copies the MemoWW pointer, so MemoWW must stay declared before it in the class.
WordWrapView::WordWrapView(QWidget* area, SharedState& state, EditorView* editor)
    : QObject(area),
      s_(state),
      editor_(editor),
      MemoWW(Make<WrappedMemoView>(area, "MemoWW", QStringLiteral("Radbrytningsvy"))),
      editorText_(editor),
      memoText_(MemoWW) {
  setObjectName(QStringLiteral("WordWrapView"));
  MemoWW->hide();
  connect(editor_, &QPlainTextEdit::textChanged, this, &WordWrapView::EditorTextChanged);
  connect(MemoWW, &QPlainTextEdit::textChanged, this, &WordWrapView::MemoTextChanged);
}

void WordWrapView::EditorTextChanged() {
  mirror_.EditorChanged(s_, editorText_, memoText_);
}

void WordWrapView::MemoTextChanged() {
  mirror_.MemoChanged(s_, memoText_, editorText_);
}

WrappedMemo& WordWrapView::Memo() {
  return *MemoWW;
}

void WordWrapView::ShowState() {
  const Bounds& b = s_.MemoWWBounds;
  // Copies the font only as the memo goes from hidden to shown; a font change made meanwhile waits
  // for the next showing.
  if (s_.MemoWW.Visible && MemoWW->isHidden()) MemoWW->setFont(editor_->font());
  mirror_.Follow(s_, editorText_, memoText_);
  MemoWW->setGeometry(b.Left, b.Top, b.Width, b.Height);
  MemoWW->setVisible(s_.MemoWW.Visible);
  if (s_.MemoWW.Visible) MemoWW->raise();
}

}  // namespace ordvik
