// The on-screen keyboard in a real window: opened by lexicon 1's teck.tab and from the menu,
// typed into with real key events (å, ¤ and Shift included), clicked and hovered.

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <utility>

#include "app/ui/control_view.h"

#include "window_fixture.h"

namespace {

using ordvik::window_testing::CrLf;
using ordvik::window_testing::WriteFile;

// A teck.tab for Cyrillic (character set 204) and the one-byte keyboard 221.
QByteArray RussianTeckTab() {
  QByteArray text = "Ryska\r\nKodtext\r\n";
  for (int i = 0; i < 10; ++i) text += "-\r\n";
  return text + "204\r\n-\r\n221\r\n";
}

}  // namespace

class OnScreenKeyboardTest : public ordvik::window_testing::WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup() { CloseWindow(); }

  void tecktabYesOpensTheKeyboardAndTypingWritesCyrillic();
  void shiftRedrawsTheKeysFromRealKeyEvents();
  void keysAreClickedAndHoveredAndTheCloseButtonCloses();

 private:
  QPlainTextEdit* Editor() { return Find<QPlainTextEdit>("SynEdit2"); }
  QLineEdit* Box() { return Find<QLineEdit>("EditTBTang"); }
  QLineEdit* Key(int key) {
    const QByteArray name = "EditTBTangT" + QByteArray::number(key).rightJustified(3, '0');
    return Find<QLineEdit>(name.constData());
  }
  // A key typed into the keyboard's box as the platform delivers it.
  void Type(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(Box(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : Box(),
                            &release);
  }
  void Shift(bool down) {
    QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Shift,
                    down ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::sendEvent(Box(), &event);
  }
  void AnswerYesToTeckTab() {
    Trigger("Lex1Val");
    auto* file = Find<QLineEdit>("EditPLex1");
    file->setFocus();
    file->selectAll();
    QTest::keyClicks(file, Path("lex/svru/aalt.lex"));
    QTest::mouseClick(Find<QPushButton>("ButtonPLex2"), Qt::LeftButton);
    QVERIFY(Find<QWidget>("PanelTab1")->isVisible());
    QTest::mouseClick(Find<QPushButton>("ButtonPTab1"), Qt::LeftButton);
  }
};

void OnScreenKeyboardTest::init() {
  OpenFolder();
  // собака under hund, and the Russian layout on g, h and Shift-g.
  WriteFile(Path("lex/svru/aalt.lex"), CrLf({".a", "."}));
  WriteFile(Path("lex/svru/halt.lex"), CrLf({".a", ".hund", "\xF1\xEE\xE1\xE0\xEA\xE0", "."}));
  WriteFile(Path("lex/svru/teck.tab"), RussianTeckTab());
  WriteFile(Path("lex/svru/mustecken.tab"), CrLf({"250 \xEF", "251 \xF0", "218 \xCF"}));
  StartWindow();
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void OnScreenKeyboardTest::tecktabYesOpensTheKeyboardAndTypingWritesCyrillic() {
  auto* panel = Find<QWidget>("PanelTBTang1");
  QVERIFY(panel->isHidden());
  const int editorTop = Editor()->y();
  AnswerYesToTeckTab();
  QVERIFY(panel->isVisible());
  QCOMPARE(Find<QLabel>("LabelTBTang45")->text(), QStringLiteral("Enbytestecken"));
  QVERIFY(Editor()->y() > panel->geometry().bottom());
  QVERIFY(Editor()->y() > editorTop);
  QCOMPARE(Key(2)->text(), QStringLiteral("а"));

  Type(Qt::Key_G, "g");
  Type(Qt::Key_H, "h");
  Type(Qt::Key_Aring, QStringLiteral("å"));
  Type(Qt::Key_currency, QStringLiteral("¤"));
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("прхг"));
  QCOMPARE(Box()->text(), QString());

  // A comma goes to the editor, where ",hund" and 1 are typed: the proposal comes in.
  Type(Qt::Key_Comma, ",");
  for (const auto& [key, text] :
       {std::pair{Qt::Key_Comma, ","}, std::pair{Qt::Key_H, "h"}, std::pair{Qt::Key_U, "u"},
        std::pair{Qt::Key_N, "n"}, std::pair{Qt::Key_D, "d"}, std::pair{Qt::Key_1, "1"}}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
    QApplication::sendEvent(Editor(), &press);
  }
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("прхгсобака "));
}

void OnScreenKeyboardTest::shiftRedrawsTheKeysFromRealKeyEvents() {
  AnswerYesToTeckTab();
  QCOMPARE(Key(28)->text(), QStringLiteral("п"));
  Shift(true);
  QCOMPARE(Key(28)->text(), QStringLiteral("П"));
  QCOMPARE(Key(2)->text(), QStringLiteral("А"));
  Type(Qt::Key_G, "G", Qt::ShiftModifier);
  Shift(false);
  QCOMPARE(Key(28)->text(), QStringLiteral("п"));
  Type(Qt::Key_H, "h");
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("Пр"));
}

void OnScreenKeyboardTest::keysAreClickedAndHoveredAndTheCloseButtonCloses() {
  Trigger("Tvabytesbord1");
  QVERIFY(Find<QWidget>("PanelTBTang1")->isVisible());
  QCOMPARE(Find<QLabel>("LabelTBTang45")->text(), QStringLiteral("Fel tangentbord"));
  // Hovering the 2 key previews it; nothing is written.
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), Key(3)->mapToGlobal(QPointF(5, 5)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(Key(3), &move);
  QCOMPARE(ordvik::ToQString(window_->State().keys.EditMusT000a.Text), Key(3)->text());
  QVERIFY(!Find<QWidget>("EditTBTangAvvakt")->isVisible());

  // A click on the 2 key stores a lead and waits for the second key.
  QTest::mouseClick(Key(3), Qt::LeftButton);
  QVERIFY(Find<QWidget>("EditTBTangAvvakt")->isVisible());
  QVERIFY(Find<QPlainTextEdit>("SynEditKinteck")->isHidden());  // only typed keys list

  // The menu keyboard on a lexicon without teck.tab stays; Enbytesbord's keys write.
  QTest::mouseClick(Find<QPushButton>("ButtonTBTang2"), Qt::LeftButton);
  QVERIFY(Find<QWidget>("PanelTBTang1")->isVisible());
  Trigger("Enbytesbord1");
  QTest::mouseClick(Key(2), Qt::LeftButton);
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("à"));  // code 224, no table, no offset
  QTest::mouseClick(Find<QPushButton>("ButtonTBTang1"), Qt::LeftButton);
  QCOMPARE(Find<QPushButton>("ButtonTBTang1")->text(), QStringLiteral("Öppna spec-teck"));
}

QTEST_MAIN(OnScreenKeyboardTest)
#include "onscreen_keyboard_test.moc"
