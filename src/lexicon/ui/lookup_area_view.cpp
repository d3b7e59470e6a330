#include "lexicon/ui/lookup_area_view.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <tuple>

#include "lexicon/alternatives.h"
#include "lexicon/lookup.h"
#include "lexicon/phrase_mode.h"
#include "lexicon/ui/alternatives_panel.h"
#include "ui/clickable_label.h"

namespace ordvik {

LookupAreaView::LookupAreaView(QWidget* area, SharedState& state, Runner run,
                               LexiconLineClicks clicks)
    : QWidget(area), s_(state), run_(std::move(run)), clicks_(clicks) {
  const SharedState& s = s_;
  ControlBindings& b = bindings_;
  setObjectName(QStringLiteral("LookupArea"));
  auto* columns = new QHBoxLayout(this);
  columns->setContentsMargins(0, 0, 4, 1);
  columns->setSpacing(5);

  auto* left = new QVBoxLayout;
  left->setSpacing(2);
  PanelAlt1 = new AlternativesPanel(this, s);
  left->addWidget(PanelAlt1);
  auto* inputRow = new QHBoxLayout;
  inputRow->setSpacing(2);
  Edit1 = b.Bind(s.lookup.Edit1, Make<QLineEdit>(this, "Edit1", QStringLiteral("Inordruta")));
  Edit2 = b.Bind(s.Edit2, Make<QLineEdit>(this, "Edit2", QStringLiteral("Uppslagsord")));
  Edit1->setFixedWidth(kInputBoxWidth);
  Edit2->setFixedWidth(kInputBoxWidth);
  inputRow->addWidget(KeepPlace(Edit1));
  inputRow->addWidget(KeepPlace(Edit2));
  left->addLayout(inputRow);
  left->addStretch();
  columns->addLayout(left);

  auto* middle = new QVBoxLayout;
  middle->setSpacing(2);
  SynEdit3 = b.Bind(s.lookup.SynEdit3,
                    Make<QPlainTextEdit>(this, "SynEdit3", QStringLiteral("Kommentarruta")));
  SynEdit3->setReadOnly(true);
  SynEdit3->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The comment box takes the room the other columns leave; it scrolls.
  SynEdit3->setMinimumSize(60, 40);
  SynEdit3->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  middle->addWidget(KeepPlace(SynEdit3), 1);
  middle->addLayout(BuildLexiconLine());
  columns->addLayout(middle, 1);
  columns->addWidget(BuildRightColumn());

  connect(VisaLex1, &QPushButton::clicked, this, [this] { run_([&] { VisaLex1Click(s_); }); });
  connect(Edit1, &QLineEdit::textChanged, this,
          [this](const QString& text) { run_([&] { SetEdit1Text(s_, ToUtf8(text)); }); });
}

// Either label of a lexicon opens its selection panel, as its menu item does.
QLayout* LookupAreaView::BuildLexiconLine() {
  const SharedState& s = s_;
  struct Line {
    const Control& label;
    const char* name;
    const char* accessibleName;
    int row, column;
    void (*click)(SharedState&);
  };
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  for (const Line& l : {Line{s.Label1, "Label1", "Lexikon 1", 0, 0, clicks_.lexicon1},
                        Line{s.Label2, "Label2", "Lexikon 1:s mapp", 0, 1, clicks_.lexicon1},
                        Line{s.Label13, "Label13", "Lexikon 2", 1, 0, clicks_.lexicon2},
                        Line{s.Label14, "Label14", "Lexikon 2:s mapp", 1, 1, clicks_.lexicon2}}) {
    auto* label = bindings_.Bind(
        l.label, Make<ClickableLabel>(this, l.name, QString::fromUtf8(l.accessibleName)));
    if (l.column == 1) {
      // A long folder is shortened in the middle rather than pushing the columns apart.
      label->SetElided(true);
      label->setMinimumWidth(1);
      label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
      folderLabels_.push_back(label);
    }
    grid->addWidget(KeepPlace(label), l.row, l.column);
    connect(label, &ClickableLabel::Clicked, this,
            [this, click = l.click] { run_([&] { click(s_); }); });
  }
  grid->setColumnStretch(1, 1);
  return grid;
}

QWidget* LookupAreaView::BuildRightColumn() {
  const SharedState& s = s_;
  ControlBindings& b = bindings_;
  rightColumn_ = new QWidget(this);
  rightColumn_->setObjectName(QStringLiteral("RightColumn"));
  auto* right = new QVBoxLayout(rightColumn_);
  right->setContentsMargins(0, 0, 0, 0);
  right->setSpacing(2);
  for (const auto& [control, name, accessibleName] :
       {std::tuple{&s.Label15, "Label15", "Utfilens namn"},
        std::tuple{&s.Label22, "Label22", "Upplysning"}}) {
    auto* label = b.Bind(
        *control, Make<ClickableLabel>(rightColumn_, name, QString::fromUtf8(accessibleName)));
    // A long file name does not widen the column; it is shortened in the middle.
    label->SetElided(true);
    label->setMinimumWidth(1);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    right->addWidget(KeepPlace(label));
  }
  VisaLex1 = b.Bind(s.VisaLex1,
                    Make<QPushButton>(rightColumn_, "VisaLex1", QStringLiteral("Visa lexikon")));
  Button2 = b.Bind(
      s.Button2, Make<QPushButton>(rightColumn_, "Button2", QStringLiteral("Lägg in kommentarer")));
  buttons_ = new QBoxLayout(QBoxLayout::LeftToRight);
  buttons_->setSpacing(4);
  buttons_->addWidget(KeepPlace(VisaLex1));
  buttons_->addWidget(KeepPlace(Button2));
  right->addLayout(buttons_);
  Edit5 = b.Bind(s.lookup.Edit5,
                 Make<QLineEdit>(rightColumn_, "Edit5", QStringLiteral("Meddelanderuta")));
  Edit5->setReadOnly(true);
  right->addWidget(KeepPlace(Edit5));
  auto* EditCom1 =
      b.Bind(s.EditCom1, Make<QLineEdit>(rightColumn_, "EditCom1", QStringLiteral("Anteckning")));
  EditCom1->setReadOnly(true);
  right->addWidget(KeepPlace(EditCom1));
  right->addStretch();
  return rightColumn_;
}

void LookupAreaView::ConnectEditor(EditorBuffer& editor) {
  connect(PanelAlt1, &AlternativesPanel::EditPAltClick, this,
          [this, &editor](int k) { run_([&] { EditPAltClick(s_, &editor, k); }); });
  connect(PanelAlt1, &AlternativesPanel::LabelPAlt2Click, this,
          [this] { run_([&] { LabelPAlt2Click(s_); }); });
  connect(PanelAlt1, &AlternativesPanel::LabelPAlt1Click, this,
          [this] { run_([&] { LabelPAlt1Click(s_); }); });
}

void LookupAreaView::ShowState(int bottom) {
  PanelAlt1->ShowState();
  bindings_.Show();
  // The message box is narrow: a message wider than it is there whole as its tool tip, read
  // from its start.
  const QString message = ToQString(s_.lookup.Edit5.Text);
  if (Edit5->toolTip() != message) {
    Edit5->setToolTip(message);
    Edit5->setCursorPosition(0);
  }
  const QRect shown(0, 0, parentWidget()->width(), bottom);
  if (geometry() != shown) setGeometry(shown);
}

// The right column's font: the area's, no larger than kRightColumnLargestPointSize.
void LookupAreaView::CapRightColumnFont() {
  const QFont shown = font();
  QFont capped = shown;
  if (shown.pointSizeF() > kRightColumnLargestPointSize) {
    capped.setPointSize(kRightColumnLargestPointSize);
  } else if (shown.pointSizeF() <= 0 && shown.pixelSize() > kRightColumnLargestPointSize * 4 / 3) {
    capped.setPixelSize(kRightColumnLargestPointSize * 4 / 3);  // points at 96 dots an inch
  }
  if (capped != shown) {
    if (rightColumn_->font() != capped) rightColumn_->setFont(capped);
  } else if (rightColumn_->testAttribute(Qt::WA_SetFont)) {
    rightColumn_->setFont(QFont());  // follows the area's font again
  }
}

int LookupAreaView::Fit(int areaWidth, int room) {
  CapRightColumnFont();
  // The right column has its 270 pixels in a window of the standard width and gives up to 90 of
  // them to the comment box and the lexicon line in a narrower one. The two buttons stand side
  // by side while they fit the column, else stacked.
  const int column =
      std::clamp(areaWidth - kRoomLeftOfRightColumn, kRightColumnMinWidth, kRightColumnWidth);
  const int beside =
      VisaLex1->sizeHint().width() + buttons_->spacing() + Button2->sizeHint().width();
  buttons_->setDirection(beside <= column ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  rightColumn_->setMinimumWidth(std::max(column, rightColumn_->layout()->minimumSize().width()));
  // No invalidate() here: the layout already knows when a child's size hint changed, and the
  // request an invalidate posts would bring the window back here forever.
  // The input and headword boxes are wide enough for a headword of the box's caption length
  // in the font they show.
  const auto fullWidth = [](const QLineEdit* box) {
    const int wide = QFontMetrics(box->font()).horizontalAdvance(QStringLiteral("Uppslagsord"));
    return std::max(kInputBoxWidth, wide + kInputBoxFrame);
  };
  // A folder label keeps room for the start of its folder at any font.
  const int charWidth = QFontMetrics(folderLabels_.front()->font()).averageCharWidth();
  int folderWidth = kFolderLabelLeastChars * charWidth;
  int inputWidth = fullWidth(Edit1);
  // Where the screen has not the room for the columns at these widths, the folder labels and
  // then the input box narrow, down to the fewest characters each keeps. What the columns need
  // is counted from their present least width, so a second fit finds the same widths.
  int excess = LeastWidth() + (folderWidth - folderLabels_.front()->minimumWidth()) +
               (inputWidth - Edit1->width()) - room;
  const auto giveUp = [&excess](int& width, int fewest) {
    const int given = std::clamp(excess, 0, std::max(0, width - fewest));
    width -= given;
    excess -= given;
  };
  giveUp(folderWidth, kFolderLabelFewestChars * charWidth);
  giveUp(inputWidth,
         kInputBoxFewestChars * QFontMetrics(Edit1->font()).averageCharWidth() + kInputBoxFrame);
  if (Edit1->width() != inputWidth) Edit1->setFixedWidth(inputWidth);
  if (Edit2->width() != fullWidth(Edit2)) Edit2->setFixedWidth(fullWidth(Edit2));
  for (QWidget* label : folderLabels_) {
    if (label->minimumWidth() != folderWidth) label->setMinimumWidth(folderWidth);
  }
  return layout()->sizeHint().height();
}

int LookupAreaView::LeastWidth() const {
  return layout()->minimumSize().width();
}

}  // namespace ordvik
