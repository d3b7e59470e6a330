// The text-file commands in the window: menu items reach the core's commands with scripted
// answers in place of the file dialogs; the save question, the word-wrap tools, the font panel
// and phrase mode work on the real widgets.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <memory>

#include "app/ui/main_window.h"
#include "support/scripted_dialogs.h"
#include "window_fixture.h"

using ordvik::MainWindow;
using ordvik::window_testing::ReadFile;
using ordvik::window_testing::WriteFile;

namespace {}  // namespace

class TextFileWindowTest : public ordvik::window_testing::WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void openAndSaveKeepEveryByte();
  void aFileTooLargeForTheEditorIsRefusedWithAMessage();
  void unsavedTextIsAskedForBeforeNewAndClose();
  void captionNamesTheFileAndMarksUnsavedText();
  void insertingLineEndsBreaksTheWrappedParagraph();
  void keysAfterOpeningWordWrapReachTheEditor();
  void fontPanelAppliesAndRefusesABadSize();
  void altPeriodOpensThePhraseBoxAndEnterInserts();
  void eightBitSaveWarnsAndWaitsForOneOfThreeAnswers();
  void keysWaitWhileTheEightBitWarningStands();

 private:
  ordvik::testing::ScriptedDialogs dialogs_;
  QPlainTextEdit* editor_ = nullptr;
};

void TextFileWindowTest::init() {
  OpenFolder();
  StartWindow();
  // The window goes on using this very object: answers set later in a test reach it. Being a
  // member of the derived class, dialogs_ is destroyed before the base's window_, so cleanup has
  // to close the window first.
  window_->UseDialogs(dialogs_);
  editor_ = Find<QPlainTextEdit>("SynEdit2");
  // Answers left over from the previous test function would otherwise be handed to this one. The
  // asked list is not emptied here; a test that reads it clears it itself.
  dialogs_.answers.clear();
}

void TextFileWindowTest::cleanup() {
  CloseWindow();
}

void TextFileWindowTest::openAndSaveKeepEveryByte() {
  QByteArray bytes;
  // All byte values but NUL, CR and LF: 253 bytes that must come back unchanged. Line ends are
  // tested apart, through the lone CR added below: it splits the text into two blocks and is saved
  // as CR LF, and the last line gets a CR LF as well.
  for (int b = 1; b < 256; ++b) {
    if (b != '\r' && b != '\n') bytes += static_cast<char>(b);
  }
  WriteFile(Path("in.txt"), bytes + "\rrad 2");
  // Used in order: the first name answers the open command, the second the save command.
  dialogs_.answers = {Path("in.txt").toStdString(), Path("ut.txt").toStdString()};
  Trigger("GetANSI1");
  QCOMPARE(editor_->document()->blockCount(), 2);
  QCOMPARE(Find<QLabel>("Label15")->text(), Path("in.txt"));
  QVERIFY(!window_->State().output.TextChanged);
  Trigger("SaveOfUtfil1");
  QCOMPARE(ReadFile(Path("ut.txt")), bytes + "\r\nrad 2\r\n");
  QVERIFY(window_->findChild<QAction*>(QStringLiteral("Hack1"))->isEnabled());

  // As UTF-8 the same file shows its bytes as Latin-1 characters and saves them back as 8-bit.
  dialogs_.answers = {Path("in.txt").toStdString(), Path("ut2.txt").toStdString()};
  Trigger("GetUtfil1");
  // Bytes E4, E5 and E6 follow each other in the run, so read one by one as Latin-1 they give
  // "äåæ".
  QVERIFY(editor_->toPlainText().contains(QStringLiteral("äåæ")));
  Trigger("SaveOfUtfil1");
  QCOMPARE(ReadFile(Path("ut2.txt")), bytes + "\r\nrad 2\r\n");
  QCOMPARE(ShownMessages(), QStringList());
}

// 100 MB without a line end, and a line of half a megabyte without a blank: each open says why
// it will not, and the editor keeps its text.
void TextFileWindowTest::aFileTooLargeForTheEditorIsRefusedWithAMessage() {
  {
    QFile huge(Path("stor.txt"));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    QVERIFY(huge.resize(qint64{100} << 20));
  }
  WriteFile(Path("rad.txt"), QByteArray(512 * 1024, 'a'));
  const QString before = editor_->toPlainText();
  const std::string name = window_->State().OutputFileName;
  const QString label = Find<QLabel>("Label15")->text();
  dialogs_.answers = {Path("stor.txt").toStdString(), Path("rad.txt").toStdString()};
  Trigger("GetUtfil1");
  Trigger("GetANSI1");
  const QStringList shown = ShownMessages();
  QCOMPARE(shown.size(), 2);
  QVERIFY2(shown[0].contains(QStringLiteral("för stor för Utfilrutan: 104857600 byte")),
           qPrintable(shown[0]));
  QVERIFY2(shown[1].contains(QStringLiteral("524288 byte i följd utan blanksteg")),
           qPrintable(shown[1]));
  QCOMPARE(editor_->toPlainText(), before);
  // The text keeps its own name: a save cannot replace the file that was refused.
  QCOMPARE(window_->State().OutputFileName, name);
  QCOMPARE(Find<QLabel>("Label15")->text(), label);
}

