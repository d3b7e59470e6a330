// Unsaved text survives a window that is killed: typed, autosaved, killed with SIGKILL (or
// ended by SIGTERM), it is offered at the next start, and "Ja" puts exactly that text back.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "app/ui/main_window.h"
#include "editor/ui/editor_view.h"
#include "text/recovery.h"
#include "window_fixture.h"

using ordvik::EditorView;
using ordvik::window_testing::ReadFile;

class RecoveryWindowTest : public ordvik::window_testing::WindowTest {
  Q_OBJECT

 private slots:
  void init() { OpenFolder(); }
  void cleanup() { CloseWindow(); }

  void killedWindowsTextIsOfferedAndRestored();
  void killedThreeSecondsAfterTheLastKeyLosesNothing();
  void terminatedWindowWritesItsTextFirst();
  void terminationDuringAToolRunWritesTheTextAtOnce();
  void cleanCloseLeavesNothingToOffer();
  void startQuestionsComeOneAtATimeClearOfTheBoxes();

 private:
  // Runs the victim in this test's folder until it says it is ready.
  void StartVictim(QProcess& victim, const QStringList& args) {
    victim.setWorkingDirectory(Path(QString()));
    victim.start(QStringLiteral(ORDVIK_RECOVERY_VICTIM), args);
    QVERIFY(victim.waitForStarted());
    QVERIFY2(victim.waitForReadyRead(30000), victim.readAllStandardError().constData());
    QCOMPARE(victim.readAllStandardOutput().trimmed(), QByteArray("ready"));
  }
  QString RecoveryFile() { return Path(QStringLiteral("state/ordvik/recovery.txt")); }
};

void RecoveryWindowTest::killedWindowsTextIsOfferedAndRestored() {
  const QString typed = QStringLiteral("I have a dog");
  QProcess victim;
  StartVictim(victim, {typed});
  victim.kill();  // SIGKILL: nothing of the program runs after this
  QVERIFY(victim.waitForFinished());
  QCOMPARE(ReadFile(RecoveryFile()), typed.toUtf8());

  StartWindow();
  auto* yes = Find<QPushButton>("ButtonPRecover1");
  QVERIFY(yes->isVisibleTo(window_.get()));
  QCOMPARE(Find<QLabel>("LabelPRecover1")->text() + " " + Find<QLabel>("LabelPRecover2")->text(),
           QStringLiteral("Texten från förra gången sparades inte. Vill du återställa den?"));
  QVERIFY(Find<QLabel>("LabelPRecover3")->text().startsWith(QStringLiteral("Sparad 20")));
  QTest::mouseClick(yes, Qt::LeftButton);
  QCOMPARE(Find<EditorView>("SynEdit2")->toPlainText(), typed);
  QVERIFY(window_->State().output.TextChanged);
  QVERIFY(!yes->isVisibleTo(window_.get()));
}

// With the autosave as the program has it: a pause of three seconds after the last key has
// written every character.
void RecoveryWindowTest::killedThreeSecondsAfterTheLastKeyLosesNothing() {
  const QString typed = QStringLiteral("Varenda tecken till det sista, skrivet nyss.");
  QProcess victim;
  StartVictim(victim, {typed, QStringLiteral("--as-is")});
  QTest::qWait(3000);
  victim.kill();
  QVERIFY(victim.waitForFinished());
  QCOMPARE(ReadFile(RecoveryFile()), typed.toUtf8());

  StartWindow();
  auto* yes = Find<QPushButton>("ButtonPRecover1");
  QVERIFY(yes->isVisibleTo(window_.get()));
  QTest::mouseClick(yes, Qt::LeftButton);
  QCOMPARE(Find<EditorView>("SynEdit2")->toPlainText(), typed);
}

void RecoveryWindowTest::terminatedWindowWritesItsTextFirst() {
  QProcess victim;
  StartVictim(victim, {QStringLiteral("written on SIGTERM"), QStringLiteral("--no-autosave")});
  QVERIFY(!QFile::exists(RecoveryFile()));
  victim.terminate();
  QVERIFY(victim.waitForFinished());
  QCOMPARE(ReadFile(RecoveryFile()), QByteArray("written on SIGTERM"));

  // "Nej" keeps the text aside under its time instead of deleting it.
  StartWindow();
  QTest::mouseClick(Find<QPushButton>("ButtonPRecover2"), Qt::LeftButton);
  QVERIFY(!QFile::exists(RecoveryFile()));
  const QStringList kept = QDir(Path(QStringLiteral("state/ordvik")))
                               .entryList({QStringLiteral("recovery-*.txt")}, QDir::Files);
  QCOMPARE(kept.size(), 1);
  QCOMPARE(ReadFile(Path(QStringLiteral("state/ordvik/")) + kept[0]),
           QByteArray("written on SIGTERM"));
}

