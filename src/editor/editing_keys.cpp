#include "editor/editing_keys.h"

#include <algorithm>
#include <string>

#include "editor/key_codes.h"

namespace ordvik {
namespace {

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The position (from 1) of the character before `position`: a line break and a character of
// several bytes are stepped over whole.
int PreviousCharacter(const std::string& text, int position) {
  if (position <= 1) return 1;
  int at = position - 1;
  if (at >= 2 && text[static_cast<size_t>(at - 1)] == '\n' &&
      text[static_cast<size_t>(at - 2)] == '\r') {
    return at - 1;
  }
  while (at > 1 && IsContinuation(text[static_cast<size_t>(at - 1)])) --at;
  return at;
}

int NextCharacter(const std::string& text, int position) {
  const int size = static_cast<int>(text.size());
  if (position > size) return size + 1;
  if (text.compare(static_cast<size_t>(position - 1), 2, "\r\n") == 0) return position + 2;
  int at = position + 1;
  while (at <= size && IsContinuation(text[static_cast<size_t>(at - 1)])) ++at;
  return at;
}

// The first position of the line that holds `position`, and the position of its line end.
int StartOfLine(const std::string& text, int position) {
  const size_t before = text.rfind('\n', static_cast<size_t>(std::max(position - 2, 0)));
  if (position <= 1 || before == std::string::npos) return 1;
  return static_cast<int>(before) + 2;
}

int EndOfLine(const std::string& text, int position) {
  const size_t end = text.find_first_of("\r\n", static_cast<size_t>(position - 1));
  return end == std::string::npos ? static_cast<int>(text.size()) + 1 : static_cast<int>(end) + 1;
}

int CharactersBetween(const std::string& text, int from, int to) {
  int count = 0;
  for (int at = from; at < to; at = NextCharacter(text, at)) ++count;
  return count;
}

// The caret in the line above or below, as many characters from the line's start as now, or at
// the line's end when that line is shorter; the first or last line keeps the caret.
int LineAboveOrBelow(const std::string& text, int caret, bool below) {
  const int start = StartOfLine(text, caret);
  const int column = CharactersBetween(text, start, caret);
  int target = 0;
  if (below) {
    const int end = EndOfLine(text, caret);
    if (end > static_cast<int>(text.size())) return caret;
    target = NextCharacter(text, end);
  } else {
    if (start == 1) return caret;
    target = StartOfLine(text, PreviousCharacter(text, start));
  }
  const int targetEnd = EndOfLine(text, target);
  for (int n = 0; n < column && target < targetEnd; ++n) target = NextCharacter(text, target);
  return target;
}

}  // namespace

bool IsEditingKey(int virtualKey) {
  switch (virtualKey) {
    case kBackspaceKey:
    case kDeleteKey:
    case kHomeKey:
    case kEndKey:
    case kLeftKey:
    case kUpKey:
    case kRightKey:
    case kDownKey:
      return true;
    default:
      return false;
  }
}

bool ApplyEditingKey(EditorBuffer& editor, int virtualKey) {
  if (!IsEditingKey(virtualKey)) return false;
  const std::string text = editor.Text();
  const int start = editor.SelStart();
  const int length = editor.SelLength();
  const int caret = start + length;
  switch (virtualKey) {
    case kBackspaceKey:
    case kDeleteKey:
      if (length > 0) {
        editor.Delete(start, length);
      } else if (virtualKey == kBackspaceKey) {
        const int from = PreviousCharacter(text, caret);
        editor.Delete(from, caret - from);
      } else {
        editor.Delete(caret, NextCharacter(text, caret) - caret);
      }
      break;
    case kLeftKey:
      editor.Select(length > 0 ? start : PreviousCharacter(text, caret), 0);
      break;
    case kRightKey:
      editor.Select(length > 0 ? caret : NextCharacter(text, caret), 0);
      break;
    case kHomeKey:
      editor.Select(StartOfLine(text, caret), 0);
      break;
    case kEndKey:
      editor.Select(EndOfLine(text, caret), 0);
      break;
    case kUpKey:
    case kDownKey:
      editor.Select(LineAboveOrBelow(text, caret, virtualKey == kDownKey), 0);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace ordvik
