// The ",," word in the real window, where the widget handles Enter's neighbours itself: the
// arrows, Home, Backspace, Delete, Ctrl+Z, Ctrl+V and the mouse. What they do reaches the rules,
// so no later blank or digit takes away text that was not typed into the word.

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include "app/ui/main_window.h"
#include "support/scripted_dialogs.h"
#include "window_fixture.h"

using ordvik::window_testing::CrLf;
using ordvik::window_testing::WriteFile;

namespace {

// A letter file: header record, the records, end record.
void WriteLetterFile(const QString& folder, char letter, std::initializer_list<QByteArray> lines) {
  // With 'h' the file opens with the lines ".h" and "h"; a line with a leading dot is a record's
  // key and the lines after it are its alternatives.
  QByteArray bytes = CrLf({QByteArray(".") + letter, QByteArray(1, letter)});
  for (const QByteArray& line : lines) bytes += line + "\r\n";
  bytes += CrLf({QByteArray(".") + letter + "\xFF\xFF\xFF", "Filslutsindikering"});
  // 'h' under lex/sven becomes lex/sven/halt.lex; WriteFile makes the folder if needed.
  WriteFile(folder + "/" + QChar::fromLatin1(letter) + "alt.lex", bytes);
}

}  // namespace

// Qt Test runs init and cleanup around each test function, so every test types into an empty
// editor in a new window with its own lexicon folder. The tests drive the editor through Type, Key
// and the click helpers, then compare its whole text.
class WordModeWindowTest : public ordvik::window_testing::WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void enterEndsTheWord();
  void aClickElsewhereEndsTheWord();
  void backspaceCorrectsTheWord();
  void deleteInsideTheWordCorrectsIt();
  void undoAndPasteEndTheWord();
  void openingAFileEndsTheWord();
  void aDoubleClickEndsTheDigitAfterAReplacement();
  void anArrowKeyEndsTheDigitAfterAReplacement();

 private:
  QPlainTextEdit* Editor() { return Find<QPlainTextEdit>("SynEdit2"); }
  QString Text() { return Editor()->toPlainText(); }
  // The string behind qPrintable lives to the end of the full expression, so the name stays valid
  // during the lookup.
  QString Box(int k) {
    return Find<QLineEdit>(qPrintable(QStringLiteral("EditPAlt%1").arg(k)))->text();
  }
  void Type(const QString& text);
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1);
  QPoint PointOf(int position);
  void ClickAt(int position);
  void DoubleClick(const QString& word);

  // One object serves all test functions, since Qt Test runs them on a single instance. The window
  // is given it in init, and a test fills in the answers afterwards.
  ordvik::testing::ScriptedDialogs dialogs_;
};

void WordModeWindowTest::init() {
  OpenFolder();
  // No records of its own: just the header and the end record.
  WriteLetterFile(Path("lex/sven"), 'a', {});
  WriteLetterFile(Path("lex/sven"), 'h', {".hund", "dog", "hound", ".hundar", "dogs"});
  WriteLetterFile(Path("lex/sven"), 'k', {".katt", "cat"});
  WriteLetterFile(Path("lex/ensv"), 'a', {});
  WriteLetterFile(Path("lex/ensv"), 'd', {".dog", "hund", "byracka"});
  // The lexicon files must be on disk by now, because they have to be there when the window
  // starts.
  StartWindow();
  window_->UseDialogs(dialogs_);
  window_->show();
  // Keyboard focus needs an active window, so this wait comes before setFocus.
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  Editor()->setFocus();
}

void WordModeWindowTest::cleanup() {
  CloseWindow();
}

