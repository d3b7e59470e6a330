#include "app/ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "app/menus.h"
#include "app/startup.h"
#include "app/ui/clickable_label.h"
#include "app/ui/control_view.h"
#include "app/ui/help_memos_view.h"
#include "app/ui/lexicon_panel.h"
#include "app/ui/menu_view.h"
#include "app/ui/paste_guard.h"
#include "app/ui/question_panel.h"
#include "app/window_caption.h"
#include "editor/introduction.h"
#include "editor/keystroke.h"
#include "editor/ui/editor_search_view.h"
#include "editor/ui/editor_view.h"
#include "editor/ui/keystroke_path_view.h"
#include "editor/ui/word_wrap_view.h"
#include "hex/ui/hex_tools_view.h"
#include "lexicon/alternatives.h"
#include "lexicon/lexicon_selection.h"
#include "lexicon/lookup.h"
#include "lexicon/phrase_mode.h"
#include "lexicon/ui/alternatives_panel.h"
#include "lexicon/ui/phrase_view.h"
#include "media/companions.h"
#include "text/char_tables.h"
#include "text/recovery.h"
#include "text/ui/font_panel_view.h"
#include "text/ui/output_commands_view.h"
#include "text/ui/recovery_view.h"
#include "tools/ui/lexicon_tools_view.h"

