/*
 * Holds the text as one byte string with 1-based positions, where position size + 1 is the place
 * after the last byte. Insert, Delete and AppendToLastLine change it through Replace, which stores
 * an undo record, then place the selection and report the text change before the caret move. Load
 * swaps the whole text and forgets the records. Undo plays them back by step number.
 */
#include "editor/memory_editor.h"

#include <algorithm>

#include "editor/editing_keys.h"

namespace ordvik {
namespace {

// Enough edits to take back what a script or a test typed; the oldest go first.
constexpr size_t kUndoDepth = 100;

}  // namespace

// Only the outermost call takes a new step number; nested ones join it. Clearing joinTyping_ keeps
// later typing out of the step before.
void MemoryEditor::BeginStep() {
  if (stepDepth_++ == 0) {
    ++steps_;
    joinTyping_ = false;
  }
}

void MemoryEditor::EndStep() {
  if (stepDepth_ > 0) --stepDepth_;
}

// The record stores the selection as it is now, so a caller must move the caret only after this
// call. Outside a step, a typed character can join only where the last pure insertion ended: after
// one byte put in at 5, the next must come at 6.
void MemoryEditor::Replace(int start, int length, std::string_view text) {
  const auto from = static_cast<size_t>(start - 1);
  // A character typed right after the one before joins its step, as JoinsTypingStep says.
  bool join = stepDepth_ > 0;
  if (!join && joinTyping_ && length == 0 && IsOneTypedCharacter(text) && !undo_.empty()) {
    const Edit& last = undo_.back();
    if (last.removed.empty() && last.start + last.inserted == start && last.inserted > 0) {
      join = JoinsTypingStep(std::string_view(text_).substr(static_cast<size_t>(last.start - 1),
                                                            static_cast<size_t>(last.inserted)),
                             text);
    }
  }
  if (!join) ++steps_;
  joinTyping_ = stepDepth_ == 0 && length == 0 && IsOneTypedCharacter(text);
  undo_.push_back({start, text_.substr(from, static_cast<size_t>(length)),
                   static_cast<int>(text.size()), selStart_, selLength_, steps_});
  if (undo_.size() > kUndoDepth) undo_.pop_front();
  text_.replace(from, static_cast<size_t>(length), text);
}

void MemoryEditor::SetSelection(int start, int length) {
  if (start == selStart_ && length == selLength_) return;
  selStart_ = start;
  selLength_ = length;
  ReportCaretMove();
}

void MemoryEditor::AppendToLastLine(std::string_view text) {
  const int end = static_cast<int>(text_.size()) + 1;
  Replace(end, 0, text);
  const int oldStart = selStart_, oldLength = selLength_;
  selStart_ = static_cast<int>(text_.size()) + 1;
  selLength_ = 0;
  if (!text.empty()) ReportTextChange({end, 0, static_cast<int>(text.size())});
  if (selStart_ != oldStart || oldLength != 0) ReportCaretMove();
}

// The old records are dropped because their positions refer to the text that is gone.
void MemoryEditor::Load(std::string_view text) {
  const int removed = static_cast<int>(text_.size());
  text_.assign(text);
  undo_.clear();
  joinTyping_ = false;
  const int oldStart = selStart_, oldLength = selLength_;
  selStart_ = 1;
  selLength_ = 0;
  if (removed > 0 || !text.empty()) ReportTextChange({1, removed, static_cast<int>(text.size())});
  if (oldStart != 1 || oldLength != 0) ReportCaretMove();
}

void MemoryEditor::Select(int start, int length) {
  const ByteRange r = CutToText(start, length, static_cast<int>(text_.size()));
  const int from = OutsideLineBreak(text_, r.Start);
  SetSelection(from, std::max(OutsideLineBreak(text_, r.End()) - from, 0));
}

void MemoryEditor::Insert(std::string_view text) {
  const int start = selStart_, removed = selLength_;
  if (removed == 0 && text.empty()) return;
  Replace(start, removed, text);
  // Text ending in a CR put before an LF makes a line break there: the caret goes after it.
  selStart_ = OutsideLineBreak(text_, start + static_cast<int>(text.size()));
  selLength_ = 0;
  ReportTextChange({start, removed, static_cast<int>(text.size())});
  ReportCaretMove();
}

// A CR LF pair goes whole or stays whole. In "a\r\nb", deleting 1 byte at 3 moves the start back
// to 2 and takes both bytes; deleting 2 bytes at 1 pulls the end back from 3 to 2 and takes only
// the "a".
void MemoryEditor::Delete(int start, int length) {
  const ByteRange r = CutToText(start, length, static_cast<int>(text_.size()));
  start = OnLineFeedOfBreak(text_, r.Start) ? r.Start - 1 : r.Start;
  const int end = OnLineFeedOfBreak(text_, r.End()) ? r.End() - 1 : r.End();
  length = std::max(end - start, 0);
  if (length == 0) return;
  const int oldStart = selStart_, oldLength = selLength_;
  Replace(start, length, {});
  // A selection behind the deleted bytes moves with its text: deleting 2 bytes at 3 takes a caret
  // from 7 to 5. One that overlaps them collapses to a caret, at the deletion's start or at its
  // own start if that is earlier.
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
  ReportTextChange({start, length, 0});
  if (selStart_ != oldStart || selLength_ != oldLength) ReportCaretMove();
}

void MemoryEditor::OwnKey(int virtualKey, bool control) {
  if (control && virtualKey == 'Z') {
    Undo();
  } else if (control && (virtualKey == kHomeKey || virtualKey == kEndKey)) {
    Select(virtualKey == kHomeKey ? 1 : Length() + 1, 0);
  } else {
    ApplyEditingKey(*this, virtualKey);
  }
}

void MemoryEditor::Undo() {
  if (undo_.empty()) return;
  const unsigned step = undo_.back().step;
  // The newest edit goes first, since each position holds only for the text that edit left behind.
  // The step's oldest edit is restored last, so its stored selection is the one that remains.
  while (!undo_.empty() && undo_.back().step == step) {
    const Edit edit = std::move(undo_.back());
    undo_.pop_back();
    text_.replace(static_cast<size_t>(edit.start - 1), static_cast<size_t>(edit.inserted),
                  edit.removed);
    selStart_ = edit.selStart;
    selLength_ = edit.selLength;
    ReportTextChange({edit.start, edit.inserted, static_cast<int>(edit.removed.size())});
  }
  joinTyping_ = false;
  ReportCaretMove();
}

}  // namespace ordvik
