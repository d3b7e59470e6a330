#include "tools/ui/lexicon_tools_view.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "app/ui/control_view.h"

namespace ordvik {
namespace {

std::optional<std::string> Chosen(const QString& picked) {
  if (picked.isEmpty()) return std::nullopt;
  return ToUtf8(QDir::toNativeSeparators(picked));
}

}  // namespace

std::optional<std::string> QtToolDialogs::OpenFile(const std::string& dialog,
                                                   const std::string& title,
                                                   const std::string& initialDir) {
  // The source dialog of the tool panel offers the lexicon's first entry file.
  const bool lexicon = dialog == "OpenDialog5";
  const QString start = lexicon ? QStringLiteral("aalt.lex") : QString::fromStdString(initialDir);
  const QString filter =
      lexicon ? QStringLiteral("Lexikonfiler (*.lex);;Alla filer (*)") : QString();
  return Chosen(
      QFileDialog::getOpenFileName(parent_, QString::fromStdString(title), start, filter));
}

std::optional<std::string> QtToolDialogs::SaveFile(const std::string& dialog,
                                                   const std::string& title) {
  (void)dialog;
  return Chosen(QFileDialog::getSaveFileName(parent_, QString::fromStdString(title)));
}

LexiconToolsView::LexiconToolsView(QWidget* area, SharedState& state, EditorBuffer& editor,
                                   Runner run)
    : QObject(area), s_(state), editor_(editor), ownDialogs_(area), run_(std::move(run)) {
  setObjectName(QStringLiteral("LexiconTools"));
  BuildSam1(area);
  BuildSamList(area);
  BuildTxtKontr(area);
  shownEdit3Focus_ = s_.tools.Edit3FocusRequests;
}

std::vector<std::pair<QString, std::function<void()>>> LexiconToolsView::MenuHandlers() {
  return {
      {"Lexomv1Click", [this] { Lexomv1Click(s_); }},
      {"LexList1Click", [this] { LexList1Click(s_); }},
      {"Listomv1Click", [this] { Listomv1Click(s_); }},
      {"Insortering1Click", [this] { Insortering1Click(s_); }},
      {"Textkontroll1Click", [this] { Textkontroll1Click(s_); }},
      {"Rknaord1Click", [this] { Rknaord1Click(s_, editor_); }},
      {"SamList1Click", [this] { SamList1Click(s_); }},
  };
}

void LexiconToolsView::BuildSam1(QWidget* area) {
  const QString tool = QStringLiteral("Lexikonverktyg");
  PanelSam1 = MakePanel(area, "PanelSam1", tool, {205, 0, 640, 200});
  LabelPSam4 = Make<QLabel>(PanelSam1, "LabelPSam4", QStringLiteral("Rubrik"), {6, 4, 620, 18});
  LabelPSam1 = Make<QLabel>(PanelSam1, "LabelPSam1", QStringLiteral("Källa"), {6, 24, 628, 18});
  EditPSam1 = Make<QLineEdit>(PanelSam1, "EditPSam1", QStringLiteral("Källa"), {6, 44, 480, 22});
  ButtonPSam1 =
      Make<QPushButton>(PanelSam1, "ButtonPSam1", QStringLiteral("Bläddra"), {492, 43, 90, 24});
  // A row no tool uses, kept hidden under the target row.
  LabelPSam2 = Make<QLabel>(PanelSam1, "LabelPSam2", tool, {6, 70, 300, 18});
  EditPSam2 = Make<QLineEdit>(PanelSam1, "EditPSam2", tool, {6, 90, 300, 22});
  ButtonPSam2 = Make<QPushButton>(PanelSam1, "ButtonPSam2", tool, {310, 89, 90, 24});
  LabelPSam3 = Make<QLabel>(PanelSam1, "LabelPSam3", QStringLiteral("Mål"), {6, 70, 628, 18});
  EditPSam3 = Make<QLineEdit>(PanelSam1, "EditPSam3", QStringLiteral("Mål"), {6, 90, 480, 22});
  ButtonPSam3 =
      Make<QPushButton>(PanelSam1, "ButtonPSam3", QStringLiteral("Bläddra"), {492, 89, 90, 24});
  LabelPSam10 =
      Make<QLabel>(PanelSam1, "LabelPSam10", QStringLiteral("Skiljetecken"), {6, 138, 170, 18});
  LabelPSam11 =
      Make<QLabel>(PanelSam1, "LabelPSam11", QStringLiteral("Skiljetecken"), {180, 118, 160, 18});
  LabelPSam12 =
      Make<QLabel>(PanelSam1, "LabelPSam12", QStringLiteral("Skiljetecken"), {340, 118, 150, 18});
  LabelPSam13 =
      Make<QLabel>(PanelSam1, "LabelPSam13", QStringLiteral("Skiljetecken"), {490, 118, 140, 18});
  EditPSam4 = Make<QLineEdit>(PanelSam1, "EditPSam4", QStringLiteral("Före uppslagen text"),
                              {180, 136, 60, 22});
  EditPSam5 =
      Make<QLineEdit>(PanelSam1, "EditPSam5", QStringLiteral("Före kommentar"), {340, 136, 60, 22});
  EditPSam6 =
      Make<QLineEdit>(PanelSam1, "EditPSam6", QStringLiteral("Radförlängning"), {490, 136, 60, 22});
  LabelPSam7 = Make<QLabel>(PanelSam1, "LabelPSam7", tool, {6, 182, 200, 14});
  LabelPSam8 = Make<QLabel>(PanelSam1, "LabelPSam8", tool, {210, 182, 100, 14});
  LabelPSam9 = Make<QLabel>(PanelSam1, "LabelPSam9", tool, {310, 182, 100, 14});
  CheckBoxPSam1 = Make<QCheckBox>(PanelSam1, "CheckBoxPSam1", QStringLiteral("Med kommentarer"),
                                  {6, 164, 170, 22});
  CheckBoxPSam2 = Make<QCheckBox>(PanelSam1, "CheckBoxPSam2",
                                  QStringLiteral("Omvandling till UTF8"), {180, 164, 200, 22});
  CheckBoxPSam3 =
      Make<QCheckBox>(PanelSam1, "CheckBoxPSam3", QStringLiteral("UTF-lista"), {384, 164, 110, 22});
  ButtonPSam4 =
      Make<QPushButton>(PanelSam1, "ButtonPSam4", QStringLiteral("Kör"), {498, 162, 60, 26});
  ButtonPSam5 =
      Make<QPushButton>(PanelSam1, "ButtonPSam5", QStringLiteral("Avbryt"), {562, 162, 70, 26});
  Edit3 = Make<QLineEdit>(area, "Edit3", QStringLiteral("Statusruta"), {205, 202, 465, 22});
  Edit3->setReadOnly(true);
  Edit3->hide();
  ProgressBar1 =
      Make<QProgressBar>(area, "ProgressBar1", QStringLiteral("Förlopp"), {10, 1, 300, 20});
  ProgressBar1->setRange(0, 100);
  ProgressBar1->hide();

  LexiconToolsState& t = s_.tools;
  connect(EditPSam1, &QLineEdit::textEdited, this,
          [this](const QString& text) { run_([&] { EditPSam1Change(s_, ToUtf8(text)); }); });
  connect(EditPSam3, &QLineEdit::textEdited, this,
          [this](const QString& text) { run_([&] { EditPSam3Change(s_, ToUtf8(text)); }); });
  for (auto [edit, control] :
       {std::pair{EditPSam4, &t.EditPSam4}, std::pair{EditPSam5, &t.EditPSam5},
        std::pair{EditPSam6, &t.EditPSam6}}) {
    connect(edit, &QLineEdit::textEdited, this,
            [control](const QString& text) { control->Text = ToUtf8(text); });
  }
  for (auto [box, control] :
       {std::pair{CheckBoxPSam1, &t.CheckBoxPSam1}, std::pair{CheckBoxPSam2, &t.CheckBoxPSam2},
        std::pair{CheckBoxPSam3, &t.CheckBoxPSam3}}) {
    connect(box, &QCheckBox::toggled, this, [control](bool on) { control->Checked = on; });
  }
  connect(ButtonPSam1, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonPSam1Click(s_, *dialogs_); }); });
  connect(ButtonPSam3, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonPSam3Click(s_, *dialogs_); }); });
  connect(ButtonPSam4, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonPSam4Click(s_, editor_, [this] { Repaint(); }); }); });
  connect(ButtonPSam5, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonPSam5Click(s_); }); });
}

