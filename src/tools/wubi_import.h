#pragma once
// Import of a Wubi table (the tab-separated dictionary format of the Rime input method: text,
// code, weight) as a Wubi lexicon folder, and the two-byte key table that offers each Wubi
// letter's most frequent characters on the two-byte keyboard.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ordvik {

/// A row of the table: a character or word, its code and its weight (higher is more frequent).
struct WubiTableRow {
  std::string text;
  std::string code;
  double weight = 0;
};

/// Why a row of the table is not in the lexicon.
enum class WubiLeftOutReason {
  NoCode,        ///< fewer columns than text and code
  BadCode,       ///< not one to four letters a-z
  BadWeight,     ///< a weight that is no number
  BadText,       ///< empty, or starting with "." (it would read as a code)
  Duplicate,     ///< the same text under the same code again
  BeyondTwenty,  ///< past the twentieth candidate of its code
};

struct WubiLeftOut {
  WubiLeftOutReason reason;
  std::string text, code;
  size_t lineNo = 0;  ///< from 1; 0 for a row left out when the code's candidates were ranked
};

struct WubiTable {
  std::vector<WubiTableRow> rows;  ///< the usable rows in file order
  std::vector<WubiLeftOut> leftOut;
};

/// Reads the table: a YAML head between "---" and "..." (whose "columns:" list names the
/// columns; text, code, weight when it has none), then one row a line. Lines starting with "#"
/// and empty lines are remarks.
WubiTable ParseWubiTable(std::string_view bytes);

/// The letter files of a Wubi lexicon: headers in byte order, each code's candidates by
/// descending weight (file order among equals), the first ten under the code itself and the
/// next ten under the code followed by "<".
struct WubiLexiconPlan {
  std::map<unsigned char, std::vector<std::string>> files;  ///< lines of each first letter's file
  size_t codes = 0;                                         ///< codes with candidates
  size_t candidates = 0;                                    ///< candidate lines written
  std::vector<WubiLeftOut> leftOut;  ///< duplicates and candidates past twenty
};
WubiLexiconPlan PlanWubiLexicon(const std::vector<WubiTableRow>& rows);

/// The lines of the two-byte key table: for each Wubi letter a to y a lead key (its own letter
/// key on the two-byte keyboard, or a digit key for the letters whose keys choose pages or do
/// nothing there), an info entry that shows the letter on that key, and numbered entries 001 to
/// 064 for the 64 most frequent single characters whose code begins with the letter, each with
/// its code as the remark.
std::vector<std::string> WubiKeyTableLines(const std::vector<WubiTableRow>& rows);

/// The lead code of a Wubi letter's key on the two-byte keyboard (first stage, no Shift).
int WubiLeadCode(char letter);

struct WubiImportSummary {
  size_t rows = 0;  ///< usable rows read
  size_t codes = 0;
  size_t candidates = 0;
  size_t files = 0;
  std::vector<WubiLeftOut> leftOut;  ///< by the table's reading, then by the ranking
};

/// Builds the new Wubi lexicon folder `dst` from the table file; with a non-empty `keyTable`
/// also writes that two-byte key table. Refuses a `dst` that exists and is not an empty folder,
/// and a table without a single row to write. Throws ImportError; on failure `dst` and
/// `keyTable` are left as they were.
WubiImportSummary ImportWubi(const std::filesystem::path& table, const std::filesystem::path& dst,
                             const std::filesystem::path& keyTable);

}  // namespace ordvik
