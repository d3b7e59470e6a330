#pragma once
// The eight help memos, laid over the window; a double click on one hides it.

#include <QObject>
#include <QPlainTextEdit>
#include <vector>

#include "app/help_texts.h"
#include "ui/control_view.h"

namespace ordvik {

/// A read-only memo that reports double clicks.
class HelpMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  using QPlainTextEdit::QPlainTextEdit;

 signals:
  void DoubleClicked();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class HelpMemosView : public QObject {
  Q_OBJECT

 public:
  /// Creates the memos as children of the window's client area, hidden.
  explicit HelpMemosView(QWidget* area);
  void ShowState(const HelpMemos& memos);

 signals:
  /// The memo of that name was double-clicked.
  void MemoDblClick(const QString& memo);

 private:
  std::vector<HelpMemo*> memos_;  // in the order of HelpTopics()
  std::vector<ShownCopy<MemoControl>> shown_;
};

}  // namespace ordvik
