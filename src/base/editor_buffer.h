#pragma once
// The editor as the keystroke and selection rules see it: UTF-8 text whose lines are joined by
// CR LF (a line end counts two positions), caret and selection in byte positions from 1. No
// caret or selection boundary stands between the CR and the LF of a line break, and a range
// that reaches outside the text is cut to it, never moved.

#include <functional>
#include <string>
#include <string_view>

namespace ordvik {

/// A change of the editor's text: `Removed` bytes from `Start` gave way to `Inserted` bytes
/// (positions from 1; the text before `Start` is the same before and after). `Removed` is -1
/// when the editor cannot tell how much went.
struct TextChange {
  int Start = 1;
  int Removed = 0;
  int Inserted = 0;
};

/// Told of every change of an editor's text and every move of its caret or selection, whoever
/// made them: the user in the widget, a command, or the keystroke rules themselves.
class EditorWatcher {
 public:
  virtual ~EditorWatcher() = default;
  /// False while no report could change anything: the editor may then spare itself the work of
  /// measuring a change.
  virtual bool Listening() const = 0;
  virtual void TextChanged(const TextChange& change) = 0;
  virtual void CaretMoved() = 0;
  /// Told of every change of the text, listening or not, after TextChanged: the text is no
  /// longer what it was, whoever changed it.
  virtual void Edited() {}
};

class EditorBuffer {
 public:
  EditorBuffer() = default;
  // A watcher belongs to the editor it watches, not to a text copied into it.
  EditorBuffer(const EditorBuffer&) {}
  EditorBuffer& operator=(const EditorBuffer&) { return *this; }
  virtual ~EditorBuffer() = default;
  /// The whole text, lines joined by CR LF.
  virtual std::string Text() const = 0;
  /// Position of the first selected byte, or of the caret when nothing is selected.
  virtual int SelStart() const = 0;
  /// Number of selected bytes.
  virtual int SelLength() const = 0;
  /// Selects `length` bytes from `start`, the range cut to the text; length 0 puts the caret. A
  /// boundary between CR and LF moves to after the line break.
  virtual void Select(int start, int length) = 0;
  /// Inserts at the caret, replacing the selection, as one edit; the caret ends after it.
  virtual void Insert(std::string_view text) = 0;
  /// Deletes `length` bytes from `start`, the range cut to the text; a line break goes whole
  /// when the range starts on its LF and stays whole when the range ends on it. The caret moves
  /// as an editor moves it: back by the deleted length when it stood after the range, to
  /// `start` when it stood inside.
  virtual void Delete(int start, int length) = 0;

  /// The caret of the rules: the selection's end while text is selected.
  int Caret() const { return SelStart() + SelLength(); }
  std::string SelText() const;
  /// The text's length in bytes.
  virtual int Length() const { return static_cast<int>(Text().size()); }
  /// The bytes of the range cut to the text, as `Text()` holds them. An editor that can reach
  /// a place without building its whole text answers this (and `Length` and `LineOf`) from
  /// where it keeps the text, so the rules' reads near the caret cost nothing per key.
  virtual std::string TextRange(int start, int length) const;
  /// The line, from 1, that holds the byte at `position`: one more than the line feeds before
  /// it.
  virtual int LineOf(int position) const;
  void Clear();
  /// Appends to the end of the last line as one edit; the caret ends after it. Tools append
  /// their output this way batch after batch, so an editor that can reach its end without
  /// measuring its whole text should say so here.
  virtual void AppendToLastLine(std::string_view text);

  /// Replaces the whole text with the text of a file opened: the caret at the start, and no
  /// undo back to what was there (an opened file is a new document, not an edit). An editor
  /// that can take a whole text at once, without measuring the one it replaces, says so here.
  virtual void Load(std::string_view text);
  /// Calls `line` with each of the editor's lines in order, without its line end: the text
  /// split at CR LF, LF or a lone CR, none for an empty text, an empty last one after a final
  /// line end. An editor that keeps its lines apart gives them without building the whole text.
  virtual void ForEachLine(const std::function<void(std::string_view)>& line) const;

  /// What the editor does by itself with a key that types nothing: the editing keys (Backspace,
  /// Delete, the arrows, Home and End, with Control the text's start and end) and Ctrl+Z, which
  /// undoes. A widget does this on its own before the key goes up, so only an
  /// editor without one does anything here.
  virtual void OwnKey(int /*virtualKey*/, bool /*control*/) {}

  /// The edits made between BeginStep and EndStep are taken back by one undo (a replacement's
  /// removal and insertion, say). Steps nest; an editor without an undo ignores them.
  virtual void BeginStep() {}
  virtual void EndStep() {}
  /// From now on `watcher` hears of every change of the text and of the caret; nullptr stops it.
  void SetWatcher(EditorWatcher* watcher) { watcher_ = watcher; }

 protected:
  bool Watched() const { return watcher_ != nullptr && watcher_->Listening(); }
  void ReportTextChange(const TextChange& change) {
    if (Watched()) watcher_->TextChanged(change);
    ReportEdited();
  }
  /// A change of the text the editor does not measure: only Edited hears of it.
  void ReportEdited() {
    if (watcher_ != nullptr) watcher_->Edited();
  }
  void ReportCaretMove() {
    if (Watched()) watcher_->CaretMoved();
  }

 private:
  EditorWatcher* watcher_ = nullptr;
};

/// A range of bytes from `Start`, `Length` long.
struct ByteRange {
  int Start = 1;
  int Length = 0;
  int End() const { return Start + Length; }
};

/// Several edits of the rules as one undo step, for the life of the object.
class EditStep {
 public:
  explicit EditStep(EditorBuffer& editor) : editor_(editor) { editor_.BeginStep(); }
  ~EditStep() { editor_.EndStep(); }
  EditStep(const EditStep&) = delete;
  EditStep& operator=(const EditStep&) = delete;

 private:
  EditorBuffer& editor_;
};

/// Typing is taken back a word at a time: a character typed right after `previous` (both one
/// character, UTF-8) joins its undo step, except the first blank or mark after a word, which
/// begins the next step; so "Jag har en" goes back as " en", " har", "Jag".
bool JoinsTypingStep(std::string_view previous, std::string_view typed);

/// True when `text` is one character that is no line end: what typing one key inserts.
bool IsOneTypedCharacter(std::string_view text);

/// The part of the range that lies in a text of `size` bytes: positions 1 to size + 1.
ByteRange CutToText(int start, int length, int size);

/// True when `position` stands between the CR and the LF of a line break.
bool OnLineFeedOfBreak(std::string_view text, int position);

/// A position between the CR and the LF of a line break is taken as the one after the break.
int OutsideLineBreak(std::string_view text, int position);

}  // namespace ordvik
