/*
 * Builds the find dialog and the options note once, then keeps them in line with the shared state.
 * Clicks and closing go out through the runner to FindNext and FindDialog2Close. ShowState carries
 * the state back to the widgets, so visibility is decided by the state's flag.
 */
#include "editor/ui/editor_search_view.h"

#include <algorithm>

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "editor/editor_search.h"
#include "editor/ui/editor_view.h"

namespace ordvik {

EditorSearchView::EditorSearchView(QWidget* area, SharedState& state, EditorView* editor,
                                   Runner run)
    : QObject(area), s_(state), editor_(editor), run_(std::move(run)) {
  setObjectName(QStringLiteral("EditorSearchView"));
  FindDialog2 = Make<QDialog>(area, "FindDialog2", QStringLiteral("Sök"));
  FindDialog2->setWindowTitle(QStringLiteral("Sök"));
  // Not modal, so the user can go on working in the editor while the dialog is open.
  FindDialog2->setModal(false);
  auto* row = new QHBoxLayout(FindDialog2);
  row->addWidget(new QLabel(QStringLiteral("Sök efter:"), FindDialog2));
  findText_ = Make<QLineEdit>(FindDialog2, "FindText", QStringLiteral("Söktext"));
  row->addWidget(findText_);
  auto* next = Make<QPushButton>(FindDialog2, "FindNext", QStringLiteral("Sök nästa"));
  next->setText(QStringLiteral("Sök nästa"));
  next->setDefault(true);
  row->addWidget(next);
  // The options the note beside the dialog names, shown so that it speaks of something the
  // user sees; none of them works yet, so none can be ticked.
  for (const char* option :
       {"Backward", "Whole word only", "Case sensitive", "Search entire file"}) {
    auto* box = new QCheckBox(QString::fromUtf8(option), FindDialog2);
    box->setEnabled(false);
    row->addWidget(box);
  }
  auto* close = Make<QPushButton>(FindDialog2, "FindClose", QStringLiteral("Stäng"));
  close->setText(QStringLiteral("Stäng"));
  row->addWidget(close);
  // The search text is read when the handler runs, so each click searches for what the field holds
  // by then.
  connect(next, &QPushButton::clicked, this,
          [this] { run_([this] { FindNext(s_, editor_->Buffer(), ToUtf8(findText_->text())); }); });
  connect(close, &QPushButton::clicked, FindDialog2, &QDialog::reject);
  // The finished signal covers the close button, Esc and the window's own close alike, since all
  // of them end in reject.
  connect(FindDialog2, &QDialog::finished, this,
          [this] { run_([this] { FindDialog2Close(s_); }); });

  const QString note = QStringLiteral("Sökupplysning");
  auto* PanelSINFO = Make<QFrame>(area, "PanelSINFO", note, {676, 0, 270, 44});
  PanelSINFO->setFrameShape(QFrame::Box);
  auto* line1 = Make<QLabel>(PanelSINFO, "LabelPSINFO1", note, {4, 2, 262, 18});
  auto* line2 = Make<QLabel>(PanelSINFO, "LabelPSINFO2", note, {4, 22, 262, 18});
  bindings_.Bind(s_.search.LabelPSINFO1, line1);
  bindings_.Bind(s_.search.LabelPSINFO2, line2);
  // The note is as wide as its longer line in the window's font, so neither is cut off.
  const int text = std::max(
      {262,
       line1->fontMetrics().horizontalAdvance(QString::fromStdString(s_.search.LabelPSINFO1.Text)),
       line2->fontMetrics().horizontalAdvance(
           QString::fromStdString(s_.search.LabelPSINFO2.Text))});
  line1->resize(text + 4, line1->height());
  line2->resize(text + 4, line2->height());
  PanelSINFO->resize(text + 12, PanelSINFO->height());
  bindings_.BindPanel(s_.search.PanelSINFO, PanelSINFO);
  PanelSINFO->hide();
}

// Comparing with isVisible first makes repeated calls harmless to an open dialog. Hiding it with
// hide() does not emit finished, so a close that began in the state does not run FindDialog2Close
// again.
void EditorSearchView::ShowState() {
  bindings_.Show();
  if (s_.search.FindDialog2Visible && !FindDialog2->isVisible()) {
    FindDialog2->show();
  } else if (!s_.search.FindDialog2Visible && FindDialog2->isVisible()) {
    FindDialog2->hide();
  }
}

}  // namespace ordvik
