#pragma once
// The window's end of the keystroke path. Every key of the window reaches the core's key down,
// key press and key up before a widget sees it, as the form sees keys before its controls. The
// characters a key types into the editor or the phrase box are the core's to insert; keys that
// type nothing (arrows, Backspace, shortcuts) and keys of the other controls then go on to the
// widget.

#include <QObject>
#include <functional>

#include "state/shared_state.h"

class QKeyEvent;
class QWidget;

namespace ordvik {

class EditorView;

class KeystrokePathView : public QObject {
  Q_OBJECT

 public:
  using Runner = std::function<void(const std::function<void()>&)>;
  /// Watches the keys of `window`; the editor is SynEdit2 and the phrase box EditFras2, found
  /// by their names. `run` runs a key's handlers and shows the state after them when the rules
  /// moved `EditorState::ShowRevision` on since it was last shown.
  KeystrokePathView(QWidget* window, SharedState& state, EditorView* editor, Runner run);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  KeyTarget TargetOf(const QWidget* widget) const;

  QWidget* window_;
  SharedState& s_;
  EditorView* editor_;
  Runner run_;
};

/// The key's code as the platform's virtual keys number them: letters and digits by their
/// ASCII capital, å 221, ä 222, ö 192, period 190; 0 for keys the rules never look at.
int VirtualKeyOf(const QKeyEvent& event);

}  // namespace ordvik
