// The on-screen keyboard in a real window: opened by lexicon 1's teck.tab and from the menu,
// typed into with real key events (å, ¤ and Shift included), clicked and hovered.

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTextCursor>
#include <utility>

#include "ui/control_view.h"

#include "window_fixture.h"

namespace {

using ordvik::window_testing::CrLf;
using ordvik::window_testing::RussianTeckTab;
using ordvik::window_testing::WriteFile;

}  // namespace

class OnScreenKeyboardTest : public ordvik::window_testing::WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup() { CloseWindow(); }

  void tecktabYesOpensTheKeyboardAndTypingWritesCyrillic();
  void shiftRedrawsTheKeysFromRealKeyEvents();
  void keysAreClickedAndHoveredAndTheCloseButtonCloses();
  void rightPartCaptionsStayWholeInEveryState_data();
  void rightPartCaptionsStayWholeInEveryState();
  void wubiInputBoxIsPaintedInTheCoreColour();
  void shiftInAnotherBoxLeavesItsTypingThere();
  void typosAreCorrectedFromTheBoxAndTheEditorKeepsItsTyping();
  void aCommaWordTypedIntoTheBoxIsLookedUp();
  void stangSpecTeckGivesTheTypingToTheEditorAtOnce();

 private:
  QPlainTextEdit* Editor() { return Find<QPlainTextEdit>("SynEdit2"); }
  QLineEdit* Box() { return Find<QLineEdit>("EditTBTang"); }
  QPushButton* Specials() { return Find<QPushButton>("ButtonTBTang1"); }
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
  // A key as the platform delivers it to whatever has the focus.
  void Press(Qt::Key key, const QString& text = {},
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent event(type, key, modifiers, text);
      QApplication::sendEvent(QApplication::focusWidget(), &event);
    }
  }
  void Shift(bool down) {
    QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Shift,
                    down ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::sendEvent(Box(), &event);
  }
  // Lexicon 1 chosen, and "Ja" (ButtonPTab1) or "Nej" (ButtonPTab2) to its teck.tab.
  void ChooseRussian(const char* answer) {
    Trigger("Lex1Val");
    auto* file = Find<QLineEdit>("EditPLex1");
    file->setFocus();
    file->selectAll();
    QTest::keyClicks(file, Path("lex/svru/aalt.lex"));
    QTest::mouseClick(Find<QPushButton>("ButtonPLex2"), Qt::LeftButton);
    QVERIFY(Find<QWidget>("PanelTab1")->isVisible());
    QTest::mouseClick(Find<QPushButton>(answer), Qt::LeftButton);
  }
  void AnswerYesToTeckTab() { ChooseRussian("ButtonPTab1"); }
};

