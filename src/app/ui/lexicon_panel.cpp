#include "app/ui/lexicon_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/ui/clickable_label.h"
#include "app/ui/control_view.h"

namespace ordvik {
namespace {

constexpr int kWidth = 460;
constexpr int kListTop = 44;

}  // namespace

LexiconPanel::LexiconPanel(QWidget* parent, int lexicon) : QFrame(parent) {
  const bool one = lexicon == 1;
  const QString which = QString::number(lexicon);
  Name(this, one ? "PanelLex1" : "PanelLex2", "Lexikonval " + which);
  setFrameShape(QFrame::Box);
  setGeometry(205, 0, kWidth, 129);

  caption_ = new QLabel(this);
  Name(caption_, one ? "LabelPLex1" : "LabelP2Lex1", "Lexikon " + which);
  caption_->setGeometry(6, 4, kWidth - 12, 18);
  hint_ = new QLabel(this);
  Name(hint_, one ? "LabelPLex3" : "LabelP2Lex3", "Språkval");
  hint_->setGeometry(6, 22, kWidth - 12, 18);
  list_ = new QListWidget(this);
  Name(list_, one ? "ListBoxPLex1" : "ListBoxP2Lex1", "Språklista " + which);

  fileLabel_ = new ClickableLabel(this);
  Name(fileLabel_, one ? "LabelPLex2" : "LabelP2Lex2", "Filnamn");
  fileBox_ = new QLineEdit(this);
  Name(fileBox_, one ? "EditPLex1" : "EditP2Lex1", "Lexikonfil " + which);
  browse_ = new QPushButton(this);
  Name(browse_, one ? "ButtonPLex1" : "ButtonP2Lex1", "Bläddra");
  ok_ = new QPushButton(this);
  Name(ok_, one ? "ButtonPLex2" : "ButtonP2Lex2", "OK");
  cancel_ = new QPushButton(this);
  Name(cancel_, one ? "ButtonPLex3" : "ButtonP2Lex3", "Avbryt");
  hide();

  connect(list_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { emit ListClicked(list_->row(item)); });
  connect(fileBox_, &QLineEdit::textEdited, this, &LexiconPanel::FileBoxEdited);
  connect(fileLabel_, &ClickableLabel::Clicked, this, &LexiconPanel::FileLabelClicked);
  connect(browse_, &QPushButton::clicked, this, &LexiconPanel::BrowseClicked);
  connect(ok_, &QPushButton::clicked, this, &LexiconPanel::OkClicked);
  connect(cancel_, &QPushButton::clicked, this, &LexiconPanel::CancelClicked);
}

void LexiconPanel::ShowState(const LexiconPanelState& s) {
  ShowControl(s.caption, caption_);
  ShowControl(s.hint, hint_);
  ShowControl(s.fileLabel, fileLabel_);
  ShowControl(s.fileBox, fileBox_);
  ShowControl(s.browse, browse_);
  ShowControl(s.ok, ok_);
  ShowControl(s.cancel, cancel_);

  QStringList items;
  for (const std::string& item : s.list.Items) items << ToQString(item);
  {
    const QSignalBlocker block(list_);
    bool same = list_->count() == items.size();
    for (int i = 0; same && i < items.size(); ++i) same = list_->item(i)->text() == items[i];
    if (!same) {
      list_->clear();
      list_->addItems(items);
    }
    if (list_->currentRow() != s.list.ItemIndex) list_->setCurrentRow(s.list.ItemIndex);
  }
  list_->setVisible(s.list.Visible);
  list_->setGeometry(6, kListTop, kWidth - 12, s.list.Height);

  // The file row sits at the panel's foot, whatever height the list gives the panel.
  const int height = s.panelHeight;
  resize(kWidth, height);
  fileLabel_->setGeometry(6, height - 80, 80, 22);
  fileBox_->setGeometry(88, height - 80, kWidth - 94, 22);
  browse_->setGeometry(6, height - 48, 100, 28);
  ok_->setGeometry(112, height - 48, 100, 28);
  cancel_->setGeometry(218, height - 48, 100, 28);
  ShowPanel(s.panel, this);
}

}  // namespace ordvik
