/*
 * Builds the window's widgets for working with the text: the save question, the search dialog, the
 * font panel and the wrapped view MemoWW. User actions call core functions that change the shared
 * state, and ShowState copies that state to the widgets. The editor and MemoWW hold the same text
 * while the wrapped view shows, each change in one being copied to the other. The flag syncing_
 * marks such a copy, so that its own change signal does not start another.
 */
#include "text/ui/text_file_view.h"

#include <QDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/ui/control_view.h"
#include "app/ui/paste_guard.h"
#include "editor/editor_search.h"
#include "editor/ui/editor_view.h"
#include "editor/word_wrap.h"
#include "text/font_panel.h"
#include "text/ui/wrapped_memo_view.h"

namespace ordvik {
namespace {

// Answers the core's request for a font with the toolkit's modal dialog. The caller waits until it
// closes, and gets nullopt when the user cancels, so a cancelled choice can be told from an
// unchanged one.
class QtFontDialog : public FontDialog {
 public:
  explicit QtFontDialog(QWidget* parent) : parent_(parent) {}
  std::optional<FontChoice> Choose(const FontChoice& current) override {
    QFont initial(QString::fromStdString(current.name));
    // Point sizes must be above zero in QFont; with other values the dialog starts from the
    // default size.
    if (current.pointSize > 0) initial.setPointSize(current.pointSize);
    initial.setBold(current.bold);
    initial.setItalic(current.italic);
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent_, QStringLiteral("Ny Font"));
    if (!ok) return std::nullopt;
    // Starting from the current choice keeps its character set, while the fields below are
    // overwritten from the dialog.
    FontChoice chosen = current;  // the toolkit's fonts carry no character-set number
    chosen.name = ToUtf8(font.family());
    chosen.pointSize = font.pointSize();
    chosen.bold = font.bold();
    chosen.italic = font.italic();
    chosen.underline = font.underline();
    chosen.strikeOut = font.strikeOut();
    return chosen;
  }

 private:
  QWidget* parent_;
};

}  // namespace

// The state, editor, starter and dialogs are borrowed and must outlive this view. The widgets are
// made before the text signals are connected, because the slots use MemoWW without a null check.
TextFileView::TextFileView(QWidget* area, SharedState& state, EditorView* editor,
                           ProcessStarter& starter, FileDialogs& dialogs, Runner run)
    : QObject(area),
      s_(state),
      editor_(editor),
      starter_(starter),
      dialogs_(dialogs),
      run_(std::move(run)),
      area_(area),
      qtFontDialog_(std::make_unique<QtFontDialog>(area)) {
  setObjectName(QStringLiteral("TextFileView"));
  // The font button works through this interface pointer and reads it at click time, so it must
  // stay valid as long as the panel can be used.
  fontDialog_ = qtFontDialog_.get();

  MemoWW = Make<WrappedMemoView>(area, "MemoWW", QStringLiteral("Radbrytningsvy"));
  MemoWW->hide();
  BuildExitPanel(area);
  BuildFindDialog(area);
  BuildFontPanel(area);

  // These two connections form a loop, editor to memo and memo to editor, which syncing_ breaks in
  // both slots.
  connect(editor_, &QPlainTextEdit::textChanged, this, &TextFileView::EditorTextChanged);
  connect(MemoWW, &QPlainTextEdit::textChanged, this, &TextFileView::MemoTextChanged);
}

TextFileView::~TextFileView() = default;

// Gathered for each command, so the buffer is fetched when the command runs.
OutputContext TextFileView::Context() {
  return {s_, editor_->Buffer(), dialogs_, starter_};
}

