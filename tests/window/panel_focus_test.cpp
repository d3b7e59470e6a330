// The keys go on reaching the text when a panel closes: the focus never stays on a control
// that is hidden, whether the panel closed by a click or the platform's file dialog stood
// between.

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "file_dialog_answers.h"
#include "window_fixture.h"

class PanelFocusTest : public ordvik::window_testing::WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup() { CloseWindow(); }

  void closedPanelGivesTheKeysBackToTheEditor_data();
  void closedPanelGivesTheKeysBackToTheEditor();
  void closedQuestionGivesTheKeysBackToTheOpenKeyboard();
  void savedFromTheQuestionTheKeysReachTheEditor();

 private:
  QPlainTextEdit* Editor() { return Find<QPlainTextEdit>("SynEdit2"); }
  // Keys as the user types them: to whatever control has the focus.
  void Type(const char* keys) {
    QTest::qWait(20);  // what the window has queued (its activation) comes first
    QTest::keyClicks(nullptr, QString::fromLatin1(keys));
  }
};

void PanelFocusTest::init() {
  OpenFolder();
  StartWindow();
  window_->show();
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  QTest::mouseClick(Editor()->viewport(), Qt::LeftButton, {}, {20, 20});
  Editor()->selectAll();
  Type("hej ");
}

void PanelFocusTest::closedPanelGivesTheKeysBackToTheEditor_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("text");
  QTest::newRow("Nytt, Avbryt") << "Nytt1"
                                << "ButtonPExit3"
                                << "";
  QTest::newRow("Exit, Avbryt") << "Exit1"
                                << "ButtonPExit3"
                                << "";
  QTest::newRow("8-bit save, Avbryt") << "SaveOfUtfil1"
                                      << "ButtonPAnsiVarning3"
                                      << "€ ";
  QTest::newRow("font panel, Avbryt") << "Font1"
                                      << "ButtonPF3"
                                      << "";
  QTest::newRow("lexicon 1, Avbryt") << "Lex1Val"
                                     << "ButtonPLex3"
                                     << "";
}

void PanelFocusTest::closedPanelGivesTheKeysBackToTheEditor() {
  QFETCH(QString, command);
  QFETCH(QString, button);
  QFETCH(QString, text);
  Editor()->insertPlainText(text);
  Trigger(command.toLatin1().constData());
  auto* close = Find<QPushButton>(button.toLatin1().constData());
  QVERIFY(close->isVisible());
  QTest::mouseClick(close, Qt::LeftButton);
  QVERIFY(!close->isVisible());
  Type("ABC");
  QCOMPARE(Editor()->toPlainText(), "hej " + text + "ABC");
}

// Typing belongs in the on-screen keyboard's box while the keyboard is open.
void PanelFocusTest::closedQuestionGivesTheKeysBackToTheOpenKeyboard() {
  Trigger("Enbytesbord1");
  auto* box = Find<QLineEdit>("EditTBTang");
  QCOMPARE(QApplication::focusWidget(), box);
  Trigger("Nytt1");
  QTest::mouseClick(Find<QPushButton>("ButtonPExit3"), Qt::LeftButton);
  QCOMPARE(QApplication::focusWidget(), box);
}

void PanelFocusTest::savedFromTheQuestionTheKeysReachTheEditor() {
  Trigger("Exit1");
  const ordvik::window_testing::FileDialogAnswers dialogs({Path("sparad.txt")});
  QTest::mouseClick(Find<QPushButton>("ButtonPExit1a"), Qt::LeftButton);
  QCOMPARE(ordvik::window_testing::ReadFile(Path("sparad.txt")), QByteArray("hej \r\n"));
  QCOMPARE(dialogs.seen.size(), size_t{1});
  // The window comes to the front again, as a window manager brings it back after a dialog.
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  Type("JK ");
  QCOMPARE(dialogs.seen.size(), size_t{1});  // Space opened no second save dialog
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("hej JK "));
}

QTEST_MAIN(PanelFocusTest)
#include "panel_focus_test.moc"
