#include "app/ui/main_window.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <limits>

#include "app/escape_key.h"
#include "app/menus.h"
#include "app/questions.h"
#include "app/startup.h"
#include "app/ui/help_memos_view.h"
#include "app/ui/keystroke_path_view.h"
#include "app/ui/lexicon_panel.h"
#include "app/ui/menu_view.h"
#include "app/window_caption.h"
#include "editor/introduction.h"
#include "editor/keystroke.h"
#include "editor/ui/editor_search_view.h"
#include "editor/ui/editor_view.h"
#include "editor/ui/word_wrap_view.h"
#include "hex/ui/hex_tools_view.h"
#include "input/lexicon_selection.h"
#include "input/ui/mouse_writing_view.h"
#include "input/ui/onscreen_keyboard_view.h"
#include "lexicon/lookup.h"
#include "lexicon/phrase_mode.h"
#include "lexicon/ui/lookup_area_view.h"
#include "lexicon/ui/phrase_view.h"
#include "lexicon/vocabulary.h"
#include "media/companions.h"
#include "media/ui/media_view.h"
#include "media/ui/page_preview_view.h"
#include "speech/ui/spelled_speech_view.h"
#include "spell/ui/spelling_view.h"
#include "state/form_layout.h"
#include "text/char_tables.h"
#include "text/recovery.h"
#include "text/ui/font_panel_view.h"
#include "text/ui/output_commands_view.h"
#include "text/ui/print_view.h"
#include "text/ui/recovery_view.h"
#include "tools/ui/lexicon_tools_view.h"
#include "ui/clickable_label.h"
#include "ui/control_view.h"
#include "ui/focus_keeper.h"
#include "ui/paste_guard.h"
#include "ui/question_panel.h"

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

MainWindow::MainWindow(QWidget* parent)
    : MainWindow(StartupChoices{ToUtf8(QDir::currentPath()), {}, {}, false}, parent) {}

MainWindow::MainWindow(const StartupChoices& choices, QWidget* parent) : QMainWindow(parent) {
  Name(this, "Form1", QStringLiteral("Ordvik"));
  qApp->installEventFilter(new PasteGuard(this));
  RunReported(state_, [&] { BeginStart(state_, choices); });
  state_.Starter = &starter_;

  auto* area = new QWidget(this);
  area->setObjectName(QStringLiteral("ClientArea"));
  area->setFont(FixedPitchFont());
  setCentralWidget(area);

  const Runner run = [this](const std::function<void()>& handler) { Run(handler); };
  lookup_ = new LookupAreaView(area, state_, run, {Lex1ValClick, Lex2ValClick});
  SynEdit2 = Make<EditorView>(area, "SynEdit2", QStringLiteral("Utfilruta"), {});
  SynEdit2->setPlainText(ToQString(kIntroductionText).replace(QStringLiteral("\r\n"), "\n"));
  focus_ = new FocusKeeper(this, state_, SynEdit2);
  BuildOverlays(area);
  hexTools_ = new HexToolsView(area, state_, SynEdit2->Buffer(), SynEdit2, fileDialogs_,
                               [this](const std::function<void()>& handler) { Run(handler); });
  wordWrap_ = new WordWrapView(area, state_, SynEdit2);
  outputCommands_ =
      new OutputCommandsView(area, state_, SynEdit2->Buffer(), soundPlayer_, fileDialogs_, run);
  search_ = new EditorSearchView(area, state_, SynEdit2, run);
  fontPanel_ = new FontPanelView(area, state_, run);
  phrases_ = new PhraseView(area, state_, run);
  keyboard_ = new OnScreenKeyboardView(area, state_, SynEdit2->Buffer(), run);
  mouseWriting_ = new MouseWritingView(area, state_, SynEdit2->Buffer(), run);
  lexiconTools_ = new LexiconToolsView(area, state_, SynEdit2->Buffer(), fileDialogs_,
                                       [this](const std::function<void()>& h) { Run(h); });
  recovery_ = new RecoveryView(area, state_, SynEdit2->Buffer(),
                               [this](const std::function<void()>& h) { Run(h); });
  speech_ = new SpelledSpeechView(area, state_, SynEdit2->Buffer(), starter_, fileDialogs_, run);
  media_ = new MediaView(area, state_, lookup_->CommentBox(), run);
  preview_ = new PagePreviewView(area, state_, SynEdit2->Buffer(), fileDialogs_, run);
  spelling_ = new SpellingView(SynEdit2, state_, fileDialogs_, run);
  print_ = new PrintView(SynEdit2, state_, fileDialogs_);
  StartRecovery(state_);
  StartVocabulary(state_);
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
  connect(SynEdit2, &QWidget::customContextMenuRequested, this, [this, context](const QPoint& at) {
    spelling_->AddToMenu(context, at);
    context->exec(SynEdit2->mapToGlobal(at));
    spelling_->RemoveFromMenu(context);
  });
  connect(menus_, &MenuView::Triggered, this, &MainWindow::RunMenuCommand);

  // The overlay panels are laid out for the standard font and keep it, whatever font the font
  // panel gives the window; the lookup area, the editor and the lists show the chosen one.
  for (QWidget* child : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (qobject_cast<QFrame*>(child) && !qobject_cast<QAbstractScrollArea*>(child)) {
      child->setFont(area->font());
    }
  }
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setObjectName(QStringLiteral("EscapeKey"));
  connect(escape, &QShortcut::activated, this,
          [this] { Run([&] { FormKeyEscape(state_, help_); }); });
  // A font that changes the lookup area's needs moves the editor.
  lookup_->installEventFilter(this);
  area->installEventFilter(this);

  const Bounds& form = state_.Form1;
  move(form.Left, form.Top);
  resize(form.Width, form.Height);
  shownFocusRequests_ = state_.EditorFocusRequests;
  ShowState();
}

