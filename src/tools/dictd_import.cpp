/*
 * Turns a dictd index and its data file into entries and writes them as a new lexicon. ImportDictd
 * has ReadDictd parse the index into byte ranges, load the text and pass each range to
 * ParseDictdDefinition; the entries are then planned and written. Problems found on the way are
 * thrown as ImportError with Swedish messages. The parsing helpers pass string views into the
 * loaded bytes, which must stay alive until the text is copied into an entry.
 */
#include "tools/dictd_import.h"

#include <limits>

#include "base/line_reader.h"
#include "tools/dictzip.h"
#include "tools/import_error.h"

namespace ordvik {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Gives 0 to 63, so 'b' is 27, or -1 for a character outside the alphabet, which DecodeDictdNumber
// must test before using the value.
int DictdDigit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Yields one field more than there are tabs: an empty line gives one empty field, and adjacent
// tabs give an empty field between them.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

// What follows the headword on the headword line: it starts at the first blank before a "/"
// (pronunciation) or a "<" (grammar). Headwords may hold blanks themselves ("adjö så länge").
std::string_view HeaderRemainder(std::string_view line) {
  // The blank is required, so the slash in "and/or" does not end a headword.
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    if (IsBlank(line[i]) && (line[i + 1] == '/' || line[i + 1] == '<')) return Trim(line.substr(i));
  }
  return {};
}

// "2. hound" and "2) hound" number the senses; "3.5 kg" has no blank after the dot and stays.
std::string_view WithoutSenseNumber(std::string_view t) {
  // At most three digits count as a sense number: for "1999. " the scan stops at the last 9, which
  // is neither a dot nor a bracket, and the text stays whole.
  size_t i = 0;
  while (i < t.size() && i < 3 && IsDigit(t[i])) ++i;
  if (i == 0 || i >= t.size() || (t[i] != '.' && t[i] != ')')) return t;
  if (i + 1 < t.size() && !IsBlank(t[i + 1])) return t;
  return Trim(t.substr(i + 1));
}

// "Note: ...", "See also: ...": a capitalised label of one or two words, a colon and a blank.
bool StartsWithLabel(std::string_view t) {
  if (t.empty() || t[0] < 'A' || t[0] > 'Z') return false;
  int words = 1;
  // The colon must come within the first 24 bytes; a longer opening is ordinary text.
  for (size_t i = 1; i < t.size() && i < 24; ++i) {
    const char c = t[i];
    if (IsAsciiLetter(c)) continue;
    if (c == ':') return t[i - 1] != ' ' && (i + 1 == t.size() || IsBlank(t[i + 1]));
    if (c != ' ' || t[i - 1] == ' ' || ++words > 2) return false;
  }
  return false;
}

// Commas and semicolons outside brackets separate translations; a comma between digits is a
// decimal comma ("1,5 liter").
void SplitTranslations(std::string_view t, std::vector<std::string>& out) {
  // A closing bracket without an opener is ignored, so the depth never goes below zero. An opener
  // that is never closed keeps the rest of the line as one part.
  int depth = 0;
  size_t start = 0;
  const auto emit = [&](size_t end) {
    const std::string_view part = Trim(t.substr(start, end - start));
    if (!part.empty()) out.emplace_back(part);
    start = end + 1;
  };
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '(' || c == '[' || c == '{') ++depth;
    if ((c == ')' || c == ']' || c == '}') && depth > 0) --depth;
    if (depth > 0 || (c != ',' && c != ';')) continue;
    // "1,5 liter, 2 dl" gives "1,5 liter" and "2 dl": the second comma has a blank after it, not a
    // digit.
    if (c == ',' && i > 0 && i + 1 < t.size() && IsDigit(t[i - 1]) && IsDigit(t[i + 1])) continue;
    emit(i);
  }
  emit(t.size());
}

bool IsMetadata(std::string_view headword) {
  return headword.rfind("00database", 0) == 0 || headword.rfind("00-database", 0) == 0;
}

std::string ReadFileOrThrow(const std::filesystem::path& path, const std::string& what) {
  if (!FileExists(path)) throw ImportError(what + " finns inte: " + path.string());
  try {
    return ReadWholeFile(path);
  } catch (const FileReadError& e) {
    throw ImportError(e.what());
  }
}

}  // namespace

std::optional<uint64_t> DecodeDictdNumber(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  uint64_t v = 0;
  for (const char c : digits) {
    const int d = DictdDigit(c);
    // The limit is 2^58 - 1, the largest value that can be multiplied by 64 and take a digit up to
    // 63 without overflowing. "BA" gives 1 * 64 + 0 = 64.
    if (d < 0 || v > (std::numeric_limits<uint64_t>::max() >> 6)) return std::nullopt;
    v = v * 64 + static_cast<uint64_t>(d);
  }
  return v;
}