// Real key events: QTest::keyClicks for ASCII; other letters as events carrying their text.
void WordModeWindowTest::Type(const QString& text) {
  for (const QChar c : text) {
    if (c == QLatin1Char('\n')) {
      QTest::keyClick(Editor(), Qt::Key_Return);
    } else if (c.unicode() < 0x80) {
      QTest::keyClick(Editor(), c.toLatin1());
    } else {
      const int key = c.toUpper().unicode();  // Qt numbers å, ä, ö by their Latin-1 capitals
      // The key code is the capital, but the event's text keeps the letter as typed: ö (0xF6) goes
      // out as key 0xD6 with the text "ö", and the text is what the editor inserts.
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
      QApplication::sendEvent(Editor(), &press);
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
      QApplication::sendEvent(Editor(), &release);
    }
  }
}

void WordModeWindowTest::Key(Qt::Key key, Qt::KeyboardModifiers modifiers, int times) {
  for (int i = 0; i < times; ++i) QTest::keyClick(Editor(), key, modifiers);
}

// The point is in viewport coordinates, so mouse events built from it go to the viewport and not
// to the editor. The cursor is a local one; the editor's own caret stays put.
QPoint WordModeWindowTest::PointOf(int position) {
  QTextCursor cursor(Editor()->document());
  cursor.setPosition(position);
  return Editor()->cursorRect(cursor).center();
}

void WordModeWindowTest::ClickAt(int position) {
  QTest::mouseClick(Editor()->viewport(), Qt::LeftButton, Qt::NoModifier, PointOf(position));
  // Confirms that the click hit the intended position. A failure returns from this helper only:
  // the test is marked failed, but its remaining lines still run.
  QCOMPARE(Editor()->textCursor().position(), position);
}

void WordModeWindowTest::DoubleClick(const QString& word) {
  const int at = Text().indexOf(word);
  QVERIFY(at >= 0);
  // One position in, between the first two letters, so the point lies inside the word and not on
  // its border with the blank before it. Only the first occurrence of the word is found.
  const QPoint point = PointOf(at + 1);
  QTest::mouseDClick(Editor()->viewport(), Qt::LeftButton, Qt::NoModifier, point);
  // QTest ends a double click with the double-click event; a real mouse releases its button.
  QTest::mouseRelease(Editor()->viewport(), Qt::LeftButton, Qt::NoModifier, point);
  QCOMPARE(Editor()->textCursor().selectedText(), word);
}

void WordModeWindowTest::enterEndsTheWord() {
  Type(QString::fromUtf8("Titel ,,katt\nFörsta raden här"));
  QCOMPARE(Text(), QString::fromUtf8("Titel ,,katt\nFörsta raden här"));
  // Within the word a 1 would pick the first alternative; after Enter it has to stay as text.
  Type("1");
  QCOMPARE(Text(), QString::fromUtf8("Titel ,,katt\nFörsta raden här1"));
}

void WordModeWindowTest::aClickElsewhereEndsTheWord() {
  Type("ab ,,hund");
  // Position 2 is right behind "ab", so the blank in "X x" is typed outside the word.
  ClickAt(2);
  Type("X x");
  QCOMPARE(Text(), QStringLiteral("abX x ,,hund"));
  // A caret moved by keys ends it as well: Ctrl+Home, End.
  Key(Qt::Key_End, Qt::ControlModifier);
  Type(" ,,hund");
  Key(Qt::Key_Home, Qt::ControlModifier);
  // The text is a single line, so End brings the caret back to directly behind ",,hund". Being
  // there again does not resume the word: "abc1" is plain text.
  Key(Qt::Key_End);
  Type("abc1");
  QCOMPARE(Text(), QStringLiteral("abX x ,,hund ,,hundabc1"));
}

void WordModeWindowTest::backspaceCorrectsTheWord() {
  Type("Hello world");
  Key(Qt::Key_Home);
  // The word is typed in front of existing text, which the replacement below must leave whole.
  Type(",,hunx");
  Key(Qt::Key_Backspace);
  QCOMPARE(Find<QLineEdit>("Edit1")->text(), QStringLiteral("hun"));
  Type("d");
  QCOMPARE(Find<QLineEdit>("Edit1")->text(), QStringLiteral("hund"));
  QCOMPARE(Box(1), QStringLiteral("dog"));
  Type("1");
  QCOMPARE(Text(), QStringLiteral("dog Hello world"));
}

