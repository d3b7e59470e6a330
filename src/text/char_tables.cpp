#include "text/char_tables.h"

#include <filesystem>
#include <vector>

#include "base/int_reader.h"
#include "base/line_reader.h"
#include "input/keyboard_opening.h"
#include "lexicon/lookup.h"
#include "state/shared_state.h"

namespace ordvik {
namespace {

std::vector<std::string> FileLines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  ForEachLine(ReadWholeFile(path), [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

void ApplyCharsetCode(SharedState& s) {
  const std::string& code = s.CharsetCode;
  CharacterState& c = s.chars;
  const CharsetOfCode charset = CharsetOf(code);
  if (charset.offset != 0) {
    c.KeyboardOffset = c.Lex1Offset = c.Lex2Offset = charset.offset;
    c.Utf8Lex = false;
  }
  if (charset.utf8) c.Utf8Lex = true;
  s.editor.SpaceTakesFirst = !code.empty() && code.front() == '.';
}

bool ConvertibleKey(int code) {
  return (code >= 65 && code <= 90) || (code >= 97 && code <= 112) || code == 127 || code == 196 ||
         code == 197 || code == 214 || code == 228 || code == 229 || code == 246;
}

// The bytes the key typed into the editor: the Latin-1 character of its code, as UTF-8.
std::string TypedBytes(int code) {
  std::string bytes;
  if (code < 128) {
    bytes.push_back(static_cast<char>(code));
  } else {
    bytes.push_back(static_cast<char>(0xC0 | (code >> 6)));
    bytes.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
  return bytes;
}

}  // namespace

CharsetOfCode CharsetOf(std::string_view code) {
  if (code.starts_with('.')) code.remove_prefix(1);
  if (code == "204") return {848, false};
  if (code == "161") return {720, false};
  if (code == "255" || code == "UTF") return {0, true};
  return {};
}

std::string TeckTabCharsetCode(const std::filesystem::path& path) {
  if (!FileExists(path)) return {};
  const std::vector<std::string> lines = FileLines(path);
  size_t i = 0;
  while (i < lines.size() && lines[i] != "Kodtext") ++i;
  return i + 11 < lines.size() ? lines[i + 11] : std::string();
}

bool RunTeckTab(SharedState& s) {
  const std::filesystem::path path(s.TeckTabPath);
  if (!FileExists(path)) {
    GiveTypingFocus(s);
    return true;
  }
  const std::vector<std::string> lines = FileLines(path);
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

void LoadCodeConv(SharedState& s) {
  const std::filesystem::path path(s.CodeConvPath);
  if (!FileExists(path)) throw FileReadError("Filen finns inte: " + s.CodeConvPath);
  const std::vector<std::string> lines = FileLines(path);
  s.CodeConvActive = lines.size() >= 2 && lines[1] == "On";
  for (size_t n = 9; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    // The code is in the first three columns, and only in those before the line's last one.
    const size_t width = line.empty() ? 0 : std::min<size_t>(3, line.size() - 1);
    const auto code = ReadStandardInt(std::string_view(line).substr(0, width));
    if (!code || *code < 0 || *code > 255) continue;
    s.chars.CodeConvTable[static_cast<size_t>(*code)] = line.size() > 5 ? line.substr(5) : "";
  }
}

void ShowCodeConvCaption(SharedState& s) {
  s.Kodomv1.Caption = s.CodeConvActive ? "Stäng kodomvandling" : "Öppna kodomvandling";
}

void Kodomv1Click(SharedState& s) {
  if (s.CodeConvActive) {
    s.CodeConvActive = false;
  } else {
    try {
      LoadCodeConv(s);
    } catch (const FileReadError& e) {
      Tell(s, e.what());
      return;
    }
    s.CodeConvActive = true;
  }
  ShowCodeConvCaption(s);
}

bool ApplyCodeConv(SharedState& s, EditorBuffer& editor) {
  EditorState& e = s.editor;
  const int code = e.LastKeyCode;
  // One key press re-codes once: releasing Shift afterwards, or a second key released late,
  // must not re-code the character again.
  if (!e.CodeConvKeyPending) return false;
  e.CodeConvKeyPending = false;
  if (!s.CodeConvActive || s.chars.TwoByteMode || !ConvertibleKey(code)) return false;

  const std::string typed = TypedBytes(code);
  const int length = static_cast<int>(typed.size());
  const int caret = editor.SelStart();
  if (editor.SelLength() != 0 || caret - length < 1) return false;
  // Only the character the key typed is re-coded, never one the caret was moved next to.
  if (editor.TextRange(caret - length, length) != typed) return false;
  const std::string& replacement = s.chars.CodeConvTable[static_cast<size_t>(code)];
  editor.Select(caret - length, length);
  editor.Insert(replacement);

  if (e.WordMode && !replacement.empty() && static_cast<unsigned char>(replacement[0]) > 44) {
    std::string word = s.Edit1.Text;
    if (word.size() >= typed.size()) word.resize(word.size() - typed.size());
    word += replacement;
    // The word in the editor changed by the same bytes, so the replacement still removes it all.
    e.WordLen += static_cast<int>(replacement.size()) - length;
    SetEdit1Text(s, word);
  }
  return true;
}

}  // namespace ordvik