// Every key of the window takes the keystroke path; the editor's mouse and the proposal boxes
// reach the core handlers of the same names.
void MainWindow::ConnectEditor() {
  new KeystrokePathView(this, state_, SynEdit2, [this](const std::function<void()>& handler) {
    Run(handler, ShowAfter::Revision);
  });
  // What the widget does to its text and caret by itself reaches the rules as it happens; the
  // event that caused it shows the state afterwards.
  keystrokeWatcher_.emplace(state_, SynEdit2->Buffer(),
                            [this](const std::function<void()>& h) { RunReported(state_, h); });
  connect(SynEdit2, &EditorView::MouseUp, this,
          [this] { Run([&] { SynEdit2MouseUp(state_, SynEdit2->Buffer()); }); });
  lookup_->ConnectEditor(SynEdit2->Buffer());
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
  connect(PanelBrN, &QuestionPanel::YesClicked, this,
          [this] { Run([&] { ButtonPBrN1Click(state_); }); });
  connect(PanelBrN, &QuestionPanel::NoClicked, this,
          [this] { Run([&] { ButtonPBrN2Click(state_); }); });

  helpMemos_ = new HelpMemosView(area);
  connect(helpMemos_, &HelpMemosView::MemoDblClick, this,
          [this](const QString& memo) { Run([&] { HelpMemoDblClick(help_, ToUtf8(memo)); }); });
}

// Unsaved text is never dropped by closing the window: the save question comes first.
void MainWindow::closeEvent(QCloseEvent* event) {
  bool mayClose = false;
  RunReported(state_, [&] { mayClose = FormCloseQuery(outputCommands_->Context()); });
  ShowState();
  if (mayClose) {
    // Nothing unsaved is left behind by a clean end, so nothing is offered at the next start.
    RemoveRecoveryFile(state_);
    RemoveVocabularyFile(state_);
    event->accept();
  } else {
    event->ignore();
  }
}

