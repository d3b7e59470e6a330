#include "editor/editor_buffer.h"

#include <algorithm>

namespace ordvik {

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

void MemoryEditor::Select(int start, int length) {
  const int size = static_cast<int>(text_.size());
  selStart_ = std::clamp(start, 1, size + 1);
  selLength_ = std::clamp(length, 0, size + 1 - selStart_);
}

void MemoryEditor::Insert(std::string_view text) {
  text_.replace(static_cast<size_t>(selStart_ - 1), static_cast<size_t>(selLength_), text);
  selStart_ += static_cast<int>(text.size());
  selLength_ = 0;
}

void MemoryEditor::Delete(int start, int length) {
  const int size = static_cast<int>(text_.size());
  start = std::clamp(start, 1, size + 1);
  length = std::clamp(length, 0, size + 1 - start);
  text_.erase(static_cast<size_t>(start - 1), static_cast<size_t>(length));
  if (selStart_ >= start + length) {
    selStart_ -= length;
  } else if (selStart_ + selLength_ > start) {
    selLength_ = 0;
    selStart_ = std::min(selStart_, start);
  }
}

}  // namespace ordvik