void TextFileWindowTest::unsavedTextIsAskedForBeforeNewAndClose() {
  editor_->setFocus();
  QTest::keyClicks(editor_, "hej");
  QVERIFY(window_->State().output.TextChanged);
  auto* question = Find<QFrame>("PanelExit");
  // isHidden tells whether the frame itself is hidden, even while the window has not been shown;
  // isVisible would be false here in either case.
  QVERIFY(question->isHidden());

  window_->show();
  // close() returns false when the window refuses the close event, which it does here to put the
  // question first.
  QVERIFY(!window_->close());
  QVERIFY(!question->isHidden());
  Find<QPushButton>("ButtonPExit3")->click();  // Avbryt
  QVERIFY(question->isHidden());
  QCOMPARE(editor_->toPlainText(), QStringLiteral("hej"));

  Trigger("Nytt1");
  QVERIFY(!question->isHidden());
  QCOMPARE(Find<QPushButton>("ButtonPExit1a")->text(), QStringLiteral("Ja UTF8"));
  dialogs_.answers = {Path("sparad.txt").toStdString()};
  Find<QPushButton>("ButtonPExit1a")->click();  // Ja UTF8: saved, the text stays
  QCOMPARE(ReadFile(Path("sparad.txt")), QByteArray("hej\r\n"));
  QCOMPARE(editor_->toPlainText(), QStringLiteral("hej"));
  // Saving from the question did not go on to the new text, so the command has to be given again.
  Trigger("Nytt1");  // nothing unsaved now: a new text at once
  QCOMPARE(editor_->toPlainText(), QString());
  QCOMPARE(Find<QLabel>("Label15")->text(), QStringLiteral("OrdvikTrans2Zevaziru.htm"));
  QVERIFY(window_->close());
}

void TextFileWindowTest::captionNamesTheFileAndMarksUnsavedText() {
  QCOMPARE(window_->windowTitle(), QStringLiteral("Ordvik – OrdvikTrans2Zevaziru.htm"));
  editor_->setFocus();
  QTest::keyClicks(editor_, "hej");
  QCOMPARE(window_->windowTitle(), QStringLiteral("Ordvik – *OrdvikTrans2Zevaziru.htm"));

  dialogs_.answers = {Path("brev.txt").toStdString()};
  Trigger("SaveUtfil1");
  QCOMPARE(window_->windowTitle(), QStringLiteral("Ordvik – brev.txt"));
  QCOMPARE(Find<QLabel>("Label15")->text(), Path("brev.txt"));  // the whole name stays there

  // An edit that reaches no key handler marks it too.
  editor_->insertPlainText(QStringLiteral("!"));
  QCOMPARE(window_->windowTitle(), QStringLiteral("Ordvik – *brev.txt"));
  dialogs_.answers = {Path("brev.txt").toStdString()};
  Trigger("SaveOfUtfil1");
  QCOMPARE(window_->windowTitle(), QStringLiteral("Ordvik – brev.txt"));
}

void TextFileWindowTest::insertingLineEndsBreaksTheWrappedParagraph() {
  editor_->setPlainText(QStringLiteral("Rubrik\n") + QString("ord ").repeated(60) +
                        QStringLiteral("\nslut\nsista"));
  window_->show();
  Trigger("WordWrap1");
  auto* memo = Find<QPlainTextEdit>("MemoWW");
  QVERIFY(!memo->isHidden());
  QCOMPARE(memo->toPlainText(), editor_->toPlainText());
  QCOMPARE(window_->findChild<QAction*>(QStringLiteral("WordWrap1"))->text(),
           QStringLiteral("Stäng WordWrap"));
  Trigger("addradslut1");
  const int rows = editor_->document()->blockCount();
  // The text starts with four blocks, three of them outside the long paragraph. More than five in
  // all means the paragraph was split into at least three rows.
  QVERIFY2(rows > 5, qPrintable(QString::number(rows)));  // the paragraph now has rows of its own
  // Spaces and line ends are left out of the comparison since breaking rows may trade one for the
  // other; the letters and their order must survive.
  QCOMPARE(editor_->toPlainText().remove('\n').remove(' '),
           QStringLiteral("Rubrik") + QString("ord").repeated(60) + QStringLiteral("slutsista"));
  Trigger("abortradslut1");
  // Only a lower count is required, not the original four blocks.
  QVERIFY(editor_->document()->blockCount() < rows);
  Trigger("WordWrap1");
  QVERIFY(memo->isHidden());
  // Looked up directly because Trigger insists on an enabled item. With the wrapped view closed,
  // the item must be disabled.
  QVERIFY(!window_->findChild<QAction*>(QStringLiteral("addradslut1"))->isEnabled());
}

