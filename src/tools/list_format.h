#pragma once
// The list format, the exchange format of the lexicon tools: one entry per logical line, the
// headword, then its translations and comment lines behind their separators. A physical line
// that ends in the continuation mark goes on in the next non-empty physical line.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/line_reader.h"
#include "text/codepage.h"

namespace ordvik {

inline constexpr size_t kMaxListItems = 103;
inline constexpr size_t kMaxHeadwordBytes = 250;
inline constexpr size_t kMaxPhysicalLine = 255;

/// The texts of the three separator boxes, as the user typed them (UTF-8).
struct SeparatorTexts {
  std::string translation = " / ";
  std::string comment = " \\ ";
  std::string continuation = "+";
};

/// The one-byte separators that list reversal and insertion read with.
struct ListSeparators {
  char t = '/', c = '\\', m = '+';
};

/// Blanks deleted, an empty box giving "/", "\" and "+"; nullopt when a separator is then not
/// one character (in lexicon bytes under `chars`).
std::optional<ListSeparators> ReaderSeparators(const SeparatorTexts& texts,
                                               const CharacterState& chars);

/// The texts as lexicon to list writes them: as typed, " / ", " \ " and " # " for empty boxes.
SeparatorTexts WriterSeparators(const SeparatorTexts& texts);

/// Removes blanks, ",", ".", "/", ":" and ";" from both ends.
std::string_view TrimPunct(std::string_view text);

struct ListEntry {
  std::string headword;  ///< without dots, trimmed, at most 250 bytes
  std::vector<std::string> translations;
  std::vector<std::string> comments;
};

/// Reads logical lines of a list file.
class ListReader {
 public:
  ListReader(const std::filesystem::path& path, ListSeparators seps);
  /// Reads the next logical line. False at the end of the list; otherwise `entry` holds the
  /// entry, or nullopt for a line of three bytes or fewer.
  bool Next(std::optional<ListEntry>& entry);
  /// Physical lines read so far.
  size_t LinesRead() const { return linesRead_; }

 private:
  bool NextNonEmpty(std::string& line);
  LineReader reader_;
  ListSeparators seps_;
  size_t linesRead_ = 0;
  std::string line_, item_;
};

/// Counts the physical lines of a file (0 for a missing file).
size_t CountLines(const std::filesystem::path& path);

}  // namespace ordvik