void TextFileView::BuildExitPanel(QWidget* area) {
  PanelExit = Make<QFrame>(area, "PanelExit", QStringLiteral("Sparafråga"));
  PanelExit->setFrameShape(QFrame::Box);
  PanelExit->setGeometry(250, 150, 420, 132);
  // The panel looks like a message box: a title bar with the product name, a warning sign.
  PanelExitTitle = Make<QLabel>(PanelExit, "PanelExitTitle", QStringLiteral("Sparafrågans rubrik"));
  PanelExitTitle->setGeometry(1, 1, 418, 22);
  PanelExitTitle->setAutoFillBackground(true);
  PanelExitTitle->setBackgroundRole(QPalette::Highlight);
  PanelExitTitle->setForegroundRole(QPalette::HighlightedText);
  PanelExitTitle->setIndent(6);
  auto* icon = new QLabel(PanelExit);
  icon->setPixmap(PanelExit->style()->standardPixmap(QStyle::SP_MessageBoxWarning));
  icon->setGeometry(10, 32, 36, 36);
  LabelPExit1 = Make<QLabel>(PanelExit, "LabelPExit1", QStringLiteral("Sparafråga"));
  LabelPExit1->setGeometry(56, 38, 350, 20);
  // The reference to a pointer lets the loop below store each new button in its member, which the
  // connections and ShowState then use.
  struct Button {
    QPushButton*& button;
    const char* name;
    const char* label;
    int x;
  };
  for (const Button& b : {Button{ButtonPExit1a, "ButtonPExit1a", "Ja UTF8", 10},
                          Button{ButtonPExit1b, "ButtonPExit1b", "Ja ANSI", 112},
                          Button{ButtonPExit2, "ButtonPExit2", "Nej", 214},
                          Button{ButtonPExit3, "ButtonPExit3", "Avbryt", 316}}) {
    b.button = Make<QPushButton>(PanelExit, b.name, QString::fromUtf8(b.label));
    // Buttons are 94 wide at steps of 102, which leaves gaps of 8; the last one ends at 316 + 94 =
    // 410 in the panel of 420.
    b.button->setGeometry(b.x, 88, 94, 28);
  }
  PanelExit->hide();
  // The connections come after the loop, since the member pointers are set there. The inner
  // function is handed to the runner instead of being called directly, and the context is built
  // when it runs.
  connect(ButtonPExit1a, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonPExit1aClick(Context()); }); });
  connect(ButtonPExit1b, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonPExit1bClick(Context()); }); });
  connect(ButtonPExit2, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonPExit2Click(Context()); }); });
  connect(ButtonPExit3, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonPExit3Click(s_); }); });
}

void TextFileView::BuildFindDialog(QWidget* area) {
  FindDialog2 = Make<QDialog>(area, "FindDialog2", QStringLiteral("Sök"));
  FindDialog2->setWindowTitle(QStringLiteral("Sök"));
  // Modeless, so the user can go on working in the editor while the search dialog is open.
  FindDialog2->setModal(false);
  auto* row = new QHBoxLayout(FindDialog2);
  row->addWidget(new QLabel(QStringLiteral("Sök efter:"), FindDialog2));
  findText_ = Make<QLineEdit>(FindDialog2, "FindText", QStringLiteral("Söktext"));
  row->addWidget(findText_);
  auto* next = Make<QPushButton>(FindDialog2, "FindNext", QStringLiteral("Sök nästa"));
  next->setText(QStringLiteral("Sök nästa"));
  // As the default button it also answers Enter in the search field.
  next->setDefault(true);
  row->addWidget(next);
  auto* close = Make<QPushButton>(FindDialog2, "FindClose", QStringLiteral("Stäng"));
  close->setText(QStringLiteral("Stäng"));
  row->addWidget(close);
  // The search text is read at the click, so what the field holds at that moment is what is
  // searched for.
  connect(next, &QPushButton::clicked, this,
          [this] { run_([this] { FindNext(s_, editor_->Buffer(), ToUtf8(findText_->text())); }); });
  connect(close, &QPushButton::clicked, FindDialog2, &QDialog::reject);
  // Listening to finished instead of the button covers Escape and the window's own close button
  // too. The core must hear of each, or its FindDialog2Visible could stay set and ShowState would
  // open the dialog again.
  connect(FindDialog2, &QDialog::finished, this,
          [this] { run_([this] { FindDialog2Close(s_); }); });

  PanelSINFO = Make<QFrame>(area, "PanelSINFO", QStringLiteral("Sökupplysning"));
  PanelSINFO->setFrameShape(QFrame::Box);
  PanelSINFO->setGeometry(676, 0, 270, 44);
  LabelPSINFO1 = Make<QLabel>(PanelSINFO, "LabelPSINFO1", QStringLiteral("Sökupplysning"));
  LabelPSINFO1->setGeometry(4, 2, 262, 18);
  LabelPSINFO2 = Make<QLabel>(PanelSINFO, "LabelPSINFO2", QStringLiteral("Sökupplysning"));
  LabelPSINFO2->setGeometry(4, 22, 262, 18);
  // Hidden until the state asks for it; ShowState fills both lines and decides when it shows.
  PanelSINFO->hide();
}

