// Pasting and dropping nothing into the window's text boxes, on a real X11 display: only there
// does Qt hand a box clipboard data without a single format (no clipboard owner), which the
// text widgets cannot take. ctest runs this under xvfb-run and skips it without an X server.

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

#include "ui/paste_guard.h"
#include "window_fixture.h"

// Sends paste gestures and drops that carry no text to the window's boxes and checks that the text
// already there stays as it was. The whole class is skipped unless Qt runs on the xcb platform.
// Each test gets a new window, exposed on the display, and starts with both X11 clipboards
// emptied, so a test that wants clipboard text has to set it itself. The data function supplies
// pairs of box and gesture, which one test body turns into key, mouse or menu events.
class PasteTest : public ordvik::window_testing::WindowTest {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void emptyClipboardPastesNothing_data();
  void emptyClipboardPastesNothing();
  void dropWithoutTextChangesNothing();
  void clipboardTextStillPastes();

 private:
  // Ctrl+V reads Clipboard, while a middle click on X11 reads Selection. With only one cleared,
  // text left in the other could still be pasted.
  void Empty() {
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    QGuiApplication::clipboard()->clear(QClipboard::Selection);
  }
};

void PasteTest::initTestCase() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    QSKIP("Bara en X11-skärm visar felet; kör testet under xvfb-run.");
  }
}

void PasteTest::init() {
  OpenFolder();
  StartWindow();
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  Empty();
}

void PasteTest::cleanup() {
  CloseWindow();
}

void PasteTest::emptyClipboardPastesNothing_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("gesture");
  for (const char* box : {"SynEdit2", "MemoHack1", "Edit1"}) {
    for (const char* gesture : {"ctrl+v", "shift+insert", "middle click"}) {
      QTest::addRow("%s %s", box, gesture) << box << gesture;
    }
  }
  // Three boxes times three gestures make nine rows; the menu command is tried on the editor
  // alone, as the tenth.
  QTest::addRow("menu Klistra in") << "SynEdit2"
                                   << "menu";
}

void PasteTest::emptyClipboardPastesNothing() {
  QFETCH(QString, box);
  QFETCH(QString, gesture);
  QVERIFY(!ordvik::ClipboardHoldsText());
  QWidget* widget = Find<QWidget>(box.toLatin1().constData());
  auto* memo = qobject_cast<QPlainTextEdit*>(widget);
  auto* line = qobject_cast<QLineEdit*>(widget);
  // One cast has to succeed, since the final comparison reads line whenever memo is null.
  QVERIFY(memo || line);
  widget->show();
  widget->raise();
  if (memo) memo->setPlainText(QStringLiteral("kvar"));
  if (line) line->setText(QStringLiteral("kvar"));
  widget->setFocus();
  // A QPlainTextEdit takes mouse events on its viewport, while keys go to the widget itself.
  QWidget* target = memo ? memo->viewport() : widget;

  if (gesture == "ctrl+v") QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
  if (gesture == "shift+insert") QTest::keyClick(widget, Qt::Key_Insert, Qt::ShiftModifier);
  if (gesture == "middle click") QTest::mouseClick(target, Qt::MiddleButton, {}, QPoint(10, 10));
  if (gesture == "menu") Trigger("Paste1");

  QCOMPARE(memo ? memo->toPlainText() : line->text(), QStringLiteral("kvar"));
}

void PasteTest::dropWithoutTextChangesNothing() {
  auto* editor = Find<QPlainTextEdit>("SynEdit2");
  editor->setPlainText(QStringLiteral("kvar"));
  QMimeData empty;
  const QPoint at(10, 10);
  for (QWidget* target : {static_cast<QWidget*>(editor->viewport()),
                          static_cast<QWidget*>(Find<QLineEdit>("Edit1"))}) {
    QDragEnterEvent enter(at, Qt::CopyAction, &empty, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(!enter.isAccepted());
    // Qt delivers no drop after a refused enter; sending one directly tests the drop handling by
    // itself.
    QDropEvent drop(at, Qt::CopyAction, &empty, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
  }
  QCOMPARE(editor->toPlainText(), QStringLiteral("kvar"));
}

// The guard stops only what carries no text.
void PasteTest::clipboardTextStillPastes() {
  auto* editor = Find<QPlainTextEdit>("SynEdit2");
  editor->setPlainText(QString());
  editor->setFocus();
  QGuiApplication::clipboard()->setText(QStringLiteral("hund"));
  QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(editor->toPlainText(), QStringLiteral("hund"));
  // The cursor stands after the first paste, so the second is appended: hund becomes hundhund.
  Trigger("Paste1");
  QCOMPARE(editor->toPlainText(), QStringLiteral("hundhund"));
}

QTEST_MAIN(PasteTest)
#include "paste_test.moc"
