#include "hex/ui/hex_tools_view.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/ui/control_view.h"

namespace ordvik {
namespace {

std::vector<std::string> MemoLines(const QPlainTextEdit* memo) {
  std::vector<std::string> lines;
  const QString text = memo->toPlainText();
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(ToUtf8(line));
  return lines;
}

std::optional<std::string> Chosen(const QString& picked) {
  if (picked.isEmpty()) return std::nullopt;
  return ToUtf8(QDir::toNativeSeparators(picked));
}

}  // namespace

std::optional<std::string> QtHexDialogs::OpenFile(const std::string& dialog,
                                                  const std::string& title) {
  (void)dialog;
  return Chosen(QFileDialog::getOpenFileName(parent_, QString::fromStdString(title)));
}

std::optional<std::string> QtHexDialogs::SaveFile(const std::string& dialog,
                                                  const std::string& title, bool confirmOverwrite) {
  (void)dialog;
  const QFileDialog::Options options =
      confirmOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
  return Chosen(QFileDialog::getSaveFileName(parent_, QString::fromStdString(title), {}, {},
                                             nullptr, options));
}

HexToolsView::HexToolsView(QWidget* area, SharedState& state, EditorBuffer& editor,
                           QPlainTextEdit* editorWidget, Runner run)
    : QObject(area), s_(state), editor_(editor), ownDialogs_(area), run_(std::move(run)) {
  setObjectName(QStringLiteral("HexTools"));
  BuildByHex(area);
  BuildKlipp(area);
  BuildAlert(area);
  BuildHack(area);
  connect(editorWidget, &QPlainTextEdit::textChanged, this, [this] {
    HexEditorTextChanged(s_);
    ShowPanel(s_.hex.PanelAlert, PanelAlert);
  });
}

std::vector<std::pair<QString, std::function<void()>>> HexToolsView::MenuHandlers() {
  return {
      {"ByToHex2Click", [this] { ByToHex2Click(s_, *dialogs_); }},
      {"HexToBy2Click", [this] { HexToBy2Click(s_, editor_, *dialogs_); }},
      {"Klippblock1Click", [this] { Klippblock1Click(s_, *dialogs_); }},
      {"Klistrablock1Click", [this] { Klistrablock1Click(s_, editor_, *dialogs_); }},
      {"Hack1Click", [this] { Hack1Click(s_, *dialogs_); }},
  };
}

void HexToolsView::BuildByHex(QWidget* area) {
  PanelByHex = MakePanel(area, "PanelByHex", QStringLiteral("ByToHex"), {205, 0, 300, 90});
  CheckBoxByHex1 = Make<QCheckBox>(PanelByHex, "CheckBoxByHex1", QStringLiteral("Med ASCII-tecken"),
                                   {8, 6, 280, 22});
  CheckBoxByHex2 = Make<QCheckBox>(PanelByHex, "CheckBoxByHex2",
                                   QStringLiteral("Bara små bokstäver"), {8, 30, 280, 22});
  ButtonPByHex1 =
      Make<QPushButton>(PanelByHex, "ButtonPByHex1", QStringLiteral("OK"), {8, 58, 80, 26});
  connect(CheckBoxByHex1, &QCheckBox::toggled, this,
          [this](bool on) { s_.hex.CheckBoxByHex1.Checked = on; });
  connect(CheckBoxByHex2, &QCheckBox::toggled, this,
          [this](bool on) { s_.hex.CheckBoxByHex2.Checked = on; });
  connect(ButtonPByHex1, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonPByHex1Click(s_, editor_); }); });
}

void HexToolsView::BuildKlipp(QWidget* area) {
  PanelKlipp = MakePanel(area, "PanelKlipp", QStringLiteral("Block"), {205, 0, 420, 104});
  LabelPK1 = Make<QLabel>(PanelKlipp, "LabelPK1", QStringLiteral("Block"), {8, 4, 400, 18});
  LabelPK2 = Make<QLabel>(PanelKlipp, "LabelPK2", QStringLiteral("Block"), {8, 24, 400, 18});
  EditPK1 = Make<QLineEdit>(PanelKlipp, "EditPK1", QStringLiteral("Blocknummer"), {8, 46, 80, 22});
  LabelPK3 = Make<QLabel>(PanelKlipp, "LabelPK3", QStringLiteral("Block"), {96, 48, 300, 18});
  ButtonPK1 = Make<QPushButton>(PanelKlipp, "ButtonPK1", QStringLiteral("Kör"), {8, 74, 80, 26});
  connect(EditPK1, &QLineEdit::textEdited, this,
          [this](const QString& text) { s_.hex.EditPK1.Text = ToUtf8(text); });
  connect(ButtonPK1, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonPK1Click(s_, editor_, *dialogs_); }); });
}

void HexToolsView::BuildAlert(QWidget* area) {
  PanelAlert = MakePanel(area, "PanelAlert", QStringLiteral("Varning"), {205, 0, 600, 100});
  const char* names[] = {"LabelPA1", "LabelPA2", "LabelPA3", "LabelPA4", "LabelPA5"};
  int y = 4;
  for (const char* name : names) {
    alertLabels_.push_back(
        Make<QLabel>(PanelAlert, name, QStringLiteral("Varning"), {8, y, 585, 18}));
    y += 18;
  }
}