void MainWindow::ShowState() {
  const SharedState& s = state_;
  shownRevision_ = s.editor.ShowRevision;
  const FocusKeeper::Showing keepFocus(*focus_);
  // The lookup area ends where the on-screen keyboard or the editor begins: its lexicon lines at
  // the foot stay in sight above an open keyboard.
  lookup_->ShowState(s.onScreen.PanelTBTang1.Visible ? s.onScreen.PanelTBTang1Bounds.Top
                                                     : s.SynEdit2.Top);
  ShowGeometry(s.SynEdit2, SynEdit2);
  setWindowTitle(ToQString(WindowCaption(s)));
  for (LexiconPanel* panel : lexiconPanels_) panel->ShowState();
  PanelTab1->ShowState();
  PanelBrN->ShowState();
  // A start-up question, like the recovery questions before it.
  PanelBrN->PlaceInCornerOf(SynEdit2->geometry());
  recovery_->ShowState();
  helpMemos_->ShowState(help_);
  hexTools_->ShowState();
  lexiconTools_->ShowState();
  outputCommands_->ShowState();
  search_->ShowState();
  wordWrap_->ShowState();
  fontPanel_->ShowState();
  phrases_->ShowState(s);
  keyboard_->ShowState();
  mouseWriting_->ShowState();
  speech_->ShowState();
  if (media_) media_->ShowState();
  if (preview_) preview_->ShowState();
  if (spelling_) spelling_->ShowState();
  if (SynEdit2->GutterVisible() != s.SynEdit2GutterVisible) {
    SynEdit2->SetGutterVisible(s.SynEdit2GutterVisible);
  }
  // The main menu follows the state only through its live items: built again when one of them
  // (or the context menu) changed.
  std::vector<MenuItem> liveMenu = LiveMenuItems(s);
  std::vector<MenuItem> contextMenu = EditorContextMenu(s);
  if (liveMenu != shownLiveMenu_ || contextMenu != shownContextMenu_) {
    menus_->ShowState(MainMenu(s), contextMenu);
    shownLiveMenu_ = std::move(liveMenu);
    shownContextMenu_ = std::move(contextMenu);
  }
  RaiseQuestions();
  KeepOverlaysInside();
  // The keyboard takes its height between the lookup area and the editor: the window's least
  // height changes with it.
  if (s.onScreen.PanelTBTang1.Visible != fittedKeyboard_) RequestFit();

  if (s.EditorFocusRequests != shownFocusRequests_) {
    shownFocusRequests_ = s.EditorFocusRequests;
    if (s.Focus == KeyTarget::Editor) SynEdit2->setFocus();
  }
  ShowPendingMessage();
}

// The questions stand in front of the boxes and panels, in their order. Each one's widget is
// looked up by name once it is there: the central widget's direct children live as long as the
// window.
void MainWindow::RaiseQuestions() {
  for (const std::string_view name : QuestionsInFront(state_)) {
    auto known = std::find_if(questions_.begin(), questions_.end(),
                              [&](const auto& question) { return question.first == name; });
    if (known == questions_.end()) {
      const QString objectName =
          QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
      QWidget* widget =
          centralWidget()->findChild<QWidget*>(objectName, Qt::FindDirectChildrenOnly);
      if (!widget) continue;
      known = questions_.insert(questions_.end(), {std::string(name), widget});
    }
    known->second->raise();
  }
}

// The message box does not stop the event loop: the window stays usable while it shows.
void MainWindow::ShowPendingMessage() {
  if (state_.PendingMessage.empty()) return;
  const std::string& caption = state_.PendingMessageCaption;
  auto* box = new QMessageBox(QMessageBox::Critical,
                              caption.empty() ? QStringLiteral("Ordvik") : ToQString(caption),
                              ToQString(state_.PendingMessage), QMessageBox::Ok, this);
  box->setObjectName(QStringLiteral("MessageBox"));
  state_.PendingMessage.clear();
  state_.PendingMessageCaption.clear();
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) Run([&] { FinishStart(state_); });
  return QMainWindow::event(event);
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  ReportGeometry();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  ReportGeometry();
  FitLayout();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  const bool relayout = (watched == lookup_ && event->type() == QEvent::LayoutRequest) ||
                        (watched == centralWidget() && event->type() == QEvent::FontChange);
  if (relayout) RequestFit();
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::RequestFit() {
  if (fitPending_) return;
  fitPending_ = true;
  QTimer::singleShot(0, this, [this] {
    fitPending_ = false;
    FitLayout();
  });
}

