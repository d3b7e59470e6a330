/*
 * Presents the visual rows of a word-wrapped text box as numbered lines to read, replace or
 * delete. Rows turns the current layout into start and length pairs, and the other methods look
 * their index up there. Nothing is cached, so an index holds only until the next edit or change of
 * width.
 */
#include "editor/ui/wrapped_memo_view.h"

#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include "ui/control_view.h"

namespace ordvik {

WrappedMemoView::WrappedMemoView(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

std::vector<WrappedMemoView::Row> WrappedMemoView::Rows() const {
  std::vector<Row> rows;
  auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    // Blocks out of sight are laid out on demand; the tools need them all.
    if (layout) layout->ensureBlockLayout(block);
    const QTextLayout* lines = block.layout();
    const int count = lines ? lines->lineCount() : 0;
    if (count == 0) {
      // With no laid-out lines the whole block is one row; length() counts the block separator, so
      // one is taken off.
      rows.push_back({block.position(), block.length() - 1});
      continue;
    }
    for (int i = 0; i < count; ++i) {
      const QTextLine line = lines->lineAt(i);
      rows.push_back({block.position() + line.textStart(), line.textLength()});
    }
  }
  return rows;
}

int WrappedMemoView::LineCount() const {
  return static_cast<int>(Rows().size());
}

std::string WrappedMemoView::Line(int i) const {
  const auto rows = Rows();
  if (i < 0 || i >= static_cast<int>(rows.size())) return {};
  const Row r = rows[static_cast<size_t>(i)];
  QTextCursor cursor(document());
  cursor.setPosition(r.start);
  cursor.setPosition(r.start + r.length, QTextCursor::KeepAnchor);
  return ToUtf8(cursor.selectedText());
}

void WrappedMemoView::SetLine(int i, std::string_view text) {
  const auto rows = Rows();
  if (i < 0 || i >= static_cast<int>(rows.size())) return;
  const Row r = rows[static_cast<size_t>(i)];
  QTextCursor cursor(document());
  cursor.setPosition(r.start);
  cursor.setPosition(r.start + r.length, QTextCursor::KeepAnchor);
  // insertText replaces the selection and turns an LF into a new block, so one row can become two.
  cursor.insertText(ToQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void WrappedMemoView::DeleteLine(int i) {
  const auto rows = Rows();
  if (i < 0 || i >= static_cast<int>(rows.size())) return;
  const Row r = rows[static_cast<size_t>(i)];
  const size_t next = static_cast<size_t>(i) + 1;
  // A row at 0 of length 3 followed by one at 4 loses four characters, the block separator
  // included. The last row loses only its text.
  const int end = next < rows.size() ? rows[next].start : r.start + r.length;
  QTextCursor cursor(document());
  cursor.setPosition(r.start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
}

}  // namespace ordvik
