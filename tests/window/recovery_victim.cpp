// A window that types a text and then waits to be killed, for the recovery tests: started in a
// program folder with its own XDG_STATE_HOME, it types its argument into the editor, waits until
// the autosave has written it (with the timer's interval shortened to the test's pace) or, given
// "--no-autosave", does not wait, prints "ready" and runs until it is killed or terminated.

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "app/ui/main_window.h"
#include "editor/ui/editor_view.h"
#include "text/recovery.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2) return 2;
  const bool autosave = !args.contains(QStringLiteral("--no-autosave"));
  ordvik::MainWindow window;
  window.show();
  ordvik::SharedState& s = window.State();
  s.recovery.TimerAutosave.Interval = autosave ? 20 : 3600 * 1000;
  auto* editor = window.findChild<ordvik::EditorView*>(QStringLiteral("SynEdit2"));
  if (editor == nullptr) return 3;
  editor->setFocus();
  QTest::keyClicks(editor, args[1]);
  const QString file = QString::fromStdString(ordvik::RecoveryFilePath(s.recovery.Folder).string());
  if (autosave && !QTest::qWaitFor([&] { return QFile::exists(file); }, 10000)) return 4;
  std::puts("ready");
  std::fflush(stdout);
  return QApplication::exec();
}
