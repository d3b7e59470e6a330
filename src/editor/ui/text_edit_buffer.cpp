/*
 * Lets the keystroke rules work on the widget's text as UTF-8 bytes with CR LF line ends. The
 * rules count bytes from 1, while the widget counts UTF-16 units from 0 and gives a line break one
 * position, so selecting, deleting and reading the selection all pass through the two conversion
 * methods. The joined text is cached until the document reports a change. The byte counts of the
 * conversions must agree with that text, or selections land in the wrong place.
 */
#include "editor/ui/text_edit_buffer.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "base/utf8.h"

namespace ordvik {
namespace {

constexpr int kLineEndBytes = 2;  // CR LF

// UTF-8 length of the character starting at text[i], and how many code units it takes.
int CharBytes(const QString& text, qsizetype i, int& units) {
  const char16_t c = text[i].unicode();
  units = 1;
  if (c < 0x80) return 1;
  if (c < 0x800) return 2;
  // A surrogate pair is one character of four bytes; `units` makes the caller step over both
  // halves.
  if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
    units = 2;
    return 4;
  }
  return 3;
}

// `units` counts UTF-16 code units. If it ends between the halves of a pair, the whole character
// is counted.
int Utf8Length(const QString& text, qsizetype units) {
  int bytes = 0;
  for (qsizetype i = 0; i < units;) {
    int n = 0;
    bytes += CharBytes(text, i, n);
    i += n;
  }
  return bytes;
}

}  // namespace

TextEditBuffer::TextEditBuffer(QPlainTextEdit* edit) : edit_(edit) {
  watch_ = QObject::connect(edit_->document(), &QTextDocument::contentsChanged,
                            [this] { textValid_ = false; });
}

// The connection's lambda holds a bare `this`, and the document can outlive the buffer: as a
// member of EditorView, the buffer goes before the widget's base class.
TextEditBuffer::~TextEditBuffer() {
  QObject::disconnect(watch_);
}

std::string TextEditBuffer::Text() const {
  if (textValid_) return text_;
  text_.clear();
  for (QTextBlock block = edit_->document()->begin(); block.isValid(); block = block.next()) {
    if (block != edit_->document()->begin()) text_ += "\r\n";
    text_ += block.text().toStdString();
  }
  textValid_ = true;
  return text_;
}

// With the lines "åb" and "c", å is bytes 1-2, b 3, the line break 4-5 and c 6. Position 6 gives
// widget position 3; position 2, inside å, gives 0, the character's start. Values below 1 count as
// 1, and values past the text give its end.
int TextEditBuffer::ToWidgetPosition(int bytePosition) const {
  int offset = std::max(bytePosition, 1) - 1;  // bytes before the position
  const QTextDocument* doc = edit_->document();
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    for (qsizetype i = 0; i < text.size();) {
      int units = 0;
      const int bytes = CharBytes(text, i, units);
      if (offset < bytes) return block.position() + static_cast<int>(i);
      offset -= bytes;
      i += units;
    }
    const int lineEnd = block.position() + static_cast<int>(text.size());
    // Both bytes of a line break map to the end of its line.
    if (offset < kLineEndBytes || !block.next().isValid()) return lineEnd;
    offset -= kLineEndBytes;
  }
  return std::max(doc->characterCount() - 1, 0);
}

// The way back: in the same two lines, widget position 3 skips 3 bytes of text and 2 of line
// break, and gives 6. A position past the end is clamped to the last line.
int TextEditBuffer::ToBytePosition(int widgetPosition) const {
  const QTextDocument* doc = edit_->document();
  int bytes = 0;
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    const int inBlock = widgetPosition - block.position();
    if (inBlock <= text.size() || !block.next().isValid()) {
      return bytes + Utf8Length(text, std::clamp<qsizetype>(inBlock, 0, text.size())) + 1;
    }
    bytes += Utf8Length(text, text.size()) + kLineEndBytes;
  }
  return bytes + 1;
}

int TextEditBuffer::SelStart() const {
  return ToBytePosition(edit_->textCursor().selectionStart());
}

// Measured in bytes, so a selected line break adds 2 and an å adds 2.
int TextEditBuffer::SelLength() const {
  const QTextCursor cursor = edit_->textCursor();
  if (!cursor.hasSelection()) return 0;
  return ToBytePosition(cursor.selectionEnd()) - ToBytePosition(cursor.selectionStart());
}

void TextEditBuffer::Select(int start, int length) {
  const std::string text = Text();
  const ByteRange r = CutToText(start, length, static_cast<int>(text.size()));
  // The widget has no position inside a line break; the rules take the one after it.
  const int from = OutsideLineBreak(text, r.Start);
  const int to = std::max(OutsideLineBreak(text, r.End()), from);
  QTextCursor cursor = edit_->textCursor();
  cursor.setPosition(ToWidgetPosition(from));
  // The first setPosition moved anchor and caret together; this one leaves the anchor, so the
  // caret ends up at the selection's end.
  if (to > from) cursor.setPosition(ToWidgetPosition(to), QTextCursor::KeepAnchor);
  edit_->setTextCursor(cursor);
}

// Replaces a selection if there is one and leaves the caret after the text. CR LF is converted
// before a single CR; the other way round, each pair would become two new lines.
void TextEditBuffer::Insert(std::string_view text) {
  const std::string utf8 = BytesToDisplayUtf8(text);
  QString shown = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  // A line end of the rules is a new line of the widget.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
  QTextCursor cursor = edit_->textCursor();
  cursor.beginEditBlock();
  cursor.insertText(shown);
  cursor.endEditBlock();
  edit_->setTextCursor(cursor);
}

void TextEditBuffer::AppendToLastLine(std::string_view text) {
  QTextCursor cursor = edit_->textCursor();
  // Moving to the end also drops the selection, which Insert would otherwise replace.
  cursor.movePosition(QTextCursor::End);
  edit_->setTextCursor(cursor);
  Insert(text);
}

void TextEditBuffer::Delete(int start, int length) {
  const ByteRange cut = CutToText(start, length, Length());
  start = cut.Start;
  length = cut.Length;
  // The range the widget can delete: whole characters, from the one holding `start`.
  const int from = ToWidgetPosition(start);
  const int to = ToWidgetPosition(start + length);
  // Recomputed from the widget positions, so the arithmetic below matches what is really removed.
  // In "åb", start 2 and length 1 become start 1 and length 2.
  start = ToBytePosition(from);
  length = ToBytePosition(to) - start;
  if (length == 0) return;
  // Read before the removal, while the byte positions still refer to the old text.
  int selStart = SelStart();
  int selLength = SelLength();
  QTextCursor range(edit_->document());
  range.setPosition(from);
  range.setPosition(to, QTextCursor::KeepAnchor);
  range.removeSelectedText();
  // The caret and selection move as the rules expect of an editor, whatever the widget did.
  if (selStart >= start + length) {
    selStart -= length;
  } else if (selStart + selLength > start) {
    selLength = 0;
    selStart = std::min(selStart, start);
  }
  Select(selStart, selLength);
}

}  // namespace ordvik
