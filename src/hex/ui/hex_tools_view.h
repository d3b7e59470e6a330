#pragma once
// The hex tools' panels in the window: PanelByHex, PanelKlipp, PanelAlert, and PanelHack with
// the picture boxes MemoHack1 and MemoHack2. Each event goes to the core handler of its name.

#include <QObject>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "hex/hex_tools.h"
#include "state/shared_state.h"
#include "ui/control_view.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace ordvik {

class EditorBuffer;

class HexToolsView : public QObject {
  Q_OBJECT

 public:
  /// Builds the panels on `area`; `editor` is the editor the tools add to and read, and
  /// `editorWidget` reports its changes.
  HexToolsView(QWidget* area, SharedState& state, EditorBuffer& editor,
               QPlainTextEdit* editorWidget, FileDialogs& dialogs, Runner run);

  void ShowState();

 private:
  void BuildByHex(QWidget* area);
  void BuildKlipp(QWidget* area);
  void BuildAlert(QWidget* area);
  void BuildHack(QWidget* area);

  SharedState& s_;
  EditorBuffer& editor_;
  FileDialogs& dialogs_;
  Runner run_;

  ControlBindings bindings_;
  // The special cases: the alert panel the editor's changes hide, the buttons' enabling and the
  // picture boxes the user edits.
  QFrame* PanelAlert = nullptr;
  QPushButton* ButtonPH3 = nullptr;
  QPushButton* ButtonPH5 = nullptr;
  QPlainTextEdit* MemoHack1 = nullptr;
  QPlainTextEdit* MemoHack2 = nullptr;
};

}  // namespace ordvik
