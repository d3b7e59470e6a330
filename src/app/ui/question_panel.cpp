#include "app/ui/question_panel.h"

#include <QLabel>
#include <QPushButton>

#include "app/ui/control_view.h"

namespace ordvik {
namespace {

constexpr int kWidth = 420;
constexpr int kLineHeight = 18;

}  // namespace

QuestionPanel::QuestionPanel(QWidget* parent, const Names& names) : QFrame(parent) {
  Name(this, names.panel, names.accessibleName);
  setFrameShape(QFrame::Box);
  int y = 6;
  for (const char* name : names.labels) {
    auto* label = new QLabel(this);
    Name(label, name, names.accessibleName);
    label->setGeometry(8, y, kWidth - 16, kLineHeight);
    labels_.push_back(label);
    y += kLineHeight;
  }
  yes_ = new QPushButton(this);
  Name(yes_, names.yes, QStringLiteral("Ja"));
  yes_->setGeometry(8, y + 6, 80, 26);
  no_ = new QPushButton(this);
  Name(no_, names.no, QStringLiteral("Nej"));
  no_->setGeometry(96, y + 6, 80, 26);
  resize(kWidth, y + 40);
  hide();
  connect(yes_, &QPushButton::clicked, this, &QuestionPanel::YesClicked);
  connect(no_, &QPushButton::clicked, this, &QuestionPanel::NoClicked);
}

void QuestionPanel::ShowState(const Control& panel, std::initializer_list<const Control*> labels,
                              const Control& yes, const Control& no) {
  size_t i = 0;
  for (const Control* label : labels) {
    if (i < labels_.size()) ShowControl(*label, labels_[i++]);
  }
  ShowControl(yes, yes_);
  ShowControl(no, no_);
  ShowPanel(panel, this);
}

}  // namespace ordvik
