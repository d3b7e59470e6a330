/*
 * Gathers the comment lines of the shown headword and rewrites those of a character-code record.
 * ShowComments empties the display, then sorts the lines into the one-line note or SynEdit3. If
 * the first SynEdit3 line is "QFZ" and lookups are enabled, the codes from the entry buffer are
 * added to it and the lines from the third on have their escapes decoded.
 */
#include "lexicon/comments.h"

#include <algorithm>

#include "lexicon/letter_file_index.h"
#include "state/shared_state.h"

namespace ordvik {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// code(n) of the character-code mode; the digits are kept as read (without leading zeros), so
// any length of number prints exactly.
std::string CodeOf(std::string_view digits) {
  const size_t nz = digits.find_first_not_of('0');
  const std::string_view n =
      nz == std::string_view::npos ? std::string_view("0") : digits.substr(nz);
  if (n.size() <= 2) {
    const int v = std::stoi(std::string(n));
    if (v == 0 || (v >= 9 && v <= 13) || (v >= 28 && v <= 32)) return " Ctrl";
  }
  return " \\u" + std::string(n) + "?";
}

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

std::string CharacterCodeLine(const LookupState& L) {
  std::string r;
  for (int slot = 2; slot <= L.EntryCount; ++slot) {
    const std::string& line = L.EntryBuffer[slot];
    if (line.empty() || !(line[0] == '#' || line[0] == '&' || IsDigit(line[0]))) continue;
    std::string digits;
    for (size_t k = 0; k < line.size(); ++k) {
      const char ch = line[k];
      if (IsDigit(ch)) digits.push_back(ch);
      const bool last = k + 1 == line.size();
      // A number ends at a separator or with the line, and the line's last character also picks
      // the wider spacing: in "#1076;#1086;" the first code is followed by ";", the second by two
      // blanks.
      if (!digits.empty() && (last || ch == '#' || ch == '&' || ch == ';')) {
        r.append(last ? "  " : " ").append(CodeOf(digits)).append(last ? "  " : ";");
        digits.clear();
      }
    }
  }
  return r;
}

std::string RtfDecodeLine(std::string_view line) {
  struct Escape {
    std::string_view code, text;
  };
  static constexpr Escape kEscapes[] = {
      {"\\'c5", "Å"},
      {"\\'e5", "å"},
      {"\\'c4", "Ä"},
      {"\\'e4", "ä"},
  };
  std::string out;
  out.reserve(line.size());
  for (const char ch : line) {
    out.push_back(ch);
    // Escapes are matched against the end of the output after each byte, so one is replaced as
    // soon as its last character arrives.
    if (EndsWith(out, "\\par")) {
      out.resize(out.size() - 4);
      continue;
    }
    for (const Escape& e : kEscapes) {
      if (EndsWith(out, e.code)) {
        out.replace(out.size() - e.code.size(), e.code.size(), e.text);
        break;
      }
    }
    for (const auto& [code, text] : {std::pair{"'d6", "Ö"}, std::pair{"'f6", "ö"}}) {
      if (EndsWith(out, code)) {
        // Ö and ö are recognised without the backslash too; if there is one, it is cut as the
        // fourth character.
        size_t cut = 3;
        if (out.size() > 3 && out[out.size() - 4] == '\\') cut = 4;
        out.replace(out.size() - cut, cut, text);
      }
    }
  }
  if (!line.empty() && line.back() == '}' && !out.empty() && out.back() == '}') out.pop_back();
  // "f\'e5r" has six bytes and "får" four, so two blanks are added.
  if (out.size() < line.size()) out.append(line.size() - out.size(), ' ');
  return out;
}

void ShowComments(SharedState& s) {
  LookupState& L = s.lookup;
  const std::string key = s.Edit2.Text;
  s.lookup.SynEdit3.Clear();
  L.HasComment = false;
  // The note belongs to the headword shown: it never stays beside another word.
  s.EditCom1.Text.clear();
  s.EditCom1.Visible = false;

  // Without a stamp, as for a missing file, the display stays cleared.
  if (const auto stamp = StampOf(L.ComPath)) {
    for (const std::string& line : CommentsInFile(L.ComPath, *stamp, s.chars, key)) {
      L.HasComment = true;
      if (line.substr(0, 2) == "@@") {
        s.EditCom1.Text = "  " + std::string(line.substr(2));
        s.EditCom1.Visible = true;
      } else {
        s.lookup.SynEdit3.Lines.emplace_back(line);
      }
    }
  }

  if (s.LookupsEnabled && !s.lookup.SynEdit3.Lines.empty() && s.lookup.SynEdit3.Lines[0] == "QFZ") {
    auto& lines = s.lookup.SynEdit3.Lines;
    lines[0] = "QFZ  " + CharacterCodeLine(L);
    // The second line becomes a single blank, added if there was none, so decoding starts at index
    // 2.
    if (lines.size() > 1) {
      lines[1].assign(1, ' ');
    } else {
      lines.push_back(" ");
    }
    for (size_t k = 2; k < lines.size(); ++k) lines[k] = RtfDecodeLine(lines[k]);
  }
  s.lookup.SynEdit3.TopLine = 0;
}

}  // namespace ordvik