std::vector<DictdIndexEntry> ParseDictdIndex(std::string_view bytes) {
  std::vector<DictdIndexEntry> entries;
  size_t lineNo = 0;
  ForEachLine(bytes, [&](std::string_view line) {
    // Counted before any line is skipped, so messages give the line's real place in the file.
    ++lineNo;
    if (Trim(line).empty()) return;
    const std::vector<std::string_view> fields = SplitTabs(line);
    const std::string where = "Rad " + std::to_string(lineNo) + " i indexfilen";
    if (fields.size() < 3) {
      throw ImportError(where + " saknar uppslagsord, position och längd åtskilda av tabbtecken");
    }
    const std::string_view headword = Trim(fields[0]);
    // Skipped before the numbers are decoded, so a metadata line needs three fields but not valid
    // numbers.
    if (IsMetadata(headword)) return;
    const auto offset = DecodeDictdNumber(fields[1]);
    const auto length = DecodeDictdNumber(fields[2]);
    if (!offset)
      throw ImportError(where + " har en felaktig position: \"" + std::string(fields[1]) + "\"");
    if (!length)
      throw ImportError(where + " har en felaktig längd: \"" + std::string(fields[2]) + "\"");
    entries.push_back({std::string(headword), *offset, *length, lineNo});
  });
  return entries;
}

ImportedEntry ParseDictdDefinition(std::string_view headword, std::string_view definition) {
  ImportedEntry entry;
  entry.headword = headword;
  bool headwordLine = true;
  bool senseOpen = true;  // the next text line gives the translations of a sense
  ForEachLine(definition, [&](std::string_view line) {
    if (headwordLine) {
      headwordLine = false;
      const std::string_view rest = HeaderRemainder(line);
      if (!rest.empty()) entry.comments.emplace_back(rest);
      return;
    }
    const std::string_view trimmed = Trim(line);
    const std::string_view t = WithoutSenseNumber(trimmed);
    // A shorter text means a sense number was removed. This is tested before the check for empty
    // text, so that "2." alone on a line still makes the next text line a list of translations.
    if (t.size() != trimmed.size()) senseOpen = true;
    if (t.empty()) return;
    // A label leaves senseOpen as it is, so translations may still follow a note.
    if (StartsWithLabel(t)) {
      entry.comments.emplace_back(t);
    } else if (senseOpen) {
      SplitTranslations(t, entry.translations);
      senseOpen = false;
    } else {
      // The lines after a sense's translations explain it in the headword's language.
      entry.comments.emplace_back(t);
    }
  });
  return entry;
}

std::vector<ImportedEntry> ReadDictd(const std::filesystem::path& index,
                                     const std::filesystem::path& dict) {
  const std::string indexBytes = ReadFileOrThrow(index, "Indexfilen");
  std::vector<DictdIndexEntry> lines;
  try {
    lines = ParseDictdIndex(indexBytes);
  } catch (const ImportError& e) {
    // ParseDictdIndex sees only bytes, so the file's path is added to the message here.
    throw ImportError(std::string(e.what()) + " (" + index.string() + ")");
  }
  const std::string data = ReadDictdData(dict);
  std::vector<ImportedEntry> entries;
  entries.reserve(lines.size());
  for (const DictdIndexEntry& e : lines) {
    // Subtracting after the first test avoids the overflow that offset + length could have. With
    // 100 bytes of text, offset 90 and length 10 pass, while length 11 throws.
    if (e.offset > data.size() || e.length > data.size() - e.offset) {
      throw ImportError("Rad " + std::to_string(e.lineNo) + " i indexfilen pekar förbi slutet av " +
                        dict.string() + " (position " + std::to_string(e.offset) + ", längd " +
                        std::to_string(e.length) + ", texten har " + std::to_string(data.size()) +
                        " byte)");
    }
    entries.push_back(
        ParseDictdDefinition(e.headword, std::string_view(data).substr(e.offset, e.length)));
  }
  return entries;
}

DictdImportSummary ImportDictd(const std::filesystem::path& index,
                               const std::filesystem::path& dict, const std::filesystem::path& dst,
                               const LexiconEncoding& encoding) {
  // Checked first, so that an unusable target is refused before the dictionary is read.
  CheckNewLexiconTarget(dst);
  const std::vector<ImportedEntry> entries = ReadDictd(index, dict);
  LexiconPlan plan = PlanLexicon(entries, encoding);
  if (plan.headwords == 0) {
    throw ImportError("Ordboken har inga uppslagsord att lägga in: " + index.string());
  }
  WriteNewLexicon(plan, dst);
  // The lists are moved out of the plan only now, since WriteNewLexicon is given the whole plan.
  return {entries.size(), plan.headwords, std::move(plan.skipped), std::move(plan.leftOut)};
}

}  // namespace ordvik
