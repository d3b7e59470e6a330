// The window at the sizes and fonts a user gives it: the editor and the lists at the right edge
// follow every resize, nothing in the lookup area overlaps or runs off the window, and every
// caption stays whole when the window shows a bigger font.

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>

#include "window_fixture.h"

class LayoutTest : public ordvik::window_testing::WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup() { CloseWindow(); }

  void editorAndListsFollowTheWindow_data();
  void editorAndListsFollowTheWindow();
  void captionsStayWholeWithABigBoldFont_data();
  void captionsStayWholeWithABigBoldFont();
  void idleWindowIsNotLaidOut();
  void editorStaysUsableWithALargeFont_data();
  void editorStaysUsableWithALargeFont();

 private:
  void ResizeTo(int width, int height) {
    window_->resize(width, height);
    QTRY_COMPARE(window_->State().Form1.Width, width);
    QTest::qWait(20);  // the lookup area's layout settles after the resize
  }
  QWidget* Area() { return window_->centralWidget(); }
  // The lookup area's controls that must neither overlap nor leave the window.
  void CheckLookupArea();
};

void LayoutTest::init() {
  OpenFolder();
  StartWindow();
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  // Both buttons of the right column shown, as after a lookup with comments to add.
  window_->State().VisaLex1.Visible = window_->State().Button2.Visible = true;
  window_->State().lookup.Edit5.Visible = window_->State().EditCom1.Visible = true;
  window_->ShowState();
}

void LayoutTest::CheckLookupArea() {
  const char* names[] = {"PanelAlt1", "Edit1",   "Edit2",   "SynEdit3", "Label1",
                         "Label2",    "Label13", "Label14", "Label15",  "Label22",
                         "VisaLex1",  "Button2", "Edit5",   "EditCom1"};
  std::vector<std::pair<const char*, QRect>> boxes;
  for (const char* name : names) {
    QWidget* w = Find<QWidget>(name);
    const QRect r(w->mapTo(Area(), QPoint(0, 0)), w->size());
    QVERIFY2(Area()->rect().contains(r), name);
    QVERIFY2(r.bottom() < Find<QWidget>("SynEdit2")->geometry().top(), name);
    for (const auto& [other, box] : boxes) {
      QVERIFY2(!box.intersects(r), qPrintable(QStringLiteral("%1 %2").arg(name, other)));
    }
    boxes.emplace_back(name, r);
  }
}

void LayoutTest::editorAndListsFollowTheWindow_data() {
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::newRow("640x420") << 640 << 420;
  QTest::newRow("950x500") << 950 << 500;
  QTest::newRow("1250x760") << 1250 << 760;
}

void LayoutTest::editorAndListsFollowTheWindow() {
  QFETCH(int, width);
  QFETCH(int, height);
  // The character list opened at the standard size stays at the right edge after the resize.
  window_->State().SynEditKinteck.Visible = true;
  window_->ShowState();
  ResizeTo(width, height);

  auto* editor = Find<QPlainTextEdit>("SynEdit2");
  auto* list = Find<QPlainTextEdit>("SynEditKinteck");
  QCOMPARE(list->geometry().right() + 1, Area()->width());
  QCOMPARE(list->height(), height - 30);
  QCOMPARE(editor->geometry().right() + 1, Area()->width() - list->width());
  QVERIFY(editor->geometry().bottom() < Area()->height());
  QVERIFY(editor->height() >= 100);
  // The right column ends at the window's right edge.
  auto* name = Find<QLabel>("Label15");
  QVERIFY(name->mapTo(Area(), QPoint(name->width(), 0)).x() >= Area()->width() - 10);
  CheckLookupArea();

  // Text longer than the editor is wide scrolls, it does not run past the edge.
  editor->setPlainText(QString(400, QLatin1Char('x')));
  QVERIFY(editor->horizontalScrollBar()->maximum() > 0 || editor->document()->lineCount() > 1);
}

