#pragma once
// The search in the window: the find dialog FindDialog2 and the note PanelSINFO beside it on
// the options the search does not honour.

#include <QObject>
#include <functional>

#include "state/shared_state.h"
#include "ui/control_view.h"

class QDialog;
class QLineEdit;
class QWidget;

namespace ordvik {

class EditorView;

class EditorSearchView : public QObject {
  Q_OBJECT

 public:
  EditorSearchView(QWidget* area, SharedState& state, EditorView* editor, Runner run);

  void ShowState();

 private:
  SharedState& s_;
  EditorView* editor_;
  Runner run_;
  ControlBindings bindings_;
  // A dialog of its own, shown and hidden as the state says.
  QDialog* FindDialog2 = nullptr;
  QLineEdit* findText_ = nullptr;
};

}  // namespace ordvik
