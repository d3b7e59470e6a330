// The editor and the proposal boxes of a real window: key events, double clicks and clicks
// reach the keystroke rules, and the window shows what they decided.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/ui/main_window.h"
#include "window_fixture.h"

using ordvik::MainWindow;
using ordvik::window_testing::CrLf;
using ordvik::window_testing::WriteFile;

namespace {

// A letter file: header record, the records, end record; 8-bit lexicon bytes.
void WriteLetterFile(const QString& folder, char letter, std::initializer_list<QByteArray> lines) {
  QByteArray bytes = CrLf({QByteArray(".") + letter, QByteArray(1, letter)});
  for (const QByteArray& line : lines) bytes += line + "\r\n";
  bytes += CrLf({QByteArray(".") + letter + "\xFF\xFF\xFF", "Filslutsindikering"});
  WriteFile(folder + "/" + QChar::fromLatin1(letter) + "alt.lex", bytes);
}

}  // namespace

class EditorWiringTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void typingTheWritingGestureReplacesTheWord();
  void enterIsALineBreak();
  void lettersBeyondAsciiJoinTheWordOnce();
  void keysWithoutTextStayWithTheEditor();
  void doubleClickLooksTheWordUpInLexicon2();
  void clickingAProposalReplacesTheTypedWord();
  void moreAlternativesPagesWithColours();
  void swedishLetterKeysGiveTheirCodes();
  void codeConversionRecodesTypedKeys();
  void altPeriodOpensThePhraseBoxFromAnyControl();
  void aLongLineIsOneRowAndEscapeClosesThePanels();

 private:
  template <typename W>
  W* Find(const char* name) {
    return ordvik::window_testing::FindControl<W>(window_.get(), name);
  }
  QPlainTextEdit* Editor() { return Find<QPlainTextEdit>("SynEdit2"); }
  QString Box(int k) {
    return Find<QLineEdit>(qPrintable(QStringLiteral("EditPAlt%1").arg(k)))->text();
  }
  void Type(const QString& text);
  void DoubleClick(const QString& word);
  void Click(QWidget* widget);

  std::unique_ptr<QTemporaryDir> folder_;
  QString oldCurrent_;
  std::unique_ptr<MainWindow> window_;
};

void EditorWiringTest::init() {
  folder_ = std::make_unique<QTemporaryDir>();
  QVERIFY(folder_->isValid());
  const QString sven = folder_->path() + "/lex/sven";
  const QString ensv = folder_->path() + "/lex/ensv";
  WriteLetterFile(sven, 'a', {});
  WriteLetterFile(sven, 'h', {".hund", "dog", "hound", ".hundar", "dogs"});
  WriteLetterFile(
      sven, 'k',
      {".katt", "cat", "#z puss", "kitty", "tabby", "moggy", ".k\xF6tt", "meat", "flesh"});
  WriteLetterFile(ensv, 'a', {});
  WriteLetterFile(ensv, 'c', {".cat", "katt"});
  WriteLetterFile(ensv, 'd', {".dog", "hund", "byracka"});
  WriteLetterFile(ensv, 'h', {".hound", "jakthund"});
  oldCurrent_ = QDir::currentPath();
  QVERIFY(QDir::setCurrent(folder_->path()));
  window_ = std::make_unique<MainWindow>();
  window_->show();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void EditorWiringTest::cleanup() {
  window_.reset();
  QDir::setCurrent(oldCurrent_);
  folder_.reset();
}

// Real key events: QTest::keyClicks for ASCII; other letters as events carrying their text.
void EditorWiringTest::Type(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(Editor(), c.toLatin1());
      continue;
    }
    const int key = c.toUpper().unicode();  // Qt numbers å, ä, ö by their Latin-1 capitals
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(Editor(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(Editor(), &release);
  }
}

void EditorWiringTest::DoubleClick(const QString& word) {
  const int at = Editor()->toPlainText().indexOf(word);
  QVERIFY(at >= 0);
  QTextCursor cursor(Editor()->document());
  cursor.setPosition(at + 1);
  const QPoint point = Editor()->cursorRect(cursor).center();
  QTest::mouseDClick(Editor()->viewport(), Qt::LeftButton, Qt::NoModifier, point);
  // QTest ends a double click with the double-click event; a real mouse releases its button.
  QTest::mouseRelease(Editor()->viewport(), Qt::LeftButton, Qt::NoModifier, point);
}

void EditorWiringTest::Click(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void EditorWiringTest::typingTheWritingGestureReplacesTheWord() {
  Type("I have a ,,hund");
  // The first key removed the introduction; the word is looked up as it grows.
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("I have a ,,hund"));
  QCOMPARE(Find<QLineEdit>("Edit1")->text(), QStringLiteral("hund"));
  QCOMPARE(Box(1), QStringLiteral("dog"));
  QCOMPARE(Box(2), QStringLiteral("hound"));
  Type("1");
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("I have a dog "));
  QCOMPARE(Editor()->textCursor().position(), 13);
  // The taken word is looked up in lexicon 2.
  QCOMPARE(Box(1), QStringLiteral("hund"));
  QCOMPARE(Box(2), QStringLiteral("byracka"));
  // A second digit chooses again among those; the 2 becomes a second blank.
  Type("2");
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("I have a byracka  "));
}

