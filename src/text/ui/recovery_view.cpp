/*
 * Connects the core's recovery of unsaved text to the window's events. Answers to the recovery
 * question and timer ticks go through the runner, while ShowState makes the panel and the timer
 * follow the state. SIGTERM takes another path: the signal handler writes to a pipe, a notifier
 * wakes the event loop, and Terminated saves and exits.
 */
#include "text/ui/recovery_view.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>

#include "app/shared_state.h"
#include "app/ui/question_panel.h"
#include "text/recovery.h"

namespace ordvik {
namespace {

// SIGTERM only writes a byte here; the event loop does the saving, outside the signal handler.
int signalPipe[2] = {-1, -1};

// A signal handler may call only async-signal-safe functions, and write is one. Its result can be
// dropped: if the pipe is full, unread bytes already wait to wake the loop.
void OnTerminate(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

RecoveryView::RecoveryView(QWidget* area, SharedState& s, EditorBuffer& editor, RunFn run)
    : QObject(area), s_(s), editor_(editor), run_(std::move(run)) {
  RecoveryState& r = s.recovery;
  PanelRecover = new QuestionPanel(area, {{r.PanelRecover, "PanelRecover"},
                                          QStringLiteral("Återställningsfråga"),
                                          {{r.LabelPRecover1, "LabelPRecover1"},
                                           {r.LabelPRecover2, "LabelPRecover2"},
                                           {r.LabelPRecover3, "LabelPRecover3"}},
                                          {r.ButtonPRecover1, "ButtonPRecover1"},
                                          {r.ButtonPRecover2, "ButtonPRecover2"}});
  PanelRecover->move(205, 0);
  connect(PanelRecover, &QuestionPanel::YesClicked, this,
          [this] { run_([&] { ButtonPRecover1Click(s_, editor_); }); });
  connect(PanelRecover, &QuestionPanel::NoClicked, this,
          [this] { run_([&] { ButtonPRecover2Click(s_); }); });

  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("TimerAutosave"));
  connect(timer_, &QTimer::timeout, this,
          [this] { run_([&] { TimerAutosaveTimer(s_, editor_); }); });

  // The pipe belongs to the process, so a later view reuses it. Non-blocking ends let the drain
  // loop finish and keep the handler from hanging; close-on-exec keeps them out of started
  // programs. If the pipe cannot be made, no handler is installed here.
  if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    std::signal(SIGTERM, OnTerminate);
  }
  if (signalPipe[0] >= 0) {
    terminated_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(terminated_, &QSocketNotifier::activated, this, &RecoveryView::Terminated);
  }
}

RecoveryView::~RecoveryView() = default;

void RecoveryView::ShowState() {
  PanelRecover->ShowState();
  if (PanelRecover->isVisible()) PanelRecover->raise();
  const TimerControl& t = s_.recovery.TimerAutosave;
  // Starting a running QTimer begins its interval again, so restarting at each refresh could put
  // off the 30-second tick without end.
  if (t.Enabled != timer_->isActive() || (t.Enabled && timer_->interval() != t.Interval)) {
    if (t.Enabled) {
      timer_->start(t.Interval);
    } else {
      timer_->stop();
    }
  }
}

// Asked to end from outside: the unsaved text is written for the next start, and the program
// ends without questions, as it was told to.
void RecoveryView::Terminated() {
  char bytes[16];
  // Reads until the pipe is empty, or the notifier would fire again; several signals thus lead to
  // one save.
  while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
  }
  TimerAutosaveTimer(s_, editor_);
  // 143 is 128 + 15, the shell's customary status for a program ended by SIGTERM. The write above
  // must come first, as leaving the loop ends the program.
  QCoreApplication::exit(143);
}

}  // namespace ordvik
