#include "tools/wubi_import.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <unordered_map>

#include "base/atomic_file_writer.h"
#include "base/line_reader.h"
#include "base/utf8.h"
#include "input/wubi.h"
#include "lexicon/lexicon_files.h"
#include "tools/import_error.h"
#include "tools/lexicon_builder.h"

namespace ordvik {
namespace {

constexpr size_t kMaxCodeLength = 4;
constexpr size_t kPerHeader = kWubiSlots;
constexpr size_t kPerCode = 2 * kWubiSlots;
constexpr int kCharactersPerLead = 64;

bool ValidCode(std::string_view code) {
  if (code.empty() || code.size() > kMaxCodeLength) return false;
  return std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  while (true) {
    const size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

// A weight as the tables write it: a number, possibly with a fraction or a percent sign.
std::optional<double> ParseWeight(std::string_view field) {
  field = Trimmed(field);
  if (!field.empty() && field.back() == '%') field.remove_suffix(1);
  if (field.empty()) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return value;
}

// The candidates of each code, ranked: by descending weight, file order among equals.
std::map<std::string, std::vector<const WubiTableRow*>> RankedByCode(
    const std::vector<WubiTableRow>& rows) {
  std::map<std::string, std::vector<const WubiTableRow*>> byCode;
  for (const WubiTableRow& row : rows) byCode[row.code].push_back(&row);
  for (auto& [code, ranked] : byCode) {
    std::stable_sort(
        ranked.begin(), ranked.end(),
        [](const WubiTableRow* a, const WubiTableRow* b) { return a->weight > b->weight; });
  }
  return byCode;
}

// The keys of the two-byte keyboard's first stage: key index k gives the lead code 191 + k. The
// letters of the Q row (k 12..21) and the A row (k 23..31) lead with their own key; x, c, v, b,
// n and m, whose keys choose pages or do nothing there, lead with the digit keys 1..6.
constexpr std::string_view kQRow = "qwertyuiop";
constexpr std::string_view kARow = "asdfghjkl";
constexpr std::string_view kMovedLetters = "xcvbnm";

}  // namespace

int WubiLeadCode(char letter) {
  if (const size_t at = kMovedLetters.find(letter); at != std::string_view::npos) {
    return 192 + static_cast<int>(at);
  }
  if (const size_t at = kQRow.find(letter); at != std::string_view::npos) {
    return 191 + 12 + static_cast<int>(at);
  }
  if (const size_t at = kARow.find(letter); at != std::string_view::npos) {
    return 191 + 23 + static_cast<int>(at);
  }
  return 0;
}

WubiTable ParseWubiTable(std::string_view bytes) {
  WubiTable table;
  std::vector<std::string> columns{"text", "code", "weight"};
  bool inHead = false, headSeen = false, inColumns = false;
  size_t lineNo = 0;
  ForEachLine(bytes, [&](std::string_view line) {
    ++lineNo;
    if (!headSeen && !inHead && line == "---") {
      inHead = true;
      return;
    }
    if (inHead) {
      if (line == "...") {
        inHead = false;
        headSeen = true;
        return;
      }
      // The head's column list: "columns:" and its items "  - name".
      const std::string_view item = Trimmed(line);
      if (line.rfind("columns:", 0) == 0) {
        inColumns = true;
        columns.clear();
      } else if (inColumns && item.rfind("- ", 0) == 0) {
        columns.emplace_back(Trimmed(item.substr(2)));
      } else if (inColumns && !line.empty() && line.front() != ' ') {
        inColumns = false;
      }
      return;
    }
    if (line.empty() || line.front() == '#') return;
    const std::vector<std::string_view> fields = SplitTabs(line);
    auto column = [&](std::string_view name) -> std::optional<std::string_view> {
      const auto it = std::find(columns.begin(), columns.end(), name);
      const auto index = static_cast<size_t>(it - columns.begin());
      if (it == columns.end() || index >= fields.size()) return std::nullopt;
      return fields[index];
    };
    const auto text = column("text");
    const auto code = column("code");
    if (!text || !code) {
      table.leftOut.push_back({WubiLeftOutReason::NoCode, std::string(line), "", lineNo});
      return;
    }
    // A code of several syllables is written with blanks between them in other tables.
    const std::string codeText(Trimmed(*code));
    if (!ValidCode(codeText)) {
      table.leftOut.push_back({WubiLeftOutReason::BadCode, std::string(*text), codeText, lineNo});
      return;
    }
    if (text->empty() || text->front() == '.') {
      table.leftOut.push_back({WubiLeftOutReason::BadText, std::string(*text), codeText, lineNo});
      return;
    }
    double weight = 0;
    if (const auto w = column("weight"); w && !Trimmed(*w).empty()) {
      const auto parsed = ParseWeight(*w);
      if (!parsed) {
        table.leftOut.push_back(
            {WubiLeftOutReason::BadWeight, std::string(*text), codeText, lineNo});
        return;
      }
      weight = *parsed;
    }
    table.rows.push_back({std::string(*text), codeText, weight});
  });
  return table;
}

WubiLexiconPlan PlanWubiLexicon(const std::vector<WubiTableRow>& rows) {
  WubiLexiconPlan plan;
  // The map's order is the files' byte order; a code and its "<" group stand together, since
  // "<" sorts before every letter that could extend the code.
  for (const auto& [code, ranked] : RankedByCode(rows)) {
    std::vector<const WubiTableRow*> kept;
    std::set<std::string_view> seen;
    for (const WubiTableRow* row : ranked) {
      if (!seen.insert(row->text).second) {
        plan.leftOut.push_back({WubiLeftOutReason::Duplicate, row->text, code, 0});
      } else if (kept.size() >= kPerCode) {
        plan.leftOut.push_back({WubiLeftOutReason::BeyondTwenty, row->text, code, 0});
      } else {
        kept.push_back(row);
      }
    }
    std::vector<std::string>& lines = plan.files[static_cast<unsigned char>(code.front())];
    for (size_t i = 0; i < kept.size(); ++i) {
      // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal plus a string.
      if (i == 0) lines.push_back(std::string(".").append(code));
      if (i == kPerHeader) lines.push_back(std::string(".").append(code).append("<"));
      lines.push_back(kept[i]->text);
    }
    ++plan.codes;
    plan.candidates += kept.size();
  }
  return plan;
}

std::vector<std::string> WubiKeyTableLines(const std::vector<WubiTableRow>& rows) {
  // Each single character once per letter, at its greatest weight, with the code it has there.
  struct Best {
    double weight;
    size_t order;
    std::string code;
  };
  std::map<char, std::unordered_map<std::string, Best>> byLetter;
  for (size_t i = 0; i < rows.size(); ++i) {
    const WubiTableRow& row = rows[i];
    if (ValidUtf8SequenceAt(row.text, 0) != row.text.size()) continue;  // a word, or bad bytes
    if (row.text.find(' ') != std::string::npos || WubiLeadCode(row.code.front()) == 0) continue;
    auto& best = byLetter[row.code.front()];
    const auto [it, fresh] = best.try_emplace(row.text, Best{row.weight, i, row.code});
    if (!fresh && row.weight > it->second.weight) it->second = {row.weight, i, row.code};
  }
  std::vector<std::string> lines = {
      "Tvåbytestabell för Wubi-bokstäverna, skriven av ordvik-lex import-wubi ur en Wubi-tabell.",
      "Första tangenten väljer en Wubi-bokstav (x, c, v, b, n och m ligger på sifferknapparna ett",
      "till sex), den andra ett av bokstavens 64 vanligaste tecken; koden står efter tecknet."};
  for (char letter = 'a'; letter <= 'y'; ++letter) {
    const int lead = WubiLeadCode(letter);
    // The info entry's value shows from its third byte on the key: the letter.
    std::string info(",");
    info.append(std::to_string(lead)).append(" W:");
    info.append(1, letter).append(" Wubi-bokstaven ").append(1, letter);
    lines.push_back(std::move(info));
  }
  for (char letter = 'a'; letter <= 'y'; ++letter) {
    std::vector<std::pair<std::string, Best>> chars(byLetter[letter].begin(),
                                                    byLetter[letter].end());
    std::sort(chars.begin(), chars.end(), [](const auto& a, const auto& b) {
      if (a.second.weight != b.second.weight) return a.second.weight > b.second.weight;
      return a.second.order < b.second.order;
    });
    if (chars.size() > kCharactersPerLead) chars.resize(kCharactersPerLead);
    const char lead = static_cast<char>(WubiLeadCode(letter));
    for (size_t n = 0; n < chars.size(); ++n) {
      const int trail = static_cast<int>(n) + 1;
      std::string line = ".";
      line += lead;
      line += static_cast<char>('0' + trail / 100);
      line += static_cast<char>('0' + trail / 10 % 10);
      line += static_cast<char>('0' + trail % 10);
      line += ' ';
      line += chars[n].first;
      line += "  ";
      line += chars[n].second.code;
      lines.push_back(std::move(line));
    }
  }
  // The candidate list leaves out the last line of a lead's group when it ends the file.
  lines.emplace_back("Slut på tabellen.");
  return lines;
}

WubiImportSummary ImportWubi(const std::filesystem::path& table, const std::filesystem::path& dst,
                             const std::filesystem::path& keyTable) {
  CheckNewLexiconTarget(dst);
  if (!FileExists(table)) throw ImportError("Wubi-tabellen finns inte: " + table.string());
  std::string bytes;
  try {
    bytes = ReadWholeFile(table);
  } catch (const FileReadError& e) {
    throw ImportError(e.what());
  }
  WubiTable parsed = ParseWubiTable(bytes);
  bytes.clear();
  WubiLexiconPlan plan = PlanWubiLexicon(parsed.rows);
  if (plan.candidates == 0) {
    throw ImportError("Wubi-tabellen har inga tecken att lägga in: " + table.string());
  }
  // The key table is written completely before the lexicon and put in place after it.
  std::optional<AtomicFileWriter> keys;
  try {
    if (!keyTable.empty()) {
      keys.emplace(keyTable);
      for (const std::string& line : WubiKeyTableLines(parsed.rows)) {
        keys->Write(line);
        keys->Write("\r\n");
      }
    }
  } catch (const FileWriteError& e) {
    throw ImportError(e.what());
  }
  std::vector<NamedLines> files;
  for (const auto& [letter, lines] : plan.files) {
    files.push_back({LetterFileName(letter, kWubiSuffix), &lines});
  }
  WriteNewFolder(files, dst);
  try {
    if (keys) keys->Commit();
  } catch (const FileWriteError& e) {
    throw ImportError(e.what());
  }
  WubiImportSummary summary;
  summary.rows = parsed.rows.size();
  summary.codes = plan.codes;
  summary.candidates = plan.candidates;
  summary.files = plan.files.size();
  summary.leftOut = std::move(parsed.leftOut);
  summary.leftOut.insert(summary.leftOut.end(), plan.leftOut.begin(), plan.leftOut.end());
  return summary;
}

}  // namespace ordvik