void LexiconToolsView::BuildSamList(QWidget* area) {
  PanelSamList =
      MakePanel(area, "PanelSamList", QStringLiteral("Listsammanläggning"), {205, 0, 570, 212});
  const QRect places[] = {{6, 4, 556, 18},   {6, 22, 556, 18},  {6, 40, 556, 18},
                          {6, 80, 200, 18},  {6, 106, 200, 18}, {6, 132, 300, 18},
                          {6, 184, 300, 18}, {6, 158, 300, 18}, {6, 58, 556, 18}};
  const char* names[] = {"LabelPSamList1", "LabelPSamList2", "LabelPSamList3",
                         "LabelPSamList4", "LabelPSamList5", "LabelPSamList6",
                         "LabelPSamList7", "LabelPSamList8", "LabelPSamList9"};
  for (size_t i = 0; i < std::size(names); ++i) {
    samListLabels_.push_back(
        Make<QLabel>(PanelSamList, names[i], QStringLiteral("Listsammanläggning"), places[i]));
  }
  EditPSamList1 = Make<QLineEdit>(PanelSamList, "EditPSamList1", QStringLiteral("Första listan"),
                                  {210, 78, 260, 22});
  EditPSamList2 = Make<QLineEdit>(PanelSamList, "EditPSamList2", QStringLiteral("Andra listan"),
                                  {210, 104, 260, 22});
  EditPSamList3 =
      Make<QLineEdit>(PanelSamList, "EditPSamList3", QStringLiteral("Bredd"), {310, 130, 50, 22});
  EditPSamList4 = Make<QLineEdit>(PanelSamList, "EditPSamList4",
                                  QStringLiteral("Listskiljande tecken"), {310, 156, 50, 22});
  ButtonPSamList1 = Make<QPushButton>(PanelSamList, "ButtonPSamList1", QStringLiteral("Bläddra"),
                                      {476, 77, 86, 24});
  ButtonPSamList2 = Make<QPushButton>(PanelSamList, "ButtonPSamList2", QStringLiteral("Bläddra"),
                                      {476, 103, 86, 24});
  ButtonPSamList3 = Make<QPushButton>(PanelSamList, "ButtonPSamList3", QStringLiteral("Avbryt"),
                                      {396, 180, 76, 26});
  ButtonPSamList4 =
      Make<QPushButton>(PanelSamList, "ButtonPSamList4", QStringLiteral("Kör"), {476, 180, 86, 26});

  LexiconToolsState& t = s_.tools;
  for (auto [edit, control] :
       {std::pair{EditPSamList1, &t.EditPSamList1}, std::pair{EditPSamList2, &t.EditPSamList2},
        std::pair{EditPSamList3, &t.EditPSamList3}, std::pair{EditPSamList4, &t.EditPSamList4}}) {
    connect(edit, &QLineEdit::textEdited, this,
            [control](const QString& text) { control->Text = ToUtf8(text); });
  }
  connect(ButtonPSamList1, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonPSamList1Click(s_, *dialogs_); }); });
  connect(ButtonPSamList2, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonPSamList2Click(s_, *dialogs_); }); });
  connect(ButtonPSamList3, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonPSamList3Click(s_); }); });
  connect(ButtonPSamList4, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonPSamList4Click(s_, editor_); }); });
}

