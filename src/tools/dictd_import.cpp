/*
 * Turns a dictionary in dictd format, an index file and a data file, into entries for a new
 * lexicon. The index gives a headword, an offset and a length per line; the definitions are cut
 * from the data by these numbers, after a check that they lie inside it. Each definition is sorted
 * line by line into translations and comments, and definitions under the same index key are merged
 * into one entry. The import then plans the lexicon, writes it and sums up what was missed. Bad
 * input is reported as an ImportError with a Swedish message, with the line number where the index
 * is at fault.
 */
#include "tools/dictd_import.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>

#include "base/line_reader.h"
#include "base/utf8.h"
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

// The result is a view into the same bytes, so it must not outlive them. Just spaces and tabs are
// removed.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The value of a base-64 digit: 'A' is 0, 'a' is 26, '0' is 52. Other characters give -1, which
// the decoder takes as an error.
int DictdDigit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Empty fields are kept: "a\t\tb" gives three fields, and an empty line gives one empty field.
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
size_t RemainderStart(std::string_view line) {
  // Stopping one short of the end lets the test read the next character; a blank at the very end
  // starts nothing.
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    if (IsBlank(line[i]) && (line[i + 1] == '/' || line[i + 1] == '<')) return i;
  }
  return std::string_view::npos;
}
// "hund /hund/ <n>" gives "/hund/ <n>"; a line without such a part gives an empty view.
std::string_view HeaderRemainder(std::string_view line) {
  const size_t i = RemainderStart(line);
  return i == std::string_view::npos ? std::string_view() : Trim(line.substr(i));
}

// "2. hound" and "2) hound" number the senses; "3.5 kg" has no blank after the dot and stays.
std::string_view WithoutSenseNumber(std::string_view t) {
  // At most three digits count, so "1998. text" stops at the 8 and is returned whole. "2." alone
  // gives an empty text, which ParseDictdLines treats as a case of its own.
  size_t i = 0;
  while (i < t.size() && i < 3 && IsDigit(t[i])) ++i;
  if (i == 0 || i >= t.size() || (t[i] != '.' && t[i] != ')')) return t;
  if (i + 1 < t.size() && !IsBlank(t[i + 1])) return t;
  return Trim(t.substr(i + 1));
}

// "пиво 2.": a number at the end of a line, which numbers the explanation on the next line.
// Nullopt when the line does not end so; otherwise the text before the number.
std::optional<std::string_view> BeforeTrailingSenseNumber(std::string_view t) {
  if (t.size() < 3 || t.back() != '.') return std::nullopt;
  // i walks back from the final dot over at most three digits. In "ale 12." it goes from 6 to 4,
  // finds the blank at 3 and leaves "ale". "year 1998." stops at a digit instead of a blank and is
  // refused, and so is a number with nothing before it.
  size_t i = t.size() - 1;
  while (i > 0 && IsDigit(t[i - 1]) && t.size() - 1 - i < 3) --i;
  if (i == t.size() - 1 || i == 0 || !IsBlank(t[i - 1])) return std::nullopt;
  return Trim(t.substr(0, i - 1));
}

// "Note: ...", "See also: ...": a capitalised label of one or two words, a colon and a blank.
bool StartsWithLabel(std::string_view t) {
  if (t.empty() || t[0] < 'A' || t[0] > 'Z') return false;
  int words = 1;
  // The colon has to come within the first 24 bytes, which keeps ordinary sentences from passing
  // as labels.
  for (size_t i = 1; i < t.size() && i < 24; ++i) {
    const char c = t[i];
    if (IsAsciiLetter(c)) continue;
    if (c == ':') return t[i - 1] != ' ' && (i + 1 == t.size() || IsBlank(t[i + 1]));
    // The order matters: a word is counted only after the character has proved to be a single
    // space. "See also: x" passes, while a second space in the label fails.
    if (c != ' ' || t[i - 1] == ' ' || ++words > 2) return false;
  }
  return false;
}

