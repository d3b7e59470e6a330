/*
 * Lays out the tool panels, status box and progress bar, and carries data between them and the
 * control records in s_.tools. Going in, clicks, timer ticks and edits of the source and target
 * boxes reach core handlers through run_, while the other input boxes and the check boxes write
 * their controls directly through bindings_. Coming back, ShowState copies the records to the
 * widgets. The handlers that run a tool also get Repaint as a callback, so progress shows before
 * they return. The constructor must have built everything before ShowState is called, since that
 * uses Edit3, ProgressBar1 and TimerEdit3 without a null check.
 */
#include "tools/ui/lexicon_tools_view.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "base/termination.h"
#include "ui/control_view.h"

namespace ordvik {
LexiconToolsView::LexiconToolsView(QWidget* area, SharedState& state, EditorBuffer& editor,
                                   FileDialogs& dialogs, Runner run)
    : QObject(area), s_(state), editor_(editor), dialogs_(dialogs), run_(std::move(run)) {
  setObjectName(QStringLiteral("LexiconTools"));
  BuildSam1(area);
  BuildSamList(area);
  BuildTxtKontr(area);
  // Starting from the current count keeps focus requests made before this view existed from taking
  // the focus at the first ShowState.
  shownEdit3Focus_ = s_.tools.Edit3FocusRequests;
  // Created stopped: FollowTimer, called from ShowState, starts and stops it. It is not
  // single-shot, so it keeps ticking until the state disables it.
  TimerEdit3 = new QTimer(this);
  TimerEdit3->setObjectName(QStringLiteral("TimerEdit3"));
  connect(TimerEdit3, &QTimer::timeout, this, [this] { run_([this] { TimerEdit3Timer(s_); }); });
}

// The bindings made by BindPanel and BindTyped, and those of the check boxes, keep references to
// the controls in s_.tools, so that state must stay in place for as long as the bindings are used.
void LexiconToolsView::BuildSam1(QWidget* area) {
  LexiconToolsState& t = s_.tools;
  ControlBindings& b = bindings_;
  const QString tool = QStringLiteral("Lexikonverktyg");
  const QString separator = QStringLiteral("Skiljetecken");
  // The panel starts hidden and appears once its control is Visible and ShowState has run. Child
  // positions count from the panel's corner, not from the area's.
  QWidget* p = b.BindPanel(t.PanelSam1, MakePanel(area, "PanelSam1", tool, {205, 0, 640, 200}));
  // The string passed here is the accessible name for screen readers; the caption on the screen is
  // the control's Text, set when the bindings show.
  b.Bind(t.LabelPSam4, Make<QLabel>(p, "LabelPSam4", QStringLiteral("Rubrik"), {6, 4, 620, 18}));
  b.Bind(t.LabelPSam1, Make<QLabel>(p, "LabelPSam1", QStringLiteral("Källa"), {6, 24, 628, 18}));
  // Not BindTyped: what the user types here goes to EditPSam1Change through the connection made at
  // the end of this method. EditPSam3 works the same way with its own handler.
  auto* source = b.Bind(t.EditPSam1,
                        Make<QLineEdit>(p, "EditPSam1", QStringLiteral("Källa"), {6, 44, 480, 22}));
  auto* browseSource =
      b.Bind(t.ButtonPSam1,
             Make<QPushButton>(p, "ButtonPSam1", QStringLiteral("Bläddra"), {492, 43, 90, 24}));
  // A row no tool uses, kept hidden under the target row.
  b.Bind(t.LabelPSam2, Make<QLabel>(p, "LabelPSam2", tool, {6, 70, 300, 18}));
  b.Bind(t.EditPSam2, Make<QLineEdit>(p, "EditPSam2", tool, {6, 90, 300, 22}));
  b.Bind(t.ButtonPSam2, Make<QPushButton>(p, "ButtonPSam2", tool, {310, 89, 90, 24}));
  b.Bind(t.LabelPSam3, Make<QLabel>(p, "LabelPSam3", QStringLiteral("Mål"), {6, 70, 628, 18}));
  auto* target =
      b.Bind(t.EditPSam3, Make<QLineEdit>(p, "EditPSam3", QStringLiteral("Mål"), {6, 90, 480, 22}));
  auto* browseTarget =
      b.Bind(t.ButtonPSam3,
             Make<QPushButton>(p, "ButtonPSam3", QStringLiteral("Bläddra"), {492, 89, 90, 24}));
  b.Bind(t.LabelPSam10, Make<QLabel>(p, "LabelPSam10", separator, {6, 138, 170, 18}));
  // These three labels stand above their boxes and share their left edges, 180, 340 and 490;
  // LabelPSam10 heads the row from the left, level with the boxes. Move a label and its box
  // together.
  b.Bind(t.LabelPSam11, Make<QLabel>(p, "LabelPSam11", separator, {180, 118, 160, 18}));
  b.Bind(t.LabelPSam12, Make<QLabel>(p, "LabelPSam12", separator, {340, 118, 150, 18}));
  b.Bind(t.LabelPSam13, Make<QLabel>(p, "LabelPSam13", separator, {490, 118, 140, 18}));
  // BindTyped stores each edit in the control itself, so these three boxes need no handler and the
  // run finds their text in s_.tools.
  b.BindTyped(t.EditPSam4, Make<QLineEdit>(p, "EditPSam4", QStringLiteral("Före uppslagen text"),
                                           {180, 136, 60, 22}));
  b.BindTyped(t.EditPSam5, Make<QLineEdit>(p, "EditPSam5", QStringLiteral("Före kommentar"),
                                           {340, 136, 60, 22}));
  b.BindTyped(t.EditPSam6, Make<QLineEdit>(p, "EditPSam6", QStringLiteral("Radförlängning"),
                                           {490, 136, 60, 22}));
  b.Bind(t.LabelPSam7, Make<QLabel>(p, "LabelPSam7", tool, {6, 182, 200, 14}));
  b.Bind(t.LabelPSam8, Make<QLabel>(p, "LabelPSam8", tool, {210, 182, 100, 14}));
  b.Bind(t.LabelPSam9, Make<QLabel>(p, "LabelPSam9", tool, {310, 182, 100, 14}));
  // A toggle is written to the control's Checked by the binding, which is why no check box is
  // connected below.
  b.Bind(t.CheckBoxPSam1,
         Make<QCheckBox>(p, "CheckBoxPSam1", QStringLiteral("Med kommentarer"), {6, 164, 170, 22}));
  b.Bind(t.CheckBoxPSam2,
         Make<QCheckBox>(p, "CheckBoxPSam2", QStringLiteral("Omvandling till UTF8"),
                         {180, 164, 200, 22}));
  b.Bind(t.CheckBoxPSam3,
         Make<QCheckBox>(p, "CheckBoxPSam3", QStringLiteral("UTF-lista"), {384, 164, 110, 22}));
  auto* run = b.Bind(t.ButtonPSam4, Make<QPushButton>(p, "ButtonPSam4", QStringLiteral("Kör"),
                                                      {498, 162, 60, 26}));
  auto* cancel = b.Bind(t.ButtonPSam5, Make<QPushButton>(p, "ButtonPSam5", QStringLiteral("Avbryt"),
                                                         {562, 162, 70, 26}));
  // A child of the area rather than of the panel, so hiding PanelSam1 does not hide it. Its top at
  // 202 lies just below that panel, which ends at 200.
  Edit3 = b.Bind(t.Edit3,
                 Make<QLineEdit>(area, "Edit3", QStringLiteral("Statusruta"), {205, 202, 465, 22}));
  // Besides blocking typing, read-only makes ShowControl put the cursor at the start after each
  // new text, so a long message is seen from its beginning.
  Edit3->setReadOnly(true);
  Edit3->hide();
  // Not bound: ShowState handles the bar by itself. The left and top given here are replaced by
  // those in the state; the width and height stay.
  ProgressBar1 =
      Make<QProgressBar>(area, "ProgressBar1", QStringLiteral("Förlopp"), {10, 1, 300, 20});
  // Position has to stay within 0 to 100, since QProgressBar ignores a value outside its range and
  // keeps the old one.
  ProgressBar1->setRange(0, 100);
  ProgressBar1->hide();

  // textEdited comes from the user's edits and not from setText, so showing the state does not
  // call the handler again. The inner lambda holds `text` by reference, so run_ must call it
  // before returning.
  connect(source, &QLineEdit::textEdited, this,
          [this](const QString& text) { run_([&] { EditPSam1Change(s_, ToUtf8(text)); }); });
  connect(target, &QLineEdit::textEdited, this,
          [this](const QString& text) { run_([&] { EditPSam3Change(s_, ToUtf8(text)); }); });
  connect(browseSource, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonPSam1Click(s_, dialogs_); }); });
  connect(browseTarget, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonPSam3Click(s_, dialogs_); }); });
  connect(run, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonPSam4Click(s_, editor_, [this] { Repaint(); }); }); });
  connect(cancel, &QPushButton::clicked, this, [this] { run_([this] { ButtonPSam5Click(s_); }); });
}