void HexToolsView::BuildHack(QWidget* area) {
  PanelHack = MakePanel(area, "PanelHack", QStringLiteral("Hackerbild"), {0, 0, 800, 56});
  // The captions are in the window's fixed-pitch font, about 8 pixels a character.
  LabelPH1 = Make<QLabel>(PanelHack, "LabelPH1", QStringLiteral("Hackerbild"), {4, 4, 240, 18});
  LabelPH2 = Make<QLabel>(PanelHack, "LabelPH2", QStringLiteral("Filnamn"), {248, 4, 548, 18});
  LabelPH3 = Make<QLabel>(PanelHack, "LabelPH3", QStringLiteral("Från"), {4, 30, 130, 18});
  EditPH1 = Make<QLineEdit>(PanelHack, "EditPH1", QStringLiteral("Från"), {136, 28, 60, 22});
  LabelPH4 = Make<QLabel>(PanelHack, "LabelPH4", QStringLiteral("Till"), {204, 30, 135, 18});
  EditPH2 = Make<QLineEdit>(PanelHack, "EditPH2", QStringLiteral("Till"), {340, 28, 60, 22});
  ButtonPH5 = Make<QPushButton>(PanelHack, "ButtonPH5", QStringLiteral("Kör"), {408, 27, 70, 25});
  ButtonPH3 =
      Make<QPushButton>(PanelHack, "ButtonPH3", QStringLiteral("Spara som"), {484, 27, 100, 25});
  ButtonPH4 =
      Make<QPushButton>(PanelHack, "ButtonPH4", QStringLiteral("Ny fil"), {590, 27, 80, 25});
  ButtonPH1 = Make<QPushButton>(PanelHack, "ButtonPH1", QStringLiteral("Stäng"), {676, 27, 80, 25});

  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setFixedPitch(true);
  MemoHack1 =
      Make<QPlainTextEdit>(area, "MemoHack1", QStringLiteral("Hexadecimalt"), {0, 56, 530, 425});
  MemoHack2 =
      Make<QPlainTextEdit>(area, "MemoHack2", QStringLiteral("Tecken"), {530, 56, 250, 425});
  for (QPlainTextEdit* memo : {MemoHack1, MemoHack2}) {
    memo->setFont(fixed);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->hide();
  }

  connect(EditPH1, &QLineEdit::textEdited, this,
          [this](const QString& text) { run_([&] { EditPH1Change(s_, ToUtf8(text)); }); });
  connect(EditPH2, &QLineEdit::textEdited, this,
          [this](const QString& text) { run_([&] { EditPH2Change(s_, ToUtf8(text)); }); });
  // "Spara som" reads the hex box as the user left it.
  connect(MemoHack1, &QPlainTextEdit::textChanged, this,
          [this] { s_.hex.MemoHack1.Lines = MemoLines(MemoHack1); });
  connect(MemoHack2, &QPlainTextEdit::textChanged, this,
          [this] { s_.hex.MemoHack2.Lines = MemoLines(MemoHack2); });
  connect(ButtonPH1, &QPushButton::clicked, this, [this] { run_([this] { ButtonPH1Click(s_); }); });
  connect(ButtonPH3, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonPH3Click(s_, *dialogs_); }); });
  connect(ButtonPH4, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonPH4Click(s_, *dialogs_); }); });
  connect(ButtonPH5, &QPushButton::clicked, this, [this] { run_([this] { ButtonPH5Click(s_); }); });
}

void HexToolsView::ShowState() {
  const HexToolsState& h = s_.hex;
  ShowCheckBox(h.CheckBoxByHex1, CheckBoxByHex1);
  ShowCheckBox(h.CheckBoxByHex2, CheckBoxByHex2);
  ShowControl(h.ButtonPByHex1, ButtonPByHex1);
  ShowPanel(h.PanelByHex, PanelByHex);

  ShowControl(h.LabelPK1, LabelPK1);
  ShowControl(h.LabelPK2, LabelPK2);
  ShowControl(h.EditPK1, EditPK1);
  ShowControl(h.LabelPK3, LabelPK3);
  ShowControl(h.ButtonPK1, ButtonPK1);
  ShowPanel(h.PanelKlipp, PanelKlipp);

  const Control* alert[] = {&h.LabelPA1, &h.LabelPA2, &h.LabelPA3, &h.LabelPA4, &h.LabelPA5};
  for (size_t i = 0; i < alertLabels_.size(); ++i) ShowControl(*alert[i], alertLabels_[i]);
  ShowPanel(h.PanelAlert, PanelAlert);

  ShowControl(h.LabelPH1, LabelPH1);
  ShowControl(h.LabelPH2, LabelPH2);
  ShowControl(h.LabelPH3, LabelPH3);
  ShowControl(h.EditPH1, EditPH1);
  ShowControl(h.LabelPH4, LabelPH4);
  ShowControl(h.EditPH2, EditPH2);
  ShowControl(h.ButtonPH1, ButtonPH1);
  ShowControl(h.ButtonPH3, ButtonPH3);
  ShowControl(h.ButtonPH4, ButtonPH4);
  ShowControl(h.ButtonPH5, ButtonPH5);
  ButtonPH3->setEnabled(h.ButtonPH3Enabled);
  ButtonPH5->setEnabled(h.ButtonPH5Enabled);
  ShowPanel(h.PanelHack, PanelHack);
  {
    // Showing the core's lines must not count as the user's edit of them.
    const QSignalBlocker block1(MemoHack1);
    const QSignalBlocker block2(MemoHack2);
    ShowMemo(h.MemoHack1, MemoHack1);
    ShowMemo(h.MemoHack2, MemoHack2);
  }
}

}  // namespace ordvik