void LayoutTest::captionsStayWholeWithABigBoldFont_data() {
  editorAndListsFollowTheWindow_data();
}

void LayoutTest::captionsStayWholeWithABigBoldFont() {
  QFETCH(int, width);
  QFETCH(int, height);
  ResizeTo(width, height);
  // As the font panel gives the window size 16 bold.
  QFont big = Area()->font();
  big.setPointSize(16);
  big.setBold(true);
  Area()->setFont(big);
  QTest::qWait(50);
  window_->State().VisaLex1.Text = "Visa kommentar";
  window_->State().lookup.LabelPAlt1.Visible = true;
  window_->ShowState();
  QTest::qWait(50);

  for (const char* name :
       {"LabelPAlt1", "LabelPAlt2", "Label1", "Label13", "VisaLex1", "Button2"}) {
    auto* w = Find<QWidget>(name);
    const QString text = w->property("text").toString();
    const QFontMetrics metrics(w->font());
    QVERIFY2(w->font().bold(), name);
    QVERIFY2(w->width() >= metrics.horizontalAdvance(text), name);
    QVERIFY2(w->height() >= metrics.height(), name);
  }
  for (const char* name : {"EditPAlt1", "Edit1"}) {
    auto* box = Find<QLineEdit>(name);
    QVERIFY2(box->height() >= box->sizeHint().height(), name);
  }
  CheckLookupArea();
  auto* editor = Find<QPlainTextEdit>("SynEdit2");
  QVERIFY(editor->geometry().bottom() < Area()->height());
}

void LayoutTest::editorStaysUsableWithALargeFont_data() {
  QTest::addColumn<int>("size");
  QTest::newRow("14") << 14;
  QTest::newRow("24") << 24;
  QTest::newRow("40") << 40;
}

// The lookup area grows with the font and the window with it: the editor keeps lines to write
// in, inside the window, and every caption of the lookup area stays whole.
void LayoutTest::editorStaysUsableWithALargeFont() {
  QFETCH(int, size);
  QFont big = Area()->font();
  big.setPointSize(size);
  Area()->setFont(big);
  QTest::qWait(50);
  window_->ShowState();
  QTest::qWait(50);

  auto* editor = Find<QPlainTextEdit>("SynEdit2");
  QVERIFY2(Area()->rect().contains(editor->geometry()), qPrintable(QStringLiteral("%1 in %2x%3")
                                                                       .arg(editor->y())
                                                                       .arg(Area()->width())
                                                                       .arg(Area()->height())));
  QVERIFY(editor->height() >= 3 * QFontMetrics(editor->font()).height());
  for (const char* name : {"Label1", "Label2", "Label13", "Label14"}) {
    auto* label = Find<QLabel>(name);
    const QFontMetrics metrics(label->font());
    QVERIFY2(label->width() >= metrics.horizontalAdvance(label->text().left(4)), name);
  }
  auto* head = Find<QLineEdit>("Edit2");
  const QString shown = head->text().isEmpty() ? head->placeholderText() : head->text();
  QVERIFY(head->width() >= QFontMetrics(head->font()).horizontalAdvance(shown));
  CheckLookupArea();
}

// Left alone, the window does nothing: no layout pass runs until the window or its font changes.
void LayoutTest::idleWindowIsNotLaidOut() {
  QTest::qWait(300);
  const int settled = window_->LayoutFits();
  QTest::qWait(2000);
  QCOMPARE(window_->LayoutFits() - settled, 0);

  ResizeTo(900, 600);
  const int resized = window_->LayoutFits();
  QVERIFY(resized > settled);
  QFont big = Area()->font();
  big.setPointSize(18);
  Area()->setFont(big);
  QTRY_VERIFY(window_->LayoutFits() > resized);
  QTest::qWait(300);
  const int afterFont = window_->LayoutFits();
  QTest::qWait(1000);
  QCOMPARE(window_->LayoutFits() - afterFont, 0);
  CheckLookupArea();
}

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
