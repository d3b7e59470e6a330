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

AlternativesPanel::AlternativesPanel(QWidget* parent, const SharedState& s) : QFrame(parent) {
  Name(this, "PanelAlt1", "Översättningsförslag");
  setGeometry(0, 0, kWidth, 104);
  bindings_.BindPanel(s.PanelAlt1, this);

  LabelPAlt1 = bindings_.Bind(
      s.LabelPAlt1,
      Make<ClickableLabel>(this, "LabelPAlt1", QStringLiteral("Återgå"), {2, 0, 70, 14}));
  const char* names[] = {"EditPAlt1", "EditPAlt2", "EditPAlt3"};
  const Control* boxes[] = {&s.EditPAlt1, &s.EditPAlt2, &s.EditPAlt3};
  for (int k = 0; k < 3; ++k) {
    EditPAlt[k] = bindings_.Bind(
        *boxes[k], Make<QLineEdit>(this, names[k], QStringLiteral("Utordruta %1").arg(k + 1),
                                   {2, 15 + k * (kBoxHeight + 1), kWidth - 4, kBoxHeight}));
    // The boxes are read by clicking them; typing into a proposal has no meaning here.
    EditPAlt[k]->setReadOnly(true);
    EditPAlt[k]->installEventFilter(this);
  }

  LabelPAlt2 = bindings_.Bind(
      s.LabelPAlt2, Make<ClickableLabel>(this, "LabelPAlt2", QStringLiteral("Fler Alternativ"),
                                         {2, 86, 130, 16}));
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

}  // namespace ordvik
