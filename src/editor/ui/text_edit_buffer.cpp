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
  if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
    units = 2;
    return 4;
  }
  return 3;
}

int Utf8Length(const QString& text, qsizetype units) {
  int bytes = 0;
  for (qsizetype i = 0; i < units;) {
    int n = 0;
    bytes += CharBytes(text, i, n);
    i += n;
  }
  return bytes;
}

// Bytes of `text` from `from` that `units` code units of the widget take, a line break being
// one unit; a count that reaches past the text's end (the widget counts its last paragraph's
// end too) stops there.
int BytesOfUnits(std::string_view text, size_t from, int units) {
  size_t i = from;
  while (units > 0 && i < text.size()) {
    if (text.compare(i, 2, "\r\n") == 0) {
      i += 2;
      --units;
      continue;
    }
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    units -= n == 4 ? 2 : 1;
    i = std::min(i + n, text.size());
  }
  return static_cast<int>(i - from);
}

}  // namespace

TextEditBuffer::TextEditBuffer(QPlainTextEdit* edit) : edit_(edit) {
  watch_ = QObject::connect(
      edit_->document(), &QTextDocument::contentsChange,
      [this](int position, int removed, int added) { Changed(position, removed, added); });
  caretWatch_ = QObject::connect(edit_, &QPlainTextEdit::cursorPositionChanged,
                                 [this] { ReportCaretMove(); });
  selectionWatch_ =
      QObject::connect(edit_, &QPlainTextEdit::selectionChanged, [this] { ReportCaretMove(); });
}

TextEditBuffer::~TextEditBuffer() {
  QObject::disconnect(watch_);
  QObject::disconnect(caretWatch_);
  QObject::disconnect(selectionWatch_);
}

void TextEditBuffer::Changed(int position, int removed, int added) {
  const bool known = textValid_;
  textValid_ = false;
  if (!Watched() || (removed == 0 && added == 0)) return;
  const int start = ToBytePosition(position);
  const int inserted = ToBytePosition(position + added) - start;
  int removedBytes = -1;
  std::string before;
  if (removed == 0) {
    removedBytes = 0;
  } else if (known) {
    const auto from = std::min(static_cast<size_t>(start - 1), text_.size());
    removedBytes = BytesOfUnits(text_, from, removed);
    before = text_.substr(from, static_cast<size_t>(removedBytes));
  }
  // A change of format only gives the same characters again: the text did not change.
  if (removed == added && removedBytes == inserted &&
      Text().compare(static_cast<size_t>(start - 1), before.size(), before) == 0) {
    return;
  }
  ReportTextChange({start, removedBytes, inserted});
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
    if (offset < kLineEndBytes || !block.next().isValid()) return lineEnd;
    offset -= kLineEndBytes;
  }
  return std::max(doc->characterCount() - 1, 0);
}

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
  if (to > from) cursor.setPosition(ToWidgetPosition(to), QTextCursor::KeepAnchor);
  edit_->setTextCursor(cursor);
}

void TextEditBuffer::Insert(std::string_view text) {
  const std::string utf8 = BytesToDisplayUtf8(text);
  QString shown = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  // A line end of the rules is a new line of the widget.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
  QTextCursor cursor = edit_->textCursor();
  QTextDocument* document = edit_->document();
  const bool typed = stepDepth_ == 0 && IsOneTypedCharacter(text) && !cursor.hasSelection();
  const bool join = typed && cursor.position() == lastTypedEnd_ &&
                    document->availableUndoSteps() == lastTypedUndoSteps_ &&
                    JoinsTypingStep(lastTyped_, text);
  if (join) {
    cursor.joinPreviousEditBlock();
  } else {
    cursor.beginEditBlock();
  }
  cursor.insertText(shown);
  cursor.endEditBlock();
  edit_->setTextCursor(cursor);
  lastTypedEnd_ = typed ? cursor.position() : -1;
  lastTypedUndoSteps_ = document->availableUndoSteps();
  lastTyped_ = typed ? std::string(text) : std::string();
}

void TextEditBuffer::BeginStep() {
  if (stepDepth_++ > 0) return;
  // The step begins where the caret stands: an undo puts the caret back there.
  stepCursor_ = edit_->textCursor();
  stepCursor_.beginEditBlock();
  lastTypedEnd_ = -1;
}

void TextEditBuffer::EndStep() {
  if (stepDepth_ == 0 || --stepDepth_ > 0) return;
  stepCursor_.endEditBlock();
  lastTypedEnd_ = -1;
}

void TextEditBuffer::AppendToLastLine(std::string_view text) {
  QTextCursor cursor = edit_->textCursor();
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
  start = ToBytePosition(from);
  length = ToBytePosition(to) - start;
  if (length == 0) return;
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