// Commas and semicolons outside brackets separate translations; a comma between digits is a
// decimal comma ("1,5 liter").
void SplitTranslations(std::string_view t, std::vector<std::string>& out) {
  // "hund (djur, tamt), 1,5 liter; vovve" gives "hund (djur, tamt)", "1,5 liter" and "vovve". The
  // three kinds of bracket share one depth, and a bracket left open keeps the rest of the text in
  // one piece.
  int depth = 0;
  size_t start = 0;
  const auto emit = [&](size_t end) {
    const std::string_view part = Trim(t.substr(start, end - start));
    // Parts that are empty after trimming, as between two commas in a row, are dropped.
    if (!part.empty()) out.emplace_back(part);
    start = end + 1;
  };
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '(' || c == '[' || c == '{') ++depth;
    // A closing bracket without an opening one must not take the depth below zero.
    if ((c == ')' || c == ']' || c == '}') && depth > 0) --depth;
    if (depth > 0 || (c != ',' && c != ';')) continue;
    if (c == ',' && i > 0 && i + 1 < t.size() && IsDigit(t[i - 1]) && IsDigit(t[i + 1])) continue;
    emit(i);
  }
  emit(t.size());
}

bool IsMetadata(std::string_view headword) {
  return headword.rfind("00database", 0) == 0 || headword.rfind("00-database", 0) == 0;
}

// Failures become ImportError, so callers have one kind of error to catch; a missing file gets its
// own message with what it was for.
std::string ReadFileOrThrow(const std::filesystem::path& path, const std::string& what) {
  if (!FileExists(path)) throw ImportError(what + " finns inte: " + path.string());
  try {
    return ReadWholeFile(path);
  } catch (const FileReadError& e) {
    throw ImportError(e.what());
  }
}

// ---- letters ----------------------------------------------------------------------------------

// The code point at s[i], advancing i; a byte outside a valid sequence stands for itself.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  // Requires i < s.size(), since the first byte is read in any case. A length of 0 means no valid
  // sequence, and the step is then one byte so that callers' loops get on. For C3 A5: 3 << 6 is
  // C0, or'ed with 25 gives E5, "å".
  const size_t n = ValidUtf8SequenceAt(s, i);
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  char32_t c = b(0);
  if (n == 2) c = (c & 0x1F) << 6 | (b(1) & 0x3F);
  if (n == 3) c = (c & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
  if (n == 4) c = (c & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
  i += n == 0 ? 1 : n;
  return c;
}

// The reverse of NextCodePoint: E5 is split into 3 and 25 and written as C3 A5.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Covers Latin-1, Latin Extended-A, and the basic Greek and Cyrillic letters by fixed distances;
// other code points come back unchanged. D7 is left out as it is the multiplication sign.
char32_t LowerCase(char32_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
  if (c >= 0x100 && c <= 0x17F) {
    // Latin Extended-A: pairs of capital and small, the capital on even code points except in
    // the runs 0139-0148 and 0179-017E; 0178 is the capital of ÿ.
    if (c == 0x178) return 0xFF;
    // In an ordinary run 100 is even and becomes 101, while 101 stays. In the odd runs 139 becomes
    // 13A, and 13A stays.
    const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    // These letters are outside the pairs; the rule below would turn 130 into 131, a different
    // letter.
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    return (c % 2 == 1) == oddCapitals ? c + 1 : c;
  }
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 37;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 63;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

}  // namespace

// A lone byte such as C4 is copied as it is; lowered as a code point it would come out as two
// other bytes.
std::string LowerCaseUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const size_t at = i;
    const char32_t c = NextCodePoint(utf8, i);
    if (c == 0x3A3) {  // Σ: final at the end of a word
      // Looks ahead with a copy of the index, so the next letter is still handled in its own turn.
      // A Greek code point after Σ gives σ, anything else, the end included, gives ς: "ΣΑΣ"
      // becomes "σας".
      size_t j = i;
      const char32_t next = j < utf8.size() ? NextCodePoint(utf8, j) : 0;
      const bool final = !((next >= 0x370 && next < 0x400) || (next >= 0x1F00 && next < 0x2000));
      AppendUtf8(out, final ? 0x3C2 : 0x3C3);
    } else if (i - at == 1 && c >= 0x80) {
      out += utf8[at];  // a byte outside a sequence stays
    } else {
      AppendUtf8(out, LowerCase(c));
    }
  }
  return out;
}

