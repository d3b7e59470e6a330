#pragma once
// The lines of a web file (web.txt) and of a web list file (weblista.txt): blocks of replacement
// lines ("ä=%C3%A4"-like: a byte, "=", its text), number lines and proposal or link lines, read
// up to the end of the file or an end marker of five bytes 255.

#include <filesystem>
#include <string>
#include <string_view>

#include "base/line_reader.h"
#include "state/media_state.h"

namespace ordvik {

inline constexpr std::string_view kWebEndMarker = "\xFF\xFF\xFF\xFF\xFF";

/// 3 to 22 bytes with "=" as the second byte.
inline bool IsReplacementLine(std::string_view line) {
  return line.size() >= 3 && line.size() <= 22 && line[1] == '=';
}

/// Shorter than 4 bytes: read as an integer, 0 when it reads as none.
inline bool IsNumberLine(std::string_view line) {
  return line.size() < 4;
}
int WebNumber(std::string_view line);

/// Stores replacement line k (1..10) of a block in the entry.
void SetReplacement(WebEntry& entry, int k, std::string_view line);

/// Codes 1 to 10 "?" with texts "?": the table of entry 1 until a block gives it another.
void SetPlaceholderTable(WebEntry& entry);

/// Reads a web file line by line; past its end every line reads as empty, so a block that ends
/// the file ends like one followed by an empty line.
class WebFileReader {
 public:
  explicit WebFileReader(const std::filesystem::path& path) : in_(path) {}
  bool More() { return in_.HasMore(); }
  std::string Next() {
    std::string_view line;
    return in_.Next(line) ? std::string(line) : std::string();
  }

 private:
  LineReader in_;
};

/// Reads the block that may stand before a proposal or link line: its replacement lines (at
/// most ten, stored in `entry` and counted in ReplCount, and in the entry's own count when
/// `countInEntry`) and a number line, the first of a file setting WebSlotLimit and later ones
/// WebWordSource. `entry` is the table the next line will fill, none when the table is full.
/// On return `line` holds the line after the replacements.
void ReadWebBlock(WebFileReader& in, std::string& line, MediaState& m, WebEntry* entry,
                  bool countInEntry);

}  // namespace ordvik
