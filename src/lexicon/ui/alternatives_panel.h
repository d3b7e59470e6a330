#pragma once
// PanelAlt1: the three proposal boxes with "Återgå" above and "Fler Alternativ" below.

#include <QFrame>
#include <array>

#include "app/shared_state.h"

class QLabel;
class QLineEdit;

namespace ordvik {

class AlternativesPanel : public QFrame {
  Q_OBJECT

 public:
  explicit AlternativesPanel(QWidget* parent);
  void ShowState(const SharedState& s);

 private:
  QLabel* LabelPAlt1;
  std::array<QLineEdit*, 3> EditPAlt;
  QLabel* LabelPAlt2;
};

}  // namespace ordvik