void LexiconToolsView::BuildSamList(QWidget* area) {
  LexiconToolsState& t = s_.tools;
  ControlBindings& b = bindings_;
  const QString merge = QStringLiteral("Listsammanläggning");
  QWidget* p =
      b.BindPanel(t.PanelSamList, MakePanel(area, "PanelSamList", merge, {205, 0, 570, 212}));
  // `control` is a reference into s_.tools, so what gets bound is the lasting control and not a
  // part of this temporary row.
  struct Label {
    Control& control;
    const char* name;
    QRect place;
  };
  // The numbers do not follow the screen order: label 9 at 58 comes right after label 3 at 40, and
  // label 8 at 158 stands above label 7 at 184. Labels 4, 5, 6 and 8 sit two pixels below the tops
  // of their boxes, for example 80 against 78.
  for (const Label& l : {Label{t.LabelPSamList1, "LabelPSamList1", {6, 4, 556, 18}},
                         Label{t.LabelPSamList2, "LabelPSamList2", {6, 22, 556, 18}},
                         Label{t.LabelPSamList3, "LabelPSamList3", {6, 40, 556, 18}},
                         Label{t.LabelPSamList4, "LabelPSamList4", {6, 80, 200, 18}},
                         Label{t.LabelPSamList5, "LabelPSamList5", {6, 106, 200, 18}},
                         Label{t.LabelPSamList6, "LabelPSamList6", {6, 132, 300, 18}},
                         Label{t.LabelPSamList7, "LabelPSamList7", {6, 184, 300, 18}},
                         Label{t.LabelPSamList8, "LabelPSamList8", {6, 158, 300, 18}},
                         Label{t.LabelPSamList9, "LabelPSamList9", {6, 58, 556, 18}}}) {
    b.Bind(l.control, Make<QLabel>(p, l.name, merge, l.place));
  }
  b.BindTyped(t.EditPSamList1, Make<QLineEdit>(p, "EditPSamList1", QStringLiteral("Första listan"),
                                               {210, 78, 260, 22}));
  b.BindTyped(t.EditPSamList2, Make<QLineEdit>(p, "EditPSamList2", QStringLiteral("Andra listan"),
                                               {210, 104, 260, 22}));
  // The width is kept as the text typed; this view does not turn it into a number.
  b.BindTyped(t.EditPSamList3,
              Make<QLineEdit>(p, "EditPSamList3", QStringLiteral("Bredd"), {310, 130, 50, 22}));
  b.BindTyped(t.EditPSamList4,
              Make<QLineEdit>(p, "EditPSamList4", QStringLiteral("Listskiljande tecken"),
                              {310, 156, 50, 22}));
  auto* browseFirst =
      b.Bind(t.ButtonPSamList1,
             Make<QPushButton>(p, "ButtonPSamList1", QStringLiteral("Bläddra"), {476, 77, 86, 24}));
  auto* browseSecond = b.Bind(
      t.ButtonPSamList2,
      Make<QPushButton>(p, "ButtonPSamList2", QStringLiteral("Bläddra"), {476, 103, 86, 24}));
  auto* cancel =
      b.Bind(t.ButtonPSamList3,
             Make<QPushButton>(p, "ButtonPSamList3", QStringLiteral("Avbryt"), {396, 180, 76, 26}));
  auto* run =
      b.Bind(t.ButtonPSamList4,
             Make<QPushButton>(p, "ButtonPSamList4", QStringLiteral("Kör"), {476, 180, 86, 26}));

  connect(browseFirst, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonPSamList1Click(s_, dialogs_); }); });
  connect(browseSecond, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonPSamList2Click(s_, dialogs_); }); });
  connect(cancel, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonPSamList3Click(s_); }); });
  connect(run, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonPSamList4Click(s_, editor_, [this] { Repaint(); }); }); });
}

