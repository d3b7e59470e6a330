// The lookup area of a real window: what a lookup brings up beside the proposal boxes.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "window_fixture.h"

using ordvik::window_testing::CrLf;
using ordvik::window_testing::WriteFile;

class LookupAreaTest : public ordvik::window_testing::WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup() { CloseWindow(); }

  void visaLexikonAppearsAfterALookupAndGoesWithTheNextKey();
};

void LookupAreaTest::init() {
  OpenFolder();
  WriteFile(Path("lex/sven/aalt.lex"), CrLf({".a", "a", ".a\xFF\xFF\xFF", "Filslutsindikering"}));
  WriteFile(Path("lex/sven/halt.lex"), CrLf({".h", "h", ".hund", "dog", "hound", ".hus", "house",
                                             ".h\xFF\xFF\xFF", "Filslutsindikering"}));
  StartWindow();
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void LookupAreaTest::visaLexikonAppearsAfterALookupAndGoesWithTheNextKey() {
  auto* button = Find<QPushButton>("VisaLex1");
  QVERIFY(!button->isVisible());
  auto* edit1 = Find<QLineEdit>("Edit1");
  edit1->clear();
  QTest::keyClicks(edit1, "hund");
  QCOMPARE(Find<QLineEdit>("EditPAlt1")->text(), QStringLiteral("dog"));
  QVERIFY(button->isVisible());

  // A click shows the entry file around the headword; the caption offers the way back.
  QTest::mouseClick(button, Qt::LeftButton);
  QCOMPARE(button->text(), QStringLiteral("Visa kommentar"));
  QVERIFY(Find<QPlainTextEdit>("SynEdit3")->toPlainText().contains(QStringLiteral(".hund")));

  // A key in the editor puts the button away and resets its caption.
  auto* editor = Find<QPlainTextEdit>("SynEdit2");
  editor->setFocus();
  QTest::keyClick(editor, Qt::Key_X);
  QVERIFY(!button->isVisible());
  QCOMPARE(button->text(), QStringLiteral("Visa lexikon"));
}

QTEST_MAIN(LookupAreaTest)
#include "lookup_area_test.moc"
