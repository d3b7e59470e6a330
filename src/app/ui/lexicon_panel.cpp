/*
 * Builds the selection panel for lexicon 1 or 2 and brings it in step with the state's controls.
 * The constructor creates the widgets once, binds all but the list to their controls and passes
 * clicks on as signals. ShowState then copies the state to the widgets; it fills the list and
 * places the lower rows itself, since these depend on the list's items and the panel's current
 * height.
 */
#include "app/ui/lexicon_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "ui/clickable_label.h"
#include "ui/control_view.h"

namespace ordvik {
namespace {

constexpr int kWidth = 460;
constexpr int kListTop = 44;

}  // namespace

LexiconPanel::LexiconPanel(QWidget* parent, int lexicon, const LexiconPanelControls& controls)
    : QFrame(parent), controls_(controls) {
  const bool one = lexicon == 1;
  const QString which = QString::number(lexicon);
  const LexiconPanelControls& c = controls_;
  ControlBindings& b = bindings_;
  Name(this, one ? "PanelLex1" : "PanelLex2", "Lexikonval " + which);
  setFrameShape(QFrame::Box);
  setGeometry(205, 0, kWidth, 129);

  b.Bind(c.caption, Make<QLabel>(this, one ? "LabelPLex1" : "LabelP2Lex1", "Lexikon " + which,
                                 {6, 4, kWidth - 12, 18}));
  b.Bind(c.hint, Make<QLabel>(this, one ? "LabelPLex3" : "LabelP2Lex3", QStringLiteral("Språkval"),
                              {6, 22, kWidth - 12, 18}));
  // Not bound like its neighbours: ShowState fills and places it from controls_.list.
  list_ = Make<QListWidget>(this, one ? "ListBoxPLex1" : "ListBoxP2Lex1", "Språklista " + which);
  fileLabel_ = b.Bind(c.fileLabel, Make<ClickableLabel>(this, one ? "LabelPLex2" : "LabelP2Lex2",
                                                        QStringLiteral("Filnamn")));
  fileBox_ = b.BindTyped(
      c.fileBox, Make<QLineEdit>(this, one ? "EditPLex1" : "EditP2Lex1", "Lexikonfil " + which));
  browse_ = b.Bind(c.browse, Make<QPushButton>(this, one ? "ButtonPLex1" : "ButtonP2Lex1",
                                               QStringLiteral("Bläddra")));
  ok_ = b.Bind(c.ok,
               Make<QPushButton>(this, one ? "ButtonPLex2" : "ButtonP2Lex2", QStringLiteral("OK")));
  cancel_ = b.Bind(c.cancel, Make<QPushButton>(this, one ? "ButtonPLex3" : "ButtonP2Lex3",
                                               QStringLiteral("Avbryt")));
  hide();

  // Only the row number is passed on; the receiver stores it as ItemIndex before it runs the
  // list's rule.
  connect(list_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { emit ListClicked(list_->row(item)); });
  connect(fileLabel_, &ClickableLabel::Clicked, this, &LexiconPanel::FileLabelClicked);
  connect(browse_, &QPushButton::clicked, this, &LexiconPanel::BrowseClicked);
  connect(ok_, &QPushButton::clicked, this, &LexiconPanel::OkClicked);
  connect(cancel_, &QPushButton::clicked, this, &LexiconPanel::CancelClicked);
}

void LexiconPanel::ShowState() {
  bindings_.Show();
  const ListBoxControl& shown = controls_.list;
  QStringList items;
  for (const std::string& item : shown.Items) items << ToQString(item);
  {
    // Keeps the list's own signals, such as currentRowChanged, quiet while its rows and selection
    // are set from the state.
    const QSignalBlocker block(list_);
    // The rows are rebuilt only when their count or a text differs, so an unchanged list keeps its
    // items and scroll position.
    bool same = list_->count() == items.size();
    for (int i = 0; same && i < items.size(); ++i) same = list_->item(i)->text() == items[i];
    if (!same) {
      list_->clear();
      list_->addItems(items);
    }
    // Must follow the refill, because clear() drops the current row.
    if (list_->currentRow() != shown.ItemIndex) list_->setCurrentRow(shown.ItemIndex);
  }
  list_->setVisible(shown.Visible);
  // The list starts at 44 and the file row at height - 80, so the two stay apart only while
  // panelHeight is at least shown.Height + 124.
  list_->setGeometry(6, kListTop, kWidth - 12, shown.Height);

  // The file row sits at the panel's foot, whatever height the list gives the panel.
  const int height = controls_.panelHeight;
  resize(kWidth, height);
  // At the constructor's height of 129 the file row starts at 49 and the buttons span 81 to 109,
  // 20 pixels above the foot.
  fileLabel_->setGeometry(6, height - 80, 80, 22);
  fileBox_->setGeometry(88, height - 80, kWidth - 94, 22);
  browse_->setGeometry(6, height - 48, 100, 28);
  ok_->setGeometry(112, height - 48, 100, 28);
  cancel_->setGeometry(218, height - 48, 100, 28);
  ShowPanel(controls_.panel, this);
}

}  // namespace ordvik
