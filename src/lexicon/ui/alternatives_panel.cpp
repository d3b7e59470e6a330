#include "lexicon/ui/alternatives_panel.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "ui/clickable_label.h"
#include "ui/control_view.h"

namespace ordvik {
namespace {

constexpr int kWidth = 200;

}  // namespace

AlternativesPanel::AlternativesPanel(QWidget* parent, const SharedState& s) : QFrame(parent) {
  Name(this, "PanelAlt1", "Översättningsförslag");
  // As wide as the input and headword boxes beneath it, at least kWidth: at a large font the
  // proposals have the room those boxes take.
  setMinimumWidth(kWidth);
  setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
  bindings_.BindPanel(s.PanelAlt1, this);
  // Stacked by a layout, the labels and boxes take the height their font needs: "Återgå" is
  // never cut by the box below it, whatever font the window shows.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 0, 2, 1);
  column->setSpacing(1);

  LabelPAlt1 = bindings_.Bind(s.lookup.LabelPAlt1,
                              Make<ClickableLabel>(this, "LabelPAlt1", QStringLiteral("Återgå")));
  column->addWidget(KeepPlace(LabelPAlt1));
  const char* names[] = {"EditPAlt1", "EditPAlt2", "EditPAlt3"};
  const Control* boxes[] = {&s.lookup.EditPAlt1, &s.lookup.EditPAlt2, &s.lookup.EditPAlt3};
  for (int k = 0; k < 3; ++k) {
    EditPAlt[k] = bindings_.Bind(
        *boxes[k], Make<QLineEdit>(this, names[k], QStringLiteral("Utordruta %1").arg(k + 1)));
    // The boxes are read by clicking them; typing into a proposal has no meaning here.
    EditPAlt[k]->setReadOnly(true);
    EditPAlt[k]->installEventFilter(this);
    column->addWidget(KeepPlace(EditPAlt[k]));
  }

  LabelPAlt2 =
      bindings_.Bind(s.lookup.LabelPAlt2,
                     Make<ClickableLabel>(this, "LabelPAlt2", QStringLiteral("Fler Alternativ")));
  column->addWidget(KeepPlace(LabelPAlt2));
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