void WordModeWindowTest::deleteInsideTheWordCorrectsIt() {
  Type("a ,,hxund");
  // Four steps left from behind the "d" put the caret between "h" and "x", so Delete removes the
  // "x".
  Key(Qt::Key_Left, Qt::NoModifier, 4);
  Key(Qt::Key_Delete);
  QCOMPARE(Find<QLineEdit>("Edit1")->text(), QStringLiteral("hund"));
  // The caret still stands behind the "h", yet the digit replaces all of ",,hund", commas
  // included, and adds a blank.
  Type("1");
  QCOMPARE(Text(), QStringLiteral("a dog "));
}

void WordModeWindowTest::undoAndPasteEndTheWord() {
  Type("Hello ,,hund");
  Key(Qt::Key_Z, Qt::ControlModifier);
  QVERIFY(!window_->State().editor.WordMode);
  // The text is read back instead of spelled out, so the checks below do not depend on how much
  // one undo takes away.
  const QString undone = Text();
  Editor()->moveCursor(QTextCursor::End);
  Type(" x1");
  QCOMPARE(Text(), undone + QStringLiteral(" x1"));

  QApplication::clipboard()->setText(QStringLiteral("!"));
  Type(" ,,katt");
  Key(Qt::Key_V, Qt::ControlModifier);
  // The pasted "!" directly follows "katt", but neither the blank nor the digit after it may touch
  // the word.
  Type(" y2");
  QCOMPARE(Text(), undone + QStringLiteral(" x1 ,,katt! y2"));
}

void WordModeWindowTest::openingAFileEndsTheWord() {
  // The file has UTF-8 bytes and a CR LF line end; the editor's text is compared with a plain
  // "\n".
  WriteFile(Path("annan.txt"), QByteArray("F\xC3\xB6rsta raden\r\nAndra"));
  Type("Ett ,,hund");
  // The answer must be in place before the menu item is triggered.
  dialogs_.answers = {Path("annan.txt").toStdString()};
  Trigger("GetUtfil1");
  // The typed text is unsaved: the question comes first, and "Nej" opens the file.
  Find<QPushButton>("ButtonPExit2")->click();
  QCOMPARE(Text(), QString::fromUtf8("Första raden\nAndra"));
  Editor()->setFocus();
  Key(Qt::Key_End, Qt::ControlModifier);
  Type(" slut1");
  QCOMPARE(Text(), QString::fromUtf8("Första raden\nAndra slut1"));
}

void WordModeWindowTest::aDoubleClickEndsTheDigitAfterAReplacement() {
  Type("I have a ,,hund1");
  QCOMPARE(Text(), QStringLiteral("I have a dog "));
  DoubleClick("have");
  // "have" is selected here, but the digit neither overwrites it nor changes the "dog" put in
  // before.
  Type("1");
  QCOMPARE(Text(), QStringLiteral("I have a dog "));
  // A click and a digit: the digit is typed where the caret went.
  ClickAt(static_cast<int>(Text().size()));
  Type(",,hund1");
  ClickAt(1);
  // "hund" has a second alternative, "hound", yet the 2 leaves the last "dog" alone and lands at
  // position 1, behind the "I".
  Type("2");
  QCOMPARE(Text(), QStringLiteral("I2 have a dog dog "));
  QVERIFY(!window_->State().editor.AfterWordDigit);
}

void WordModeWindowTest::anArrowKeyEndsTheDigitAfterAReplacement() {
  Type("a ,,hund1");
  // The replacement left the caret behind "dog "; one step left puts it before that blank, so the
  // 2 joins "dog".
  Key(Qt::Key_Left);
  Type("2");
  QCOMPARE(Text(), QStringLiteral("a dog2 "));
}

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it
// for the test to link.
QTEST_MAIN(WordModeWindowTest)
#include "word_mode_test.moc"
