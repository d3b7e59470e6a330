#pragma once
// The mouse-writing panel PanelMus in the window: 128 cells in two halves around the centre gap
// with its strips, "Sh" labels, armed indicator and current-character box, the information
// boxes, and the four buttons. The pointer over a cell, a label or a button and a click reach
// the core's handlers; the panel shows what they leave.

#include <QEvent>
#include <QObject>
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

class MouseWritingView : public QObject {
  Q_OBJECT

 public:
  MouseWritingView(QWidget* area, SharedState& state, EditorBuffer& editor, Runner run);

  void ShowState();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ApplyGridFont();
  bool CellEvent(int cell, QEvent::Type type);

  SharedState& s_;
  EditorBuffer& editor_;
  Runner run_;
  ControlBindings bindings_;
  QFrame* panel_ = nullptr;
  std::array<QLineEdit*, kGridCells + 1> cells_{};  ///< index 0 unused
  QLineEdit* current_ = nullptr;
  QLineEdit* info_ = nullptr;
  QLabel* sh_ = nullptr;
  QLabel* sh2_ = nullptr;
  QLabel* stripLeft_ = nullptr;
  QLabel* stripRight_ = nullptr;
  QPushButton* close_ = nullptr;
  QPushButton* hex_ = nullptr;
  int hoveredCell_ = 0;
  int shownFontApplications_ = 0;
};

}  // namespace ordvik
