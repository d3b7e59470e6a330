#pragma once
// The on-screen keyboard PanelTBTang1 in the window: four rows of keys with the Swedish key
// letters beside them, the heading, the input box the physical keyboard types into, the boxes of
// the two-byte composition and the panel's buttons. Clicks and pointer moves on a key reach the
// core's handlers; typing into the input box goes the keystroke path like every key.

#include <QObject>
#include <QRect>
#include <array>
#include <functional>

#include "state/shared_state.h"
#include "ui/control_view.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ordvik {

class EditorBuffer;

class OnScreenKeyboardView : public QObject {
  Q_OBJECT

 public:
  OnScreenKeyboardView(QWidget* area, SharedState& state, EditorBuffer& editor, Runner run);

  void ShowState();

  /// Where the controls right of the keys stand in the panel, for the panel's font.
  struct RightPart {
    QRect heading, wubiBox, info, waiting, specialKeys, wubiButton, close;
  };
  const RightPart& RightPartPlaces() const { return rightPart_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayOutRightPart();
  void ShowInputBoxColours();

  SharedState& s_;
  EditorBuffer& editor_;
  Runner run_;
  ControlBindings bindings_;
  QFrame* panel_ = nullptr;
  QLineEdit* input_ = nullptr;
  std::array<QLineEdit*, kPanelKeys + 1> keys_{};  ///< index 0 unused
  QLabel* heading_ = nullptr;
  QLineEdit* waiting_ = nullptr;
  QLineEdit* wubiBox_ = nullptr;
  QLineEdit* info_ = nullptr;
  QPushButton* specialKeys_ = nullptr;
  QPushButton* close_ = nullptr;
  QPushButton* wubi_ = nullptr;
  RightPart rightPart_;
  int shownFocusRequests_ = 0;
  int hoveredKey_ = 0;
};

}  // namespace ordvik
