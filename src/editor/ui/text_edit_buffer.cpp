#include "editor/ui/text_edit_buffer.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "base/utf8.h"

namespace ordvik {
namespace {

constexpr int kLineEndBytes = 2;  // CR LF
// A text of fewer blocks is measured again at once after any change.
constexpr int kManyBlocks = 1000;

// A text goes into the widget in pieces of about this many characters, each ending after a line
// feed; a text of more pieces than kPiecesInSilence (a few tenths of a second) shows its
// progress as it goes in.
constexpr qsizetype kLoadPiece = qsizetype{1} << 20;
constexpr qsizetype kPiecesInSilence = 4;

qsizetype PieceEnd(const QString& text, qsizetype from) {
  if (text.size() - from <= kLoadPiece) return text.size();
  const qsizetype lineFeed = text.indexOf(u'\n', from + kLoadPiece);
  return lineFeed < 0 ? text.size() : lineFeed + 1;
}

// The wait pointer for as long as a large text goes in.
class WaitPointer {
 public:
  WaitPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitPointer() { QGuiApplication::restoreOverrideCursor(); }
  WaitPointer(const WaitPointer&) = delete;
  WaitPointer& operator=(const WaitPointer&) = delete;
};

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

// The UTF-8 length of a whole block: one pass without branches, which a text without
// surrogates (nearly every text) needs alone.
int BlockUtf8Length(const QString& text) {
  const ushort* units = text.utf16();
  int bytes = 0;
  bool surrogates = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const ushort c = units[i];
    bytes += 1 + (c >= 0x80 ? 1 : 0) + (c >= 0x800 ? 1 : 0);
    surrogates |= (c & 0xF800) == 0xD800;
  }
  return surrogates ? Utf8Length(text, text.size()) : bytes;
}

// What a block of the widget takes in UTF-8 and the hash of its characters.
auto SizeOf(const QString& text) {
  struct {
    int bytes;
    size_t hash;
  } size{BlockUtf8Length(text), qHash(text)};
  return size;
}

}  // namespace

TextEditBuffer::TextEditBuffer(QPlainTextEdit* edit) : edit_(edit) {
  MeasureAll();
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

void TextEditBuffer::MeasureAll() const {
  unmeasured_ = false;
  const QTextDocument* doc = edit_->document();
  blocks_.clear();
  blocks_.reserve(static_cast<size_t>(doc->blockCount()));
  bytes_ = 0;
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    const auto [bytes, hash] = SizeOf(block.text());
    blocks_.push_back({bytes, hash});
    bytes_ += bytes + kLineEndBytes;
  }
  bytes_ -= kLineEndBytes;
  units_ = doc->characterCount();
  bytesBefore_.assign(blocks_.size(), 0);
  knownBefore_ = 1;
}

bool TextEditBuffer::Measured() const {
  if (unmeasured_) MeasureAll();
  const QTextDocument* doc = edit_->document();
  return doc->characterCount() == units_ &&
         static_cast<size_t>(doc->blockCount()) == blocks_.size();
}

int TextEditBuffer::BytesBefore(int block) const {
  for (; knownBefore_ <= block; ++knownBefore_) {
    const auto i = static_cast<size_t>(knownBefore_);
    bytesBefore_[i] = bytesBefore_[i - 1] + blocks_[i - 1].bytes + kLineEndBytes;
  }
  return bytesBefore_[static_cast<size_t>(block)];
}

int TextEditBuffer::BlockOfOffset(int offset) const {
  const int last = knownBefore_ - 1;
  if (bytesBefore_[static_cast<size_t>(last)] > offset) {
    const auto found = std::upper_bound(bytesBefore_.begin(), bytesBefore_.begin() + last, offset);
    return static_cast<int>(found - bytesBefore_.begin()) - 1;
  }
  int block = last;
  const int blocks = static_cast<int>(blocks_.size());
  while (block + 1 < blocks && BytesBefore(block + 1) <= offset) ++block;
  return block;
}

