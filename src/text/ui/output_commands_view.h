#pragma once
// The output commands in the window: the file menu's items, the save question PanelExit that
// stands between them and unsaved text, the warning PanelAnsiVarning before an 8-bit save that
// would garble characters, and PanelKommVarning before a save over the communication file.

#include <QObject>
#include <QRect>
#include <functional>
#include <vector>

#include "state/shared_state.h"
#include "text/output_commands.h"
#include "ui/control_view.h"

class QLabel;
class QWidget;

namespace ordvik {

class EditorBuffer;

class OutputCommandsView : public QObject {
  Q_OBJECT

 public:
  OutputCommandsView(QWidget* area, SharedState& state, EditorBuffer& editor,
                     SoundFilePlayer& player, FileDialogs& dialogs, Runner run);

  void ShowState();
  /// What the commands work on: the state, the editor, the file dialogs and the player.
  OutputContext Context();

 private:
  struct QuestionLine {
    const Control& control;
    const char* name;
    int height;
  };
  struct QuestionButton {
    const Control& control;
    const char* name;
    std::function<void()> click;
  };
  struct QuestionLayout {
    const Control& panel;
    const char* name;
    const char* titleName;
    QString accessibleName;
    QRect geometry;
    int firstLineY;
    std::vector<QuestionLine> lines;
    std::vector<QuestionButton> buttons;
  };
  /// Builds and binds the panel; gives its title bar, which shows the panel's text.
  QLabel* BuildQuestionPanel(QWidget* area, const QuestionLayout& question);
  void BuildExitPanel(QWidget* area);
  void BuildAnsiWarningPanel(QWidget* area);
  void BuildCommFilePanel(QWidget* area);

  SharedState& s_;
  EditorBuffer& editor_;
  SoundFilePlayer& player_;
  FileDialogs& dialogs_;
  Runner run_;
  ControlBindings bindings_;
  // A question panel's text is its title bar, which keeps the highlight colours of a title.
  QLabel* PanelExitTitle = nullptr;
  QLabel* PanelAnsiVarningTitle = nullptr;
  QLabel* PanelKommVarningTitle = nullptr;
};

}  // namespace ordvik
