#pragma once
// A large lexicon written from a seed: the same seed gives the same bytes on every machine, so
// two runs measure the same files.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ordvik::bench {

/// A folder below the system's temporary folder, removed with everything in it when the object
/// goes.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct LexiconShape {
  int headwords = 200'000;  ///< spread evenly over the 40 standard letters
  int commentOneIn = 3;     ///< one headword in this many has a comment record
  uint64_t seed = 20240611;
};

/// One record of an entry file as written, header and end record included.
struct WrittenRecord {
  std::string headword;  ///< in lexicon bytes, without the leading "."
  std::string key;       ///< SortKey of the headword line
  size_t headwordEnd;    ///< file offset just past the headword line and its line end
};

struct WrittenLetterFiles {
  unsigned char letter;
  std::string entryPath, commentPath;
  size_t entrySize = 0, commentSize = 0;
  std::vector<WrittenRecord> records;  ///< in file order: header, headwords, end record
};

struct WrittenLexicon {
  std::vector<WrittenLetterFiles> letters;  ///< in the order of kStandardLetters
  size_t headwords = 0;
  size_t commentRecords = 0;
};

/// Writes the entry and comment file of every standard letter into `folder`.
WrittenLexicon WriteLexicon(const std::filesystem::path& folder, const LexiconShape& shape);

/// Length of the beginning of the entry file that a lookup of `word` (lexicon bytes) reads: up
/// to the first record whose key is not below the word's, that record's lines, and the headword
/// line after it; the whole file when that record is the last.
size_t EntryBytesToScan(const WrittenLetterFiles& files, std::string_view word);

/// Index of the record the lookup of `word` stops at (0 for the header record).
size_t StopRecord(const WrittenLetterFiles& files, std::string_view word);

}  // namespace ordvik::bench
