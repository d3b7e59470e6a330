#pragma once
// The output commands in the window: the file menu's items and the save question PanelExit that
// stands between them and unsaved text.

#include <QHash>
#include <QObject>
#include <functional>

#include "app/shared_state.h"
#include "app/ui/control_view.h"
#include "text/output_commands.h"

class QLabel;
class QWidget;

namespace ordvik {

class EditorView;

class OutputCommandsView : public QObject {
  Q_OBJECT

 public:
  OutputCommandsView(QWidget* area, SharedState& state, EditorView* editor, ProcessStarter& starter,
                     FileDialogs& dialogs, Runner run);

  /// Adds the handlers of the file menu's items.
  void RegisterHandlers(QHash<QString, std::function<void()>>& handlers);
  void ShowState();
  /// What the commands work on: the state, the editor, the file dialogs and the player.
  OutputContext Context();

 private:
  void BuildExitPanel(QWidget* area);

  SharedState& s_;
  EditorView* editor_;
  ProcessStarter& starter_;
  FileDialogs& dialogs_;
  Runner run_;
  ControlBindings bindings_;
  // The panel's text is its title bar, which keeps the highlight colours of a title.
  QLabel* PanelExitTitle = nullptr;
};

}  // namespace ordvik
