#pragma once
// Spelled speech in the window: the panel PanelSp with its work line and buttons, and the
// timers Timer7 and TimerSpsp1 run as the core says. Each event goes to the core handler of its
// name.

#include <QObject>
#include <functional>

#include "speech/spelled_speech.h"
#include "state/shared_state.h"
#include "ui/control_view.h"

class QFrame;
class QLineEdit;
class QTimer;
class QWidget;

namespace ordvik {

class SpelledSpeechView : public QObject {
  Q_OBJECT

 public:
  SpelledSpeechView(QWidget* area, SharedState& state, EditorBuffer& editor,
                    ProcessStarter& starter, FileDialogs& dialogs, Runner run);

  void ShowState();

 private:
  SpeechContext Context() { return {s_, editor_, starter_, dialogs_}; }
  QTimer* MakeTimer(const char* name, const std::function<void()>& tick);

  SharedState& s_;
  EditorBuffer& editor_;
  ProcessStarter& starter_;
  FileDialogs& dialogs_;
  Runner run_;
  ControlBindings bindings_;
  QFrame* PanelSp = nullptr;
  QLineEdit* EditPSp1 = nullptr;
  QTimer* Timer7 = nullptr;
  QTimer* TimerSpsp1 = nullptr;
  int shownTimer7Starts_ = 0;
  int shownTimerSpsp1Starts_ = 0;
};

}  // namespace ordvik
