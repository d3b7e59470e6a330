/*
 * Builds the shared editing operations on the primitives an editor supplies: Text, SelStart,
 * SelLength, Select, Insert and Delete. Positions count bytes from 1, so indexing a string
 * subtracts one, and TextRange cuts its range to the text before taking a substring. The free
 * functions settle where a position may stand and which typed characters share an undo step.
 */
#include "base/editor_buffer.h"

#include <algorithm>

#include "base/utf8.h"

namespace ordvik {

bool OnLineFeedOfBreak(std::string_view text, int position) {
  const auto i = static_cast<size_t>(position);
  // The bounds are tested before either byte is read. In "a\r\nb", position 3 stands before the
  // LF, so indexes 1 and 2 are compared.
  return position >= 2 && i <= text.size() && text[i - 2] == '\r' && text[i - 1] == '\n';
}

ByteRange CutToText(int start, int length, int size) {
  const int from = std::clamp(start, 1, size + 1);
  // Summed in 64 bits, since a huge length would overflow int. Start -2, length 5, size 10 gives
  // end 3 and the range {1, 2}.
  const long long end = static_cast<long long>(start) + std::max(length, 0);
  const int to = static_cast<int>(std::clamp<long long>(end, from, size + 1));
  return {from, to - from};
}

int OutsideLineBreak(std::string_view text, int position) {
  return OnLineFeedOfBreak(text, position) ? position + 1 : position;
}

std::string EditorBuffer::SelText() const {
  return TextRange(SelStart(), SelLength());
}

std::string EditorBuffer::TextRange(int start, int length) const {
  const std::string text = Text();
  const ByteRange r = CutToText(start, length, static_cast<int>(text.size()));
  return text.substr(static_cast<size_t>(r.Start - 1), static_cast<size_t>(r.Length));
}

int EditorBuffer::LineOf(int position) const {
  const std::string text = Text();
  // Only the bytes before the position count, so an LF belongs to the line it ends.
  const auto before =
      static_cast<size_t>(std::clamp(position - 1, 0, static_cast<int>(text.size())));
  return 1 + static_cast<int>(std::count(text.begin(),
                                         text.begin() + static_cast<std::ptrdiff_t>(before), '\n'));
}

void EditorBuffer::Clear() {
  Delete(1, Length());
  Select(1, 0);
}

void EditorBuffer::AppendToLastLine(std::string_view text) {
  Select(Length() + 1, 0);
  Insert(text);
}

void EditorBuffer::Load(std::string_view text) {
  Select(1, Length());
  Insert(text);
  Select(1, 0);
}

void EditorBuffer::ForEachLine(const std::function<void(std::string_view)>& line) const {
  const std::string text = Text();
  if (text.empty()) return;
  const std::string_view all(text);
  for (size_t i = 0;;) {
    const size_t e = all.find_first_of("\r\n", i);
    if (e == std::string_view::npos) {
      line(all.substr(i));
      return;
    }
    line(all.substr(i, e - i));
    // After a final line end, i equals the size, and the next round reports the empty last line.
    i = e + ((all[e] == '\r' && e + 1 < all.size() && all[e + 1] == '\n') ? 2 : 1);
  }
}

bool IsWordCharacter(std::string_view c) {
  if (c.empty()) return false;
  const auto b = static_cast<unsigned char>(c[0]);
  // Bytes from 0x80 up count as word characters, which keeps letters such as å inside a word.
  return b >= 0x80 || (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

bool JoinsTypingStep(std::string_view previous, std::string_view typed) {
  return !(IsWordCharacter(previous) && !IsWordCharacter(typed));
}

bool IsOneTypedCharacter(std::string_view text) {
  if (text.empty() || text[0] == '\r' || text[0] == '\n') return false;
  const size_t n = ValidUtf8SequenceAt(text, 0);
  return n == text.size() || (n == 0 && text.size() == 1);
}

}  // namespace ordvik
