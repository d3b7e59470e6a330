#include "ui/focus_keeper.h"

#include <QApplication>
#include <QWidget>

#include "state/shared_state.h"

namespace ordvik {
namespace {

// A control counts as gone while the window shows it no more or takes no input from it.
bool Gone(const QWidget* widget) {
  return widget != nullptr && (!widget->isVisible() || !widget->isEnabled());
}

}  // namespace

FocusKeeper::FocusKeeper(QWidget* window, const SharedState& s, QWidget* editor)
    : QObject(window), window_(window), s_(s), editor_(editor) {
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

FocusKeeper::Showing::Showing(FocusKeeper& keeper) : keeper_(keeper) {
  // The window's focus control is the one with the keys, or the one that gets them back when
  // the window is active again.
  if (keeper_.depth_++ == 0) keeper_.held_ = keeper_.window_->focusWidget();
}

FocusKeeper::Showing::~Showing() {
  if (--keeper_.depth_ == 0) keeper_.Keep();
}

QWidget* FocusKeeper::Target() const {
  const char* name = nullptr;
  switch (TypingTarget(s_)) {
    case KeyTarget::PhraseBox:
      name = "EditFras2";
      break;
    case KeyTarget::KeyboardBox:
      name = "EditTBTang";
      break;
    case KeyTarget::Editor:
    case KeyTarget::Other:
      return editor_;
  }
  auto* box = window_->findChild<QWidget*>(QString::fromLatin1(name));
  return box != nullptr && !Gone(box) ? box : editor_;
}

void FocusKeeper::Keep() {
  const QWidget* held = held_;
  held_ = nullptr;
  if (!window_->isVisible()) return;
  if (!Gone(held) && !Gone(window_->focusWidget())) return;
  QWidget* target = Target();
  if (!Gone(target) && window_->focusWidget() != target) target->setFocus();
}

// Focus that reaches a gone control outside a show (the window activated again) moves on too.
void FocusKeeper::FocusChanged(QWidget* now) {
  if (depth_ > 0 || now == nullptr || now->window() != window_ || !Gone(now)) return;
  QWidget* target = Target();
  if (target != now && !Gone(target)) target->setFocus();
}

}  // namespace ordvik
