#include "lexicon/ui/phrase_view.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "lexicon/phrase_mode.h"
#include "ui/control_view.h"

namespace ordvik {
namespace {

void ShowList(const MemoControl& m, const Bounds& b, QPlainTextEdit* list) {
  ShowMemo(m, list);
  const QRect r(b.Left, b.Top, b.Width, b.Height);
  if (list->geometry() != r) list->setGeometry(r);
  if (m.Visible) list->raise();
}

}  // namespace

PhraseView::PhraseView(QWidget* area, SharedState& state, Runner run)
    : QObject(area), s_(state), run_(std::move(run)) {
  setObjectName(QStringLiteral("PhraseView"));
  EditFras2 = new QLineEdit(area);
  Name(EditFras2, "EditFras2", QStringLiteral("Frasruta"));
  EditFras2->setGeometry(0, 84, 200, 22);
  EditFras2->hide();
  SynEdit6 = new QPlainTextEdit(area);
  Name(SynEdit6, "SynEdit6", QStringLiteral("Frastabell"));
  SynEdit6->setReadOnly(true);
  SynEdit6->hide();
  SynEditKinteck = new QPlainTextEdit(area);
  Name(SynEditKinteck, "SynEditKinteck", QStringLiteral("Sidolista"));
  SynEditKinteck->setReadOnly(true);
  SynEditKinteck->hide();

  // The keys typed into the box reach the core through the keystroke path; what the box's own
  // editing keys (Backspace, Delete) change is taken back here.
  connect(EditFras2, &QLineEdit::textChanged, this,
          [this](const QString& text) { s_.phrase.EditFras2.Text = ToUtf8(text); });
  EditFras2->installEventFilter(this);
  SynEdit6->viewport()->installEventFilter(this);
  SynEditKinteck->viewport()->installEventFilter(this);
}

bool PhraseView::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseButtonDblClick) {
    if (watched == EditFras2) run_([this] { EditFras2DblClick(s_); });
    if (watched == SynEdit6->viewport()) run_([this] { SynEdit6DblClick(s_); });
    if (watched == SynEditKinteck->viewport()) {
      // The release that ends the double click belongs to it and widens nothing.
      kinteckDoubleClicked_ = true;
      run_([this] { SynEditKinteckDblClick(s_); });
    }
  }
  if (type == QEvent::MouseButtonRelease && watched == SynEditKinteck->viewport()) {
    if (kinteckDoubleClicked_) {
      kinteckDoubleClicked_ = false;
    } else {
      run_([this] { SynEditKinteckClick(s_); });
    }
  }
  return QObject::eventFilter(watched, event);
}

void PhraseView::ShowState(const SharedState& s) {
  ShowList(s.phrase.SynEdit6, s.phrase.SynEdit6Bounds, SynEdit6);
  ShowList(s.SynEditKinteck, s.SynEditKinteckBounds, SynEditKinteck);
  // The phrase box stands in front of the lists, as high as its font needs.
  ShowControl(s.phrase.EditFras2, EditFras2);
  const int height = std::max(22, EditFras2->sizeHint().height());
  if (EditFras2->height() != height) EditFras2->resize(EditFras2->width(), height);
  if (s.phrase.EditFras2.Visible) EditFras2->raise();
  if (s.phrase.PhraseBoxFocusRequests != shownFocusRequests_) {
    shownFocusRequests_ = s.phrase.PhraseBoxFocusRequests;
    if (s.Focus == KeyTarget::PhraseBox) EditFras2->setFocus();
  }
}

}  // namespace ordvik
