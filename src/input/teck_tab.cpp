#include "input/teck_tab.h"

#include <filesystem>
#include <string>
#include <vector>

#include "base/int_reader.h"
#include "base/line_reader.h"
#include "input/keyboard_opening.h"
#include "state/shared_state.h"
#include "text/char_tables.h"

namespace ordvik {
bool RunTeckTab(SharedState& s) {
  const std::filesystem::path path(s.TeckTabPath);
  if (!FileExists(path)) {
    GiveTypingFocus(s);
    return true;
  }
  const std::vector<std::string> lines = ReadFileLines(path);
  size_t i = 0;
  while (i < lines.size() && lines[i] != "Kodtext") ++i;
  // after[n] is line n + 1 after the marker; a line the file does not reach changes nothing.
  const size_t first = i + 1;
  auto after = [&](size_t n) -> const std::string* {
    return first + n < lines.size() ? &lines[first + n] : nullptr;
  };
  if (const std::string* code = after(10)) s.CharsetCode = *code;
  if (s.ActiveLexDir == s.Lex1Dir) s.chars.Lex1Offset = 0;
  if (s.ActiveLexDir == s.Lex2Dir) s.chars.Lex2Offset = 0;
  ApplyCharsetCode(s);
  if (const std::string* keyboard = after(12)) {
    const auto number = ReadStandardInt(*keyboard);
    if (!number) {
      Tell(s, "\"" + *keyboard + "\" är inte ett giltigt heltal (tangentbordsnummer i " +
                  s.TeckTabPath + ")");
      return false;
    }
    int32_t k = *number;
    if (k == 220 || k == 221) k = 101;
    if (k == 121) k = 2001;
    s.KeyboardNumber = k;
    OpenKeyboardOfNumber(s);
  }
  // A keyboard the file opened (or a menu keyboard left open) takes what is typed next, as its
  // box does whenever it is drawn; otherwise the user goes on writing in the editor.
  GiveTypingFocus(s);
  return true;
}

}  // namespace ordvik
