#pragma once
// Builds a new lexicon folder from imported dictionary entries: one entry file and one comment
// file per file letter, records in the order the lookup searches them.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ordvik {

/// One entry of an imported dictionary, as UTF-8 text.
struct ImportedEntry {
  std::string headword;
  std::vector<std::string> translations;  ///< one content line each, in order
  std::vector<std::string> comments;      ///< lines for the comment file (pronunciation, notes)
};

/// Why a headword did not become a record.
enum class SkipReason {
  NoTranslation,  ///< nothing left to write as content
  NoFileLetter,   ///< empty, or its file letter names no file the lookup reads ("?")
  ReservedLine,   ///< one byte long or equal to the end record: its line is the header's key
  NotTypeable,    ///< an 8-bit lexicon, and the lookup's conversion of the word gives other bytes
};

struct SkippedHeadword {
  std::string headword;  ///< UTF-8
  SkipReason reason;
};

/// The lines of one file letter's files, header and end records included.
struct LetterFiles {
  std::vector<std::string> entryLines;
  std::vector<std::string> commentLines;
};

struct LexiconPlan {
  std::map<unsigned char, LetterFiles> letters;  ///< every standard letter and any other used
  size_t headwords = 0;                          ///< records written
  std::vector<SkippedHeadword> skipped;          ///< in input order
};

/// Converts the entries to lexicon bytes (UTF-8 kept when `utf8`, else Utf8ToLatin1Bytes) and
/// lays them out as letter files. Entries whose headword bytes are equal become one record with
/// their translations and comments in input order, duplicates dropped. A line that would begin
/// with "." gets a blank in front, so it cannot be taken for a headword; empty lines are dropped.
/// Records are in ascending SortKey order (equal keys by their bytes), before the end record.
LexiconPlan PlanLexicon(const std::vector<ImportedEntry>& entries, bool utf8);

/// Throws ImportError when `dst` exists and is not an empty folder.
void CheckNewLexiconTarget(const std::filesystem::path& dst);

/// Writes the plan as the new lexicon folder `dst` (missing parent folders are made). The files
/// are written into a temporary folder beside `dst` that is renamed into place at the end, so a
/// failure leaves no `dst` behind. Throws ImportError with a Swedish message.
void WriteNewLexicon(const LexiconPlan& plan, const std::filesystem::path& dst);

}  // namespace ordvik