// The lookup area's layout tells the height its fonts need; the core places the editor below it
// and above the window's foot, as wide as the window allows.
void MainWindow::FitLayout() {
  QWidget* area = centralWidget();
  if (!area || !lookup_ || fitting_) return;
  if (running_) {
    fitDeferred_ = true;  // after the running handler
    return;
  }
  fitting_ = true;
  ++layoutFits_;
  fittedKeyboard_ = state_.onScreen.PanelTBTang1.Visible;
  // The columns narrow to what the screen leaves the window's area.
  int room = std::numeric_limits<int>::max();
  if (const QScreen* shown = screen()) {
    room = shown->availableGeometry().width() - (frameGeometry().width() - area->width());
  }
  const int needed = lookup_->Fit(area->width(), room);
  // A fit that places nothing elsewhere (a new word in a box that keeps its height) leaves the
  // state as it was shown.
  const bool placed = FormResize(state_, width(), height(), area->height(), needed);
  // The window is never so low that the editor leaves it: below the lookup area, however high
  // its font makes it, the editor keeps three lines of its own font.
  const int editorLeast =
      std::max(kEditorMinHeight, 3 * QFontMetrics(SynEdit2->font()).height() + kEditorFrame);
  const int aboveEditor = height() - area->height() + state_.SynEdit2.Top + 1;
  int leastHeight = aboveEditor + editorLeast;
  // Where the lookup area and an open keyboard leave the screen too low for those lines, the
  // editor keeps what the screen leaves it, so the window's foot stays on the screen.
  if (const QScreen* shown = screen()) {
    const int screenHeight =
        shown->availableGeometry().height() - (frameGeometry().height() - height());
    leastHeight = std::max(aboveEditor + kEditorMinHeight, std::min(leastHeight, screenHeight));
  }
  fitting_ = false;
  if (placed) ShowState();
  // A window lower than that grows, and lays itself out again at its new height.
  // The same for the width: the lookup area's columns side by side, none squeezed.
  const int leastWidth = width() - area->width() + lookup_->LeastWidth();
  // A window as large as the least size a fit gave it grew by the fit, perhaps for a font whose
  // columns had not narrowed yet; a window the user made larger is left as it is.
  const QSize before = size();
  const bool grownWide = width() == minimumWidth(), grownHigh = height() == minimumHeight();
  if (minimumHeight() != leastHeight || minimumWidth() != leastWidth) {
    setMinimumSize(leastWidth, leastHeight);
  }
  // What grew past the screen's edge comes back onto it: no larger than the screen, where its
  // least size allows, and moved onto it.
  if (const QScreen* shown = screen()) {
    const QRect screenRoom = shown->availableGeometry();
    const QSize frameExtra = frameGeometry().size() - size();
    const QSize onScreen = (screenRoom.size() - frameExtra).expandedTo(minimumSize());
    const QSize fitted(grownWide ? std::min(width(), onScreen.width()) : width(),
                       grownHigh ? std::min(height(), onScreen.height()) : height());
    if (fitted != size()) resize(fitted);
    if (size() != before) {
      const QRect frame = frameGeometry();
      const Bounds kept =
          KeptWithin({frame.x(), frame.y(), frame.width(), frame.height()},
                     {screenRoom.x(), screenRoom.y(), screenRoom.width(), screenRoom.height()});
      if (kept.Left != frame.x() || kept.Top != frame.y()) {
        move(pos() + QPoint(kept.Left - frame.x(), kept.Top - frame.y()));
      }
    }
  }
}

// An overlay placed for the standard window keeps inside a smaller one: it moves left and up,
// and a box that scrolls also gets narrower or lower.
void MainWindow::KeepOverlaysInside() {
  QWidget* area = centralWidget();
  const QRect bounds = area->rect();
  for (QWidget* child : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isHidden() || child == lookup_ || child == SynEdit2) continue;
    QRect r = child->geometry();
    if (bounds.contains(r)) continue;
    if (qobject_cast<QAbstractScrollArea*>(child)) r.setSize(r.size().boundedTo(bounds.size()));
    r.moveLeft(std::max(0, std::min(r.left(), bounds.width() - r.width())));
    r.moveTop(std::max(0, std::min(r.top(), bounds.height() - r.height())));
    if (r != child->geometry()) child->setGeometry(r);
  }
}

// The companion programs place their windows beside and below this one.
void MainWindow::ReportGeometry() {
  state_.Form1 = {x(), y(), width(), height()};
  if (const QScreen* shown = screen()) state_.ScreenHeight = shown->geometry().height();
}

}  // namespace ordvik
