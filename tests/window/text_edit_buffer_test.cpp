// The editor widget as the keystroke rules see it: byte positions of UTF-8 with CR LF line ends
// against the widget's positions.

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "editor/ui/text_edit_buffer.h"

using ordvik::TextEditBuffer;

class TextEditBufferTest : public QObject {
  Q_OBJECT

 private slots:
  void bytePositionsMapToCharacters();
  void widgetPositionsMapToBytes();
  void selectionCountsBytes();
  void insertReplacesTheSelectionAsOneEdit();
  void deleteMovesTheCaretAsAnEditorDoes();
  void noBoundaryInsideALineBreak();
  void rangesAreCutToTheText();
};

namespace {

// "a", å, a line end, ö, a character outside the BMP, "b": 1 + 2 + 2 + 2 + 4 + 1 bytes.
const QString kText = QString::fromUtf8(
    "aå\nö\xF0\x9F\x98\x80"
    "b");
const std::string kBytes =
    "a\xC3\xA5\r\n\xC3\xB6\xF0\x9F\x98\x80"
    "b";

}  // namespace

void TextEditBufferTest::bytePositionsMapToCharacters() {
  QPlainTextEdit edit;
  edit.setPlainText(kText);
  TextEditBuffer buffer(&edit);
  QCOMPARE(buffer.Text(), kBytes);
  // Byte position -> widget position; a byte inside a character or a line end gives its start.
  const std::pair<int, int> cases[] = {{1, 0},  {2, 1},  {3, 1},  {4, 2}, {5, 2},
                                       {6, 3},  {7, 3},  {8, 4},  {9, 4}, {11, 4},
                                       {12, 6}, {13, 7}, {40, 7}, {0, 0}, {-3, 0}};
  for (const auto& [byte, widget] : cases) {
    QVERIFY2(buffer.ToWidgetPosition(byte) == widget, qPrintable(QString::number(byte)));
  }
}

void TextEditBufferTest::widgetPositionsMapToBytes() {
  QPlainTextEdit edit;
  edit.setPlainText(kText);
  TextEditBuffer buffer(&edit);
  const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {2, 4}, {3, 6}, {4, 8}, {6, 12}, {7, 13}};
  for (const auto& [widget, byte] : cases) {
    QVERIFY2(buffer.ToBytePosition(widget) == byte, qPrintable(QString::number(widget)));
  }
}

void TextEditBufferTest::selectionCountsBytes() {
  QPlainTextEdit edit;
  edit.setPlainText(kText);
  TextEditBuffer buffer(&edit);
  buffer.Select(8, 4);
  QCOMPARE(edit.textCursor().selectedText(), QString::fromUtf8("\xF0\x9F\x98\x80"));
  QCOMPARE(buffer.SelStart(), 8);
  QCOMPARE(buffer.SelLength(), 4);
  QCOMPARE(buffer.SelText(), "\xF0\x9F\x98\x80");

  // Starting inside å, the selection starts at å; the line end counts two bytes.
  buffer.Select(3, 4);
  QCOMPARE(buffer.SelStart(), 2);
  QCOMPARE(buffer.SelLength(), 4);
  QCOMPARE(buffer.SelText(), "\xC3\xA5\r\n");

  // A selection the user makes backwards is the same selection.
  QTextCursor backwards = edit.textCursor();
  backwards.setPosition(6);
  backwards.setPosition(3, QTextCursor::KeepAnchor);
  edit.setTextCursor(backwards);
  QCOMPARE(buffer.SelStart(), 6);
  QCOMPARE(buffer.SelLength(), 6);

  buffer.Select(20, 5);  // past the end: the caret at the end
  QCOMPARE(buffer.SelStart(), 13);
  QCOMPARE(buffer.SelLength(), 0);
}

void TextEditBufferTest::insertReplacesTheSelectionAsOneEdit() {
  QPlainTextEdit edit;
  edit.setPlainText(kText);
  TextEditBuffer buffer(&edit);
  buffer.Select(6, 6);  // ö and the emoji
  buffer.Insert("x\r\ny");
  QCOMPARE(edit.toPlainText(), QString::fromUtf8("aå\nx\nyb"));
  QCOMPARE(buffer.Text(), "a\xC3\xA5\r\nx\r\nyb");
  QCOMPARE(buffer.SelStart(), 10);  // after the inserted text
  QCOMPARE(buffer.SelLength(), 0);
  edit.undo();
  QCOMPARE(edit.toPlainText(), kText);

  // A byte outside UTF-8 goes in as its Latin-1 character.
  buffer.Select(1, 0);
  buffer.Insert("\xE4");
  QCOMPARE(edit.toPlainText().left(2), QString::fromUtf8("äa"));
}