// Drops the separate marks U+0300 to U+036F. A letter with its accent built in, such as é as one
// code point, is kept.
std::string WithoutCombiningMarks(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const size_t at = i;
    const char32_t c = NextCodePoint(utf8, i);
    if (c < 0x300 || c > 0x36F || i - at != 2) out.append(utf8.substr(at, i - at));
  }
  return out;
}

// The most significant digit comes first: "Cv" is 2 * 64 + 47 = 175. An empty field, a foreign
// character or an overflow gives nullopt.
std::optional<uint64_t> DecodeDictdNumber(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  uint64_t v = 0;
  for (const char c : digits) {
    const int d = DictdDigit(c);
    // Checked before multiplying: a value up to max / 64 can be shifted by six bits, and the new
    // digit then fills the six zero bits without overflowing.
    if (d < 0 || v > (std::numeric_limits<uint64_t>::max() >> 6)) return std::nullopt;
    v = v * 64 + static_cast<uint64_t>(d);
  }
  return v;
}

std::vector<DictdIndexEntry> ParseDictdIndex(std::string_view bytes) {
  std::vector<DictdIndexEntry> entries;
  size_t lineNo = 0;
  ForEachLine(bytes, [&](std::string_view line) {
    // Blank and metadata lines are counted too, so the number in a message is the line's place in
    // the file.
    ++lineNo;
    if (Trim(line).empty()) return;
    const std::vector<std::string_view> fields = SplitTabs(line);
    const std::string where = "Rad " + std::to_string(lineNo) + " i indexfilen";
    if (fields.size() < 3) {
      throw ImportError(where + " saknar uppslagsord, position och längd åtskilda av tabbtecken");
    }
    const std::string_view headword = Trim(fields[0]);
    // Skipped before the numbers are decoded, so a metadata line's position and length are not
    // checked.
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

// Walks the definition with one piece of memory: whether a sense still waits for its translations.
// After the headword line, "1. dog, hound" becomes a translation line and "a tame animal" below it
// a comment, until "2. ..." opens the next sense. Without numbers, the first unlabelled text line
// is the translation.
std::vector<DictdLine> ParseDictdLines(std::string_view definition) {
  std::vector<DictdLine> lines;
  bool headwordLine = true;
  bool senseOpen = true;  // the next text line gives the translations of a sense
  ForEachLine(definition, [&](std::string_view line) {
    if (headwordLine) {
      headwordLine = false;
      const std::string_view rest = HeaderRemainder(line);
      if (!rest.empty()) lines.push_back({false, std::string(rest)});
      return;
    }
    const std::string_view trimmed = Trim(line);
    // Both texts are trimmed, so a difference in length means that a number was removed. A number
    // alone at the left edge opens a sense whose translations stand on the next line.
    std::string_view t = WithoutSenseNumber(trimmed);
    // A number alone on an indented line numbers a further explanation of the sense before it.
    if (t.size() != trimmed.size()) senseOpen = !(t.empty() && IsBlank(line[0]));
    const std::optional<std::string_view> beforeNext = BeforeTrailingSenseNumber(t);
    if (beforeNext) t = *beforeNext;
    if (!t.empty()) {
      // A label line leaves senseOpen as it was, so translations may still follow it.
      if (StartsWithLabel(t)) {
        lines.push_back({false, std::string(t)});
      } else if (senseOpen) {
        lines.push_back({true, std::string(t)});
        senseOpen = false;
      } else {
        // The lines after a sense's translations explain it in the headword's language.
        lines.push_back({false, std::string(t)});
      }
    }
    // "пиво 2.": the number stuck to the translations numbers the explanation below them.
    if (beforeNext) senseOpen = false;
  });
  return lines;
}

std::string WrittenHeadword(std::string_view definition) {
  // When no line end or remainder is found the position is npos, and substr then takes everything.
  const std::string_view first = definition.substr(0, definition.find_first_of("\r\n"));
  const std::string_view written = Trim(first.substr(0, RemainderStart(first)));
  // The typographic hyphens (U+2010, U+2011) as the keyboard's hyphen, which the user types.
  std::string word;
  word.reserve(written.size());
  for (size_t i = 0; i < written.size(); ++i) {
    // Each of the two hyphens is three bytes long; i skips two of them and the loop's own step the
    // third. Near the end substr gives a shorter piece, which matches neither.
    const std::string_view at = written.substr(i, 3);
    if (at == "\xE2\x80\x90" || at == "\xE2\x80\x91") {
      word += '-';
      i += 2;
    } else {
      word += written[i];
    }
  }
  return word;
}

ImportedEntry ParseDictdDefinition(std::string_view headword, std::string_view definition) {
  ImportedEntry entry;
  entry.headword = headword;
  for (const DictdLine& line : ParseDictdLines(definition)) {
    if (line.translation) {
      SplitTranslations(line.text, entry.translations);
    } else {
      entry.comments.push_back(line.text);
    }
  }
  return entry;
}

namespace {

// The index entries with their definitions, cut from the data.
struct Definitions {
  // The views that Of returns point into data and are valid as long as this object stays alive and
  // in place. The ranges must have passed the check in ReadDefinitions.
  std::vector<DictdIndexEntry> index;
  std::string data;
  std::string_view Of(const DictdIndexEntry& e) const {
    return std::string_view(data).substr(e.offset, e.length);
  }
};

Definitions ReadDefinitions(const std::filesystem::path& index, const std::filesystem::path& dict) {
  const std::string indexBytes = ReadFileOrThrow(index, "Indexfilen");
  Definitions d;
  try {
    d.index = ParseDictdIndex(indexBytes);
  } catch (const ImportError& e) {
    throw ImportError(std::string(e.what()) + " (" + index.string() + ")");
  }
  d.data = ReadDictdData(dict);
  for (const DictdIndexEntry& e : d.index) {
    // Written as a subtraction because offset + length could wrap around. With 100 bytes of data,
    // offset 90 and length 20, 20 > 10 is refused; an offset at the very end with length 0 is
    // accepted.
    if (e.offset > d.data.size() || e.length > d.data.size() - e.offset) {
      throw ImportError("Rad " + std::to_string(e.lineNo) + " i indexfilen pekar förbi slutet av " +
                        dict.string() + " (position " + std::to_string(e.offset) + ", längd " +
                        std::to_string(e.length) + ", texten har " + std::to_string(d.data.size()) +
                        " byte)");
    }
  }
  return d;
}

// Keeps the order of first appearance, which the choice of headword below depends on.
void AddOnce(std::vector<std::string>& list, std::string s) {
  if (std::find(list.begin(), list.end(), s) == list.end()) list.push_back(std::move(s));
}

}  // namespace

// Gives one entry per index line under the index's own headword, without merging repeated keys as
// ReadDictdDictionary does.
std::vector<ImportedEntry> ReadDictd(const std::filesystem::path& index,
                                     const std::filesystem::path& dict) {
  const Definitions d = ReadDefinitions(index, dict);
  std::vector<ImportedEntry> entries;
  entries.reserve(d.index.size());
  for (const DictdIndexEntry& e : d.index)
    entries.push_back(ParseDictdDefinition(e.headword, d.Of(e)));
  return entries;
}

DictdDictionary ReadDictdDictionary(const std::filesystem::path& index,
                                    const std::filesystem::path& dict) {
  const Definitions d = ReadDefinitions(index, dict);
  // The definitions of one index key, as dictd gives them for a word.
  struct Key {
    std::vector<std::string> spellings;
    std::vector<std::vector<DictdLine>> lines;
  };
  std::vector<Key> keys;
  // The keys are views of the headwords in d.index, which is const here and outlives the map.
  std::unordered_map<std::string_view, size_t> byKey;
  std::vector<std::string> allSpellings;
  DictdDictionary out;
  out.definitions = d.index.size();
  for (const DictdIndexEntry& e : d.index) {
    // The map stores a position in keys rather than a pointer, since the vector moves its elements
    // as it grows. A new key gets the position that the next line fills.
    const auto [it, added] = byKey.try_emplace(e.headword, keys.size());
    if (added) keys.emplace_back();
    Key& k = keys[it->second];
    std::string written = WrittenHeadword(d.Of(e));
    // An empty definition, or one that starts with a blank and a pronunciation, has no written
    // headword; the index key stands in.
    if (written.empty()) written = e.headword;
    AddOnce(k.spellings, written);
    k.lines.push_back(ParseDictdLines(d.Of(e)));
  }
  for (const Key& k : keys)
    allSpellings.insert(allSpellings.end(), k.spellings.begin(), k.spellings.end());
  out.spellings = allSpellings;
  // Sorted and without duplicates, as ImportDictd searches this list by halves and reports its
  // size.
  std::sort(out.spellings.begin(), out.spellings.end());
  out.spellings.erase(std::unique(out.spellings.begin(), out.spellings.end()), out.spellings.end());
  out.entries.reserve(keys.size());
  for (const Key& k : keys) {
    ImportedEntry entry;
    entry.headword = k.spellings.front();
    // The first spelling already in lower case becomes the headword, otherwise the first one seen.
    // "Polish" and "polish" under one key give "polish", with "Polish" among the other forms.
    for (const std::string& w : k.spellings) {
      if (LowerCaseUtf8(w) == w) {
        entry.headword = w;
        break;
      }
    }
    for (const std::string& w : k.spellings) {
      if (w != entry.headword) AddOnce(entry.alsoFoundAs, w);
    }
    // Lower-case forms come after the written ones: "Paris" alone stays the headword and is also
    // found as "paris".
    for (const std::string& w : k.spellings) {
      std::string lower = LowerCaseUtf8(w);
      if (lower != entry.headword) AddOnce(entry.alsoFoundAs, std::move(lower));
    }
    for (const std::vector<DictdLine>& definition : k.lines) {
      for (const DictdLine& line : definition) {
        if (!line.translation) {
          entry.comments.push_back(line.text);
          continue;
        }
        // SplitTranslations appends to the list, so the growth is the number of translations this
        // line gave.
        const size_t before = entry.translations.size();
        SplitTranslations(line.text, entry.translations);
        out.translations += entry.translations.size() - before;
      }
    }
    out.entries.push_back(std::move(entry));
  }
  return out;
}

DictdImportSummary ImportDictd(const std::filesystem::path& index,
                               const std::filesystem::path& dict, const std::filesystem::path& dst,
                               const LexiconEncoding& encoding, bool forReversal) {
  // The target is checked before either dictionary file is read.
  CheckNewLexiconTarget(dst);
  DictdDictionary dictionary = ReadDictdDictionary(index, dict);
  if (forReversal) {
    // For a reversal, combining marks are removed from headwords and translations, and the other
    // forms are dropped. The list of spellings stays as it was read.
    for (ImportedEntry& e : dictionary.entries) {
      e.headword = WithoutCombiningMarks(e.headword);
      for (std::string& t : e.translations) t = WithoutCombiningMarks(t);
      e.alsoFoundAs.clear();
    }
  }
  LexiconPlan plan = PlanLexicon(dictionary.entries, encoding);
  // Thrown before WriteNewLexicon is called, so a dictionary without usable headwords is not
  // written to the target.
  if (plan.headwords == 0) {
    throw ImportError("Ordboken har inga uppslagsord att lägga in: " + index.string());
  }
  WriteNewLexicon(plan, dst);
  DictdImportSummary summary;
  summary.entries = dictionary.definitions;
  summary.headwords = plan.headwords;
  summary.spellings = dictionary.spellings.size();
  // A spelling is missed when its record, or the record of its form, was not written.
  const auto isSpelling = [&](const std::string& w) {
    return std::binary_search(dictionary.spellings.begin(), dictionary.spellings.end(), w);
  };
  // Must run before the moves below, which empty the plan's lists into the summary. Skipped words
  // that are not spellings in the dictionary are left out here.
  for (const auto* list : {&plan.skipped, &plan.counts.formsMissed}) {
    for (const SkippedHeadword& s : *list) {
      if (isSpelling(s.headword)) summary.spellingsMissed.push_back(s);
    }
  }
  summary.translations = dictionary.translations;
  summary.skipped = std::move(plan.skipped);
  summary.leftOut = std::move(plan.leftOut);
  summary.counts = std::move(plan.counts);
  return summary;
}

}  // namespace ordvik
