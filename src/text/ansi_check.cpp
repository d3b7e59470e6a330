#include "text/ansi_check.h"

#include <algorithm>
#include <string>
#include <vector>

#include "text/output_file.h"

namespace ordvik {
namespace {

// With bytes below 128 copied both ways, ASCII is stored whatever the offset.
bool AsciiOnly(std::string_view line) {
  return std::all_of(line.begin(), line.end(),
                     [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
}

// A character of the line and where its bytes lie in what the save writes.
struct Written {
  size_t textEnd;
  size_t byteEnd;
};

// The line did not come back whole: find which characters did not. The save writes character
// after character; the reading takes the bytes in its own units, which may join the bytes of
// neighbours or split one character's bytes. Where a character boundary and a unit boundary
// meet, the two sides are in step again, so the line falls into stretches read back
// independently; a stretch that does not read back as its characters loses all of them.
size_t CountLostInLine(std::string_view line, const CharacterState& chars) {
  std::string bytes;
  std::vector<Written> written;
  for (size_t i = 0; i < line.size();) {
    i += AppendCodePageChar(line, i, chars, bytes);
    written.push_back({i, bytes.size()});
  }
  size_t lost = 0;
  size_t textStart = 0, byteStart = 0, unitEnd = 0;
  size_t first = 0;  // first character of the stretch
  for (size_t k = 0; k < written.size(); ++k) {
    const size_t charEnd = written[k].byteEnd;
    while (unitEnd < charEnd) unitEnd += CodePageUnitAt(bytes, unitEnd, chars).length;
    if (unitEnd != charEnd) continue;
    const std::string_view stretch = line.substr(textStart, written[k].textEnd - textStart);
    const std::string_view stored = std::string_view(bytes).substr(byteStart, charEnd - byteStart);
    if (AnsiFileToEditorText(stored, chars) != stretch) lost += k + 1 - first;
    first = k + 1;
    textStart = written[k].textEnd;
    byteStart = charEnd;
  }
  return lost;
}

// The characters of one line the save would lose.
size_t UnstorableInLine(std::string_view line, const CharacterState& chars) {
  if (!chars.ConvertAllBytes && AsciiOnly(line)) return 0;
  if (AnsiFileToEditorText(Utf8ToCodePage(line, chars), chars) == line) return 0;
  // The line differs, so something is lost even where the stretches cannot tell what.
  return std::max<size_t>(CountLostInLine(line, chars), 1);
}

}  // namespace

size_t UnstorableInAnsi(std::string_view text, const CharacterState& chars) {
  if (!chars.ConvertAllBytes && AsciiOnly(text)) return 0;
  size_t lost = 0;
  for (std::string_view line : EditorLines(text)) lost += UnstorableInLine(line, chars);
  return lost;
}

size_t UnstorableInAnsi(const EditorBuffer& editor, const CharacterState& chars) {
  size_t lost = 0;
  editor.ForEachLine([&](std::string_view line) { lost += UnstorableInLine(line, chars); });
  return lost;
}

}  // namespace ordvik