bool TextEditBuffer::Remeasure(int position, int added, bool& sameCharacters) {
  sameCharacters = false;
  if (unmeasured_) {
    MeasureAll();
    return false;
  }
  const QTextDocument* doc = edit_->document();
  const int end = std::max(doc->characterCount() - 1, 0);
  const int from = std::clamp(position, 0, end);
  const int to = std::clamp(position + added, from, end);
  const QTextBlock first = doc->findBlock(from);
  const int firstBlock = first.blockNumber();
  const int lastBlock = doc->findBlock(to).blockNumber();
  const int grown = doc->blockCount() - static_cast<int>(blocks_.size());
  const int oldLast = lastBlock - grown;
  sameCharacters = false;
  if (firstBlock < 0 || lastBlock < firstBlock || oldLast < firstBlock ||
      oldLast >= static_cast<int>(blocks_.size())) {
    MeasureAll();
    return false;
  }
  // The blocks the change touched, as they were and as they are.
  const auto oldFrom = blocks_.begin() + firstBlock;
  const auto oldTo = blocks_.begin() + oldLast + 1;
  int oldBytes = 0;
  sameCharacters = grown == 0;
  std::vector<BlockSize> now;
  now.reserve(static_cast<size_t>(lastBlock - firstBlock + 1));
  QTextBlock block = first;
  for (int i = firstBlock; i <= lastBlock; ++i, block = block.next()) {
    const auto [bytes, hash] = SizeOf(block.text());
    now.push_back({bytes, hash});
  }
  for (auto it = oldFrom; it != oldTo; ++it) {
    oldBytes += it->bytes;
    if (sameCharacters) {
      const BlockSize& n = now[static_cast<size_t>(it - oldFrom)];
      sameCharacters = n.bytes == it->bytes && n.hash == it->hash;
    }
  }
  int newBytes = 0;
  for (const BlockSize& n : now) newBytes += n.bytes;
  oldBytes += kLineEndBytes * (oldLast - firstBlock);
  newBytes += kLineEndBytes * (lastBlock - firstBlock);
  if (grown == 0) {
    std::copy(now.begin(), now.end(), oldFrom);
  } else {
    blocks_.insert(blocks_.erase(oldFrom, oldTo), now.begin(), now.end());
    bytesBefore_.resize(blocks_.size());
  }
  knownBefore_ = std::min(knownBefore_, firstBlock + 1);
  bytes_ += newBytes - oldBytes;
  units_ = doc->characterCount();
  return true;
}

void TextEditBuffer::Changed(int position, int removed, int added) {
  textValid_ = false;
  // The edits of a step come as one change when it ends, measured already as they were made.
  const bool step = stepBytes_ >= 0;
  const int bytesBefore = step ? stepBytes_ : bytes_;
  stepBytes_ = -1;
  // A change of most of a long text (a new text, or its format set anew) that the rules do not
  // measure is measured when a position is next asked for, once however many such changes
  // come; it cannot be told from a change of format then, so it counts as an edit.
  const QTextDocument* doc = edit_->document();
  if (!Watched() && (unmeasured_ || (doc->blockCount() >= kManyBlocks &&
                                     2 * static_cast<qint64>(added) >= doc->characterCount()))) {
    unmeasured_ = true;
    if (removed != 0 || added != 0) ReportEdited();
    return;
  }
  bool sameCharacters = false;
  const bool measured = Remeasure(position, added, sameCharacters);
  // A change of format only gives the same characters again: the text did not change.
  if ((removed == 0 && added == 0) || (sameCharacters && !step)) return;
  if (!Watched()) {
    ReportEdited();
    return;
  }
  const int end = std::max(edit_->document()->characterCount() - 1, 0);
  const int from = std::clamp(position, 0, end);
  const int start = ToBytePosition(from);
  const int inserted = ToBytePosition(std::clamp(position + added, from, end)) - start;
  ReportTextChange({start, measured ? inserted - (bytes_ - bytesBefore) : -1, inserted});
}

std::string TextEditBuffer::Text() const {
  if (textValid_ && (unmeasured_ || Measured())) return text_;
  text_.clear();
  text_.reserve(static_cast<size_t>(std::max(bytes_, 0)));
  for (QTextBlock block = edit_->document()->begin(); block.isValid(); block = block.next()) {
    if (block != edit_->document()->begin()) text_ += "\r\n";
    text_ += block.text().toStdString();
  }
  textValid_ = true;
  return text_;
}

int TextEditBuffer::Length() const {
  return Measured() ? bytes_ : EditorBuffer::Length();
}

