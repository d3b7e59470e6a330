#pragma once
// The lexicon tools in the window: the shared tool panel PanelSam1, the list merge panel
// PanelSamList, the text check panel PanelTxtKontr, the status box Edit3 and the progress bar
// ProgressBar1. Each event goes to the core handler of its name; the widgets show
// SharedState::tools.

#include <QObject>
#include <functional>
#include <utility>
#include <vector>

#include "state/shared_state.h"
#include "tools/tool_panels.h"
#include "ui/control_view.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;

namespace ordvik {

class EditorBuffer;

class LexiconToolsView : public QObject {
  Q_OBJECT

 public:
  /// Builds the panels on `area`; `editor` is the output box the tools write into.
  LexiconToolsView(QWidget* area, SharedState& state, EditorBuffer& editor, FileDialogs& dialogs,
                   Runner run);

  void ShowState();
  /// While a tool runs: the bar shows its position and the window repaints.
  void Repaint();

 private:
  void BuildSam1(QWidget* area);
  void BuildSamList(QWidget* area);
  void BuildTxtKontr(QWidget* area);

  SharedState& s_;
  EditorBuffer& editor_;
  FileDialogs& dialogs_;
  Runner run_;
  int shownEdit3Focus_ = 0;
  int shownTimerEdit3Starts_ = 0;

  ControlBindings bindings_;
  // The special cases: the status box's focus and the progress bar.
  QLineEdit* Edit3 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QTimer* TimerEdit3 = nullptr;
};

}  // namespace ordvik
