#pragma once
// PanelAlt1: the three proposal boxes with "Återgå" above and "Fler Alternativ" below.

#include <QFrame>
#include <array>

#include "state/shared_state.h"
#include "ui/control_view.h"

class QLineEdit;

namespace ordvik {

class ClickableLabel;

class AlternativesPanel : public QFrame {
  Q_OBJECT

 public:
  AlternativesPanel(QWidget* parent, const SharedState& s);
  void ShowState() const { bindings_.Show(); }

 signals:
  /// Proposal box k (1..3) was clicked.
  void EditPAltClick(int k);
  void LabelPAlt1Click();
  void LabelPAlt2Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ControlBindings bindings_;
  ClickableLabel* LabelPAlt1;
  std::array<QLineEdit*, 3> EditPAlt;
  ClickableLabel* LabelPAlt2;
};

}  // namespace ordvik
