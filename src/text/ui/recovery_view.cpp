/*
 * Connects the recovery of unsaved text to the window: two yes-or-no questions, a repeating
 * autosave timer, a single-shot pause timer, and the save on SIGTERM. Answers and timeouts go
 * through the runner to core handlers, and ShowState makes panels and timers follow the state they
 * leave. Termination takes a shorter way: it calls the save handler directly and then ends the
 * event loop. The view registers a callback that refers to itself, so its destructor has to
 * withdraw it.
 */
#include "text/ui/recovery_view.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QSocketNotifier>
#include <QTimer>

#include "base/termination.h"
#include "state/shared_state.h"
#include "text/recovery.h"
#include "ui/control_view.h"
#include "ui/question_panel.h"

namespace ordvik {

RecoveryView::RecoveryView(QWidget* area, SharedState& s, EditorBuffer& editor, RunFn run)
    : QObject(area), s_(s), editor_(editor), run_(std::move(run)) {
  RecoveryState& r = s.recovery;
  // The Yes button is given before the No button; the connections below rely on that order to
  // reach the right handler.
  PanelRecover = new QuestionPanel(area, {{r.PanelRecover, "PanelRecover"},
                                          QStringLiteral("Återställningsfråga"),
                                          {{r.LabelPRecover1, "LabelPRecover1"},
                                           {r.LabelPRecover2, "LabelPRecover2"},
                                           {r.LabelPRecover3, "LabelPRecover3"}},
                                          {r.ButtonPRecover1, "ButtonPRecover1"},
                                          {r.ButtonPRecover2, "ButtonPRecover2"}});
  connect(PanelRecover, &QuestionPanel::YesClicked, this,
          [this] { run_([&] { ButtonPRecover1Click(s_, editor_); }); });
  connect(PanelRecover, &QuestionPanel::NoClicked, this,
          [this] { run_([&] { ButtonPRecover2Click(s_); }); });
  // Unlike the No answer to the first question, both answers here also need the editor.
  PanelRecoverKeep = new QuestionPanel(area, {{r.PanelRecoverKeep, "PanelRecoverKeep"},
                                              QStringLiteral("Fråga om den nya texten"),
                                              {{r.LabelPRecoverKeep1, "LabelPRecoverKeep1"},
                                               {r.LabelPRecoverKeep2, "LabelPRecoverKeep2"},
                                               {r.LabelPRecoverKeep3, "LabelPRecoverKeep3"}},
                                              {r.ButtonPRecoverKeep1, "ButtonPRecoverKeep1"},
                                              {r.ButtonPRecoverKeep2, "ButtonPRecoverKeep2"}});
  connect(PanelRecoverKeep, &QuestionPanel::YesClicked, this,
          [this] { run_([&] { ButtonPRecoverKeep1Click(s_, editor_); }); });
  connect(PanelRecoverKeep, &QuestionPanel::NoClicked, this,
          [this] { run_([&] { ButtonPRecoverKeep2Click(s_, editor_); }); });

  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("TimerAutosave"));
  connect(timer_, &QTimer::timeout, this,
          [this] { run_([&] { TimerAutosaveTimer(s_, editor_); }); });
  pauseTimer_ = new QTimer(this);
  pauseTimer_->setObjectName(QStringLiteral("TimerAutosavePause"));
  pauseTimer_->setSingleShot(true);
  connect(pauseTimer_, &QTimer::timeout, this,
          [this] { run_([&] { TimerAutosavePauseTimer(s_, editor_); }); });
  // A change that reaches no handler (a paste by the middle button) still starts the pause anew.
  if (auto* editorWidget = area->findChild<QPlainTextEdit*>(QStringLiteral("SynEdit2"))) {
    connect(editorWidget, &QPlainTextEdit::textChanged, this, [this] { ShowTimers(); });
  }

  // The last write on SIGTERM: at the event loop, or at a safe point of a long run before that.
  SetTerminationSaver([this] { TimerAutosaveTimer(s_, editor_); });
  // A negative descriptor means there is no pipe to watch; the saver set above stays registered
  // all the same.
  if (const int fd = TerminationPipe(); fd >= 0) {
    terminated_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(terminated_, &QSocketNotifier::activated, this, &RecoveryView::Terminated);
  }
}

RecoveryView::~RecoveryView() {
  // The saver holds a pointer to this view and would be left dangling after its destruction.
  SetTerminationSaver({});
}

void RecoveryView::ShowState() {
  // The questions are placed by the editor's bounds in the state, not by asking the widget.
  const Bounds& editor = s_.SynEdit2;
  const QRect editorBox(editor.Left, editor.Top, editor.Width, editor.Height);
  for (QuestionPanel* question : {PanelRecover, PanelRecoverKeep}) {
    question->ShowState();
    question->PlaceInCornerOf(editorBox);
    // Sibling widgets may lie above the panel, so a visible question is lifted to the top on each
    // refresh.
    if (question->isVisible()) question->raise();
  }
  ShowTimers();
}

// The shown counters live in the view between calls, one for each timer, so the two must not be
// mixed up. Text changes also come here directly, without the runner.
void RecoveryView::ShowTimers() {
  FollowTimer(s_.recovery.TimerAutosave, timer_, shownStarts_);
  FollowTimer(s_.recovery.TimerAutosavePause, pauseTimer_, shownPauseStarts_);
}

// Asked to end from outside: the unsaved text is written for the next start, and the program
// ends without questions, as it was told to.
void RecoveryView::Terminated() {
  // The notifier fires as long as the pipe can be read, so it has to be emptied first.
  DrainTerminationPipe();
  TimerAutosaveTimer(s_, editor_);
  // 143 is 128 + 15, the shell's usual status for a process ended by SIGTERM. The call just asks
  // the event loop to return.
  QCoreApplication::exit(143);
}

}  // namespace ordvik