void TextFileView::BuildFontPanel(QWidget* area) {
  PanelFont = Make<QFrame>(area, "PanelFont", QStringLiteral("Fontpanel"));
  PanelFont->setFrameShape(QFrame::Box);
  PanelFont->setGeometry(300, 0, 345, 304);
  // y runs down the panel: the advice ends at 6 + 4 * 18 = 78, and the captions start at 84 after
  // a gap. Each field adds 16 per caption line and 26 for its edit, so the edits stand at 100,
  // 142, 200 and 242. The last ends at 264, just above the buttons at 272; another line or field
  // would need a taller panel.
  int y = 6;
  for (const char* advice :
       {"Du kan ändra  Utfilrutans font men val av", "en font som inte har hela Unicode kan",
        "ge egendomligt resultat. Fontval sparas ", "inte när du sparar filen."}) {
    auto* label = new QLabel(QString::fromUtf8(advice), PanelFont);
    label->setGeometry(8, y, 330, 18);
    y += 18;
  }
  struct Field {
    QLineEdit*& edit;
    const char* name;
    const char* caption;
  };
  y += 6;
  for (const Field& f :
       {Field{EditPF1, "EditPF1", "FontNamn"}, Field{EditPF2, "EditPF2", "Storlek"},
        Field{EditPF3, "EditPF3",
              "Charset nummer UNICODE= 4 eller 255\nANSI =  ANSI_CHARSET eller 0"},
        Field{EditPF4, "EditPF4", "Stil"}}) {
    auto* caption = new QLabel(QString::fromUtf8(f.caption), PanelFont);
    // A caption's height follows its line breaks: the character-set caption has one, so it counts
    // 2 lines and gets 32 pixels.
    const int lines = QString::fromUtf8(f.caption).count('\n') + 1;
    caption->setGeometry(8, y, 330, 16 * lines);
    y += 16 * lines;
    // The part before the first line break is enough to name the field; for the two-line caption
    // that is "Charset nummer UNICODE= 4 eller 255".
    f.edit = Make<QLineEdit>(PanelFont, f.name, QString::fromUtf8(f.caption).section('\n', 0, 0));
    f.edit->setGeometry(8, y, 200, 22);
    y += 26;
  }
  auto* newFont = Make<QPushButton>(PanelFont, "ButtonPF1", QStringLiteral("Ny Font"));
  newFont->setText(QStringLiteral("Ny Font"));
  newFont->setGeometry(8, 272, 104, 26);
  auto* ok = Make<QPushButton>(PanelFont, "ButtonPF2", QStringLiteral("OK"));
  ok->setText(QStringLiteral("OK"));
  ok->setGeometry(120, 272, 104, 26);
  auto* cancel = Make<QPushButton>(PanelFont, "ButtonPF3", QStringLiteral("Avbryt"));
  cancel->setText(QStringLiteral("Avbryt"));
  cancel->setGeometry(232, 272, 104, 26);
  PanelFont->hide();

  auto edited = [this](QLineEdit* edit, Control& field) {
    // textEdited fires for the user's typing but not for setText, so text put in by ShowState does
    // not come back as an edit. The lambda refers to the Control in the shared state, which must
    // therefore outlive the connection. Typing updates the state at once, without the runner, so
    // the OK handler finds the current text.
    connect(edit, &QLineEdit::textEdited, this,
            [&field](const QString& text) { field.Text = ToUtf8(text); });
  };
  edited(EditPF1, s_.fonts.EditPF1);
  edited(EditPF2, s_.fonts.EditPF2);
  edited(EditPF3, s_.fonts.EditPF3);
  edited(EditPF4, s_.fonts.EditPF4);
  connect(newFont, &QPushButton::clicked, this,
          [this] { run_([this] { ButtonPF1Click(s_, *fontDialog_); }); });
  connect(ok, &QPushButton::clicked, this, [this] { run_([this] { ButtonPF2Click(s_); }); });
  connect(cancel, &QPushButton::clicked, this, [this] { run_([this] { ButtonPF3Click(s_); }); });
}

