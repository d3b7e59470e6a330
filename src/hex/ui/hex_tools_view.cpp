#include "hex/ui/hex_tools_view.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/control_view.h"

namespace ordvik {
namespace {

std::vector<std::string> MemoLines(const QPlainTextEdit* memo) {
  std::vector<std::string> lines;
  const QString text = memo->toPlainText();
  // Splitting an empty text would give one empty line; an empty box has to give none.
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(ToUtf8(line));
  return lines;
}

}  // namespace

// `area` is the Qt parent and deletes this object with itself. The state, the editor and the
// dialogs are held by reference and must outlive it.
HexToolsView::HexToolsView(QWidget* area, SharedState& state, EditorBuffer& editor,
                           QPlainTextEdit* editorWidget, FileDialogs& dialogs, Runner run)
    : QObject(area), s_(state), editor_(editor), dialogs_(dialogs), run_(std::move(run)) {
  setObjectName(QStringLiteral("HexTools"));
  BuildByHex(area);
  BuildKlipp(area);
  BuildAlert(area);
  BuildHack(area);
  // Fires at each change of the editor, so it skips run_ and refreshes the alert panel alone.
  // PanelAlert is set by BuildAlert, which therefore has to run in this constructor.
  connect(editorWidget, &QPlainTextEdit::textChanged, this, [this] {
    HexEditorTextChanged(s_);
    ShowPanel(s_.hex.PanelAlert, PanelAlert);
  });
}

void HexToolsView::BuildByHex(QWidget* area) {
  HexToolsState& h = s_.hex;
  ControlBindings& b = bindings_;
  // PanelByHex, PanelKlipp and PanelAlert all start at 205, 0, so they overlap when shown
  // together.
  QWidget* p = b.BindPanel(
      h.PanelByHex, MakePanel(area, "PanelByHex", QStringLiteral("ByToHex"), {205, 0, 300, 90}));
  b.Bind(h.CheckBoxByHex1,
         Make<QCheckBox>(p, "CheckBoxByHex1", QStringLiteral("Med ASCII-tecken"), {8, 6, 280, 22}));
  b.Bind(h.CheckBoxByHex2, Make<QCheckBox>(p, "CheckBoxByHex2",
                                           QStringLiteral("Bara små bokstäver"), {8, 30, 280, 22}));
  auto* ok = b.Bind(h.ButtonPByHex1,
                    Make<QPushButton>(p, "ButtonPByHex1", QStringLiteral("OK"), {8, 58, 80, 26}));
  connect(ok, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonPByHex1Click(s_, editor_); }); });
}

void HexToolsView::BuildKlipp(QWidget* area) {
  HexToolsState& h = s_.hex;
  ControlBindings& b = bindings_;
  const QString block = QStringLiteral("Block");
  QWidget* p = b.BindPanel(h.PanelKlipp, MakePanel(area, "PanelKlipp", block, {205, 0, 420, 104}));
  b.Bind(h.LabelPK1, Make<QLabel>(p, "LabelPK1", block, {8, 4, 400, 18}));
  b.Bind(h.LabelPK2, Make<QLabel>(p, "LabelPK2", block, {8, 24, 400, 18}));
  // ButtonPK1Click reads the number from h.EditPK1.Text. No signal is connected for this field
  // here, unlike the range fields of BuildHack, so the typed text depends on BindTyped.
  b.BindTyped(h.EditPK1,
              Make<QLineEdit>(p, "EditPK1", QStringLiteral("Blocknummer"), {8, 46, 80, 22}));
  b.Bind(h.LabelPK3, Make<QLabel>(p, "LabelPK3", block, {96, 48, 300, 18}));
  auto* run = b.Bind(h.ButtonPK1,
                     Make<QPushButton>(p, "ButtonPK1", QStringLiteral("Kör"), {8, 74, 80, 26}));
  connect(run, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonPK1Click(s_, editor_, dialogs_); }); });
}

void HexToolsView::BuildAlert(QWidget* area) {
  HexToolsState& h = s_.hex;
  const QString alert = QStringLiteral("Varning");
  PanelAlert =
      bindings_.BindPanel(h.PanelAlert, MakePanel(area, "PanelAlert", alert, {205, 0, 600, 100}));
  // Holds a reference so that the state's own control is bound; a copy would never see the texts
  // FirstLineChecked sets.
  struct Label {
    Control& control;
    const char* name;
  };
  int y = 4;
  for (const Label& l :
       {Label{h.LabelPA1, "LabelPA1"}, Label{h.LabelPA2, "LabelPA2"}, Label{h.LabelPA3, "LabelPA3"},
        Label{h.LabelPA4, "LabelPA4"}, Label{h.LabelPA5, "LabelPA5"}}) {
    // The five labels stand at y 4, 22, 40, 58 and 76; the last ends at 94, inside the panel's
    // height of 100.
    bindings_.Bind(l.control, Make<QLabel>(PanelAlert, l.name, alert, {8, y, 585, 18}));
    y += 18;
  }
}