void EditorWiringTest::enterIsALineBreak() {
  Type("a\r,,hund1");
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("a\ndog "));
  QCOMPARE(window_->State().editor.WordStart, 4);  // after the CR LF of the rules
}

void EditorWiringTest::lettersBeyondAsciiJoinTheWordOnce() {
  Type(QString::fromUtf8("Jag äter ,,kö"));
  QCOMPARE(Find<QLineEdit>("Edit1")->text(), QString::fromUtf8("kö"));
  Type("tt");
  QCOMPARE(Find<QLineEdit>("Edit2")->text(), QString::fromUtf8(".kött"));
  QCOMPARE(Box(1), QStringLiteral("meat"));
  Type("1");
  QCOMPARE(Editor()->toPlainText(), QString::fromUtf8("Jag äter meat "));
}

void EditorWiringTest::keysWithoutTextStayWithTheEditor() {
  Type("abcd");
  QTest::keyClick(Editor(), Qt::Key_Backspace);
  QTest::keyClick(Editor(), Qt::Key_Left);
  QTest::keyClick(Editor(), Qt::Key_Left, Qt::ShiftModifier);
  QCOMPARE(Editor()->textCursor().selectedText(), QStringLiteral("b"));
  // The selection was looked up; a key typed then goes after it and overwrites nothing.
  QCOMPARE(Find<QLineEdit>("Edit1")->text(), QStringLiteral("b"));
  Type("x");
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("abxc"));
  // Ctrl+Z reaches the widget.
  QTest::keyClick(Editor(), Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("abc"));
}

void EditorWiringTest::doubleClickLooksTheWordUpInLexicon2() {
  Type("I have a dog and a cat");
  DoubleClick("dog");
  QCOMPARE(Editor()->textCursor().selectedText(), QStringLiteral("dog"));
  QCOMPARE(Find<QLineEdit>("Edit1")->text(), QStringLiteral("dog"));
  QCOMPARE(Box(1), QStringLiteral("hund"));
  QCOMPARE(Box(2), QStringLiteral("byracka"));
  QVERIFY(Find<QLabel>("Label22")->text().contains(QLatin1Char('1')));
  DoubleClick("cat");
  QCOMPARE(Box(1), QStringLiteral("katt"));
  // A digit after the reading lookup chooses a translation and changes nothing in the text.
  Type("1");
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("I have a dog and a cat"));
  QCOMPARE(Find<QLineEdit>("Edit1")->text(), QStringLiteral("katt"));
  QCOMPARE(Box(1), QStringLiteral("cat"));
}

void EditorWiringTest::clickingAProposalReplacesTheTypedWord() {
  Type("I have a ,,hund");
  Click(Find<QLineEdit>("EditPAlt2"));
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("I have a hound"));
  QCOMPARE(Box(1), QStringLiteral("jakthund"));
  // The user goes on writing in the editor.
  QCOMPARE(QApplication::focusWidget(), Editor());
  Type(" x");
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("I have a hound x"));
}

void EditorWiringTest::moreAlternativesPagesWithColours() {
  Type("a ,,katt");
  auto* more = Find<QLabel>("LabelPAlt2");
  auto* back = Find<QLabel>("LabelPAlt1");
  QVERIFY(!more->isHidden());
  QVERIFY(back->isHidden());
  Click(more);
  QCOMPARE(QStringList({Box(1), Box(2), Box(3)}), QStringList({"puss", "kitty", "tabby"}));
  // The colour marker "#z": a yellow box with black text.
  const QPalette marked = Find<QLineEdit>("EditPAlt1")->palette();
  QCOMPARE(marked.color(QPalette::Base), QColor(255, 255, 0));
  QCOMPARE(marked.color(QPalette::Text), QColor(0, 0, 0));
  QVERIFY(!back->isHidden());
  Click(more);
  QCOMPARE(Box(3), QStringLiteral("moggy"));
  QVERIFY(more->isHidden());
  Click(back);
  Click(back);
  QCOMPARE(QStringList({Box(1), Box(2), Box(3)}), QStringList({"cat", "puss", "kitty"}));
  QVERIFY(back->isHidden());
  // The digit 4 pages too and stays in the text; 1 then takes the first box shown.
  Type("41");
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("a puss "));
}

