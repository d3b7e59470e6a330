#pragma once
// The word-wrap view MemoWW over the left half of the editor. It shows the editor's text
// wrapped; an edit in either box reaches the other.

#include <QObject>
#include <functional>

#include "app/shared_state.h"
#include "app/ui/control_view.h"

class QWidget;

namespace ordvik {

class EditorView;
class WrappedMemo;
class WrappedMemoView;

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
  bool syncing_ = false;  // one box is being given the other's text
};

}  // namespace ordvik
