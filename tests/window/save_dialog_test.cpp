// The platform's save dialog for the editor's text: a text without a file of its own is offered
// a new name among the user's documents, and a save over the communication file in the program
// folder is asked about first, in front of the window.

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "file_dialog_answers.h"
#include "window_fixture.h"

using ordvik::window_testing::FileDialogAnswers;
using ordvik::window_testing::ReadFile;
using ordvik::window_testing::WriteFile;

class SaveDialogTest : public ordvik::window_testing::WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup() { CloseWindow(); }

  void newTextIsOfferedANewNameAmongTheDocuments();
  void savingOverTheCommunicationFileAsksFirst();

 private:
  QPlainTextEdit* Editor() { return Find<QPlainTextEdit>("SynEdit2"); }
  QString CommFile() { return Path(QStringLiteral("OrdvikTrans2Zevaziru.htm")); }
};

void SaveDialogTest::init() {
  OpenFolder();
  WriteFile(CommFile(), "kopia\r\n");
  StartWindow();
  // The window finds the user's documents folder, or the home folder, and it is there.
  const QString found = QString::fromStdString(window_->State().output.DocumentsDir);
  QVERIFY(!found.isEmpty() && QDir(found).exists());
  QVERIFY(QDir().mkpath(Path("Dokument")));
  window_->State().output.DocumentsDir = Path("Dokument").toStdString();
  window_->show();
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  QTest::mouseClick(Editor()->viewport(), Qt::LeftButton, {}, {20, 20});
  Editor()->selectAll();
  QTest::keyClicks(Editor(), "hej");
}

void SaveDialogTest::newTextIsOfferedANewNameAmongTheDocuments() {
  WriteFile(Path("Dokument/Namnlös.txt"), "annan text");
  FileDialogAnswers dialogs({Path("Dokument/Namnlös 2.txt")});
  Trigger("SaveUtfil1");
  QCOMPARE(dialogs.seen.size(), size_t{1});
  QCOMPARE(dialogs.seen[0].folder, Path("Dokument"));
  QCOMPARE(dialogs.seen[0].fileName, QStringLiteral("Namnlös 2.txt"));
  QCOMPARE(ReadFile(Path("Dokument/Namnlös 2.txt")), QByteArray("hej\r\n"));
  QCOMPARE(ReadFile(CommFile()), QByteArray("kopia\r\n"));

  // Saved, the text has a file of its own, which the next save offers.
  Trigger("SaveUtfil1");
  QCOMPARE(dialogs.seen.size(), size_t{2});
  QCOMPARE(dialogs.seen[1].fileName, QStringLiteral("Namnlös 2.txt"));
}

void SaveDialogTest::savingOverTheCommunicationFileAsksFirst() {
  FileDialogAnswers dialogs({CommFile(), CommFile()});
  auto* question = Find<QFrame>("PanelKommVarning");
  for (const char* answer : {"ButtonPKommVarning2", "ButtonPKommVarning1"}) {
    Trigger("SaveUtfil1");
    QVERIFY(question->isVisible());
    QCOMPARE(Find<QLabel>("PanelKommVarningTitle")->text(), QStringLiteral("Ordvik"));
    QVERIFY(Find<QLabel>("LabelPKommVarning1")
                ->text()
                .startsWith(QStringLiteral(
                    "OrdvikTrans2Zevaziru.htm är programmets kommunikationsfil: Hämta")));
    QCOMPARE(Find<QLabel>("LabelPKommVarning2")->text(),
             QStringLiteral("Vill du ändå spara texten där?"));
    QCOMPARE(ReadFile(CommFile()), QByteArray("kopia\r\n"));
    auto* button = Find<QPushButton>(answer);
    QWidget* area = window_->centralWidget();
    QCOMPARE(area->childAt(button->mapTo(area, button->rect().center())), button);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!question->isVisible());
  }
  QCOMPARE(dialogs.replaceQuestions, 2);  // the platform's own question, then the program's
  QCOMPARE(ReadFile(CommFile()), QByteArray("hej\r\n"));
  QVERIFY(!window_->State().output.TextChanged);
  window_->activateWindow();  // as a window manager does after a dialog
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  QCOMPARE(QApplication::focusWidget(), Editor());
}

QTEST_MAIN(SaveDialogTest)
#include "save_dialog_test.moc"
