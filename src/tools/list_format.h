#pragma once
// The list format, the exchange format of the lexicon tools: one entry per logical line, the
// headword, then its translations and comment lines behind their separators. A physical line
// that ends in the continuation mark goes on in the next non-empty physical line.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/codepage.h"
#include "base/line_reader.h"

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

/// An entry as views of the reader's buffers, valid until the reader reads on.
struct ListEntryView {
  std::string_view headword;  ///< without dots, trimmed, at most 250 bytes
  std::vector<std::string_view> translations;
  std::vector<std::string_view> comments;
};

/// Reads logical lines of a list file.
class ListReader {
 public:
  ListReader(const std::filesystem::path& path, ListSeparators seps);
  /// Reads the next logical line. False at the end of the list; otherwise `entry` holds the
  /// entry, or nullopt for a line of three bytes or fewer.
  bool Next(std::optional<ListEntry>& entry);
  /// The same without a string per text: `isEntry` is false for a line of three bytes or fewer,
  /// and the views in `entry` stay valid until the next call.
  bool Next(ListEntryView& entry, bool& isEntry);
  /// Physical lines read so far.
  size_t LinesRead() const { return linesRead_; }

 private:
  /// A text in `text_`, by place, since the buffer may move while an entry is read.
  struct Span {
    uint32_t at, size;
  };
  bool NextNonEmpty(std::string_view& line);
  Span Trimmed(size_t from) const;
  std::string_view View(Span span) const { return {text_.data() + span.at, span.size}; }

  static constexpr uint8_t kSeparatorStop = 1, kMarkStop = 2;

  LineReader reader_;
  ListSeparators seps_;
  /// What each byte is to an item: a separator, the continuation mark, or (0) neither.
  std::array<uint8_t, 256> stops_{};
  size_t linesRead_ = 0;
  /// The entry's texts side by side: the headword, then the items as read, untrimmed.
  std::string text_;
  std::vector<Span> translations_, comments_;
  ListEntryView view_;
};

/// Counts the physical lines of a file (0 for a missing file).
size_t CountLines(const std::filesystem::path& path);

}  // namespace ordvik
