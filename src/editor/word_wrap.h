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

/// "Öppna WordWrap" / "Stäng WordWrap".
void WordWrap1Click(SharedState& s);
/// "Ta bort Radslut": joins a row to the next when both hold text, in pairs.
void RemoveLineEnds(SharedState& s, WrappedMemo& memo);
/// "Lägg in Radslut": ends every row with a line break of its own.
void InsertLineEnds(SharedState& s, WrappedMemo& memo);

}  // namespace ordvik