void OnScreenKeyboardTest::init() {
  OpenFolder();
  // собака under hund, and the Russian layout on g, h and Shift-g.
  WriteFile(Path("lex/svru/aalt.lex"), CrLf({".a", "."}));
  WriteFile(Path("lex/svru/halt.lex"), CrLf({".a", ".hund", "\xF1\xEE\xE1\xE0\xEA\xE0", "."}));
  WriteFile(Path("lex/svru/palt.lex"), CrLf({".a", ".\xEF\xF0", "pr-ordet", "."}));  // пр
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
  // What the user types next goes to the keyboard just opened.
  QTRY_COMPARE(QApplication::focusWidget(), Box());
  QCOMPARE(Find<QLabel>("LabelTBTang45")->text(), QStringLiteral("Enbytestecken"));
  QVERIFY(Editor()->y() > panel->geometry().bottom());
  QVERIFY(Editor()->y() > editorTop);
  // The lexicon lines at the lookup area's foot stay in sight above the keyboard.
  for (const char* name : {"Label2", "Label14"}) {
    auto* line = Find<QWidget>(name);
    QVERIFY2(line->mapTo(window_->centralWidget(), QPoint(0, line->height())).y() <= panel->y(),
             name);
  }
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

// Shift as the platform reports it, to whatever has the focus: the keys show the capitals while
// it is held, a letter typed then writes the capital, and the release brings the small letters
// back.
void OnScreenKeyboardTest::shiftRedrawsTheKeysFromRealKeyEvents() {
  AnswerYesToTeckTab();
  QTRY_COMPARE(QApplication::focusWidget(), Box());
  auto layer = [this] {
    QString keys;
    for (int key = 2; key <= 33; ++key) keys += Key(key)->text();
    return keys;
  };
  // The alphabet at the table-less codes, but for the fixture's table: п and р on G and H, П on
  // Shift-G.
  const QString small = QStringLiteral("абвгдежзийклмнопрстуфхцчшщпрьэюя");
  const QString capitals = QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩПЫЬЭЮЯ");
  QCOMPARE(layer(), small);

  QTest::keyPress(QApplication::focusWidget(), Qt::Key_Shift);
  QCOMPARE(layer(), capitals);
  // G pressed and released while Shift stays down (QTest would release Shift with it).
  for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent g(type, Qt::Key_G, Qt::ShiftModifier, QStringLiteral("G"));
    QApplication::sendEvent(QApplication::focusWidget(), &g);
  }
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("П"));
  QCOMPARE(layer(), capitals);  // still held
  QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Shift, Qt::ShiftModifier);
  QCOMPARE(layer(), small);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_H);
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("Пр"));
  QCOMPARE(QApplication::focusWidget(), Box());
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
  // Its accessible name follows the caption it toggles to.
  QCOMPARE(Find<QPushButton>("ButtonTBTang1")->accessibleName(), QStringLiteral("Öppna spec-teck"));
  QTest::mouseClick(Find<QPushButton>("ButtonTBTang1"), Qt::LeftButton);
  QCOMPARE(Find<QPushButton>("ButtonTBTang1")->accessibleName(), QStringLiteral("Stäng spec-teck"));
}

// Whether `w` shows `text` whole in its font: a button in the rectangle its style draws the
// caption in, a box within its frame and the two pixels it keeps either side, a label in itself.
bool ShowsWhole(QWidget* w, const QString& text) {
  const QFontMetrics metrics(w->font());
  QRect room = w->rect();
  if (auto* button = qobject_cast<QPushButton*>(w)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
  } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    room.adjust(2, 0, -2, 0);
  }
  return room.width() >= metrics.horizontalAdvance(text) && room.height() >= metrics.height();
}

void OnScreenKeyboardTest::rightPartCaptionsStayWholeInEveryState_data() {
  QTest::addColumn<int>("pointSize");
  QTest::newRow("standard font") << 0;
  QTest::newRow("16 point bold from the font panel") << 16;
}

