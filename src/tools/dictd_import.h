#pragma once
// Import of a dictd dictionary (an .index file and a .dict or .dict.dz file) as a new lexicon.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lexicon_builder.h"

namespace ordvik {

/// A dictd number: digits of the alphabet A-Z a-z 0-9 + /, most significant first. Nullopt
/// when it is empty, holds another character or does not fit in 64 bits.
std::optional<uint64_t> DecodeDictdNumber(std::string_view digits);

struct DictdIndexEntry {
  std::string headword;
  uint64_t offset = 0;
  uint64_t length = 0;
  size_t lineNo = 0;  ///< from 1, for messages
};

/// The entries of an index file ("headword TAB offset TAB length", further fields ignored), in
/// file order. Empty lines and the "00database" / "00-database" metadata entries are left out.
/// Throws ImportError naming the line of a malformed one.
std::vector<DictdIndexEntry> ParseDictdIndex(std::string_view bytes);

/// A line of a definition: the first text line of a sense (its translations, not yet split) or a
/// line for the comment file.
struct DictdLine {
  bool translation = false;
  std::string text;
};

/// The lines of one definition. The first line is the headword line: what follows the headword
/// from the first " /" or " <" (pronunciation, grammar) is a comment. The first text line of
/// each sense gives translations. A sense begins at a leading sense number ("2. ", which is
/// dropped). Further lines of a sense explain it and are comments; so
/// is a line that starts with a capitalised label of one or two words ("Note:", "See also:").
/// A number at the end of a line ("пиво 2.") or alone on an indented line ("  3.") numbers a
/// further explanation of the sense: the line after it is a comment.
std::vector<DictdLine> ParseDictdLines(std::string_view definition);

/// The headword as the definition's first line writes it (up to the pronunciation or grammar),
/// its typographic hyphens (U+2010, U+2011) written as "-".
std::string WrittenHeadword(std::string_view definition);

/// The text in lower case: the Latin letters of ASCII, Latin-1 and Latin Extended-A, Greek (tonos
/// kept, a final sigma as "ς") and Cyrillic; everything else as it stands.
std::string LowerCaseUtf8(std::string_view utf8);

/// The text without its combining marks (U+0300 to U+036F: the stress marks of Russian words).
std::string WithoutCombiningMarks(std::string_view utf8);

/// One definition as an entry, by the lines of ParseDictdDefinition: the translation lines
/// are split at commas
/// and semicolons outside brackets. Further lines of a sense, up to the next sense number,
/// explain it in the headword's language and are comments. A line that starts with a capitalised
/// label of one or two words
/// ("Note:", "See also:") is kept whole as a comment. Blanks are trimmed; empty parts are dropped.
ImportedEntry ParseDictdDefinition(std::string_view headword, std::string_view definition);

/// Reads the index and data files into one entry per index entry, in index order, each under
/// its index key. Throws ImportError when a file is missing, unreadable or malformed, or an
/// entry points outside the data.
std::vector<ImportedEntry> ReadDictd(const std::filesystem::path& index,
                                     const std::filesystem::path& dict);

/// A dictionary as a lexicon holds it: what ReadDictdDictionary gives.
struct DictdDictionary {
  /// One entry per index key, in index order: the definitions of the key (the ones dictd gives
  /// for a word) merged in order. Its headword is the first of the spellings the definitions
  /// write that is in lower case, or else the first spelling; alsoFoundAs holds the others and
  /// the lower-case forms of all.
  std::vector<ImportedEntry> entries;
  size_t definitions = 0;              ///< index entries read (metadata excluded)
  std::vector<std::string> spellings;  ///< headwords as the definitions write them, each once
  size_t translations = 0;             ///< translations of the definitions
};

/// Reads a dictionary as ReadDictd does and gathers its definitions by index key.
DictdDictionary ReadDictdDictionary(const std::filesystem::path& index,
                                    const std::filesystem::path& dict);

struct DictdImportSummary {
  size_t entries = 0;    ///< index entries read (metadata excluded)
  size_t headwords = 0;  ///< records written
  size_t spellings = 0;  ///< the dictionary's headwords as written, each once
  std::vector<SkippedHeadword> spellingsMissed;  ///< those the lookup does not find as written
  size_t translations = 0;                       ///< translations of the dictionary
  LexiconCounts counts;                          ///< what became of them
  std::vector<SkippedHeadword> skipped;
  std::vector<LeftOutTranslation> leftOut;
};

/// Builds the new lexicon folder `dst` from a dictd dictionary, its text in `encoding`. With
/// `forReversal` the lexicon is made to be reversed: its headwords and translations lose their
/// combining marks, since the translations become headwords that are typed without them, and it
/// gets no records for further spellings, which would come back as translations. Refuses a
/// `dst` that exists and is not an empty folder, and a dictionary without a single headword to
/// write. Throws ImportError; on failure `dst` is left as it was.
DictdImportSummary ImportDictd(const std::filesystem::path& index,
                               const std::filesystem::path& dict, const std::filesystem::path& dst,
                               const LexiconEncoding& encoding, bool forReversal = false);

}  // namespace ordvik