namespace ordvik {
namespace {

// Courier New at 13 pixels where it is installed, else the system's fixed-pitch font.
QFont FixedPitchFont() {
  QFont font = QFontDatabase::families().contains(QStringLiteral("Courier New"))
                   ? QFont(QStringLiteral("Courier New"))
                   : QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPixelSize(13);
  font.setFixedPitch(true);
  return font;
}

void ShowGeometry(const Bounds& b, QWidget* widget) {
  const QRect r(b.Left, b.Top, b.Width, b.Height);
  if (widget->geometry() != r) widget->setGeometry(r);
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  Name(this, "Form1", QStringLiteral("Ordvik"));
  qApp->installEventFilter(new PasteGuard(this));
  RunReported(state_, [this] { FormCreate(state_, ToUtf8(QDir::currentPath())); });

  auto* area = new QWidget(this);
  area->setObjectName(QStringLiteral("ClientArea"));
  area->setFont(FixedPitchFont());
  setCentralWidget(area);

  BuildLookupArea(area);
  BuildLexiconLine(area);
  SynEdit2 = Make<EditorView>(area, "SynEdit2", QStringLiteral("Utfilruta"), {});
  SynEdit2->setPlainText(ToQString(kIntroductionText).replace(QStringLiteral("\r\n"), "\n"));
  BuildOverlays(area);
  hexTools_ = new HexToolsView(area, state_, SynEdit2->Buffer(), SynEdit2, fileDialogs_,
                               [this](const std::function<void()>& handler) { Run(handler); });
  const Runner run = [this](const std::function<void()>& handler) { Run(handler); };
  wordWrap_ = new WordWrapView(area, state_, SynEdit2);
  outputCommands_ = new OutputCommandsView(area, state_, SynEdit2, starter_, fileDialogs_, run);
  search_ = new EditorSearchView(area, state_, SynEdit2, run);
  fontPanel_ = new FontPanelView(area, state_, run);
  phrases_ = new PhraseView(area, state_, run);
  lexiconTools_ = new LexiconToolsView(area, state_, SynEdit2->Buffer(), fileDialogs_,
                                       [this](const std::function<void()>& h) { Run(h); });
  recovery_ = new RecoveryView(area, state_, SynEdit2->Buffer(),
                               [this](const std::function<void()>& h) { Run(h); });
  StartRecovery(state_);
  ConnectEditor();
  // Edits that reach no handler (a paste from the menu, a middle click) still mark the caption.
  connect(SynEdit2, &QPlainTextEdit::textChanged, this,
          [this] { setWindowTitle(ToQString(WindowCaption(state_))); });

  // Thirteen menus share the window's 950 pixels; a compact bar keeps them all in sight.
  menuBar()->setStyleSheet(
      QStringLiteral("QMenuBar { font-size: 11px; } QMenuBar::item { padding: 2px 2px; }"));
  menus_ = new MenuView(menuBar(), MainMenu(state_));
  QMenu* context = menus_->BuildContextMenu(SynEdit2, EditorContextMenu(state_));
  SynEdit2->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(SynEdit2, &QWidget::customContextMenuRequested, this,
          [this, context](const QPoint& at) { context->exec(SynEdit2->mapToGlobal(at)); });
  connect(menus_, &MenuView::Triggered, this, &MainWindow::RunHandler);
  RegisterHandlers();

  const Bounds& form = state_.Form1;
  move(form.Left, form.Top);
  resize(form.Width, form.Height);
  shownFocusRequests_ = state_.EditorFocusRequests;
  ShowState();
}

void MainWindow::BuildLookupArea(QWidget* area) {
  const SharedState& s = state_;
  ControlBindings& b = bindings_;
  PanelAlt1 = new AlternativesPanel(area, s);
  Edit1 = b.Bind(s.Edit1,
                 Make<QLineEdit>(area, "Edit1", QStringLiteral("Inordruta"), {0, 106, 99, 22}));
  b.Bind(s.Edit2,
         Make<QLineEdit>(area, "Edit2", QStringLiteral("Uppslagsord"), {101, 106, 99, 22}));
  auto* SynEdit3 = b.Bind(
      s.SynEdit3,
      Make<QPlainTextEdit>(area, "SynEdit3", QStringLiteral("Kommentarruta"), {205, 0, 465, 80}));
  SynEdit3->setReadOnly(true);
  SynEdit3->setLineWrapMode(QPlainTextEdit::NoWrap);
  b.Bind(s.Edit5,
         Make<QLineEdit>(area, "Edit5", QStringLiteral("Meddelanderuta"), {676, 66, 270, 22}))
      ->setReadOnly(true);
  b.Bind(s.EditCom1,
         Make<QLineEdit>(area, "EditCom1", QStringLiteral("Anteckning"), {676, 92, 270, 22}))
      ->setReadOnly(true);
  auto* VisaLex1 = b.Bind(
      s.VisaLex1,
      Make<QPushButton>(area, "VisaLex1", QStringLiteral("Visa lexikon"), {676, 40, 130, 24}));
  b.Bind(s.Button2, Make<QPushButton>(area, "Button2", QStringLiteral("Lägg in kommentarer"),
                                      {810, 40, 136, 24}));
  connect(VisaLex1, &QPushButton::clicked, this, [this] { Run([&] { VisaLex1Click(state_); }); });
  connect(Edit1, &QLineEdit::textChanged, this,
          [this](const QString& text) { Run([&] { SetEdit1Text(state_, ToUtf8(text)); }); });
}

// Every key of the window takes the keystroke path; the editor's mouse and the proposal boxes
// reach the core handlers of the same names.
void MainWindow::ConnectEditor() {
  new KeystrokePathView(this, state_, SynEdit2,
                        [this](const std::function<void()>& handler) { Run(handler); });
  connect(SynEdit2, &EditorView::MouseUp, this,
          [this] { Run([&] { SynEdit2MouseUp(state_, SynEdit2->Buffer()); }); });
  connect(PanelAlt1, &AlternativesPanel::EditPAltClick, this,
          [this](int k) { Run([&] { EditPAltClick(state_, &SynEdit2->Buffer(), k); }); });
  connect(PanelAlt1, &AlternativesPanel::LabelPAlt2Click, this,
          [this] { Run([&] { LabelPAlt2Click(state_); }); });
  connect(PanelAlt1, &AlternativesPanel::LabelPAlt1Click, this,
          [this] { Run([&] { LabelPAlt1Click(state_); }); });
}

void MainWindow::BuildLexiconLine(QWidget* area) {
  const SharedState& s = state_;
  ControlBindings& b = bindings_;
  // Either label of a lexicon opens its selection panel.
  struct Line {
    const Control& label;
    const char* name;
    const char* accessibleName;
    QRect place;
    const char* handler;
  };
  for (const Line& l :
       {Line{s.Label1, "Label1", "Lexikon 1", {205, 84, 45, 18}, "Lex1ValClick"},
        Line{s.Label2, "Label2", "Lexikon 1:s mapp", {252, 84, 418, 18}, "Lex1ValClick"},
        Line{s.Label13, "Label13", "Lexikon 2", {205, 104, 45, 18}, "Lex2ValClick"},
        Line{s.Label14, "Label14", "Lexikon 2:s mapp", {252, 104, 418, 18}, "Lex2ValClick"}}) {
    auto* label = b.Bind(
        l.label, Make<ClickableLabel>(area, l.name, QString::fromUtf8(l.accessibleName), l.place));
    const QString handler = QString::fromLatin1(l.handler);
    connect(label, &ClickableLabel::Clicked, this, [this, handler] { RunHandler(handler); });
  }
  b.Bind(s.Label15,
         Make<QLabel>(area, "Label15", QStringLiteral("Utfilens namn"), {676, 0, 270, 18}));
  b.Bind(s.Label22,
         Make<QLabel>(area, "Label22", QStringLiteral("Upplysning"), {676, 20, 270, 18}));
}

// What differs between the two lexicon panels: their controls and the rules their events run.
struct MainWindow::LexiconPanelRules {
  int lexicon;
  LexiconPanelControls controls;
  void (*ListClick)(SharedState&);
  void (*BrowseClick)(SharedState&, FileDialogs&);
  void (*OkClick)(SharedState&);
  void (*CancelClick)(SharedState&);
  void (*FileLabelClick)(SharedState&);  // lexicon 2's only
};

void MainWindow::BuildOverlays(QWidget* area) {
  SharedState& s = state_;
  const LexiconPanelRules panels[] = {
      {1,
       {s.PanelLex1, s.PanelLex1Height, s.LabelPLex1, s.LabelPLex2, s.LabelPLex3, s.ListBoxPLex1,
        s.EditPLex1, s.ButtonPLex1, s.ButtonPLex2, s.ButtonPLex3},
       ListBoxPLex1Click,
       ButtonPLex1Click,
       ButtonPLex2Click,
       ButtonPLex3Click,
       nullptr},
      {2,
       {s.PanelLex2, s.PanelLex2Height, s.LabelP2Lex1, s.LabelP2Lex2, s.LabelP2Lex3,
        s.ListBoxP2Lex1, s.EditP2Lex1, s.ButtonP2Lex1, s.ButtonP2Lex2, s.ButtonP2Lex3},
       ListBoxP2Lex1Click,
       ButtonP2Lex1Click,
       ButtonP2Lex2Click,
       ButtonP2Lex3Click,
       LabelP2Lex2Click}};
  for (const LexiconPanelRules& rules : panels) {
    auto* panel = new LexiconPanel(area, rules.lexicon, rules.controls);
    lexiconPanels_.push_back(panel);
    connect(panel, &LexiconPanel::ListClicked, this, [this, rules](int row) {
      Run([&] {
        rules.controls.list.ItemIndex = row;
        rules.ListClick(state_);
      });
    });
    connect(panel, &LexiconPanel::BrowseClicked, this,
            [this, rules] { Run([&] { rules.BrowseClick(state_, fileDialogs_); }); });
    connect(panel, &LexiconPanel::OkClicked, this,
            [this, rules] { Run([&] { rules.OkClick(state_); }); });
    connect(panel, &LexiconPanel::CancelClicked, this,
            [this, rules] { Run([&] { rules.CancelClick(state_); }); });
    if (rules.FileLabelClick) {
      connect(panel, &LexiconPanel::FileLabelClicked, this,
              [this, rules] { Run([&] { rules.FileLabelClick(state_); }); });
    }
  }

  PanelTab1 = new QuestionPanel(
      area,
      {{s.PanelTab1, "PanelTab1"},
       QStringLiteral("Teckentabellfråga"),
       {{s.LabelPTab1, "LabelPTab1"}, {s.LabelPTab2, "LabelPTab2"}, {s.LabelPTab3, "LabelPTab3"}},
       {s.ButtonPTab1, "ButtonPTab1"},
       {s.ButtonPTab2, "ButtonPTab2"}});
  PanelTab1->move(205, 0);
  connect(PanelTab1, &QuestionPanel::YesClicked, this,
          [this] { Run([&] { ButtonPTab1Click(state_); }); });
  connect(PanelTab1, &QuestionPanel::NoClicked, this,
          [this] { Run([&] { ButtonPTab2Click(state_); }); });
  PanelBrN = new QuestionPanel(area, {{s.PanelBrN, "PanelBrN"},
                                      QStringLiteral("Sidvisarfråga"),
                                      {{s.LabelPBrN1, "LabelPBrN1"}},
                                      {s.ButtonPBrN1, "ButtonPBrN1"},
                                      {s.ButtonPBrN2, "ButtonPBrN2"}});
  PanelBrN->move(205, 0);
  connect(PanelBrN, &QuestionPanel::YesClicked, this,
          [this] { Run([&] { ButtonPBrN1Click(state_); }); });
  connect(PanelBrN, &QuestionPanel::NoClicked, this,
          [this] { Run([&] { ButtonPBrN2Click(state_); }); });

  helpMemos_ = new HelpMemosView(area);
  connect(helpMemos_, &HelpMemosView::MemoDblClick, this,
          [this](const QString& memo) { Run([&] { HelpMemoDblClick(help_, ToUtf8(memo)); }); });
}

void MainWindow::RegisterHandlers() {
  outputCommands_->RegisterHandlers(handlers_);
  search_->RegisterHandlers(handlers_);
  wordWrap_->RegisterHandlers(handlers_);
  fontPanel_->RegisterHandlers(handlers_);
  // The editor's own editing, offered in the menu as well.
  handlers_.insert("Cut1Click", [this] { SynEdit2->cut(); });
  handlers_.insert("Copy1Click", [this] { SynEdit2->copy(); });
  handlers_.insert("Paste1Click", [this] {
    if (ClipboardHoldsText()) SynEdit2->paste();
  });
  handlers_.insert("SelectAll1Click", [this] { SynEdit2->selectAll(); });
  handlers_.insert("Kodomv1Click", [this] { Kodomv1Click(state_); });
  handlers_.insert("Lex1ValClick", [this] { Lex1ValClick(state_); });
  handlers_.insert("Lex2ValClick", [this] { Lex2ValClick(state_); });
  handlers_.insert("Lex2offClick", [this] { Lex2offClick(state_); });
  for (const auto& [name, handler] : hexTools_->MenuHandlers()) handlers_.insert(name, handler);
  for (const auto& [name, handler] : lexiconTools_->MenuHandlers()) handlers_.insert(name, handler);
  for (const HelpTopic& topic : HelpTopics()) {
    const std::string handler(topic.MenuHandler);
    handlers_.insert(QString::fromStdString(handler),
                     [this, handler] { HelpMenuClick(help_, handler); });
  }
  // An item the core offers must do something here; say so at once when one is missing.
  auto check = [this](const MenuItem& item) {
    if (item.Enabled && !item.Handler.empty() &&
        !handlers_.contains(QString::fromStdString(item.Handler))) {
      qWarning("Menyvalet %s har ingen hanterare", item.Handler.c_str());
    }
  };
  for (const Menu& menu : MainMenu(state_)) {
    check({menu.Name, menu.Caption, menu.Handler, menu.Enabled});
    for (const MenuItem& item : menu.Items) check(item);
  }
  for (const MenuItem& item : EditorContextMenu(state_)) check(item);
}

void MainWindow::RunHandler(const QString& handler) {
  const auto found = handlers_.constFind(handler);
  if (found != handlers_.constEnd()) Run(*found);
}

void MainWindow::Run(const std::function<void()>& handler) {
  RunReported(state_, handler);
  UpdateAutosaveTimer(state_);
  ShowState();
  if (state_.output.EndRequested) close();
}

// Unsaved text is never dropped by closing the window: the save question comes first.
void MainWindow::closeEvent(QCloseEvent* event) {
  bool mayClose = false;
  RunReported(state_, [&] { mayClose = FormCloseQuery(outputCommands_->Context()); });
  ShowState();
  if (mayClose) {
    // Nothing unsaved is left behind by a clean end, so nothing is offered at the next start.
    RemoveRecoveryFile(state_);
    event->accept();
  } else {
    event->ignore();
  }
}

void MainWindow::ShowState() {
  const SharedState& s = state_;
  PanelAlt1->ShowState();
  bindings_.Show();
  ShowGeometry(s.SynEdit2, SynEdit2);
  setWindowTitle(ToQString(WindowCaption(s)));
  for (LexiconPanel* panel : lexiconPanels_) panel->ShowState();
  PanelTab1->ShowState();
  PanelBrN->ShowState();
  recovery_->ShowState();
  helpMemos_->ShowState(help_);
  hexTools_->ShowState();
  lexiconTools_->ShowState();
  outputCommands_->ShowState();
  search_->ShowState();
  wordWrap_->ShowState();
  fontPanel_->ShowState();
  phrases_->ShowState(s);
  if (SynEdit2->GutterVisible() != s.SynEdit2GutterVisible) {
    SynEdit2->SetGutterVisible(s.SynEdit2GutterVisible);
  }
  menus_->ShowState(MainMenu(s), EditorContextMenu(s));

  if (s.EditorFocusRequests != shownFocusRequests_) {
    shownFocusRequests_ = s.EditorFocusRequests;
    SynEdit2->setFocus();
  }
  ShowPendingMessage();
}

// The message box does not stop the event loop: the window stays usable while it shows.
void MainWindow::ShowPendingMessage() {
  if (state_.PendingMessage.empty()) return;
  auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Ordvik"),
                              ToQString(state_.PendingMessage), QMessageBox::Ok, this);
  box->setObjectName(QStringLiteral("MessageBox"));
  state_.PendingMessage.clear();
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) Run([&] { FormActivate(state_); });
  return QMainWindow::event(event);
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  ReportGeometry();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  ReportGeometry();
}

// The companion programs place their windows beside and below this one.
void MainWindow::ReportGeometry() {
  state_.Form1 = {x(), y(), width(), height()};
  if (const QScreen* shown = screen()) state_.ScreenHeight = shown->geometry().height();
}

}  // namespace ordvik
