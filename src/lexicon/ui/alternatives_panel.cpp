#include "lexicon/ui/alternatives_panel.h"

#include <QLineEdit>
#include <QMouseEvent>

#include "app/ui/clickable_label.h"
#include "app/ui/control_view.h"

namespace ordvik {
namespace {

constexpr int kWidth = 200;
constexpr int kBoxHeight = 22;

}  // namespace

AlternativesPanel::AlternativesPanel(QWidget* parent) : QFrame(parent) {
  Name(this, "PanelAlt1", "Översättningsförslag");
  setGeometry(0, 0, kWidth, 104);

  LabelPAlt1 = new ClickableLabel(this);
  Name(LabelPAlt1, "LabelPAlt1", "Återgå");
  LabelPAlt1->setGeometry(2, 0, 70, 14);

  const char* names[] = {"EditPAlt1", "EditPAlt2", "EditPAlt3"};
  for (int k = 0; k < 3; ++k) {
    EditPAlt[k] = new QLineEdit(this);
    Name(EditPAlt[k], names[k], QStringLiteral("Utordruta %1").arg(k + 1));
    EditPAlt[k]->setGeometry(2, 15 + k * (kBoxHeight + 1), kWidth - 4, kBoxHeight);
    // The boxes are read by clicking them; typing into a proposal has no meaning here.
    EditPAlt[k]->setReadOnly(true);
    EditPAlt[k]->installEventFilter(this);
  }

  LabelPAlt2 = new ClickableLabel(this);
  Name(LabelPAlt2, "LabelPAlt2", "Fler Alternativ");
  LabelPAlt2->setGeometry(2, 86, 130, 16);
  connect(LabelPAlt1, &ClickableLabel::Clicked, this, &AlternativesPanel::LabelPAlt1Click);
  connect(LabelPAlt2, &ClickableLabel::Clicked, this, &AlternativesPanel::LabelPAlt2Click);
}

bool AlternativesPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    for (int k = 0; k < 3; ++k) {
      if (watched == EditPAlt[k]) emit EditPAltClick(k + 1);
    }
  }
  return QFrame::eventFilter(watched, event);
}

void AlternativesPanel::ShowState(const SharedState& s) {
  ShowPanel(s.PanelAlt1, this);
  ShowControl(s.LabelPAlt1, LabelPAlt1);
  ShowControl(s.EditPAlt1, EditPAlt[0]);
  ShowControl(s.EditPAlt2, EditPAlt[1]);
  ShowControl(s.EditPAlt3, EditPAlt[2]);
  ShowControl(s.LabelPAlt2, LabelPAlt2);
}

}  // namespace ordvik
