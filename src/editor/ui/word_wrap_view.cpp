#include "editor/ui/word_wrap_view.h"

#include "editor/ui/editor_view.h"
#include "editor/ui/wrapped_memo_view.h"
#include "editor/word_wrap.h"

namespace ordvik {

WordWrapView::WordWrapView(QWidget* area, SharedState& state, EditorView* editor)
    : QObject(area), s_(state), editor_(editor) {
  setObjectName(QStringLiteral("WordWrapView"));
  MemoWW = Make<WrappedMemoView>(area, "MemoWW", QStringLiteral("Radbrytningsvy"));
  MemoWW->hide();
  connect(editor_, &QPlainTextEdit::textChanged, this, &WordWrapView::EditorTextChanged);
  connect(MemoWW, &QPlainTextEdit::textChanged, this, &WordWrapView::MemoTextChanged);
}

void WordWrapView::EditorTextChanged() {
  if (syncing_ || (!MemoWW->isVisible() && !s_.MemoWW.Visible)) return;
  syncing_ = true;
  MemoWW->setPlainText(editor_->toPlainText());
  syncing_ = false;
}

void WordWrapView::MemoTextChanged() {
  if (syncing_ || !s_.MemoWW.Visible) return;
  syncing_ = true;
  editor_->setPlainText(MemoWW->toPlainText());
  syncing_ = false;
}

WrappedMemo& WordWrapView::Memo() {
  return *MemoWW;
}

void WordWrapView::ShowState() {
  const Bounds& b = s_.MemoWWBounds;
  if (s_.MemoWW.Visible && !MemoWW->isVisible()) {
    MemoWW->setFont(editor_->font());
    syncing_ = true;
    MemoWW->setPlainText(editor_->toPlainText());
    syncing_ = false;
  }
  MemoWW->setGeometry(b.Left, b.Top, b.Width, b.Height);
  MemoWW->setVisible(s_.MemoWW.Visible);
  if (s_.MemoWW.Visible) MemoWW->raise();
}

}  // namespace ordvik
