/*
 * Implements the editor's text and selection operations on byte positions counted from 1, where
 * size + 1 is the end of the text. MemoryEditor first cuts a requested range to the text and then
 * moves its ends off the middle of a CR LF pair. Selections and deletions round differently there,
 * so each method does its own adjustment.
 */
#include "editor/editor_buffer.h"

#include <algorithm>

namespace ordvik {
namespace {

bool OnLineFeedOfBreak(std::string_view text, int position) {
  const auto i = static_cast<size_t>(position);
  return position >= 2 && i <= text.size() && text[i - 2] == '\r' && text[i - 1] == '\n';
}

}  // namespace

// What lies before the text is cut off the length too: start -1 and length 5 in 10 bytes give
// start 1, length 3. The sum is a long long so that a huge length can't overflow.
ByteRange CutToText(int start, int length, int size) {
  const int from = std::clamp(start, 1, size + 1);
  const long long end = static_cast<long long>(start) + std::max(length, 0);
  const int to = static_cast<int>(std::clamp<long long>(end, from, size + 1));
  return {from, to - from};
}

int OutsideLineBreak(std::string_view text, int position) {
  return OnLineFeedOfBreak(text, position) ? position + 1 : position;
}

std::string EditorBuffer::SelText() const {
  const std::string text = Text();
  const int start = std::clamp(SelStart(), 1, static_cast<int>(text.size()) + 1);
  return text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(SelLength()));
}

void EditorBuffer::Clear() {
  Delete(1, Length());
  Select(1, 0);
}

void EditorBuffer::AppendToLastLine(std::string_view text) {
  Select(Length() + 1, 0);
  Insert(text);
}

void MemoryEditor::AppendToLastLine(std::string_view text) {
  text_.append(text);
  selStart_ = static_cast<int>(text_.size()) + 1;
  selLength_ = 0;
}

// In "a\r\nb", Select(1, 2) would end on the LF, so the end moves to 4 and the whole break is
// selected.
void MemoryEditor::Select(int start, int length) {
  const ByteRange r = CutToText(start, length, static_cast<int>(text_.size()));
  selStart_ = OutsideLineBreak(text_, r.Start);
  selLength_ = std::max(OutsideLineBreak(text_, r.End()) - selStart_, 0);
}

void MemoryEditor::Insert(std::string_view text) {
  text_.replace(static_cast<size_t>(selStart_ - 1), static_cast<size_t>(selLength_), text);
  // Text ending in a CR put before an LF makes a line break there: the caret goes after it.
  selStart_ = OutsideLineBreak(text_, selStart_ + static_cast<int>(text.size()));
  selLength_ = 0;
}

// Both ends move back to the CR. In "a\r\nb", Delete(3, 1) removes the whole break, while
// Delete(1, 2) removes only the "a".
void MemoryEditor::Delete(int start, int length) {
  const ByteRange r = CutToText(start, length, static_cast<int>(text_.size()));
  start = OnLineFeedOfBreak(text_, r.Start) ? r.Start - 1 : r.Start;
  const int end = OnLineFeedOfBreak(text_, r.End()) ? r.End() - 1 : r.End();
  length = std::max(end - start, 0);
  text_.erase(static_cast<size_t>(start - 1), static_cast<size_t>(length));
  // A selection after the deleted bytes shifts left, one that overlaps them collapses to a caret,
  // and one that ends before them stays.
  if (selStart_ >= start + length) {
    selStart_ -= length;
  } else if (selStart_ + selLength_ > start) {
    selLength_ = 0;
    selStart_ = std::min(selStart_, start);
  }
  // A CR and an LF the deletion brought together are a line break: no boundary stays inside.
  const int selEnd = OutsideLineBreak(text_, selStart_ + selLength_);
  selStart_ = OutsideLineBreak(text_, selStart_);
  selLength_ = std::max(selEnd - selStart_, 0);
}

}  // namespace ordvik