// SIGTERM while a tool runs: the text is written at the run's next step, while the run goes on,
// and the program ends when the run has returned.
void RecoveryWindowTest::terminationDuringAToolRunWritesTheTextAtOnce() {
  QFile list(Path(QStringLiteral("list.txt")));
  QVERIFY(list.open(QIODevice::WriteOnly));
  for (int i = 0; i < 100000; ++i) list.write("ord" + QByteArray::number(i) + " / word\r\n");
  list.close();
  QProcess victim;
  StartVictim(victim, {QStringLiteral("typed before the run"), QStringLiteral("--no-autosave"),
                       QStringLiteral("--insert"), list.fileName()});
  QVERIFY(victim.waitForFinished(120000));
  QCOMPARE(victim.readAllStandardOutput().trimmed(), QByteArray("written during the run"));
  QCOMPARE(victim.exitCode(), 143);
  QCOMPARE(ReadFile(RecoveryFile()), QByteArray("typed before the run"));
  // The run was not cut short: the last word of the list reached its letter file.
  QVERIFY(ReadFile(Path(QStringLiteral("ny/oalt.lex"))).contains(".ord99999\r\nword\r\n"));
}

void RecoveryWindowTest::cleanCloseLeavesNothingToOffer() {
  StartWindow();
  window_->State().recovery.TimerAutosave.Interval = 20;
  auto* editor = Find<EditorView>("SynEdit2");
  editor->setFocus();
  QTest::keyClicks(editor, "abc");
  QTRY_VERIFY(QFile::exists(RecoveryFile()));
  // "Nej" to the save question ends the program cleanly: the user chose to drop the text.
  window_->close();
  QTest::mouseClick(Find<QPushButton>("ButtonPExit2"), Qt::LeftButton);
  QVERIFY(!QFile::exists(RecoveryFile()));
}

// The recovery question, the question about text typed meanwhile and the viewer-count question
// come one at a time, in front, none over the proposal, input, headword or comment boxes; "Ja"
// keeps what was typed while the question stood.
void RecoveryWindowTest::startQuestionsComeOneAtATimeClearOfTheBoxes() {
  ordvik::window_testing::WriteFile(RecoveryFile(), "lost text");
  ordvik::window_testing::WriteFile(Path("Sidvisare.ini"), "2\r\nsida.htm\r\n");
  StartWindow();
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  QWidget* area = window_->centralWidget();
  const auto inArea = [area](const QWidget* w) {
    return QRect(w->mapTo(area, QPoint(0, 0)), w->size());
  };
  const auto theOneQuestion = [&](const char* name) {
    QStringList shown;
    for (const char* question : {"PanelRecover", "PanelRecoverKeep", "PanelBrN", "PanelTab1"}) {
      if (Find<QWidget>(question)->isVisible()) shown << QString::fromLatin1(question);
    }
    QCOMPARE(shown, QStringList{QString::fromLatin1(name)});
    auto* panel = Find<QWidget>(name);
    for (const char* box : {"EditPAlt1", "EditPAlt2", "EditPAlt3", "Edit1", "Edit2", "SynEdit3"}) {
      QVERIFY2(!inArea(panel).intersects(inArea(Find<QWidget>(box))),
               qPrintable(QStringLiteral("%1 over %2").arg(name, box)));
    }
    QVERIFY(area->rect().contains(panel->geometry()));
    // In front: the panel's middle is the panel's, not another overlay's.
    QWidget* atMiddle = area->childAt(panel->geometry().center());
    QVERIFY(atMiddle == panel || panel->isAncestorOf(atMiddle));
  };
  theOneQuestion("PanelRecover");

  auto* editor = Find<EditorView>("SynEdit2");
  editor->setFocus();
  QTest::keyClicks(editor, "ny text");
  QCOMPARE(editor->toPlainText(), QStringLiteral("ny text"));
  QTest::mouseClick(Find<QPushButton>("ButtonPRecover1"), Qt::LeftButton);
  theOneQuestion("PanelRecoverKeep");
  QCOMPARE(editor->toPlainText(), QStringLiteral("ny text"));
  QTest::mouseClick(Find<QPushButton>("ButtonPRecoverKeep1"), Qt::LeftButton);
  QCOMPARE(editor->toPlainText(), QStringLiteral("lost text\nny text"));
  theOneQuestion("PanelBrN");
  QTest::mouseClick(Find<QPushButton>("ButtonPBrN2"), Qt::LeftButton);
  QVERIFY(!Find<QWidget>("PanelBrN")->isVisible());
}

QTEST_MAIN(RecoveryWindowTest)
#include "recovery_test.moc"
