/*
 * Opens and closes the wrapped memo, mirrors text between it and the editor, and joins or splits
 * its rows. Changes are copied only while the memo is visible, so Follow must run after it opens
 * to bring it up to date.
 */
#include "editor/word_wrap.h"

#include "state/shared_state.h"

namespace ordvik {
namespace {

// Both tools leave the first row and the last two alone, and re-count after every step.
template <typename Step>
void EachMiddleRow(SharedState& s, WrappedMemo& memo, Step step) {
  s.editor.LineEndToolRunning = true;
  // Six rows give i = 1, 2 and 3, so row i + 1 exists when a step begins; three rows or fewer give
  // none.
  for (int i = 1; i < memo.LineCount() - 2; ++i) step(i);
  s.editor.LineEndToolRunning = false;
}

}  // namespace

void WordWrap1Click(SharedState& s) {
  const bool open = !s.MemoWW.Visible;
  s.MemoWW.Visible = open;
  // Closing spells the caption without the ring, as it always has.
  s.WordWrap1.Caption = open ? "Stäng WordWrap" : "Oppna WordWrap";
  s.abortradslut1.Enabled = open;
  s.addradslut1.Enabled = open;
  const Bounds& editor = s.SynEdit2;
  s.MemoWWBounds = {editor.Left, editor.Top, editor.Width / 2, editor.Height};
}

void WordWrapMirror::Copy(const WholeText& from, WholeText& to) {
  // SetText may report the change before it returns; the flag stops that report from copying the
  // text back.
  copying_ = true;
  to.SetText(from.Text());
  copying_ = false;
}

void WordWrapMirror::EditorChanged(const SharedState& s, const WholeText& editor, WholeText& memo) {
  if (!copying_ && s.MemoWW.Visible) Copy(editor, memo);
}

void WordWrapMirror::MemoChanged(const SharedState& s, const WholeText& memo, WholeText& editor) {
  if (!copying_ && s.MemoWW.Visible) Copy(memo, editor);
}

void WordWrapMirror::Follow(const SharedState& s, const WholeText& editor, WholeText& memo) {
  if (s.MemoWW.Visible && !open_) Copy(editor, memo);
  open_ = s.MemoWW.Visible;
}

void RemoveLineEnds(SharedState& s, WrappedMemo& memo) {
  EachMiddleRow(s, memo, [&memo](int i) {
    const std::string line = memo.Line(i);
    const std::string next = memo.Line(i + 1);
    if (line.empty() || next.empty()) return;
    // Row i + 1 goes while its index still holds, since the longer row i may wrap anew.
    memo.DeleteLine(i + 1);
    memo.SetLine(i, line + next);
  });
}

void InsertLineEnds(SharedState& s, WrappedMemo& memo) {
  EachMiddleRow(s, memo, [&memo](int i) {
    memo.SetLine(i, memo.Line(i) + "\r\n");
    // A row that already ended its paragraph now has an empty row after it, which would be a
    // surplus blank line.
    if (memo.Line(i + 1).empty()) memo.DeleteLine(i + 1);
  });
}

}  // namespace ordvik
