// A window that types a text and then waits to be killed, for the recovery tests: started in a
// program folder with its own XDG_STATE_HOME, it types its argument into the editor, waits until
// the autosave has written it (with the timer's interval shortened to the test's pace) or, given
// "--no-autosave", does not wait, prints "ready" and runs until it is killed or terminated. Given
// "--as-is", it keeps the autosave as the program has it and says "ready" after the last key.
// Given "--insert LIST", it then sorts the list into a new lexicon "ny" with the tool's "Kör",
// sends itself SIGTERM when the progress bar first moves, and says when the run has returned
// whether the text had been written by then.

#include <signal.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>

#include "app/ui/main_window.h"
#include "editor/ui/editor_view.h"
#include "text/recovery.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2) return 2;
  const bool asIs = args.contains(QStringLiteral("--as-is"));
  const bool autosave = !asIs && !args.contains(QStringLiteral("--no-autosave"));
  ordvik::MainWindow window;
  window.show();
  ordvik::SharedState& s = window.State();
  if (!asIs) {
    s.recovery.TimerAutosave.Interval = autosave ? 20 : 3600 * 1000;
    s.recovery.TimerAutosavePause.Interval = autosave ? 20 : 3600 * 1000;
  }
  auto* editor = window.findChild<ordvik::EditorView*>(QStringLiteral("SynEdit2"));
  if (editor == nullptr) return 3;
  editor->setFocus();
  QTest::keyClicks(editor, args[1]);
  const QString file = QString::fromStdString(ordvik::RecoveryFilePath(s.recovery.Folder).string());
  if (autosave && !QTest::qWaitFor([&] { return QFile::exists(file); }, 10000)) return 4;
  std::puts("ready");
  std::fflush(stdout);
  if (const qsizetype at = args.indexOf(QStringLiteral("--insert"));
      at > 0 && at + 1 < args.size()) {
    QTimer::singleShot(0, &window, [&window, file, list = args[at + 1]] {
      auto* bar = window.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
      QObject::connect(bar, &QProgressBar::valueChanged, bar, [](int percent) {
        static bool sent = false;
        if (percent > 0 && !sent) {
          sent = true;
          ::kill(::getpid(), SIGTERM);
        }
      });
      window.findChild<QAction*>(QStringLiteral("Insortering1"))->trigger();
      QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("EditPSam1")), list);
      QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("EditPSam3")),
                       QStringLiteral("ny"));
      window.findChild<QPushButton*>(QStringLiteral("ButtonPSam4"))->click();
      std::puts(QFile::exists(file) ? "written during the run" : "not written during the run");
      std::fflush(stdout);
    });
  }
  return QApplication::exec();
}
