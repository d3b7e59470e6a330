#pragma once
// The word-wrap view MemoWW over the left half of the editor, and its two line-end tools. The
// tools work on the lines as the memo shows them, so a wrapped paragraph counts as several.

#include <string>
#include <string_view>

namespace ordvik {

struct SharedState;

/// The memo as the line-end tools see it. A line is what one row of the memo shows.
class WrappedMemo {
 public:
  virtual ~WrappedMemo() = default;
  virtual int LineCount() const = 0;
  virtual std::string Line(int i) const = 0;
  /// Replaces the text of row i, not the line end after it; `text` may hold CR LF.
  virtual void SetLine(int i, std::string_view text) = 0;
  /// Removes row i up to the start of the next row (a paragraph's last row takes its line end).
  virtual void DeleteLine(int i) = 0;
};

/// A box whose whole text the word-wrap mirror reads and replaces (the editor, the memo).
class WholeText {
 public:
  virtual ~WholeText() = default;
  virtual std::string Text() const = 0;
  /// Replaces the text; the box may report the change back to the mirror before returning.
  virtual void SetText(const std::string& text) = 0;
};

/// Keeps the memo and the editor holding one text while the memo is open: it receives the
/// editor's whole text when it opens and at every change of the editor, and every change in it
/// replaces the editor's whole text. A change the mirror makes itself is not copied back.
class WordWrapMirror {
 public:
  /// The editor's text changed.
  void EditorChanged(const SharedState& s, const WholeText& editor, WholeText& memo);
  /// The memo's text changed.
  void MemoChanged(const SharedState& s, const WholeText& memo, WholeText& editor);
  /// After every event: a memo that has just opened takes the editor's text.
  void Follow(const SharedState& s, const WholeText& editor, WholeText& memo);

 private:
  void Copy(const WholeText& from, WholeText& to);
  bool copying_ = false;
  bool open_ = false;  ///< the memo was open at the last Follow
};

/// "Öppna WordWrap" / "Stäng WordWrap".
void WordWrap1Click(SharedState& s);
/// "Ta bort Radslut": joins a row to the next when both hold text, in pairs.
void RemoveLineEnds(SharedState& s, WrappedMemo& memo);
/// "Lägg in Radslut": ends every row with a line break of its own.
void InsertLineEnds(SharedState& s, WrappedMemo& memo);

}  // namespace ordvik
