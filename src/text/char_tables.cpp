/*
 * Turns a charset code into conversion state, and a text file into entries of the code conversion
 * table. CharsetOf interprets the code and ApplyCharsetCode stores the result in the shared state.
 * Kodomv1Click goes through LoadCodeConv when it switches the conversion on, so the table is read
 * afresh then.
 */
#include "text/char_tables.h"

#include <filesystem>
#include <vector>

#include "base/int_reader.h"
#include "base/line_reader.h"
#include "state/shared_state.h"

namespace ordvik {
void ApplyCharsetCode(SharedState& s) {
  const std::string& code = s.CharsetCode;
  CharacterState& c = s.chars;
  const CharsetOfCode charset = CharsetOf(code);
  // An empty or unknown code gives offset 0 without UTF-8, so the offsets and Utf8Lex keep their
  // earlier values.
  if (charset.offset != 0) {
    c.KeyboardOffset = c.Lex1Offset = c.Lex2Offset = charset.offset;
    c.Utf8Lex = false;
  }
  if (charset.utf8) c.Utf8Lex = true;
  s.editor.SpaceTakesFirst = !code.empty() && code.front() == '.';
}

CharsetOfCode CharsetOf(std::string_view code) {
  if (code.starts_with('.')) code.remove_prefix(1);
  if (code == "204") return {848, false};
  if (code == "161") return {720, false};
  if (code == "255" || code == "UTF") return {0, true};
  return {};
}

std::string TeckTabCharsetCode(const std::filesystem::path& path) {
  if (!FileExists(path)) return {};
  const std::vector<std::string> lines = ReadFileLines(path);
  size_t i = 0;
  while (i < lines.size() && lines[i] != "Kodtext") ++i;
  // Without a "Kodtext" line, i equals the line count and the result is empty.
  return i + 11 < lines.size() ? lines[i + 11] : std::string();
}

void LoadCodeConv(SharedState& s) {
  const std::filesystem::path path(s.CodeConvPath);
  if (!FileExists(path)) throw FileReadError("Filen finns inte: " + s.CodeConvPath);
  const std::vector<std::string> lines = ReadFileLines(path);
  s.CodeConvActive = lines.size() >= 2 && lines[1] == "On";
  for (size_t n = 9; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    // The code is in the first three columns, and only in those before the line's last one.
    const size_t width = line.empty() ? 0 : std::min<size_t>(3, line.size() - 1);
    const auto code = ReadStandardInt(std::string_view(line).substr(0, width));
    if (!code || *code < 0 || *code > 255) continue;
    // The text starts at the sixth column: "228  x" sets entry 228 to "x". A shorter line empties
    // its entry.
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
    // Overrides the flag LoadCodeConv took from the file, which may be off.
    s.CodeConvActive = true;
  }
  ShowCodeConvCaption(s);
}

}  // namespace ordvik
