#include "text/ui/output_commands_view.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "editor/ui/editor_view.h"

namespace ordvik {

OutputCommandsView::OutputCommandsView(QWidget* area, SharedState& state, EditorView* editor,
                                       ProcessStarter& starter, FileDialogs& dialogs, Runner run)
    : QObject(area),
      s_(state),
      editor_(editor),
      starter_(starter),
      dialogs_(dialogs),
      run_(std::move(run)) {
  setObjectName(QStringLiteral("OutputCommandsView"));
  BuildExitPanel(area);
  // Only a flag: the change may come from inside a handler that is still running.
  connect(editor_, &QPlainTextEdit::textChanged, this, [this] { SynEdit2Change(s_); });
}

OutputContext OutputCommandsView::Context() {
  return {s_, editor_->Buffer(), dialogs_, starter_};
}

void OutputCommandsView::BuildExitPanel(QWidget* area) {
  auto* PanelExit =
      Make<QFrame>(area, "PanelExit", QStringLiteral("Sparafråga"), {250, 150, 420, 132});
  PanelExit->setFrameShape(QFrame::Box);
  // The panel looks like a message box: a title bar with the product name, a warning sign.
  PanelExitTitle = Make<QLabel>(PanelExit, "PanelExitTitle", QStringLiteral("Sparafrågans rubrik"),
                                {1, 1, 418, 22});
  PanelExitTitle->setAutoFillBackground(true);
  PanelExitTitle->setBackgroundRole(QPalette::Highlight);
  PanelExitTitle->setForegroundRole(QPalette::HighlightedText);
  PanelExitTitle->setIndent(6);
  auto* icon = new QLabel(PanelExit);
  icon->setPixmap(PanelExit->style()->standardPixmap(QStyle::SP_MessageBoxWarning));
  icon->setGeometry(10, 32, 36, 36);
  bindings_.Bind(s_.LabelPExit1, Make<QLabel>(PanelExit, "LabelPExit1",
                                              QStringLiteral("Sparafråga"), {56, 38, 350, 20}));
  struct Button {
    Control& control;
    const char* name;
    const char* label;
    int x;
    std::function<void()> click;
  };
  for (const Button& b : {Button{s_.ButtonPExit1a, "ButtonPExit1a", "Ja UTF8", 10,
                                 [this] { ButtonPExit1aClick(Context()); }},
                          Button{s_.ButtonPExit1b, "ButtonPExit1b", "Ja ANSI", 112,
                                 [this] { ButtonPExit1bClick(Context()); }},
                          Button{s_.ButtonPExit2, "ButtonPExit2", "Nej", 214,
                                 [this] { ButtonPExit2Click(Context()); }},
                          Button{s_.ButtonPExit3, "ButtonPExit3", "Avbryt", 316,
                                 [this] { ButtonPExit3Click(s_); }}}) {
    auto* button = bindings_.Bind(
        b.control,
        Make<QPushButton>(PanelExit, b.name, QString::fromUtf8(b.label), {b.x, 88, 94, 28}));
    connect(button, &QPushButton::clicked, this, [this, click = b.click] { run_(click); });
  }
  bindings_.BindPanel(s_.PanelExit, PanelExit);
  PanelExit->hide();
}

void OutputCommandsView::RegisterHandlers(QHash<QString, std::function<void()>>& handlers) {
  // Most commands sit both in the menu "Arkiv" and in the editor's context menu.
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
}

void OutputCommandsView::ShowState() {
  bindings_.Show();
  const QString title = ToQString(s_.PanelExit.Text);
  if (PanelExitTitle->text() != title) PanelExitTitle->setText(title);
}

}  // namespace ordvik
