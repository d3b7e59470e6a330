/*
 * Builds a framed panel of stacked labels above two buttons, with each widget bound to its control
 * so that ShowState can update them. Clicks leave as signals; the panel itself changes no control.
 */
#include "ui/question_panel.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "ui/control_view.h"

namespace ordvik {
namespace {

constexpr int kWidth = 420;
constexpr int kLineHeight = 18;

}  // namespace

QuestionPanel::QuestionPanel(QWidget* parent, const Parts& parts) : QFrame(parent) {
  Name(this, parts.panel.name, parts.accessibleName);
  setFrameShape(QFrame::Box);
  int y = 6;
  for (const Part& label : parts.labels) {
    bindings_.Bind(label.control, Make<QLabel>(this, label.name, parts.accessibleName,
                                               {8, y, kWidth - 16, kLineHeight}));
    y += kLineHeight;
  }
  auto* yes = bindings_.Bind(
      parts.yes.control,
      Make<QPushButton>(this, parts.yes.name, QStringLiteral("Ja"), {8, y + 6, 80, 26}));
  auto* no = bindings_.Bind(
      parts.no.control,
      Make<QPushButton>(this, parts.no.name, QStringLiteral("Nej"), {96, y + 6, 80, 26}));
  bindings_.BindPanel(parts.panel.control, this);
  // With two labels y is 6 + 2 * 18 = 42 here, so the buttons start at 48 and the panel is 82
  // high.
  resize(kWidth, y + 40);
  hide();
  connect(yes, &QPushButton::clicked, this, &QuestionPanel::YesClicked);
  connect(no, &QPushButton::clicked, this, &QuestionPanel::NoClicked);
}

void QuestionPanel::PlaceInCornerOf(const QRect& box) {
  constexpr int kMargin = 24;  // clear of the editor's scroll bar
  // For a box 800 wide starting at 0, right() is 799 and the panel goes to 799 - 420 - 24 = 355.
  // In a box too small for it, the panel keeps to the left or top edge.
  const QPoint at(std::max(box.left(), box.right() - width() - kMargin),
                  std::max(box.top(), box.bottom() - height() - kMargin / 2));
  if (pos() != at) move(at);
}

}  // namespace ordvik
