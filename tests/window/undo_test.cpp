// Editing in a real window: undo and redo (a typed word or a replacement is one step, Ctrl+Y and
// Ctrl+Shift+Z redo, the menus offer the same) and Ctrl+S over the text's own file.

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include "support/scripted_dialogs.h"
#include "window_fixture.h"

using ordvik::window_testing::CrLf;
using ordvik::window_testing::WriteFile;

class UndoTest : public ordvik::window_testing::WindowTest {
  Q_OBJECT

 private slots:
  void init() {
    OpenFolder();
    WriteFile(Path("lex/sven/aalt.lex"), CrLf({".a", "a", ".a\xFF\xFF\xFF", "Filslutsindikering"}));
    WriteFile(Path("lex/sven/halt.lex"),
              CrLf({".h", "h", ".hund", "dog", "hound", ".h\xFF\xFF\xFF", "Filslutsindikering"}));
    StartWindow();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    editor_ = Find<QPlainTextEdit>("SynEdit2");
    editor_->setFocus();
    QTest::keyClick(editor_, Qt::Key_A);  // the first key clears the introduction
    QTest::keyClick(editor_, Qt::Key_Backspace);
  }
  void cleanup() { CloseWindow(); }

  void undoTakesBackAWordAtATime();
  void aReplacementIsOneStepAndEndsNoTextOfTheUser();
  void theMenusUndoAndRedo();
  void ctrlSSavesOverTheTextsOwnFile();

 private:
  QString Text() const { return editor_->toPlainText(); }
  void Undo() { QTest::keyClick(editor_, Qt::Key_Z, Qt::ControlModifier); }
  QPlainTextEdit* editor_ = nullptr;
  ordvik::testing::ScriptedDialogs dialogs_;
};

void UndoTest::undoTakesBackAWordAtATime() {
  QTest::keyClicks(editor_, "Jag har en");
  Undo();
  QCOMPARE(Text(), QStringLiteral("Jag har"));
  Undo();
  QCOMPARE(Text(), QStringLiteral("Jag"));
  // Both ways of redoing.
  QTest::keyClick(editor_, Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(Text(), QStringLiteral("Jag har"));
  QTest::keyClick(editor_, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(Text(), QStringLiteral("Jag har en"));
  // A caret moved elsewhere begins a step of its own.
  QTest::keyClick(editor_, Qt::Key_Home);
  QTest::keyClicks(editor_, "Nu");
  QTest::keyClick(editor_, Qt::Key_End);
  QTest::keyClicks(editor_, "!");
  Undo();
  QCOMPARE(Text(), QStringLiteral("NuJag har en"));
  Undo();
  QCOMPARE(Text(), QStringLiteral("Jag har en"));
}

void UndoTest::aReplacementIsOneStepAndEndsNoTextOfTheUser() {
  QTest::keyClicks(editor_, "en ,,hund1och");
  QCOMPARE(Text(), QStringLiteral("en dog och"));
  Undo();
  QCOMPARE(Text(), QStringLiteral("en dog"));
  Undo();  // the replacement as one step: the typed word comes back whole
  QCOMPARE(Text(), QStringLiteral("en ,,hund"));
  // The undo ended the word: a digit now is a digit of the text.
  QTest::keyClicks(editor_, " 2");
  QCOMPARE(Text(), QStringLiteral("en ,,hund 2"));
}

void UndoTest::theMenusUndoAndRedo() {
  QTest::keyClicks(editor_, "Hej du");
  Trigger("Undo1");
  QCOMPARE(Text(), QStringLiteral("Hej"));
  Trigger("Redo1");
  QCOMPARE(Text(), QStringLiteral("Hej du"));
  // The editor's context menu has the same editing.
  auto* context = editor_->findChild<QMenu*>(QStringLiteral("PopupMenu1"));
  QVERIFY(context);
  QStringList captions;
  for (const QAction* action : context->actions()) captions << action->text();
  for (const char* caption :
       {"Ångra", "Gör om", "Klipp ut", "Kopiera", "Klistra in", "Markera allt"}) {
    QVERIFY2(captions.contains(QString::fromUtf8(caption)), caption);
  }
  context->findChild<QAction*>(QStringLiteral("PopUndo1"))->trigger();
  QCOMPARE(Text(), QStringLiteral("Hej"));
}

void UndoTest::ctrlSSavesOverTheTextsOwnFile() {
  WriteFile(Path("brev.txt"), "Hej\n");
  dialogs_.answers = {Path("brev.txt").toStdString()};
  window_->UseDialogs(dialogs_);
  Trigger("GetUtfil1");
  editor_->setFocus();
  editor_->moveCursor(QTextCursor::End);
  QTest::keyClicks(editor_, " du");
  QTest::keyClick(editor_, Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(dialogs_.AskedNames(), std::vector<std::string>{"OpenDialog2"});
  QCOMPARE(ordvik::window_testing::ReadFile(Path("brev.txt")), QByteArray("Hej du\n"));
  QVERIFY(!window_->windowTitle().contains(QLatin1Char('*')));
}

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