void EditorWiringTest::swedishLetterKeysGiveTheirCodes() {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    int code;
  };
  const Case cases[] = {
      {Qt::Key_Aring, Qt::NoModifier, QString::fromUtf8("å"), 229},
      {Qt::Key_Aring, Qt::ShiftModifier, QString::fromUtf8("Å"), 197},
      {Qt::Key_Odiaeresis, Qt::NoModifier, QString::fromUtf8("ö"), 246},
      {Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"), 113},
      {Qt::Key_Q, Qt::ShiftModifier, QStringLiteral("Q"), 81},
  };
  for (const Case& c : cases) {
    QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, c.text);
    QApplication::sendEvent(Editor(), &press);
    QCOMPARE(window_->State().editor.LastKeyCode, c.code);
  }
  QCOMPARE(Editor()->toPlainText(), QString::fromUtf8("åÅöqQ"));
}

// The same keystroke path as the command line's: the key down remembers the key, the key up
// re-codes what it typed, in the text and in the lookup word.
void EditorWiringTest::codeConversionRecodesTypedKeys() {
  ordvik::SharedState& s = window_->State();
  s.CodeConvActive = true;
  s.chars.CodeConvTable['a'] = "u";
  s.chars.CodeConvTable['Q'] = QString::fromUtf8("Я").toStdString();
  Type("kaka q");
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::ShiftModifier, QStringLiteral("Q"));
  QApplication::sendEvent(Editor(), &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Q, Qt::ShiftModifier, QStringLiteral("Q"));
  QApplication::sendEvent(Editor(), &release);
  QCOMPARE(Editor()->toPlainText(), QString::fromUtf8("kuku qЯ"));
  Type(" ,,hand");
  QCOMPARE(Find<QLineEdit>("Edit1")->text(), QStringLiteral("hund"));
  QCOMPARE(Box(1), QStringLiteral("dog"));
}

void EditorWiringTest::altPeriodOpensThePhraseBoxFromAnyControl() {
  Type("ab");
  auto* edit1 = Find<QLineEdit>("Edit1");
  const QString before = edit1->text();
  edit1->setFocus();
  QTest::keyClick(edit1, Qt::Key_Period, Qt::AltModifier);
  auto* box = Find<QLineEdit>("EditFras2");
  QVERIFY(!box->isHidden());
  QCOMPARE(edit1->text(), before);
  QVERIFY(window_->State().phrase.PhraseMode);
  // The code typed into the box is the core's; a code the table lacks goes in as typed.
  QTest::keyClicks(box, "xy");
  QCOMPARE(box->text(), QStringLiteral("xy"));
  QTest::keyClick(box, Qt::Key_Backspace);
  QCOMPARE(window_->State().phrase.EditFras2.Text, "x");
  QTest::keyClick(box, Qt::Key_Return);
  QVERIFY(box->isHidden());
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("abx"));
}

// A line wider than the editor stays one row, so Shift+End selects to the end of the line; the
// search note reads whole; Escape closes the lexicon and font panels.
void EditorWiringTest::aLongLineIsOneRowAndEscapeClosesThePanels() {
  auto trigger = [this](const char* item) {
    auto* action = window_->menuBar()->findChild<QAction*>(QString::fromLatin1(item));
    QVERIFY(action && action->isEnabled());
    action->trigger();
  };
  QCOMPARE(Editor()->lineWrapMode(), QPlainTextEdit::NoWrap);
  const QString line = QStringLiteral("ord ").repeated(200);
  Editor()->setPlainText(line + QStringLiteral("\nslut"));
  Editor()->setFocus();
  QTest::keyClick(Editor(), Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(Editor(), Qt::Key_End, Qt::ShiftModifier);
  QCOMPARE(Editor()->textCursor().selectedText(), line);

  trigger("Find2");
  for (const char* name : {"LabelPSINFO1", "LabelPSINFO2"}) {
    auto* label = Find<QLabel>(name);
    QVERIFY2(label->isVisible(), name);
    QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), name);
    QVERIFY2(label->geometry().right() < label->parentWidget()->width(), name);
  }

  for (const char* item : {"Lex1Val", "Lex2Val", "Font1"}) {
    trigger(item);
    const char* panel = item == std::string_view("Font1")     ? "PanelFont"
                        : item == std::string_view("Lex1Val") ? "PanelLex1"
                                                              : "PanelLex2";
    QVERIFY2(Find<QWidget>(panel)->isVisible(), panel);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Editor(),
                    Qt::Key_Escape);
    QVERIFY2(!Find<QWidget>(panel)->isVisible(), panel);
  }
}

QTEST_MAIN(EditorWiringTest)
#include "editor_wiring_test.moc"
