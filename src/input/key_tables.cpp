#include "input/key_tables.h"

#include <algorithm>
#include <optional>

#include "base/codepage.h"
#include "base/int_reader.h"
#include "base/line_reader.h"
#include "base/program_paths.h"
#include "state/shared_state.h"

namespace ordvik {
namespace {

// A code field read by the standard integer reader; only 0..255 addresses a table slot.
std::optional<size_t> CodeField(std::string_view field) {
  const auto n = ReadStandardInt(field);
  if (!n || *n < 0 || *n > 255) return std::nullopt;
  return static_cast<size_t>(*n);
}

// Position (from 1) of the first two consecutive blanks, or the line's length when it has none:
// the end of the short value of a pair or numbered entry.
size_t ShortValueEnd(std::string_view line) {
  const size_t at = line.find("  ");
  return at == std::string_view::npos ? line.size() : at + 1;
}

// Columns `from`..`to` (from 1, inclusive); empty when the range is empty.
std::string Columns(std::string_view line, size_t from, size_t to) {
  if (to < from || from > line.size()) return {};
  return std::string(line.substr(from - 1, to - from + 1));
}

void LoadLine(KeyboardState& k, std::string_view line) {
  // The number field holds only the characters before the line's last one, so "65 x" is no
  // entry while "065" alone sets code 6 to the empty text.
  if (!line.empty()) {
    const size_t width = std::min<size_t>(3, line.size() - 1);
    if (const auto code = CodeField(line.substr(0, width))) {
      k.KeyCharTable[*code] = line.size() > 4 ? std::string(line.substr(4)) : std::string();
    }
  }
  if (line.size() > 5 && line[0] == ',') {
    if (const auto code = CodeField(line.substr(1, 3))) {
      k.KeyInfoTable[*code] = std::string(line.substr(5));
      k.CellTable[*code] = k.KeyInfoTable[*code];
    }
  }
}

// One line tried against the key; true when it matched and the lookup state holds its values.
bool MatchLine(KeyboardState& k, std::string_view line) {
  const std::string& key = k.LookupKey;
  if (key.size() < 2 || line.size() <= 5 || line[0] != '.') return false;
  if (line[3] == ' ') {
    // A blank in column 4 makes a pair entry; such a line is never a numbered one.
    if (line[1] != key[0] || line[2] != key[1]) return false;
    k.LookupFull = std::string(line.substr(4));
    k.LookupKey = Columns(line, 5, ShortValueEnd(line));
    return true;
  }
  std::string numbered(1, key[0]);
  const int code = k.CurrentCode;
  numbered += static_cast<char>('0' + code / 100);
  numbered += static_cast<char>('0' + code / 10 % 10);
  numbered += static_cast<char>('0' + code % 10);
  if (line.substr(1, 4) != numbered) return false;
  k.LookupFull = std::string(line.substr(6));
  // Unlike a pair's, this short value stops before the end position: a value without a remark
  // loses its last character, which stored tables rely on.
  k.LookupKey = Columns(line, 7, ShortValueEnd(line) - 1);
  k.NumberedMatch = true;
  return true;
}

}  // namespace

std::string ChooseKeyTableFile(const SharedState& s) {
  std::string chosen;
  // Joined as the folder stands, so the name reads as the folder was given.
  auto consider = [&chosen](const std::string& folder, std::string_view name) {
    if (folder.empty()) return;
    std::string path = folder + kSeparator;
    path += name;
    if (FileExists(path)) chosen = std::move(path);
  };
  consider(s.ProgramDir, "mustecken.tab");
  consider(s.TillbDir, "mustecken.tab");
  consider(s.Lex1Dir, "mustecken.tab");
  if (s.KeyboardNumber == 102) consider(s.TillbDir, "musteck1.tab");
  if (s.KeyboardNumber == 2002) consider(s.TillbDir, "musteck2.tab");
  return chosen;
}

void LoadKeyTables(SharedState& s) {
  KeyboardState& k = s.keys;
  for (size_t c = 0; c < 256; ++c) {
    k.KeyCharTable[c] = std::string(1, static_cast<char>(c));
  }
  // Slot 0 of the other two keeps what it had: only an info entry for code 0 sets it.
  for (size_t c = 1; c < 256; ++c) k.KeyInfoTable[c] = k.KeyCharTable[c];
  for (size_t c = 1; c < 256; ++c) k.CellTable[c] = k.KeyInfoTable[c];

  k.KeyTableFile = ChooseKeyTableFile(s);
  if (k.KeyTableFile.size() < 2) return;
  try {
    LineReader reader(k.KeyTableFile);
    std::string_view line;
    while (reader.Next(line)) LoadLine(k, line);
  } catch (const FileReadError& e) {
    Tell(s, e.what());
  }
}

void LookupKeyTable(SharedState& s) {
  KeyboardState& k = s.keys;
  if (k.PanelMus.Visible && s.chars.ConvertAllBytes) {
    if (k.LookupKey.size() == 2) k.LookupKey = CodePageToUtf8(k.LookupKey, s.chars);
    return;
  }
  k.LookupFull.clear();
  const std::string file = ChooseKeyTableFile(s);
  if (file.size() >= 2) {
    try {
      LineReader reader(file);
      std::string_view line;
      while (reader.Next(line)) {
        if (MatchLine(k, line)) break;
      }
    } catch (const FileReadError& e) {
      Tell(s, e.what());
    }
  }
  // A two-byte value whose second byte is a control code stands for that code alone.
  if (k.LookupFull.size() == 2) {
    const auto second = static_cast<unsigned char>(k.LookupFull[1]);
    if (second >= 1 && second <= 63) k.LookupFull = k.LookupFull.substr(1);
  }
  if (k.LookupKey.size() == 2) k.LookupKey = CodePageToUtf8(k.LookupKey, s.chars);
}

void FillSecondStage(SharedState& s) {
  KeyboardState& k = s.keys;
  if (!k.GridShift) return;
  const unsigned char code = k.CurrentCode;
  for (int n = 1; n <= 63; ++n) {
    k.CurrentCode = static_cast<unsigned char>(n);
    k.LookupKey = k.LeadBytes + static_cast<char>(n);
    LookupKeyTable(s);
    k.EditMusT[static_cast<size_t>(n + 1)].Text = k.LookupKey;
    k.CellTable[static_cast<size_t>(n)] = k.LookupKey;
  }
  k.LookupKey = k.LeadBytes;
  k.CurrentCode = code;
}

}  // namespace ordvik