void TextFileView::RegisterHandlers(QHash<QString, std::function<void()>>& handlers) {
  // Registers one function under several names, for commands that sit in more than one menu. A
  // name already in the table has its handler replaced.
  auto both = [&handlers](std::initializer_list<const char*> names, std::function<void()> fn) {
    for (const char* name : names) handlers.insert(QString::fromLatin1(name), fn);
  };
  both({"Nytt1Click"}, [this] { NewText(Context()); });
  both({"GetUtfil1Click", "MenuItem3Click"}, [this] { OpenUtf8(Context()); });
  both({"GetANSI1Click", "MenuItem2Click"}, [this] { OpenAnsi(Context()); });
  both({"SaveUtfil1Click", "MenuItem4Click"}, [this] { SaveUtf8(Context()); });
  both({"SaveOfUtfil1Click", "MenuItem5Click"}, [this] { SaveAnsi(Context()); });
  both({"MenuItem6Click"}, [this] { ClearText(Context()); });
  both({"Exit1Click"}, [this] { ExitProgram(Context()); });
  both({"Find2Click"}, [this] { StartSearch(s_); });
  both({"WordWrap1Click"}, [this] { WordWrap1Click(s_); });
  // Line ends are changed in the wrapped view, not in the editor. While that view is visible in
  // the state, MemoTextChanged carries a change of its text over to the editor.
  both({"abortradslut1Click"}, [this] { RemoveLineEnds(s_, *MemoWW); });
  both({"addradslut1Click"}, [this] { InsertLineEnds(s_, *MemoWW); });
  both({"Font1Click"}, [this] { Font1Click(s_); });
  // The editor's own editing, offered in the menu as well.
  both({"Cut1Click"}, [this] { editor_->cut(); });
  both({"Copy1Click"}, [this] { editor_->copy(); });
  both({"Paste1Click"}, [this] {
    // The menu item does nothing when the clipboard holds no text.
    if (ClipboardHoldsText()) editor_->paste();
  });
  both({"SelectAll1Click"}, [this] { editor_->selectAll(); });
}

void TextFileView::EditorTextChanged() {
  // A change made by MemoTextChanged stops here; that slot reports it to the core itself.
  if (syncing_) return;
  // Only a flag: the change may come from inside a handler that is still running.
  SynEdit2Change(s_);
  // Copying the whole text at each keystroke is skipped while the wrapped view is neither on
  // screen nor wanted by the state. ShowState fills it afresh when it is next shown.
  if (!MemoWW->isVisible() && !s_.MemoWW.Visible) return;
  syncing_ = true;
  MemoWW->setPlainText(editor_->toPlainText());
  syncing_ = false;
}