// Opening the wrapped view from the menu keeps the keys in the editor: the next ones typed are
// neither lost nor taken by the view.
void TextFileWindowTest::keysAfterOpeningWordWrapReachTheEditor() {
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  window_->activateWindow();
  editor_->setFocus();
  QTest::keyClicks(editor_, "abc ");
  Trigger("WordWrap1");
  // Focus may settle only after further events, so this retries instead of comparing once.
  QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor_));
  // Sent to whichever widget has the focus, as real keys would be. Sending them to editor_ would
  // pass even if the view had taken the focus.
  QTest::keyClicks(QApplication::focusWidget(), "xyz");
  QVERIFY2(editor_->toPlainText().endsWith(QStringLiteral("abc xyz")),
           qPrintable(editor_->toPlainText()));
  // The view keeps up with typing in the editor, not only with the text it was opened on.
  QCOMPARE(Find<QPlainTextEdit>("MemoWW")->toPlainText(), editor_->toPlainText());
}

void TextFileWindowTest::fontPanelAppliesAndRefusesABadSize() {
  Trigger("Font1");
  QVERIFY(!Find<QFrame>("PanelFont")->isHidden());
  auto* size = Find<QLineEdit>("EditPF2");
  size->clear();
  QTest::keyClicks(size, "tolv");
  Find<QPushButton>("ButtonPF2")->click();
  QVERIFY(!Find<QFrame>("PanelFont")->isHidden());  // refused: the panel stays, and says why
  QCOMPARE(
      ShownMessages(),
      QStringList{QStringLiteral("Storleken \"tolv\" är inte ett heltal. Ingen font ändrades.")});
  QVERIFY(window_->State().PendingMessage.empty());  // shown once
  // keyClicks adds to what the field holds; without this the size would read "tolv15".
  size->clear();
  QTest::keyClicks(size, "15");
  auto* style = Find<QLineEdit>("EditPF4");
  QTest::keyClicks(style, "fsBold");
  Find<QPushButton>("ButtonPF2")->click();
  QVERIFY(Find<QFrame>("PanelFont")->isHidden());
  QCOMPARE(editor_->font().pointSize(), 15);
  QVERIFY(editor_->font().bold());
  // The chosen font goes to the editor and must not spread to the other fields.
  QVERIFY(!Find<QLineEdit>("Edit1")->font().bold());
}

void TextFileWindowTest::altPeriodOpensThePhraseBoxAndEnterInserts() {
  WriteFile(Path("Tillb/OrdFras2.tab"), "x\r\n.mvh\r\nMed v\xC3\xA4nlig h\xC3\xA4lsning\r\n");
  window_->State().phrase.PhraseTablePath = Path("Tillb/OrdFras2.tab").toStdString();
  window_->show();
  editor_->setPlainText(QString());
  editor_->setFocus();
  QTest::keyClick(editor_, Qt::Key_Period, Qt::AltModifier);
  auto* box = Find<QLineEdit>("EditFras2");
  QVERIFY(!box->isHidden());
  QVERIFY(editor_->toPlainText().isEmpty());
  QTest::keyClicks(box, "mvh");
  QTest::keyClick(box, Qt::Key_Return);
  QCOMPARE(editor_->toPlainText(), QStringLiteral("Med vänlig hälsning"));
  QVERIFY(box->isHidden());
  QVERIFY(!window_->State().phrase.PhraseMode);
}

