// The overlays of a real window never trap the user: the side list folds on a double click,
// questions stand in front of every other overlay, Escape closes the overlay in front, and a
// click into the editor ends phrase mode.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/questions.h"
#include "window_fixture.h"

class OverlaysTest : public ordvik::window_testing::WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup() { CloseWindow(); }

  void sideListFoldsOnADoubleClick();
  void saveQuestionStandsInFrontOfTheWidenedList();
  void everyQuestionStandsInFrontOfTheSideList();
  void escapeClosesTheOverlayInFront();
  void clickIntoTheEditorEndsPhraseMode();
  void phraseBoxKeepsTheKeysWhileTheTableIsListed();

 private:
  QPlainTextEdit* Editor() { return Find<QPlainTextEdit>("SynEdit2"); }
  void AltPeriod() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Period, Qt::AltModifier, QStringLiteral("."));
    QApplication::sendEvent(Editor(), &press);
  }
  void OpenSideList() {
    AltPeriod();
    QTest::mouseDClick(Find<QLineEdit>("EditFras2"), Qt::LeftButton);
    QVERIFY(Find<QPlainTextEdit>("SynEditKinteck")->isVisible());
  }
};

void OverlaysTest::init() {
  OpenFolder();
  ordvik::window_testing::WriteFile(Path("Tillb/OrdFras2.tab"),
                                    "x\r\n.mvh\r\nMed v\xC3\xA4nlig h\xC3\xA4lsning\r\n");
  StartWindow();
  window_->State().phrase.PhraseTablePath = Path("Tillb/OrdFras2.tab").toStdString();
  window_->State().TillbDir = Path("Tillb").toStdString();
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

// The whole gesture as a mouse makes it: press, release, press, double click, release.
void OverlaysTest::sideListFoldsOnADoubleClick() {
  OpenSideList();
  auto* list = Find<QPlainTextEdit>("SynEditKinteck");
  const QPoint at(20, 20);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  const int widened = list->width();
  QVERIFY(widened > 150);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
  QCOMPARE(list->width(), 2);
  QCOMPARE(list->geometry().right() + 1, window_->centralWidget()->width());
}

// Each question the core names is a panel of the window that comes before the side list, which
// was raised last; the last question shown stands in front of all.
void OverlaysTest::everyQuestionStandsInFrontOfTheSideList() {
  OpenSideList();
  ordvik::SharedState& s = window_->State();
  for (ordvik::Control* question :
       {&s.PanelTab1, &s.PanelBrN, &s.recovery.PanelRecover, &s.recovery.PanelRecoverKeep,
        &s.output.PanelExit, &s.output.PanelAnsiVarning, &s.PanelKommVarning, &s.hex.PanelAlert}) {
    question->Visible = true;
  }
  window_->ShowState();
  const auto names = ordvik::QuestionsInFront(s);
  QCOMPARE(names.size(), size_t{8});
  const QObjectList& children = window_->centralWidget()->children();
  const auto place = [&](const QString& name) {
    for (qsizetype i = 0; i < children.size(); ++i) {
      if (children[i]->objectName() == name) return i;
    }
    return qsizetype{-1};
  };
  const qsizetype list = place(QStringLiteral("SynEditKinteck"));
  QVERIFY(list >= 0);
  qsizetype previous = list;
  for (std::string_view name : names) {
    const qsizetype at = place(QString::fromLatin1(name.data(), name.size()));
    QVERIFY2(at > previous, name.data());
    previous = at;
  }
  QCOMPARE(previous, children.size() - 1);
}

// The widened list covered "Nej" and "Avbryt" of the save question; the question wins.
void OverlaysTest::saveQuestionStandsInFrontOfTheWidenedList() {
  OpenSideList();
  auto* list = Find<QPlainTextEdit>("SynEditKinteck");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
  window_->State().output.PanelExit.Visible = true;
  window_->ShowState();
  QWidget* area = window_->centralWidget();
  for (const char* name : {"ButtonPExit2", "ButtonPExit3"}) {
    auto* button = Find<QPushButton>(name);
    QVERIFY2(list->geometry().intersects(QRect(button->mapTo(area, QPoint(0, 0)), button->size())),
             name);
    QCOMPARE(area->childAt(button->mapTo(area, button->rect().center())), button);
  }
}

void OverlaysTest::escapeClosesTheOverlayInFront() {
  Trigger("Bruks1");
  auto* memo = Find<QPlainTextEdit>("MemoBruks");
  QVERIFY(memo->isVisible());
  AltPeriod();
  auto* box = Find<QLineEdit>("EditFras2");
  QVERIFY(box->isVisible());
  QTest::keyClicks(box, "mvh");
  const QString before = Editor()->toPlainText();

  QTest::keyClick(box, Qt::Key_Escape);  // the phrase box: emptied, nothing inserted
  QVERIFY(!box->isVisible());
  QCOMPARE(box->text(), QString());
  QVERIFY(!window_->State().phrase.PhraseMode);
  QCOMPARE(Editor()->toPlainText(), before);
  QVERIFY(memo->isVisible());
  QTest::keyClick(Editor(), Qt::Key_Escape);  // then the help text
  QVERIFY(!memo->isVisible());
}

void OverlaysTest::clickIntoTheEditorEndsPhraseMode() {
  Editor()->setFocus();
  AltPeriod();
  auto* box = Find<QLineEdit>("EditFras2");
  QVERIFY(box->isVisible());
  QTest::keyClicks(box, "mv");
  QTest::mouseClick(Editor()->viewport(), Qt::LeftButton, {}, QPoint(30, 10));
  QVERIFY(!window_->State().phrase.PhraseMode);
  QVERIFY(!box->isVisible());
  QTest::keyClick(Editor(), Qt::Key_Q);  // the key goes where the user clicked
  QVERIFY(Editor()->toPlainText().contains(QLatin1Char('q')));
  QCOMPARE(box->text(), QString());
}

// The keys go where the window's focus is, as the user's keyboard sends them.
void OverlaysTest::phraseBoxKeepsTheKeysWhileTheTableIsListed() {
  Editor()->setFocus();
  AltPeriod();
  auto* box = Find<QLineEdit>("EditFras2");
  auto* table = Find<QPlainTextEdit>("SynEdit6");
  const auto typeIntoFocus = [](const char* keys) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr);
    QTest::keyClicks(focus, keys);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  };
  QCOMPARE(QApplication::focusWidget(), box);
  const QString before = Editor()->toPlainText();
  typeIntoFocus(":");
  QVERIFY(table->isVisible());
  QCOMPARE(QApplication::focusWidget(), box);
  typeIntoFocus("mvh");
  QCOMPARE(Editor()->toPlainText(), QString::fromUtf8("Med v\u00e4nlig h\u00e4lsning") + before);
  QVERIFY(box->isVisible());
  QCOMPARE(QApplication::focusWidget(), box);
  QCOMPARE(box->text(), QString());
}

QTEST_MAIN(OverlaysTest)
#include "overlays_test.moc"