void TextEditBufferTest::deleteMovesTheCaretAsAnEditorDoes() {
  QPlainTextEdit edit;
  edit.setPlainText(kText);
  TextEditBuffer buffer(&edit);
  buffer.Select(13, 0);
  buffer.Delete(4, 2);  // the line end: the lines join, the caret stays after "b"
  QCOMPARE(edit.toPlainText(), QString::fromUtf8("aåö\xF0\x9F\x98\x80"
                                                 "b"));
  QCOMPARE(buffer.SelStart(), 11);

  // Bytes 2 to 7 end inside the emoji: å and ö go, the emoji stays whole and stays selected.
  buffer.Select(6, 4);
  buffer.Delete(2, 6);
  QCOMPARE(edit.toPlainText(), QString::fromUtf8("a\xF0\x9F\x98\x80"
                                                 "b"));
  QCOMPARE(buffer.SelStart(), 2);
  QCOMPARE(buffer.SelLength(), 4);
  // A selection inside the deleted range goes; the caret goes to the range's start.
  buffer.Select(3, 1);
  buffer.Delete(2, 4);
  QCOMPARE(edit.toPlainText(), QStringLiteral("ab"));
  QCOMPARE(buffer.SelStart(), 2);
  QCOMPARE(buffer.SelLength(), 0);

  buffer.Clear();
  QCOMPARE(edit.toPlainText(), QString());
  QCOMPARE(buffer.Length(), 0);
}

// The widget has no position between CR and LF, and the rules never take one: such a
// boundary is the one after the line break.
void TextEditBufferTest::noBoundaryInsideALineBreak() {
  struct Case {
    int start, length;
    int selStart, selLength;
  };
  // "ab", a line break, "cd": a 1, b 2, CR 3, LF 4, c 5, d 6.
  const Case cases[] = {
      {4, 0, 5, 0}, {3, 0, 3, 0}, {2, 2, 2, 3}, {4, 2, 5, 1}, {4, 1, 5, 0},
  };
  for (const Case& c : cases) {
    QPlainTextEdit edit;
    edit.setPlainText(QStringLiteral("ab\ncd"));
    TextEditBuffer buffer(&edit);
    buffer.Select(c.start, c.length);
    const QString name = QStringLiteral("%1,%2").arg(c.start).arg(c.length);
    QVERIFY2(buffer.SelStart() == c.selStart, qPrintable(name));
    QVERIFY2(buffer.SelLength() == c.selLength, qPrintable(name));
  }
  // A key typed at the caret the rules put on the LF goes on the second line.
  QPlainTextEdit edit;
  edit.setPlainText(QStringLiteral("ab\ncd"));
  TextEditBuffer buffer(&edit);
  buffer.Select(4, 0);
  buffer.Insert("x");
  QCOMPARE(edit.toPlainText(), QStringLiteral("ab\nxcd"));
}

void TextEditBufferTest::rangesAreCutToTheText() {
  struct Case {
    int start, length;
    QString text;             // after deleting the range
    int selStart, selLength;  // after selecting it
  };
  const Case cases[] = {
      {-3, 3, QStringLiteral("ab\ncd"), 1, 0},
      {-1, 3, QStringLiteral("b\ncd"), 1, 1},
      {6, 5, QStringLiteral("ab\nc"), 6, 1},
      {9, 2, QStringLiteral("ab\ncd"), 7, 0},
  };
  for (const Case& c : cases) {
    const QString name = QStringLiteral("%1,%2").arg(c.start).arg(c.length);
    QPlainTextEdit edit;
    edit.setPlainText(QStringLiteral("ab\ncd"));
    TextEditBuffer buffer(&edit);
    buffer.Delete(c.start, c.length);
    QVERIFY2(edit.toPlainText() == c.text, qPrintable(name));
    edit.setPlainText(QStringLiteral("ab\ncd"));
    buffer.Select(c.start, c.length);
    QVERIFY2(buffer.SelStart() == c.selStart, qPrintable(name));
    QVERIFY2(buffer.SelLength() == c.selLength, qPrintable(name));
  }
}

QTEST_MAIN(TextEditBufferTest)
#include "text_edit_buffer_test.moc"
