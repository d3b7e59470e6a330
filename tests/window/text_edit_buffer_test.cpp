// The editor widget as the keystroke rules see it: byte positions of UTF-8 with CR LF line ends
// against the widget's positions.

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <functional>
#include <vector>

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
  void answersNearTheCaretAgreeWithTheWholeText();
  void editsAreToldInBytesOfTheTextBefore();
  void aLongTextIsMeasuredWhenAskedAfterItCameWhole();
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

namespace {

// The text the rules see, made from the widget's own plain text: UTF-8, CR LF between lines.
std::string WholeText(const QPlainTextEdit& edit) {
  std::string text;
  for (const char c : edit.toPlainText().toStdString()) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return text;
}

// For every byte of the whole text, the widget position of the character or line end it
// belongs to; one more entry, the end, for the position after the last byte.
std::vector<int> WidgetPositionOfBytes(const QPlainTextEdit& edit) {
  const QString plain = edit.toPlainText();
  std::vector<int> positions;
  for (qsizetype i = 0; i < plain.size();) {
    const qsizetype units = plain[i].isHighSurrogate() ? 2 : 1;
    const std::string bytes = plain.mid(i, units).toStdString();
    positions.insert(positions.end(), bytes == "\n" ? 2 : bytes.size(), static_cast<int>(i));
    i += units;
  }
  positions.push_back(static_cast<int>(plain.size()));
  return positions;
}

// Every answer the buffer gives without the whole text, against the same answer worked out
// from the whole text; `step` names the edit in a failure.
void CheckAgainstWholeText(const QPlainTextEdit& edit, const TextEditBuffer& buffer,
                           const QString& step, int stride = 1) {
  const std::string whole = WholeText(edit);
  const int size = static_cast<int>(whole.size());
  const QByteArray name = step.toUtf8();
  QVERIFY2(buffer.Text() == whole, name);
  QVERIFY2(buffer.Length() == size, name);
  const std::vector<int> widgetOf = WidgetPositionOfBytes(edit);
  for (int start = -1; start <= size + 2; start += start < 3 || start > size - 3 ? 1 : stride) {
    for (const int length : {0, 1, 2, 3, 5, stride == 1 ? size : 80}) {
      const ordvik::ByteRange r = ordvik::CutToText(start, length, size);
      const std::string expected =
          whole.substr(static_cast<size_t>(r.Start - 1), static_cast<size_t>(r.Length));
      QVERIFY2(buffer.TextRange(start, length) == expected,
               name + " range " + QByteArray::number(start) + "," + QByteArray::number(length));
    }
    const auto before = static_cast<std::ptrdiff_t>(std::clamp(start - 1, 0, size));
    QVERIFY2(buffer.LineOf(start) == 1 + std::count(whole.begin(), whole.begin() + before, '\n'),
             name + " line of " + QByteArray::number(start));
    const int offset = std::clamp(start - 1, 0, size);
    QVERIFY2(buffer.ToWidgetPosition(start) == widgetOf[static_cast<size_t>(offset)],
             name + " widget position of byte " + QByteArray::number(start));
  }
  // Each widget position that starts a character or a line end maps to its first byte.
  for (int byte = 1; byte <= size + 1; byte += byte > size - 3 ? 1 : stride) {
    const int widget = widgetOf[static_cast<size_t>(byte - 1)];
    if (byte > 1 && widgetOf[static_cast<size_t>(byte - 2)] == widget) continue;
    QVERIFY2(buffer.ToBytePosition(widget) == byte,
             name + " byte position of " + QByteArray::number(widget));
  }
  const QTextCursor cursor = edit.textCursor();
  const auto byteOf = [&](int widget) {
    return static_cast<int>(std::find(widgetOf.begin(), widgetOf.end(), widget) -
                            widgetOf.begin()) +
           1;
  };
  const int selStart = byteOf(cursor.selectionStart());
  const int selEnd = byteOf(cursor.selectionEnd());
  QVERIFY2(buffer.SelStart() == selStart, name);
  QVERIFY2(buffer.SelLength() == selEnd - selStart, name);
  QVERIFY2(buffer.SelText() == whole.substr(static_cast<size_t>(selStart - 1),
                                            static_cast<size_t>(selEnd - selStart)),
           name);
}

// Hears every change the buffer tells and checks it against the whole text before and after:
// the same bytes before `Start` and after the removed and inserted ones.
class ChangeChecker : public ordvik::EditorWatcher {
 public:
  explicit ChangeChecker(const TextEditBuffer& buffer) : buffer_(buffer), text_(buffer.Text()) {}
  bool Listening() const override { return true; }
  void TextChanged(const ordvik::TextChange& change) override {
    const std::string now = buffer_.Text();
    const auto start = static_cast<size_t>(change.Start - 1);
    bool agrees = change.Removed >= 0 && change.Inserted >= 0 && start <= text_.size() &&
                  start <= now.size() &&
                  text_.size() - static_cast<size_t>(change.Removed) ==
                      now.size() - static_cast<size_t>(change.Inserted);
    agrees = agrees && text_.compare(0, start, now, 0, start) == 0 &&
             text_.compare(start + static_cast<size_t>(change.Removed), std::string::npos, now,
                           start + static_cast<size_t>(change.Inserted)) == 0;
    if (!agrees) ++wrong;
    ++changes;
    text_ = now;
  }
  void CaretMoved() override {}
  int changes = 0;
  int wrong = 0;

