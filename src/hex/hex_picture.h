#pragma once
// The hex picture: a range of a file, 16 bytes a line, as hex digits and as characters; and the
// hex box read back into a file in which that range is replaced.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ordvik {

inline constexpr uint64_t kPictureLineBytes = 16;

/// Byte offsets of a picture: the range fields count lines of 16 bytes. A negative first line
/// counts as 0, and the end is never before the start.
struct PictureRange {
  uint64_t start = 0;
  uint64_t end = 0;
};
PictureRange PictureRangeOf(int64_t fromLine, int64_t toLine);

/// The lines of the two boxes.
struct HexPicture {
  std::vector<std::string> hex;    ///< MemoHack1: label, blank, then " XX" for each byte
  std::vector<std::string> chars;  ///< MemoHack2: label, blank, then each byte as a character
};

/// The label of picture line `n`: its number in decimal, at least six digits, zero-padded.
std::string PictureLabel(uint64_t n);

/// Reads the range from the file, a line at a time. Throws FileReadError when the file cannot be
/// read, or when the range is not empty and starts at or past the end of the file. The file is
/// streamed: only the lines shown are kept.
HexPicture ShowHexPicture(const std::filesystem::path& file, int64_t fromLine, int64_t toLine);

/// The bytes of the hex box: from each line the pairs at columns 9-10, 12-13, ... as many as the
/// line holds in full; labels and blanks are not read.
std::string HexPictureBytes(const std::vector<std::string>& hexLines);

/// Writes `target`: the source's bytes before the range, the bytes of the hex box, then the
/// source's bytes from the range's end on. The source is read to its end before the target is
/// replaced, so the two may be the same file. Throws FileReadError or FileWriteError.
void SaveHexPicture(const std::filesystem::path& source, const std::filesystem::path& target,
                    int64_t fromLine, int64_t toLine, const std::vector<std::string>& hexLines);

}  // namespace ordvik