void LexiconToolsView::BuildTxtKontr(QWidget* area) {
  const QString check = QStringLiteral("Textkontroll");
  PanelTxtKontr = MakePanel(area, "PanelTxtKontr", check, {205, 0, 500, 152});
  LabelTx1 = Make<QLabel>(PanelTxtKontr, "LabelTx1", check, {6, 4, 488, 18});
  LabelTx2 = Make<QLabel>(PanelTxtKontr, "LabelTx2", check, {6, 22, 488, 18});
  LabelTx3 = Make<QLabel>(PanelTxtKontr, "LabelTx3", QStringLiteral("Infilnamn"), {6, 46, 100, 18});
  EditTx1 =
      Make<QLineEdit>(PanelTxtKontr, "EditTx1", QStringLiteral("Infilnamn"), {110, 44, 300, 22});
  ButtonTx3 =
      Make<QPushButton>(PanelTxtKontr, "ButtonTx3", QStringLiteral("Bläddra"), {416, 43, 78, 24});
  CheckBoxTx1 =
      Make<QCheckBox>(PanelTxtKontr, "CheckBoxTx1",
                      QStringLiteral("Töm Utfilruta, varje ord en gång"), {6, 72, 488, 22});
  CheckBoxTx2 = Make<QCheckBox>(PanelTxtKontr, "CheckBoxTx2", QStringLiteral("Omkoda till UTF8"),
                                {6, 96, 488, 22});
  ButtonTx1 =
      Make<QPushButton>(PanelTxtKontr, "ButtonTx1", QStringLiteral("Avbryt"), {330, 122, 78, 26});
  ButtonTx2 =
      Make<QPushButton>(PanelTxtKontr, "ButtonTx2", QStringLiteral("Kör"), {416, 122, 78, 26});

  LexiconToolsState& t = s_.tools;
  connect(EditTx1, &QLineEdit::textEdited, this,
          [&t](const QString& text) { t.EditTx1.Text = ToUtf8(text); });
  connect(CheckBoxTx1, &QCheckBox::toggled, this, [&t](bool on) { t.CheckBoxTx1.Checked = on; });
  connect(CheckBoxTx2, &QCheckBox::toggled, this, [&t](bool on) { t.CheckBoxTx2.Checked = on; });
  connect(ButtonTx3, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonTx3Click(s_, *dialogs_); }); });
  connect(ButtonTx1, &QPushButton::clicked, this, [this] { run_([this] { ButtonTx1Click(s_); }); });
  connect(ButtonTx2, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonTx2Click(s_, editor_); }); });
}