 private:
  const TextEditBuffer& buffer_;
  std::string text_;
};

struct Edit {
  const char* name;
  std::function<void(QPlainTextEdit&, TextEditBuffer&)> run;
  bool changesText = true;
};

void PutCaret(QPlainTextEdit& edit, int position, int anchor = -1) {
  QTextCursor cursor = edit.textCursor();
  cursor.setPosition(anchor < 0 ? position : anchor);
  if (anchor >= 0) cursor.setPosition(position, QTextCursor::KeepAnchor);
  edit.setTextCursor(cursor);
}

// Edits of every kind: the rules' own, the widget's keys, paste, undo and redo, lines split
// and joined, characters of one to four bytes, a change of format only.
const std::vector<Edit>& Edits() {
  static const std::vector<Edit> edits = {
      {"type at the end",
       [](QPlainTextEdit&, TextEditBuffer& b) {
         b.Select(b.Length() + 1, 0);
         b.Insert("\xC3\xB6");
       }},
      {"split a line",
       [](QPlainTextEdit&, TextEditBuffer& b) {
         b.Select(3, 0);
         b.Insert("x\r\ny");
       }},
      {"join two lines",
       [](QPlainTextEdit&, TextEditBuffer& b) {
         b.Select(1, 0);
         b.Delete(b.TextRange(1, 40).find('\r') + 1, 2);
       }},
      {"paste lines",
       [](QPlainTextEdit& e, TextEditBuffer&) {
         PutCaret(e, 2);
         QApplication::clipboard()->setText(QString::fromUtf8("rad \xE2\x82\xAC\nny rad\n\n"));
         e.paste();
       }},
      {"undo the paste", [](QPlainTextEdit& e, TextEditBuffer&) { e.undo(); }},
      {"redo the paste", [](QPlainTextEdit& e, TextEditBuffer&) { e.redo(); }},
      {"Return key",
       [](QPlainTextEdit& e, TextEditBuffer&) {
         PutCaret(e, 4);
         QTest::keyClick(&e, Qt::Key_Return);
       }},
      {"Backspace at a line's start",
       [](QPlainTextEdit& e, TextEditBuffer&) {
         PutCaret(e, e.document()->findBlockByNumber(2).position());
         QTest::keyClick(&e, Qt::Key_Backspace);
       }},
      {"replace a selection over lines",
       [](QPlainTextEdit& e, TextEditBuffer& b) {
         PutCaret(e, 9, 1);
         b.Insert("\xF0\x9F\x98\x80 z");
       }},
      {"delete from inside a four-byte character",
       [](QPlainTextEdit&, TextEditBuffer& b) { b.Delete(3, 4); }},
      {"several edits in one step",
       [](QPlainTextEdit& e, TextEditBuffer& b) {
         const ordvik::EditStep step(b);
         // Inside the step the widget has not told its edits yet; the first one keeps the
         // count of characters and changes the count of bytes.
         b.Select(1, 1);
         b.Insert("\xC3\xB6");
         CheckAgainstWholeText(e, b, QStringLiteral("inside a step"));
         b.Select(3, 0);
         b.Insert("\xC3\xA5\r\n");
         CheckAgainstWholeText(e, b, QStringLiteral("inside a step, a line split"));
         b.Delete(1, 2);
         CheckAgainstWholeText(e, b, QStringLiteral("inside a step, after a delete"));
         b.Select(b.Length() + 1, 0);
         b.Insert("\r\nslut");
       }},
      {"undo the step", [](QPlainTextEdit& e, TextEditBuffer&) { e.undo(); }},
      {"a change of format only",
       [](QPlainTextEdit& e, TextEditBuffer&) {
         QTextCursor cursor(e.document());
         cursor.setPosition(0);
         cursor.setPosition(e.document()->characterCount() - 1, QTextCursor::KeepAnchor);
         QTextCharFormat bold;
         bold.setFontWeight(QFont::Bold);
         cursor.mergeCharFormat(bold);
       },
       false},
      {"a new text",
       [](QPlainTextEdit& e, TextEditBuffer&) {
         e.setPlainText(QString::fromUtf8("ett\n\ntv\xC3\xA5\n\xE2\x82\xAC"));
         PutCaret(e, 6);
       }},
      {"Delete key at a line's end",
       [](QPlainTextEdit& e, TextEditBuffer&) {
         PutCaret(e, 3);
         QTest::keyClick(&e, Qt::Key_Delete);
       }},
      {"clear", [](QPlainTextEdit&, TextEditBuffer& b) { b.Clear(); }},
      {"type into the empty text", [](QPlainTextEdit&, TextEditBuffer& b) { b.Insert("a"); }},
  };
  return edits;
}

}  // namespace

