#pragma once
// Builds a new lexicon folder from imported dictionary entries: one entry file and one comment
// file per file letter, records in the order the lookup searches them.

#include <cstdint>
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
  /// Further forms the record is found under (other spellings, the lower-case form): each one
  /// that the lookup would not bring to the record gets a record of its own with the same lines.
  std::vector<std::string> alsoFoundAs = {};
};

/// Why a headword did not become a record.
enum class SkipReason {
  NoTranslation,  ///< nothing left to write as content
  NoFileLetter,   ///< empty, or its file letter names no file the lookup reads ("?")
  ReservedLine,   ///< equal to the end record's line
  NotTypeable,    ///< an 8-bit lexicon, and the lookup's conversion of the word gives other bytes
  NotInScript,    ///< headwords in an offset's script, and this one has a character it cannot hold
};

/// How imported text becomes lexicon bytes.
struct LexiconEncoding {
  bool utf8 = false;  ///< the lexicon holds UTF-8
  /// Otherwise an 8-bit lexicon read at this code-point offset; 0 is Latin-1. With an offset,
  /// the text in the offset's script is stored in its 8-bit form (Utf8ToOffsetBytes); the
  /// Swedish side's headwords stay Latin-1 bytes, as the lookup converts a typed word, and every
  /// other text keeps its UTF-8, which reads the same at any offset.
  int32_t offset = 0;
  bool scriptHeadwords = false;  ///< with an offset: the headwords are in its script, not the
                                 ///< translations
};

/// Why a translation did not become a content line.
enum class LeftOutReason {
  NotHeld,        ///< a character the offset has no byte for; dropped
  KeptAsComment,  ///< no letter of the offset's script: a note in the headword's language, which
                  ///< the comment file keeps
};

struct LeftOutTranslation {
  std::string headword, text;  ///< UTF-8
  LeftOutReason reason;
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

/// What became of the translations and further forms the entries held.
struct LexiconCounts {
  size_t translationsHeld = 0;  ///< content lines written into the records of the headwords
  size_t repeated = 0;          ///< translations a record held already (its other entries)
  size_t ofSkipped = 0;         ///< content lines of headwords that were skipped
  size_t formRecords = 0;       ///< records written for further forms (alsoFoundAs)
  size_t formsReached = 0;      ///< further forms the lookup brings to their record as it is
  /// Further forms the lookup finds neither way, with the reason their own record was not
  /// written; NoTranslation when the entry's record itself was skipped.
  std::vector<SkippedHeadword> formsMissed;
};

struct LexiconPlan {
  std::map<unsigned char, LetterFiles> letters;  ///< every standard letter and any other used
  size_t headwords = 0;                          ///< records written
  std::vector<SkippedHeadword> skipped;          ///< in input order
  std::vector<LeftOutTranslation> leftOut;       ///< in input order
  LexiconCounts counts;
};

/// Converts the entries to lexicon bytes as `encoding` says and lays them out as letter files;
/// file letters follow the encoding's offset, as the lookup computes them once the lexicon's
/// character table has set it. Entries whose headword bytes are equal become one record with
/// their translations and comments in input order, duplicates dropped. A line that would begin
/// with "." gets a blank in front, so it cannot be taken for a headword; empty lines are dropped.
/// Records are in ascending SortKey order (equal keys by their bytes), before the end record. A
/// headword of one byte, whose line would be the letter's header line, joins the header record:
/// its lines follow the header's letter line, in the entry file and in the comment file, as the
/// insertion of a list places a one-letter word.
LexiconPlan PlanLexicon(const std::vector<ImportedEntry>& entries, const LexiconEncoding& encoding);

/// Throws ImportError when `dst` exists and is not an empty folder.
void CheckNewLexiconTarget(const std::filesystem::path& dst);

/// A file of a new folder: its name and its lines, each written with CR LF.
struct NamedLines {
  std::string name;
  const std::vector<std::string>* lines = nullptr;
};

/// Writes the files as the new folder `dst` (missing parent folders are made), by way of a
/// temporary folder beside it renamed into place at the end, so a failure leaves no `dst`
/// behind. Throws ImportError with a Swedish message, also when `dst` exists and is not an
/// empty folder.
void WriteNewFolder(const std::vector<NamedLines>& files, const std::filesystem::path& dst);

/// Writes the plan as the new lexicon folder `dst` (missing parent folders are made). The files
/// are written into a temporary folder beside `dst` that is renamed into place at the end, so a
/// failure leaves no `dst` behind. Throws ImportError with a Swedish message.
void WriteNewLexicon(const LexiconPlan& plan, const std::filesystem::path& dst);

}  // namespace ordvik
