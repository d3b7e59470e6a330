/*
 * Builds the panel of spelled speech and joins it to the shared state in both directions. Clicks,
 * typing and timer ticks go through run_ to the core handlers, which work on the state and not on
 * the widgets. ShowState carries the state back to the widgets and timers, so a handler's changes
 * show once it is called.
 */
#include "speech/ui/spelled_speech_view.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace ordvik {

SpelledSpeechView::SpelledSpeechView(QWidget* area, SharedState& state, EditorBuffer& editor,
                                     ProcessStarter& starter, FileDialogs& dialogs, Runner run)
    : QObject(area),
      s_(state),
      editor_(editor),
      starter_(starter),
      dialogs_(dialogs),
      run_(std::move(run)) {
  setObjectName(QStringLiteral("SpelledSpeech"));
  SpelledSpeechState& sp = s_.speech;
  ControlBindings& b = bindings_;
  const Bounds& at = sp.PanelSpBounds;
  PanelSp = b.BindPanel(sp.PanelSp, MakePanel(area, "PanelSp", QStringLiteral("Stavad uppläsning"),
                                              {at.Left, at.Top, at.Width, at.Height}));
  struct Button {
    Control& control;
    const char* name;
    void (*handler)(SpeechContext);
  };
  // Each button is 70 wide with a gap of 4, so they start at 4, 78, 152 and so on; after six, x is
  // 448 and the last button stands at 468.
  int x = 4;
  for (const Button& button : {Button{sp.ButtonPSp2, "ButtonPSp2", ButtonPSp2Click},
                               Button{sp.ButtonPSp3, "ButtonPSp3", ButtonPSp3Click},
                               Button{sp.ButtonPSp6, "ButtonPSp6", ButtonPSp6Click},
                               Button{sp.ButtonPSp5, "ButtonPSp5", ButtonPSp5Click},
                               Button{sp.ButtonPSp4, "ButtonPSp4", ButtonPSp4Click},
                               Button{sp.ButtonPSp1, "ButtonPSp1", ButtonPSp1Click}}) {
    auto* widget = b.Bind(
        button.control,
        Make<QPushButton>(PanelSp, button.name, ToQString(button.control.Text), {x, 3, 70, 26}));
    // The handler is captured by value because the list of buttons is gone after the loop; the
    // context is made afresh at each click.
    connect(widget, &QPushButton::clicked, this,
            [this, handler = button.handler] { run_([&] { handler(Context()); }); });
    x += 74;
  }
  // The reading lessons' own button, never usable here.
  auto* spsp =
      Make<QPushButton>(PanelSp, "ButtonPSp8", QStringLiteral("Spsp"), {x + 20, 3, 70, 26});
  spsp->setText(QStringLiteral("Spsp"));
  spsp->setEnabled(false);

  // The work line: text typed into it is spoken as it changes.
  EditPSp1 = b.Bind(sp.EditPSp1, Make<QLineEdit>(PanelSp, "EditPSp1", QStringLiteral("Arbetsrad"),
                                                 {4, 32, 441, 26}));
  // textEdited comes from the user's typing alone, not from setText, so a work line set by
  // ShowState is not spoken a second time.
  connect(EditPSp1, &QLineEdit::textEdited, this, [this](const QString& text) {
    run_([&] {
      s_.speech.EditPSp1.Text = ToUtf8(text);
      EditPSp1Change(Context());
    });
  });

  Timer7 = MakeTimer("Timer7", [this] { Timer7Timer(Context()); });
  TimerSpsp1 = MakeTimer("TimerSpsp1", [this] { TimerSpsp1Timer(s_); });
}

QTimer* SpelledSpeechView::MakeTimer(const char* name, const std::function<void()>& tick) {
  auto* timer = new QTimer(this);
  timer->setObjectName(QString::fromLatin1(name));
  // The tick is copied into the lambda, since the reference may be to a temporary of the caller.
  // The timer is not started here.
  connect(timer, &QTimer::timeout, this, [this, tick] { run_(tick); });
  return timer;
}

void SpelledSpeechView::ShowState() {
  bindings_.Show();
  const QString workLine = ToQString(EditPSp1Shown(s_.speech.EditPSp1.Text));
  // Compared in its shown form, so a line break matches its "¶". Setting an equal text again would
  // move the cursor to the end while the user types.
  if (EditPSp1->text() != workLine) EditPSp1->setText(workLine);
  FollowTimer(s_.speech.Timer7, Timer7, shownTimer7Starts_);
  FollowTimer(s_.speech.TimerSpsp1, TimerSpsp1, shownTimerSpsp1Starts_);
}

}  // namespace ordvik
