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

/// One definition as an entry. The first line is the headword line: what follows the headword
/// from the first " /" or " <" (pronunciation, grammar) is a comment. The first line of each
/// sense gives translations: a sense number ("2. ") is dropped and the line is split at commas
/// and semicolons outside brackets. Further lines of a sense, up to the next sense number,
/// explain it in the headword's language and are comments. A line that starts with a capitalised
/// label of one or two words
/// ("Note:", "See also:") is kept whole as a comment. Blanks are trimmed; empty parts are dropped.
ImportedEntry ParseDictdDefinition(std::string_view headword, std::string_view definition);

/// Reads the index and data files into one entry per index entry, in index order. Throws
/// ImportError when a file is missing, unreadable or malformed, or an entry points outside the
/// data.
std::vector<ImportedEntry> ReadDictd(const std::filesystem::path& index,
                                     const std::filesystem::path& dict);

struct DictdImportSummary {
  size_t entries = 0;    ///< index entries read (metadata excluded)
  size_t headwords = 0;  ///< records written
  std::vector<SkippedHeadword> skipped;
  std::vector<LeftOutTranslation> leftOut;
};

/// Builds the new lexicon folder `dst` from a dictd dictionary, its text in `encoding`. Refuses a
/// `dst` that exists and is not an empty folder, and a dictionary without a single headword to
/// write. Throws ImportError; on failure `dst` is left as it was.
DictdImportSummary ImportDictd(const std::filesystem::path& index,
                               const std::filesystem::path& dict, const std::filesystem::path& dst,
                               const LexiconEncoding& encoding);

}  // namespace ordvik