void HexToolsView::BuildHack(QWidget* area) {
  HexToolsState& h = s_.hex;
  ControlBindings& b = bindings_;
  QWidget* p = b.BindPanel(
      h.PanelHack, MakePanel(area, "PanelHack", QStringLiteral("Hackerbild"), {0, 0, 800, 56}));
  // The captions are in the window's fixed-pitch font, about 8 pixels a character.
  b.Bind(h.LabelPH1, Make<QLabel>(p, "LabelPH1", QStringLiteral("Hackerbild"), {4, 4, 240, 18}));
  b.Bind(h.LabelPH2, Make<QLabel>(p, "LabelPH2", QStringLiteral("Filnamn"), {248, 4, 548, 18}));
  // 15 characters need about 120 of the 130 pixels, and the 16 of LabelPH4 about 128 of 135. A
  // longer caption means moving the fields after it.
  b.Bind(h.LabelPH3, Make<QLabel>(p, "LabelPH3", QStringLiteral("Från"), {4, 30, 130, 18}));
  auto* from =
      b.Bind(h.EditPH1, Make<QLineEdit>(p, "EditPH1", QStringLiteral("Från"), {136, 28, 60, 22}));
  b.Bind(h.LabelPH4, Make<QLabel>(p, "LabelPH4", QStringLiteral("Till"), {204, 30, 135, 18}));
  auto* to =
      b.Bind(h.EditPH2, Make<QLineEdit>(p, "EditPH2", QStringLiteral("Till"), {340, 28, 60, 22}));
  ButtonPH5 = b.Bind(h.ButtonPH5,
                     Make<QPushButton>(p, "ButtonPH5", QStringLiteral("Kör"), {408, 27, 70, 25}));
  ButtonPH3 = b.Bind(h.ButtonPH3, Make<QPushButton>(p, "ButtonPH3", QStringLiteral("Spara som"),
                                                    {484, 27, 100, 25}));
  auto* newFile = b.Bind(
      h.ButtonPH4, Make<QPushButton>(p, "ButtonPH4", QStringLiteral("Ny fil"), {590, 27, 80, 25}));
  auto* close = b.Bind(
      h.ButtonPH1, Make<QPushButton>(p, "ButtonPH1", QStringLiteral("Stäng"), {676, 27, 80, 25}));

  // Characters of equal width keep the pairs in straight columns under each other.
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setFixedPitch(true);
  // The boxes are children of `area`, not of the panel, so hiding PanelHack does not hide them;
  // the handlers switch all three. They begin at y 56, where the panel ends, and the second begins
  // at x 530, where the first ends.
  MemoHack1 =
      Make<QPlainTextEdit>(area, "MemoHack1", QStringLiteral("Hexadecimalt"), {0, 56, 530, 425});
  MemoHack2 =
      Make<QPlainTextEdit>(area, "MemoHack2", QStringLiteral("Tecken"), {530, 56, 250, 425});
  for (QPlainTextEdit* memo : {MemoHack1, MemoHack2}) {
    memo->setFont(fixed);
    // One row for each picture line keeps the two boxes in step; a wrapped line would push the
    // rows below it out of line with the other box.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The boxes are not in bindings_, so they are hidden here to match the state's initial value.
    memo->hide();
  }

  // textEdited fires only for the user's typing, not when the program sets the text; otherwise
  // showing the state could itself disable "Spara som". The inner lambda captures `text` by
  // reference, so run_ has to call it before returning.
  connect(from, &QLineEdit::textEdited, this,
          [this](const QString& text) { run_([&] { EditPH1Change(s_, ToUtf8(text)); }); });
  connect(to, &QLineEdit::textEdited, this,
          [this](const QString& text) { run_([&] { EditPH2Change(s_, ToUtf8(text)); }); });
  // "Spara som" reads the hex box as the user left it.
  connect(MemoHack1, &QPlainTextEdit::textChanged, this,
          [this] { s_.hex.MemoHack1.Lines = MemoLines(MemoHack1); });
  // Keeps the state equal to the box, so a later ShowState does not bring back the old text. Edits
  // here are never saved: ButtonPH3Click passes on only the lines of MemoHack1.
  connect(MemoHack2, &QPlainTextEdit::textChanged, this,
          [this] { s_.hex.MemoHack2.Lines = MemoLines(MemoHack2); });
  connect(close, &QPushButton::clicked, this, [this] { run_([this] { ButtonPH1Click(s_); }); });
  connect(ButtonPH3, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonPH3Click(s_, dialogs_); }); });
  connect(newFile, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonPH4Click(s_, dialogs_); }); });
  connect(ButtonPH5, &QPushButton::clicked, this, [this] { run_([this] { ButtonPH5Click(s_); }); });
}

// Call it after a handler has changed the state. The bindings cover the plain controls; the
// enabling of two buttons and the picture boxes are handled separately below.
void HexToolsView::ShowState() {
  bindings_.Show();
  const HexToolsState& h = s_.hex;
  ButtonPH3->setEnabled(h.ButtonPH3Enabled);
  ButtonPH5->setEnabled(h.ButtonPH5Enabled);
  {
    // Showing the core's lines must not count as the user's edit of them.
    const QSignalBlocker block1(MemoHack1);
    // textChanged also fires when the program sets the text, and the connected lambda would then
    // replace the very Lines that ShowMemo is showing. Both blockers end with this scope, so later
    // edits are heard again.
    const QSignalBlocker block2(MemoHack2);
    ShowMemo(h.MemoHack1, MemoHack1);
    ShowMemo(h.MemoHack2, MemoHack2);
  }
}

}  // namespace ordvik
