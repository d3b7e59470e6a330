#include "hex/hex_picture.h"

#include <algorithm>
#include <memory>

#include "base/atomic_file_writer.h"
#include "base/line_reader.h"
#include "hex/byte_file.h"
#include "hex/hex_codec.h"
#include "lexicon/lexicon_files.h"

namespace ordvik {
namespace {

// The first pair of a hex box line stands at column 9 (from 1): six label digits, two blanks.
constexpr size_t kFirstPairIndex = 8;

// The character box shows each byte as the character of its value; line ends would break the
// line, so they show as blanks.
void AppendPictureChar(unsigned char byte, std::string& line) {
  if (byte == '\r' || byte == '\n') {
    line.push_back(' ');
  } else {
    // Bytes above 127 take two bytes in UTF-8, so the size() of a character line is not its number
    // of characters.
    line += Latin1ByteToUtf8(byte);
  }
}

}  // namespace

PictureRange PictureRangeOf(int64_t fromLine, int64_t toLine) {
  const uint64_t start = fromLine < 0 ? 0 : static_cast<uint64_t>(fromLine) * kPictureLineBytes;
  const uint64_t end = toLine < 0 ? 0 : static_cast<uint64_t>(toLine) * kPictureLineBytes;
  return {start, std::max(start, end)};
}

std::string PictureLabel(uint64_t n) {
  std::string digits = std::to_string(n);
  // A line number past 999999 is written in full: the field grows rather than lose digits.
  if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
  return digits;
}

HexPicture ShowHexPicture(const std::filesystem::path& file, int64_t fromLine, int64_t toLine) {
  const PictureRange range = PictureRangeOf(fromLine, toLine);
  HexPicture picture;
  if (range.start == range.end) return picture;
  ByteFile in(file);
  const uint64_t size = in.Size();
  if (range.start >= size) {
    throw FileReadError("Läsning efter filens slut: filen har " + std::to_string(size) + " byte");
  }
  in.Skip(range.start);
  uint64_t lineNumber = range.start / kPictureLineBytes;
  std::string hex, chars;
  int inLine = 0;
  auto startLine = [&] {
    hex = PictureLabel(lineNumber);
    hex.push_back(' ');
    chars = hex;
    inLine = 0;
  };
  startLine();
  in.CopyTo(range.end - range.start, [&](std::string_view piece) {
    for (char c : piece) {
      const auto byte = static_cast<unsigned char>(c);
      hex.push_back(' ');
      hex += ToHex(byte);
      AppendPictureChar(byte, chars);
      if (++inLine == static_cast<int>(kPictureLineBytes)) {
        picture.hex.push_back(std::move(hex));
        picture.chars.push_back(std::move(chars));
        ++lineNumber;
        startLine();
      }
    }
  });
  if (inLine > 0) {
    picture.hex.push_back(std::move(hex));
    picture.chars.push_back(std::move(chars));
  }
  return picture;
}

std::string HexPictureBytes(const std::vector<std::string>& hexLines) {
  std::string bytes;
  for (const std::string& line : hexLines) {
    // A full line is 7 + 16 * 3 = 55 characters with its last pair at index 53; half a pair at the
    // end is left out.
    for (size_t at = kFirstPairIndex; at + 2 <= line.size(); at += 3) {
      bytes.push_back(
          static_cast<char>(HexDigitValue(line[at]) * 16 + HexDigitValue(line[at + 1])));
    }
  }
  return bytes;
}

void SaveHexPicture(const std::filesystem::path& source, const std::filesystem::path& target,
                    int64_t fromLine, int64_t toLine, const std::vector<std::string>& hexLines) {
  const PictureRange range = PictureRangeOf(fromLine, toLine);
  ByteFile in(source);
  AtomicFileWriter out(target);
  auto write = [&](std::string_view bytes) { out.Write(bytes); };
  const uint64_t before = in.CopyTo(range.start, write);
  out.Write(HexPictureBytes(hexLines));
  // A source that ends before the range has no tail to copy. Otherwise the whole range is skipped
  // however many bytes the box held: 30 bytes for a 32-byte range make the file two bytes shorter.
  if (before == range.start) {
    in.Skip(range.end - range.start);
    in.CopyTo(UINT64_MAX, write);
  }
  out.Commit();
}

}  // namespace ordvik
