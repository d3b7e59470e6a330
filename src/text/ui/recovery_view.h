#pragma once
// The window's side of the recovery of unsaved text: the start-up question, the autosave timers,
// and the last write when the program is asked to end by SIGTERM.

#include <QObject>
#include <functional>

class QSocketNotifier;
class QTimer;

namespace ordvik {

class EditorBuffer;
class QuestionPanel;
struct SharedState;

class RecoveryView : public QObject {
  Q_OBJECT

 public:
  using RunFn = std::function<void(const std::function<void()>&)>;
  /// `run` runs a core handler the way the window runs every event, then shows the state.
  RecoveryView(QWidget* area, SharedState& s, EditorBuffer& editor, RunFn run);
  ~RecoveryView() override;

  /// The question panel and the timers follow the core state.
  void ShowState();

 private:
  void ShowTimers();
  void Terminated();

  SharedState& s_;
  EditorBuffer& editor_;
  RunFn run_;
  QuestionPanel* PanelRecover = nullptr;
  QuestionPanel* PanelRecoverKeep = nullptr;
  QTimer* timer_ = nullptr;
  QTimer* pauseTimer_ = nullptr;
  int shownStarts_ = 0;
  int shownPauseStarts_ = 0;
  QSocketNotifier* terminated_ = nullptr;
};

}  // namespace ordvik
