/*
 * Builds three question panels over the editor area and connects their buttons to the output
 * commands. The panels share one builder, which lays out a title bar, a warning icon, text lines
 * and a row of buttons from a description. A click runs its command through the runner with a
 * context made at that moment from the view's references. ShowState brings the bound controls up
 * to date and copies the panels' texts to their title bars, so the constructor must have built all
 * three panels before it is called.
 */
#include "text/ui/output_commands_view.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>

namespace ordvik {

OutputCommandsView::OutputCommandsView(QWidget* area, SharedState& state, EditorBuffer& editor,
                                       SoundFilePlayer& player, FileDialogs& dialogs, Runner run)
    : QObject(area),
      s_(state),
      editor_(editor),
      player_(player),
      dialogs_(dialogs),
      run_(std::move(run)) {
  setObjectName(QStringLiteral("OutputCommandsView"));
  BuildExitPanel(area);
  BuildAnsiWarningPanel(area);
  BuildCommFilePanel(area);
  // A new text is saved among the user's documents; without that folder, in the home folder.
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  s_.output.DocumentsDir =
      ToUtf8(!documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath());
}

// Made afresh for each call from the references the view holds; the button functions ask for it
// when clicked, not when the panels are built.
OutputContext OutputCommandsView::Context() {
  return {s_, editor_, dialogs_, player_};
}

// A question panel looks like a message box: a title bar with the product name, a warning sign,
// the question's lines and a row of buttons.
QLabel* OutputCommandsView::BuildQuestionPanel(QWidget* area, const QuestionLayout& q) {
  auto* panel = Make<QFrame>(area, q.name, q.accessibleName, q.geometry);
  panel->setFrameShape(QFrame::Box);
  const int width = q.geometry.width();
  // The Swedish genitive s is joined to the panel's name, so "Sparafråga" gives "Sparafrågas
  // rubrik" for the title bar.
  auto* title = Make<QLabel>(panel, q.titleName, q.accessibleName + QStringLiteral("s rubrik"),
                             {1, 1, width - 2, 22});
  // Without a filled background the label would let the panel show through, and the highlight role
  // set next would not be seen.
  title->setAutoFillBackground(true);
  title->setBackgroundRole(QPalette::Highlight);
  title->setForegroundRole(QPalette::HighlightedText);
  title->setIndent(6);
  auto* icon = new QLabel(panel);
  icon->setPixmap(panel->style()->standardPixmap(QStyle::SP_MessageBoxWarning));
  icon->setGeometry(10, 32, 36, 36);
  int y = q.firstLineY;
  for (const QuestionLine& line : q.lines) {
    // Text starts at x = 56, clear of the icon that ends at 46, and the width leaves 10 pixels
    // free on the right.
    auto* label = bindings_.Bind(line.control, Make<QLabel>(panel, line.name, q.accessibleName,
                                                            {56, y, width - 66, line.height}));
    // A line of height 20 holds a single row; taller ones, such as 36 or 54, are meant to wrap.
    label->setWordWrap(line.height > 20);
    y += line.height + 2;
  }
  const int buttonY = q.geometry.height() - 44;
  // The buttons share the width with a gap of 8 after each. The exit panel is 420 wide with four
  // buttons: 410 / 4 = 102, less 8 gives 94, so they start at 10, 112, 214 and 316 and end at 410.
  // The list must not be empty, as its size is the divisor.
  const int buttonWidth = (width - 10) / static_cast<int>(q.buttons.size()) - 8;
  int x = 10;
  for (const QuestionButton& b : q.buttons) {
    auto* button = bindings_.Bind(
        b.control,
        Make<QPushButton>(panel, b.name, ToQString(b.control.Text), {x, buttonY, buttonWidth, 28}));
    // The function is copied, because the layout is a temporary of the calling method and is gone
    // long before a click.
    connect(button, &QPushButton::clicked, this, [this, click = b.click] { run_(click); });
    x += buttonWidth + 8;
  }
  bindings_.BindPanel(q.panel, panel);
  panel->hide();
  return title;
}

void OutputCommandsView::BuildExitPanel(QWidget* area) {
  // The braces fill QuestionLayout by position, so their order must follow the struct's fields.
  // The state's controls are held by reference.
  PanelExitTitle = BuildQuestionPanel(
      area, {s_.output.PanelExit,
             "PanelExit",
             "PanelExitTitle",
             QStringLiteral("Sparafråga"),
             {250, 150, 420, 132},
             38,
             {{s_.output.LabelPExit1, "LabelPExit1", 20}},
             {{s_.output.ButtonPExit1a, "ButtonPExit1a", [this] { ButtonPExit1aClick(Context()); }},
              {s_.output.ButtonPExit1b, "ButtonPExit1b", [this] { ButtonPExit1bClick(Context()); }},
              {s_.output.ButtonPExit2, "ButtonPExit2", [this] { ButtonPExit2Click(Context()); }},
              {s_.output.ButtonPExit3, "ButtonPExit3", [this] { ButtonPExit3Click(s_); }}}});
}

// The warning before an 8-bit save stands where the save question stood, a little wider for
// its longer lines and buttons.
void OutputCommandsView::BuildAnsiWarningPanel(QWidget* area) {
  // The lines start at y = 30: the first takes 36 and a gap of 2, the second stands at 68 and ends
  // at 88. The buttons start at 150 - 44 = 106, so a taller text needs a taller panel.
  PanelAnsiVarningTitle =
      BuildQuestionPanel(area, {s_.output.PanelAnsiVarning,
                                "PanelAnsiVarning",
                                "PanelAnsiVarningTitle",
                                QStringLiteral("Varning för 8-bitarstext"),
                                {220, 150, 480, 150},
                                30,
                                {{s_.output.LabelPAnsiVarning1, "LabelPAnsiVarning1", 36},
                                 {s_.output.LabelPAnsiVarning2, "LabelPAnsiVarning2", 20}},
                                {{s_.output.ButtonPAnsiVarning1, "ButtonPAnsiVarning1",
                                  [this] { ButtonPAnsiVarning1Click(Context()); }},
                                 {s_.output.ButtonPAnsiVarning2, "ButtonPAnsiVarning2",
                                  [this] { ButtonPAnsiVarning2Click(Context()); }},
                                 {s_.output.ButtonPAnsiVarning3, "ButtonPAnsiVarning3",
                                  [this] { ButtonPAnsiVarning3Click(s_); }}}});
}

// The question before a save over the communication file stands where the other two stand.
void OutputCommandsView::BuildCommFilePanel(QWidget* area) {
  // This panel's controls lie directly in the shared state, not in its output part. Its first text
  // is 54 high, which puts the second at 86 and its end at 106, above the buttons at 116.
  PanelKommVarningTitle =
      BuildQuestionPanel(area, {s_.PanelKommVarning,
                                "PanelKommVarning",
                                "PanelKommVarningTitle",
                                QStringLiteral("Varning för kommunikationsfilen"),
                                {220, 150, 480, 160},
                                30,
                                {{s_.LabelPKommVarning1, "LabelPKommVarning1", 54},
                                 {s_.LabelPKommVarning2, "LabelPKommVarning2", 20}},
                                {{s_.ButtonPKommVarning1, "ButtonPKommVarning1",
                                  [this] { ButtonPKommVarning1Click(Context()); }},
                                 {s_.ButtonPKommVarning2, "ButtonPKommVarning2",
                                  [this] { ButtonPKommVarning2Click(s_); }}}});
}

void OutputCommandsView::ShowState() {
  bindings_.Show();
  // The frame itself shows no text, so the panel's Text goes to the title label.
  for (auto [panel, title] : {std::pair{&s_.output.PanelExit, PanelExitTitle},
                              std::pair{&s_.output.PanelAnsiVarning, PanelAnsiVarningTitle},
                              std::pair{&s_.PanelKommVarning, PanelKommVarningTitle}}) {
    const QString text = ToQString(panel->Text);
    if (title->text() != text) title->setText(text);
  }
}

}  // namespace ordvik