std::string TextEditBuffer::TextRange(int start, int length) const {
  if (!Measured()) return EditorBuffer::TextRange(start, length);
  const ByteRange r = CutToText(start, length, bytes_);
  std::string range;
  if (r.Length == 0) return range;
  range.reserve(static_cast<size_t>(r.Length));
  const int offset = r.Start - 1;
  const int number = BlockOfOffset(offset);
  auto skip = static_cast<size_t>(offset - BytesBefore(number));
  for (QTextBlock block = edit_->document()->findBlockByNumber(number);
       block.isValid() && range.size() < static_cast<size_t>(r.Length); block = block.next()) {
    std::string piece = block.text().toStdString();
    if (block.next().isValid()) piece += "\r\n";
    const size_t take = std::min(piece.size() - std::min(skip, piece.size()),
                                 static_cast<size_t>(r.Length) - range.size());
    range.append(piece, std::min(skip, piece.size()), take);
    skip = 0;
  }
  return range;
}

int TextEditBuffer::LineOf(int position) const {
  if (!Measured()) return EditorBuffer::LineOf(position);
  return 1 + BlockOfOffset(std::clamp(position - 1, 0, bytes_));
}

int TextEditBuffer::ToWidgetPosition(int bytePosition) const {
  if (Measured()) return CountedToWidgetPosition(bytePosition);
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

int TextEditBuffer::CountedToWidgetPosition(int bytePosition) const {
  const int offset = std::clamp(bytePosition - 1, 0, bytes_);
  const int number = BlockOfOffset(offset);
  const QTextBlock block = edit_->document()->findBlockByNumber(number);
  int inBlock = offset - BytesBefore(number);
  const QString text = block.text();
  for (qsizetype i = 0; i < text.size();) {
    int units = 0;
    const int bytes = CharBytes(text, i, units);
    if (inBlock < bytes) return block.position() + static_cast<int>(i);
    inBlock -= bytes;
    i += units;
  }
  return block.position() + static_cast<int>(text.size());
}

int TextEditBuffer::ToBytePosition(int widgetPosition) const {
  if (Measured()) return CountedToBytePosition(widgetPosition);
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

int TextEditBuffer::CountedToBytePosition(int widgetPosition) const {
  const QTextDocument* doc = edit_->document();
  QTextBlock block = doc->findBlock(std::clamp(widgetPosition, 0, std::max(units_ - 1, 0)));
  if (!block.isValid()) block = doc->lastBlock();
  const QString text = block.text();
  const int inBlock = widgetPosition - block.position();
  return BytesBefore(block.blockNumber()) +
         Utf8Length(text, std::clamp<qsizetype>(inBlock, 0, text.size())) + 1;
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
  const ByteRange r = CutToText(start, length, Length());
  // The widget has no position inside a line break; the rules take the one after it.
  const auto outside = [this](int position) {
    return position >= 2 && TextRange(position - 1, 2) == "\r\n" ? position + 1 : position;
  };
  const int from = outside(r.Start);
  const int to = std::max(outside(r.End()), from);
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
  const int position = cursor.selectionStart();
  const int removed = cursor.selectionEnd() - position;
  const int units = document->characterCount();
  if (join) {
    cursor.joinPreviousEditBlock();
  } else {
    cursor.beginEditBlock();
  }
  cursor.insertText(shown);
  cursor.endEditBlock();
  StepEdited(position, document->characterCount() - units + removed);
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
  if (unmeasured_) MeasureAll();  // the step's change is told against the length before it
  stepBytes_ = bytes_;
  lastTypedEnd_ = -1;
}

void TextEditBuffer::StepEdited(int position, int added) {
  if (stepDepth_ == 0) return;  // the widget has told the edit already
  bool sameCharacters = false;
  Remeasure(position, added, sameCharacters);
  textValid_ = false;
}

void TextEditBuffer::EndStep() {
  if (stepDepth_ == 0 || --stepDepth_ > 0) return;
  stepCursor_.endEditBlock();
  // The widget has told the step's edits by now, if there were any.
  stepBytes_ = -1;
  lastTypedEnd_ = -1;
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
  start = ToBytePosition(from);
  length = ToBytePosition(to) - start;
  if (length == 0) return;
  int selStart = SelStart();
  int selLength = SelLength();
  QTextCursor range(edit_->document());
  range.setPosition(from);
  range.setPosition(to, QTextCursor::KeepAnchor);
  range.removeSelectedText();
  StepEdited(from, 0);
  // The caret and selection move as the rules expect of an editor, whatever the widget did.
  if (selStart >= start + length) {
    selStart -= length;
  } else if (selStart + selLength > start) {
    selLength = 0;
    selStart = std::min(selStart, start);
  }
  Select(selStart, selLength);
}

void TextEditBuffer::Load(std::string_view text) {
  std::string converted;
  if (!IsValidUtf8(text)) {
    converted = BytesToDisplayUtf8(text);
    text = converted;
  }
  // A vertical scroll bar that comes with the new text narrows the view, and the widget then
  // lays out every line again for the new width, keeping a layout of some 260 bytes per line
  // (200 MB for a text of 50 MB). A text that will need the bar gets it before it goes in.
  const auto lines = std::max(std::count(text.begin(), text.end(), '\n'),
                              std::count(text.begin(), text.end(), '\r'));
  const int rows = edit_->viewport()->height() / std::max(edit_->fontMetrics().lineSpacing(), 1);
  if (lines >= rows) edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The widget makes a new line of each CR LF, LF and lone CR itself.
  const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  converted = std::string();
  LoadInPieces(shown);
  lastTyped_.clear();
  lastTypedEnd_ = -1;
  lastTypedUndoSteps_ = edit_->document()->availableUndoSteps();
}

void TextEditBuffer::LoadInPieces(const QString& text) {
  if (text.size() <= kLoadPiece * kPiecesInSilence) {
    edit_->setPlainText(text);  // a new document: the undo history goes
    return;
  }
  const WaitPointer wait;
  if (loadProgress_ == nullptr) {
    loadProgress_ = new QProgressBar(edit_);
    loadProgress_->setObjectName(QStringLiteral("SynEdit2Progress"));
    loadProgress_->setAccessibleName(QStringLiteral("Öppnar texten"));
    loadProgress_->setAccessibleDescription(QStringLiteral("SynEdit2Progress"));
    loadProgress_->setFormat(QStringLiteral("Öppnar texten: %p %"));
    loadProgress_->setRange(0, 100);
    // Opaque, so a repaint of the bar alone never paints the editor beneath it half filled.
    loadProgress_->setAutoFillBackground(true);
  }
  const QRect view = edit_->viewport()->geometry();
  loadProgress_->setGeometry(view.left() + view.width() / 4, view.top() + 8, view.width() / 2,
                             loadProgress_->sizeHint().height());
  loadProgress_->setValue(0);
  loadProgress_->show();
  loadProgress_->raise();
  loadProgress_->repaint();

  qsizetype at = PieceEnd(text, 0);
  edit_->setPlainText(text.first(at));
  QTextDocument* document = edit_->document();
  // The pieces after the first are no edits to take back either.
  document->setUndoRedoEnabled(false);
  QTextCursor end(document);
  {
    // Those who watch the widget hear of the pieces after the first as one change, once the
    // whole text is in: the wrap box, for one, copies the whole text at every change.
    const QSignalBlocker quiet(edit_);
    while (at < text.size()) {
      const qsizetype next = PieceEnd(text, at);
      end.movePosition(QTextCursor::End);
      end.insertText(text.sliced(at, next - at));
      at = next;
      const auto percent = static_cast<int>(at * 100 / text.size());
      if (percent != loadProgress_->value()) {
        loadProgress_->setValue(percent);
        loadProgress_->repaint();
      }
    }
  }
  document->setUndoRedoEnabled(true);
  loadProgress_->hide();
  emit edit_->blockCountChanged(document->blockCount());
  emit edit_->textChanged();
}

void TextEditBuffer::ForEachLine(const std::function<void(std::string_view)>& line) const {
  const QTextDocument* doc = edit_->document();
  const QTextBlock first = doc->begin();
  if (!first.next().isValid() && first.length() <= 1) return;  // an empty text has no lines
  for (QTextBlock block = first; block.isValid(); block = block.next()) {
    const QByteArray utf8 = block.text().toUtf8();
    line(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
  }
}

}  // namespace ordvik
