/*
 * Builds one hidden, read-only memo per help topic, then refreshes a memo's widget only when its
 * control has changed.
 */
#include "app/ui/help_memos_view.h"

#include "ui/control_view.h"

namespace ordvik {

void HelpMemo::mouseDoubleClickEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseDoubleClickEvent(event);
  emit DoubleClicked();
}

HelpMemosView::HelpMemosView(QWidget* area) : QObject(area) {
  for (const HelpTopic& topic : HelpTopics()) {
    auto* memo = new HelpMemo(area);
    const QString name = QString::fromLatin1(topic.Memo.data(), topic.Memo.size());
    Name(memo, name.toLatin1().constData(), QStringLiteral("Hjälptext: ") + ToQString(topic.Label));
    memo->setReadOnly(true);
    memo->setGeometry(150, 0, 700, 445);
    memo->hide();
    // The name is captured by value because the lambda outlives this pass of the loop.
    connect(memo, &HelpMemo::DoubleClicked, this, [this, name] { emit MemoDblClick(name); });
    memos_.push_back(memo);
  }
  // ShowState walks shown_ and memos_ with one counter, so both need one entry per topic, in the
  // same order.
  shown_.resize(memos_.size());
}

void HelpMemosView::ShowState(const HelpMemos& memos) {
  size_t i = 0;
  for (const HelpTopic& topic : HelpTopics()) {
    const MemoControl& memo = *memos.Find(topic.Memo);
    if (shown_[i].Changed(memo)) ShowMemo(memo, memos_[i]);
    ++i;
  }
}

}  // namespace ordvik