void OnScreenKeyboardTest::rightPartCaptionsStayWholeInEveryState() {
  QFETCH(int, pointSize);
  WriteFile(Path("lex/svru/wubi/aalt.wub"), CrLf({".a", "."}));
  if (pointSize != 0) {
    QFont big = window_->centralWidget()->font();
    big.setPointSize(pointSize);
    big.setBold(true);
    window_->centralWidget()->setFont(big);
    QTest::qWait(50);
  }
  // The two-byte keyboard with a lead stored shows every control of the right part.
  ChooseRussian("ButtonPTab2");
  Trigger("Tvabytesbord1");
  QTest::mouseClick(Key(3), Qt::LeftButton);
  auto* panel = Find<QWidget>("PanelTBTang1");
  const char* right[] = {"LabelTBTang45", "EditTBTangAvvakt", "ButtonTBTang1",      "ButtonTBTang2",
                         "ButtonTBTang3", "EditTBTangT000",   "EditTBTangT000Str2", "EditTBTang"};
  for (const char* name : right) {
    if (QByteArrayView(name) == "EditTBTangT000") continue;  // shown only for a Wubi code
    QVERIFY2(Find<QWidget>(name)->isVisible(), name);
  }
  // Nothing of the right part overlaps another control or a key, and it keeps inside the
  // panel; the heading ends before the input box widened for a Wubi code.
  QList<QWidget*> others = panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (const char* name : right) {
    QWidget* w = Find<QWidget>(name);
    QVERIFY2(panel->rect().contains(w->geometry()), name);
    for (QWidget* other : others) {
      if (other == w || !other->geometry().intersects(w->geometry())) continue;
      QFAIL(qPrintable(QStringLiteral("%1 %2").arg(name, other->objectName())));
    }
  }
  QVERIFY(Find<QWidget>("LabelTBTang45")->geometry().right() < 703);

  // Every caption of every state, as the rules and the Wubi input set them.
  ordvik::SharedState& s = window_->State();
  const std::pair<const char*, QStringList> captions[] = {
      {"LabelTBTang45", {"Enbytestecken", "Tvåbytestecken", "Fel tangentbord"}},
      {"EditTBTangAvvakt", {"Avvaktar"}},
      {"ButtonTBTang1", {"Stäng spec-teck", "Öppna spec-teck"}},
      {"ButtonTBTang2", {"Stäng tangentb."}},
      {"ButtonTBTang3", {"Öppna wubi", "Stäng wubi"}},
  };
  for (const auto& [name, texts] : captions) {
    for (const QString& text : texts) {
      QWidget* w = Find<QWidget>(name);
      if (QByteArrayView(name) == "ButtonTBTang1") {
        if (w->property("text").toString() != text) QTest::mouseClick(Specials(), Qt::LeftButton);
      } else if (QByteArrayView(name) == "LabelTBTang45") {
        s.onScreen.LabelTBTang45.Text = ordvik::ToUtf8(text);
      } else if (QByteArrayView(name) == "ButtonTBTang3") {
        s.onScreen.ButtonTBTang3.Text = ordvik::ToUtf8(text);
      }
      window_->ShowState();
      QCOMPARE(w->property("text").toString(), text);
      QVERIFY2(w->font().bold() == (pointSize != 0), name);
      QVERIFY2(ShowsWhole(w, text), qPrintable(QStringLiteral("%1: %2").arg(name, text)));
    }
  }
}

// The colour the core gives the input box is what the screen shows: yellow while Wubi is on,
// the window colour again after it. The box's own border must not paint over it.
void OnScreenKeyboardTest::wubiInputBoxIsPaintedInTheCoreColour() {
  WriteFile(Path("lex/svru/wubi/aalt.wub"), CrLf({".a", "\xE5\xB7\xA5", "."}));
  ChooseRussian("ButtonPTab2");
  Trigger("Tvabytesbord1");
  const ordvik::SharedState& s = window_->State();
  // A pixel inside the border, right of where a caret or a one-letter code could stand.
  auto painted = [this] {
    const QImage image = Box()->grab().toImage();
    return image.pixelColor(image.width() - 4, image.height() / 2);
  };
  auto* wubi = Find<QPushButton>("ButtonTBTang3");
  for (const bool on : {true, false}) {
    QTest::mouseClick(wubi, Qt::LeftButton);
    QCOMPARE(s.onScreen.WubiMode, on);
    const QColor expected = ordvik::ToQColor(s.onScreen.EditTBTang.Color);
    QCOMPARE(expected == QColor(Qt::yellow), on);
    QCOMPARE(painted(), expected);
    // A typed code does not bring another colour with it.
    if (on) {
      Type(Qt::Key_A, "a");
      QCOMPARE(Key(2)->text(), QStringLiteral("工"));
      QCOMPARE(painted(), expected);
    }
  }
}

// Shift pressed in another box while a keyboard is open redraws the keys, and the box keeps what
// the user types into it.
void OnScreenKeyboardTest::shiftInAnotherBoxLeavesItsTypingThere() {
  AnswerYesToTeckTab();
  QTRY_COMPARE(QApplication::focusWidget(), Box());
  auto* lookup = Find<QLineEdit>("Edit1");
  lookup->setFocus();
  lookup->clear();
  QTRY_COMPARE(QApplication::focusWidget(), lookup);
  const QString text = Editor()->toPlainText();
  Press(Qt::Key_X, "x");
  QTest::keyPress(lookup, Qt::Key_Shift);
  QCOMPARE(Key(2)->text(), QStringLiteral("А"));
  Press(Qt::Key_A, "A", Qt::ShiftModifier);
  QTest::keyRelease(lookup, Qt::Key_Shift, Qt::ShiftModifier);
  Press(Qt::Key_B, "b");
  QCOMPARE(QApplication::focusWidget(), lookup);
  QCOMPARE(lookup->text(), QStringLiteral("xAb"));
  QCOMPARE(Editor()->toPlainText(), text);
  QCOMPARE(Key(2)->text(), QStringLiteral("а"));
}