// A text with the euro sign and Chinese: the 8-bit save asks first, from the menu and from
// "Ja ANSI" alike, in front of the other overlays and deaf to Escape until it is answered.
void TextFileWindowTest::eightBitSaveWarnsAndWaitsForOneOfThreeAnswers() {
  dialogs_.asked.clear();
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  editor_->setFocus();
  QTest::keyClicks(editor_, "x");
  editor_->insertPlainText(QStringLiteral(" 5 € 中文"));
  auto* warning = Find<QFrame>("PanelAnsiVarning");
  QVERIFY(warning->isHidden());

  Trigger("Bruks1");
  auto* memo = Find<QPlainTextEdit>("MemoBruks");
  Trigger("SaveOfUtfil1");
  QVERIFY(warning->isVisible());
  QVERIFY(dialogs_.asked.empty());
  QCOMPARE(Find<QLabel>("PanelAnsiVarningTitle")->text(), QStringLiteral("Ordvik"));
  QCOMPARE(Find<QLabel>("LabelPAnsiVarning1")->text(),
           QStringLiteral(
               "3 tecken i texten kan inte sparas som 8-bitarstext (ANSI) och skulle bli fel."));
  QWidget* area = window_->centralWidget();
  QVERIFY(memo->isVisible() && memo->geometry().intersects(warning->geometry()));
  for (const char* name : {"ButtonPAnsiVarning1", "ButtonPAnsiVarning2", "ButtonPAnsiVarning3"}) {
    auto* button = Find<QPushButton>(name);
    QCOMPARE(area->childAt(button->mapTo(area, button->rect().center())), button);
  }
  // Escape closes the warning in front as its "Avbryt" does (nothing asked, nothing saved), then
  // the help text behind it.
  QTest::keyClick(editor_, Qt::Key_Escape);
  QVERIFY(warning->isHidden());
  QVERIFY(memo->isVisible());
  QTest::keyClick(editor_, Qt::Key_Escape);
  QVERIFY(!memo->isVisible());
  QVERIFY(dialogs_.asked.empty());
  QVERIFY(window_->State().output.TextChanged);
  Trigger("SaveOfUtfil1");
  QVERIFY(warning->isVisible());

  QCOMPARE(Find<QPushButton>("ButtonPAnsiVarning3")->text(), QStringLiteral("Avbryt"));
  Find<QPushButton>("ButtonPAnsiVarning3")->click();
  QVERIFY(warning->isHidden());
  QVERIFY(dialogs_.asked.empty());
  QVERIFY(window_->State().output.TextChanged);

  Trigger("SaveOfUtfil1");
  dialogs_.answers = {Path("ansi.txt").toStdString()};
  QCOMPARE(Find<QPushButton>("ButtonPAnsiVarning2")->text(), QStringLiteral("Spara ANSI ändå"));
  Find<QPushButton>("ButtonPAnsiVarning2")->click();
  QVERIFY(warning->isHidden());
  QCOMPARE(ReadFile(Path("ansi.txt")), QByteArray("x 5  \xAC N-e\x87\r\n"));
  QVERIFY(!window_->State().output.TextChanged);

  editor_->insertPlainText(QStringLiteral("!"));
  Trigger("Nytt1");
  Find<QPushButton>("ButtonPExit1b")->click();  // Ja ANSI
  QVERIFY(Find<QFrame>("PanelExit")->isHidden());
  QVERIFY(warning->isVisible());
  dialogs_.answers = {Path("utf8.txt").toStdString()};
  QCOMPARE(Find<QPushButton>("ButtonPAnsiVarning1")->text(), QStringLiteral("Spara UTF8"));
  Find<QPushButton>("ButtonPAnsiVarning1")->click();
  QVERIFY(warning->isHidden());
  QCOMPARE(ReadFile(Path("utf8.txt")),
           QByteArray("x 5 \xE2\x82\xAC \xE4\xB8\xAD\xE6\x96\x87!\r\n"));
  QCOMPARE(editor_->toPlainText(), QStringLiteral("x 5 € 中文!"));
  QCOMPARE(ShownMessages(), QStringList());
}

// Keys typed in the editor while the 8-bit warning stands do not reach the text it counted, the
// editing keys no more than letters; once it is answered, typing goes on.
void TextFileWindowTest::keysWaitWhileTheEightBitWarningStands() {
  dialogs_.asked.clear();
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  editor_->setFocus();
  QTest::keyClicks(editor_, "x");
  editor_->insertPlainText(QStringLiteral(" 中"));
  const QString counted = editor_->toPlainText();
  Trigger("SaveOfUtfil1");
  auto* warning = Find<QFrame>("PanelAnsiVarning");
  QVERIFY(warning->isVisible());
  editor_->setFocus();
  QTest::keyClicks(editor_, "abc");
  for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Space}) {
    QTest::keyClick(editor_, key);
  }
  QCOMPARE(editor_->toPlainText(), counted);
  QVERIFY(warning->isVisible());
  QVERIFY(dialogs_.asked.empty());

  Find<QPushButton>("ButtonPAnsiVarning3")->click();
  QVERIFY(warning->isHidden());
  editor_->setFocus();
  QTest::keyClicks(editor_, "d");
  QCOMPARE(editor_->toPlainText(), counted + "d");
}

QTEST_MAIN(TextFileWindowTest)
#include "text_file_test.moc"
