#pragma once
// Phrase mode in the window: the yellow phrase box EditFras2, the phrase table SynEdit6 at the
// right edge, and the side list SynEditKinteck. Alt with the period key opens the box from
// wherever the focus is; the keys typed into it go through the keystroke path.

#include <QHash>
#include <QObject>
#include <functional>

#include "state/shared_state.h"

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace ordvik {

class PhraseView : public QObject {
  Q_OBJECT

 public:
  using Runner = std::function<void(const std::function<void()>&)>;
  PhraseView(QWidget* area, SharedState& state, Runner run);
  void ShowState(const SharedState& s);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  SharedState& s_;
  Runner run_;
  int shownFocusRequests_ = 0;
  bool kinteckDoubleClicked_ = false;
  QLineEdit* EditFras2 = nullptr;
  QPlainTextEdit* SynEdit6 = nullptr;
  QPlainTextEdit* SynEditKinteck = nullptr;
};

}  // namespace ordvik