void TextFileView::MemoTextChanged() {
  // Changes that come from filling the memo, or while the state has it hidden, must not overwrite
  // the editor's text.
  if (syncing_ || !s_.MemoWW.Visible) return;
  syncing_ = true;
  editor_->setPlainText(MemoWW->toPlainText());
  syncing_ = false;
  // EditorTextChanged returned early during the copy above, so the change has to be reported to
  // the core here; otherwise an edit in the wrapped view would not count as one.
  SynEdit2Change(s_);
}

// Sets the chosen font on each target found by object name. Names without a widget are passed
// over, and "Form1" stands for the area itself, which findChild would not find among its own
// descendants.
void TextFileView::ApplyFonts(const FontPanelState& f) {
  for (const FontTarget& target : f.Applied) {
    QWidget* widget = target.control == "Form1"
                          ? area_
                          : area_->findChild<QWidget*>(QString::fromStdString(target.control));
    if (!widget) continue;
    QFont font(QString::fromStdString(target.font.name));
    // The sign picks the unit: 10 gives 10 points, -16 gives 16 pixels, and 0 leaves the default
    // size.
    if (target.font.pointSize > 0) {
      font.setPointSize(target.font.pointSize);
    } else if (target.font.pointSize < 0) {
      font.setPixelSize(-target.font.pointSize);  // a negative size counts pixels
    }
    font.setBold(target.font.bold);
    font.setItalic(target.font.italic);
    widget->setFont(font);
  }
}

// Brings the widgets in line with the state and may run often, so steps that copy text, open
// windows or set fonts first check that something changed.
void TextFileView::ShowState(const SharedState& s) {
  ShowPanel(s.PanelExit, PanelExit);
  const QString title = ToQString(s.PanelExit.Text);
  if (PanelExitTitle->text() != title) PanelExitTitle->setText(title);
  ShowControl(s.LabelPExit1, LabelPExit1);
  ShowControl(s.ButtonPExit1a, ButtonPExit1a);
  ShowControl(s.ButtonPExit1b, ButtonPExit1b);
  ShowControl(s.ButtonPExit2, ButtonPExit2);
  ShowControl(s.ButtonPExit3, ButtonPExit3);

  ShowPanel(s.PanelSINFO, PanelSINFO);
  ShowControl(s.LabelPSINFO1, LabelPSINFO1);
  ShowControl(s.LabelPSINFO2, LabelPSINFO2);
  // Shown or hidden just when state and widget disagree, so an open dialog is left alone by
  // ordinary refreshes.
  if (s.FindDialog2Visible && !FindDialog2->isVisible()) {
    FindDialog2->show();
  } else if (!s.FindDialog2Visible && FindDialog2->isVisible()) {
    FindDialog2->hide();
  }

  const Bounds& b = s.MemoWWBounds;
  // The wrapped view is about to appear, so it takes the editor's current font and text. The flag
  // matters here: the state already says visible, and without it MemoTextChanged would write the
  // text back to the editor and report a change nobody made.
  if (s.MemoWW.Visible && !MemoWW->isVisible()) {
    MemoWW->setFont(editor_->font());
    syncing_ = true;
    MemoWW->setPlainText(editor_->toPlainText());
    syncing_ = false;
  }
  MemoWW->setGeometry(b.Left, b.Top, b.Width, b.Height);
  MemoWW->setVisible(s.MemoWW.Visible);
  // Raised at each refresh, so the view lies above its sibling widgets, panels raised earlier
  // included.
  if (s.MemoWW.Visible) MemoWW->raise();

  const FontPanelState& f = s.fonts;
  ShowPanel(f.PanelFont, PanelFont);
  ShowControl(f.EditPF1, EditPF1);
  ShowControl(f.EditPF2, EditPF2);
  ShowControl(f.EditPF3, EditPF3);
  ShowControl(f.EditPF4, EditPF4);
  // Fonts are set once per application counted by the core. With 2 shown and 3 in the state they
  // are applied and 3 is remembered, so the next refresh leaves them alone.
  if (f.Applications != shownFontApplications_) {
    shownFontApplications_ = f.Applications;
    ApplyFonts(f);
  }
}

}  // namespace ordvik