void LexiconToolsView::BuildTxtKontr(QWidget* area) {
  LexiconToolsState& t = s_.tools;
  ControlBindings& b = bindings_;
  const QString check = QStringLiteral("Textkontroll");
  QWidget* p =
      b.BindPanel(t.PanelTxtKontr, MakePanel(area, "PanelTxtKontr", check, {205, 0, 500, 152}));
  b.Bind(t.LabelTx1, Make<QLabel>(p, "LabelTx1", check, {6, 4, 488, 18}));
  b.Bind(t.LabelTx2, Make<QLabel>(p, "LabelTx2", check, {6, 22, 488, 18}));
  b.Bind(t.LabelTx3, Make<QLabel>(p, "LabelTx3", QStringLiteral("Infilnamn"), {6, 46, 100, 18}));
  b.BindTyped(t.EditTx1,
              Make<QLineEdit>(p, "EditTx1", QStringLiteral("Infilnamn"), {110, 44, 300, 22}));
  auto* browse = b.Bind(
      t.ButtonTx3, Make<QPushButton>(p, "ButtonTx3", QStringLiteral("Bläddra"), {416, 43, 78, 24}));
  b.Bind(t.CheckBoxTx1,
         Make<QCheckBox>(p, "CheckBoxTx1", QStringLiteral("Töm Utfilruta, varje ord en gång"),
                         {6, 72, 488, 22}));
  b.Bind(t.CheckBoxTx2,
         Make<QCheckBox>(p, "CheckBoxTx2", QStringLiteral("Omkoda till UTF8"), {6, 96, 488, 22}));
  // Button numbers have no common meaning across the panels: here 1 cancels and 2 runs, in
  // PanelSamList 3 cancels and 4 runs, and in PanelSam1 4 runs and 5 cancels.
  auto* cancel = b.Bind(
      t.ButtonTx1, Make<QPushButton>(p, "ButtonTx1", QStringLiteral("Avbryt"), {330, 122, 78, 26}));
  auto* run = b.Bind(t.ButtonTx2,
                     Make<QPushButton>(p, "ButtonTx2", QStringLiteral("Kör"), {416, 122, 78, 26}));

  connect(browse, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonTx3Click(s_, dialogs_); }); });
  connect(cancel, &QPushButton::clicked, this, [this] { run_([this] { ButtonTx1Click(s_); }); });
  connect(run, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonTx2Click(s_, editor_, [this] { Repaint(); }); }); });
}