void LexiconToolsView::Repaint() {
  ShowState();
  // Paint events only: a click during the run must not start another handler.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void LexiconToolsView::ShowState() {
  const LexiconToolsState& t = s_.tools;
  ShowControl(t.LabelPSam1, LabelPSam1);
  ShowControl(t.LabelPSam2, LabelPSam2);
  ShowControl(t.LabelPSam3, LabelPSam3);
  ShowControl(t.LabelPSam4, LabelPSam4);
  ShowControl(t.LabelPSam7, LabelPSam7);
  ShowControl(t.LabelPSam8, LabelPSam8);
  ShowControl(t.LabelPSam9, LabelPSam9);
  ShowControl(t.LabelPSam10, LabelPSam10);
  ShowControl(t.LabelPSam11, LabelPSam11);
  ShowControl(t.LabelPSam12, LabelPSam12);
  ShowControl(t.LabelPSam13, LabelPSam13);
  ShowControl(t.EditPSam1, EditPSam1);
  ShowControl(t.EditPSam2, EditPSam2);
  ShowControl(t.EditPSam3, EditPSam3);
  ShowControl(t.EditPSam4, EditPSam4);
  ShowControl(t.EditPSam5, EditPSam5);
  ShowControl(t.EditPSam6, EditPSam6);
  ShowControl(t.ButtonPSam1, ButtonPSam1);
  ShowControl(t.ButtonPSam2, ButtonPSam2);
  ShowControl(t.ButtonPSam3, ButtonPSam3);
  ShowControl(t.ButtonPSam4, ButtonPSam4);
  ShowControl(t.ButtonPSam5, ButtonPSam5);
  ShowCheckBox(t.CheckBoxPSam1, CheckBoxPSam1);
  ShowCheckBox(t.CheckBoxPSam2, CheckBoxPSam2);
  ShowCheckBox(t.CheckBoxPSam3, CheckBoxPSam3);
  ShowPanel(t.PanelSam1, PanelSam1);

  ShowControl(t.Edit3, Edit3);
  if (t.Edit3.Visible) Edit3->raise();
  if (t.Edit3FocusRequests != shownEdit3Focus_) {
    shownEdit3Focus_ = t.Edit3FocusRequests;
    Edit3->setFocus();
  }
  const QRect bar(t.ProgressBar1.Left, t.ProgressBar1.Top, ProgressBar1->width(),
                  ProgressBar1->height());
  if (ProgressBar1->geometry() != bar) ProgressBar1->setGeometry(bar);
  if (ProgressBar1->value() != t.ProgressBar1.Position)
    ProgressBar1->setValue(t.ProgressBar1.Position);
  if (ProgressBar1->isHidden() == t.ProgressBar1.Visible) {
    ProgressBar1->setVisible(t.ProgressBar1.Visible);
    if (t.ProgressBar1.Visible) ProgressBar1->raise();
  }

  const Control* samList[] = {&t.LabelPSamList1, &t.LabelPSamList2, &t.LabelPSamList3,
                              &t.LabelPSamList4, &t.LabelPSamList5, &t.LabelPSamList6,
                              &t.LabelPSamList7, &t.LabelPSamList8, &t.LabelPSamList9};
  for (size_t i = 0; i < samListLabels_.size(); ++i) ShowControl(*samList[i], samListLabels_[i]);
  ShowControl(t.EditPSamList1, EditPSamList1);
  ShowControl(t.EditPSamList2, EditPSamList2);
  ShowControl(t.EditPSamList3, EditPSamList3);
  ShowControl(t.EditPSamList4, EditPSamList4);
  ShowControl(t.ButtonPSamList1, ButtonPSamList1);
  ShowControl(t.ButtonPSamList2, ButtonPSamList2);
  ShowControl(t.ButtonPSamList3, ButtonPSamList3);
  ShowControl(t.ButtonPSamList4, ButtonPSamList4);
  ShowPanel(t.PanelSamList, PanelSamList);

  ShowControl(t.LabelTx1, LabelTx1);
  ShowControl(t.LabelTx2, LabelTx2);
  ShowControl(t.LabelTx3, LabelTx3);
  ShowControl(t.EditTx1, EditTx1);
  ShowControl(t.ButtonTx1, ButtonTx1);
  ShowControl(t.ButtonTx2, ButtonTx2);
  ShowControl(t.ButtonTx3, ButtonTx3);
  ShowCheckBox(t.CheckBoxTx1, CheckBoxTx1);
  ShowCheckBox(t.CheckBoxTx2, CheckBoxTx2);
  ShowPanel(t.PanelTxtKontr, PanelTxtKontr);
}

}  // namespace ordvik