void TextEditBufferTest::answersNearTheCaretAgreeWithTheWholeText() {
  QPlainTextEdit edit;
  edit.setPlainText(kText);
  TextEditBuffer buffer(&edit);
  CheckAgainstWholeText(edit, buffer, QStringLiteral("start"));
  for (const Edit& e : Edits()) {
    e.run(edit, buffer);
    CheckAgainstWholeText(edit, buffer, QString::fromLatin1(e.name));
  }
}

void TextEditBufferTest::editsAreToldInBytesOfTheTextBefore() {
  QPlainTextEdit edit;
  edit.setPlainText(kText);
  TextEditBuffer buffer(&edit);
  ChangeChecker checker(buffer);
  buffer.SetWatcher(&checker);
  for (const Edit& e : Edits()) {
    const int before = checker.changes;
    e.run(edit, buffer);
    const QByteArray name(e.name);
    QVERIFY2(checker.wrong == 0, name);
    QVERIFY2((checker.changes > before) == e.changesText, name);
  }
  buffer.SetWatcher(nullptr);
}

// A text of many lines set whole, and its format set anew, is measured when a position is
// asked for; the answers are those of the whole text, before and after edits near its end.
void TextEditBufferTest::aLongTextIsMeasuredWhenAskedAfterItCameWhole() {
  QString lines;
  for (int i = 0; i < 3000; ++i) {
    lines += QString::fromUtf8(i % 7 == 0 ? "r\xC3\xA4"
                                            "d %1 \xE2\x82\xAC\n"
                                          : "rad %1\n")
                 .arg(i);
  }
  QPlainTextEdit edit;
  TextEditBuffer buffer(&edit);
  edit.setPlainText(lines);
  QTextCursor all(edit.document());
  all.select(QTextCursor::Document);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  all.mergeCharFormat(bold);
  CheckAgainstWholeText(edit, buffer, QStringLiteral("a long text"), 97);
  PutCaret(edit, edit.document()->findBlockByNumber(2900).position() + 2);
  buffer.Insert("\xC3\xB6\r\nny");
  CheckAgainstWholeText(edit, buffer, QStringLiteral("a line split near its end"), 97);
  QTest::keyClick(&edit, Qt::Key_Backspace);
  QTest::keyClick(&edit, Qt::Key_Backspace);
  QTest::keyClick(&edit, Qt::Key_Backspace);
  CheckAgainstWholeText(edit, buffer, QStringLiteral("lines joined near its end"), 97);
  // A new text while a watcher listens is told, in bytes of the text it replaced.
  ChangeChecker checker(buffer);
  buffer.SetWatcher(&checker);
  edit.setPlainText(lines + lines);
  QVERIFY(checker.changes > 0);
  QCOMPARE(checker.wrong, 0);
  buffer.SetWatcher(nullptr);
  CheckAgainstWholeText(edit, buffer, QStringLiteral("a new long text"), 193);
  // A step of the rules right after a new text nobody listened to is told in bytes too.
  edit.setPlainText(lines);
  ChangeChecker stepChecker(buffer);
  buffer.SetWatcher(&stepChecker);
  {
    const ordvik::EditStep step(buffer);
    buffer.Select(5, 0);
    buffer.Insert("x\r\n\xC3\xA5");
  }
  QVERIFY(stepChecker.changes > 0);
  QCOMPARE(stepChecker.wrong, 0);
  buffer.SetWatcher(nullptr);
  CheckAgainstWholeText(edit, buffer, QStringLiteral("a step after a new text"), 97);
}

QTEST_MAIN(TextEditBufferTest)
#include "text_edit_buffer_test.moc"