// Only the two controls that report the run are painted, at once; no event is handled, so no
// other handler (a timer's tick, a click) runs inside the tool's. A SIGTERM that came meanwhile
// has the unsaved text written here, without waiting for the run's end.
void LexiconToolsView::Repaint() {
  // The state goes into the widgets first, because repaint() draws what they hold at that moment.
  ShowState();
  if (ProgressBar1->isVisible()) ProgressBar1->repaint();
  if (Edit3->isVisible()) Edit3->repaint();
  AtSafePoint();
}

// Also called through Repaint in the middle of a run, so the steps below mostly compare first and
// touch a widget only where it differs from the state.
void LexiconToolsView::ShowState() {
  // Must come before the raise below: a panel that turns visible raises itself and would otherwise
  // cover the status box. PanelSamList reaches down to 212, while Edit3 starts at 202.
  bindings_.Show();
  const LexiconToolsState& t = s_.tools;
  if (t.Edit3.Visible) Edit3->raise();
  // A message longer than the box is read whole in its tool tip.
  if (const QString whole = QString::fromStdString(t.Edit3.Text); Edit3->toolTip() != whole)
    Edit3->setToolTip(whole);
  // The count of starts lets a restart be noticed while the timer is running: with 3 shown and
  // Starts at 4, the interval begins anew.
  FollowTimer(t.TimerEdit3, TimerEdit3, shownTimerEdit3Starts_);
  // A counter instead of a flag, so nothing has to be reset in the state. Several requests between
  // two calls give one setFocus: with 2 shown and 4 requested, the focus is set once and 4 is
  // remembered.
  if (t.Edit3FocusRequests != shownEdit3Focus_) {
    shownEdit3Focus_ = t.Edit3FocusRequests;
    Edit3->setFocus();
  }
  const QRect bar(t.ProgressBar1.Left, t.ProgressBar1.Top, ProgressBar1->width(),
                  ProgressBar1->height());
  if (ProgressBar1->geometry() != bar) ProgressBar1->setGeometry(bar);
  if (ProgressBar1->value() != t.ProgressBar1.Position)
    ProgressBar1->setValue(t.ProgressBar1.Position);
  // Equality means the two disagree, as isHidden() is the opposite of Visible. isHidden() reads
  // the bar's own flag, whereas isVisible() would also be false under a hidden parent. Place and
  // value are already set, so the bar does not appear with old ones.
  if (ProgressBar1->isHidden() == t.ProgressBar1.Visible) {
    ProgressBar1->setVisible(t.ProgressBar1.Visible);
    // Where it is first placed, the bar spans 10 to 310 and so overlaps the panels, which begin at
    // 205.
    if (t.ProgressBar1.Visible) ProgressBar1->raise();
  }
}

}  // namespace ordvik
