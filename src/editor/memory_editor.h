#pragma once
// The editor kept in memory, which the command line and the tests type into.

#include <deque>
#include <string>
#include <string_view>

#include "base/editor_buffer.h"

namespace ordvik {

/// The editor kept in memory: for the command line and the tests. It does with the editing
/// keys and Ctrl+Z what a text widget does, and keeps the last edits for the undo.
class MemoryEditor : public EditorBuffer {
 public:
  explicit MemoryEditor(std::string text = {}) : text_(std::move(text)) {}
  std::string Text() const override { return text_; }
  int SelStart() const override { return selStart_; }
  int SelLength() const override { return selLength_; }
  void Select(int start, int length) override;
  void Insert(std::string_view text) override;
  void Delete(int start, int length) override;
  void AppendToLastLine(std::string_view text) override;
  void Load(std::string_view text) override;
  void OwnKey(int virtualKey, bool control) override;
  void BeginStep() override;
  void EndStep() override;
  /// Takes back the latest step: its edits' text and the selection before them come back.
  void Undo();

 private:
  struct Edit {
    int start;
    std::string removed;
    int inserted;
    int selStart, selLength;
    unsigned step;  ///< edits of one step share it
  };
  // Replaces `length` bytes from `start` by `text`, remembers it for the undo and tells the
  // watcher; the caller puts the caret.
  void Replace(int start, int length, std::string_view text);
  void SetSelection(int start, int length);

  std::string text_;
  int selStart_ = 1;
  int selLength_ = 0;
  std::deque<Edit> undo_;
  unsigned steps_ = 0;       ///< the latest step's number
  int stepDepth_ = 0;        ///< BeginStep calls not yet ended
  bool joinTyping_ = false;  ///< the next edit continues the latest typing step
};

}  // namespace ordvik