// A typo written through the box is corrected with the editing keys typed there; the editor the
// user types in keeps the typing, and its Backspaces are its own.
void OnScreenKeyboardTest::typosAreCorrectedFromTheBoxAndTheEditorKeepsItsTyping() {
  AnswerYesToTeckTab();
  QTRY_COMPARE(QApplication::focusWidget(), Box());
  Type(Qt::Key_G, "g");
  Type(Qt::Key_G, "g");
  Type(Qt::Key_H, "h");
  Type(Qt::Key_Backspace, {});
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("пп"));
  Type(Qt::Key_Left, {});
  Type(Qt::Key_Backspace, {});
  Type(Qt::Key_H, "h");
  Type(Qt::Key_End, {});
  Type(Qt::Key_G, "g");
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("рпп"));
  Type(Qt::Key_Home, {});
  Type(Qt::Key_Delete, {});
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("пп"));
  QCOMPARE(QApplication::focusWidget(), Box());

  // In the editor, the user's own keys stay there.
  QTest::mouseClick(Editor()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 10));
  QTRY_COMPARE(QApplication::focusWidget(), Editor());
  Editor()->moveCursor(QTextCursor::End);
  for (const char* c : {"a", "b", "c"}) Press(Qt::Key(Qt::Key_A + (c[0] - 'a')), c);
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("ппabc"));
  Press(Qt::Key_Backspace);
  Press(Qt::Key_Backspace);
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("ппa"));
  QCOMPARE(QApplication::focusWidget(), Editor());
}

// ",," typed into the box, and the word typed into the box too: the keys' letters are looked up.
void OnScreenKeyboardTest::aCommaWordTypedIntoTheBoxIsLookedUp() {
  AnswerYesToTeckTab();
  QTRY_COMPARE(QApplication::focusWidget(), Box());
  Type(Qt::Key_Comma, ",");
  QTRY_COMPARE(QApplication::focusWidget(), Box());
  Type(Qt::Key_Comma, ",");
  Box()->setFocus();  // the user goes on typing in the box
  Type(Qt::Key_G, "g");
  Type(Qt::Key_H, "h");
  QCOMPARE(Editor()->toPlainText(), QStringLiteral(",,пр"));
  QCOMPARE(Find<QLineEdit>("Edit1")->text(), QStringLiteral("пр"));
  QCOMPARE(Find<QLineEdit>("EditPAlt1")->text(), QStringLiteral("pr-ordet"));
  QTest::mouseClick(Find<QLineEdit>("EditPAlt1"), Qt::LeftButton);
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("pr-ordet"));
}

QTEST_MAIN(OnScreenKeyboardTest)
// A click on "Stäng spec-teck" hands the typing to the editor at once: the physical keys write
// there unchanged, wherever the click left the focus; "Öppna spec-teck" gives it back to the box.
void OnScreenKeyboardTest::stangSpecTeckGivesTheTypingToTheEditorAtOnce() {
  AnswerYesToTeckTab();
  QTRY_COMPARE(QApplication::focusWidget(), Box());
  Press(Qt::Key_G, "g");
  QTest::mouseClick(Specials(), Qt::LeftButton);
  QTRY_COMPARE(QApplication::focusWidget(), Editor());
  Press(Qt::Key_G, "g");
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("пg"));
  QTest::mouseClick(Specials(), Qt::LeftButton);
  QTRY_COMPARE(QApplication::focusWidget(), Box());
  Press(Qt::Key_G, "g");
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("пgп"));
}

#include "onscreen_keyboard_test.moc"
