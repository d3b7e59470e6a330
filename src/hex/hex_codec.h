#pragma once
// Bytes as hexadecimal text and back. A hex line holds 32 entries of two uppercase digits and a
// separator, then "."; in the editor it is followed by CR LF, so one line takes 99 positions and
// the k-th entry of a text (from 0) begins at position 99 * (k / 32) + 3 * (k % 32) + 1.

#include <cstdint>
#include <string>
#include <string_view>

namespace ordvik {

inline constexpr int kHexEntriesPerLine = 32;
inline constexpr int kHexLineLength = 97;     ///< 32 entries of three characters and "."
inline constexpr int kHexLinePositions = 99;  ///< with the line end that follows it

/// What follows the two digits of an entry.
struct HexOptions {
  bool withAscii = false;  ///< "Med ASCII-tecken": bytes 33..127 as themselves
  bool lowerOnly = false;  ///< "Bara små bokstäver": only a..z as themselves; wins over withAscii
};

/// Two uppercase hexadecimal digits.
std::string ToHex(unsigned char byte);
/// The value of the digits, most significant first. A character that is no hexadecimal digit
/// counts as the digit 0, so every text has a value. Callers keep the low eight bits.
uint32_t FromHex(std::string_view digits);
/// The value of one digit character, 0 for any other character.
int HexDigitValue(char c);

/// The separator that follows a byte's digits.
char HexSeparator(unsigned char byte, HexOptions options);

/// Appends one hex line (without a line end) of exactly 32 bytes.
void AppendHexLine(const unsigned char* bytes, HexOptions options, std::string& out);

/// Hex lines of bytes, each followed by `lineEnd`. When the size is not a multiple of 32, the
/// last byte fills the last line; no bytes give no lines.
std::string HexLinesOf(std::string_view bytes, HexOptions options, std::string_view lineEnd);
/// The same, appended to `out`.
void AppendHexLines(std::string_view bytes, HexOptions options, std::string_view lineEnd,
                    std::string& out);
/// The number of characters of those lines.
size_t HexLinesSize(size_t bytes, size_t lineEnd);
/// The same lines written at `dest`, which has room for HexLinesSize + 1 characters (the one
/// past the end may be overwritten); returns the end of the lines.
char* WriteHexLines(std::string_view bytes, HexOptions options, std::string_view lineEnd,
                    char* dest);

/// The editor's first line is a hex line: exactly 97 characters, the last of them ".".
bool HexFirstLineOk(std::string_view text);

/// Reads entries from the editor's text by their positions, as HexToBy reads them: p starts at
/// 1; while p < length - 2, p skips the "." and line end when p mod 99 > 96, the pair at p gives
/// a byte, and p moves on by 3. A line of another length thus shifts all that follows it. A
/// position past the end of the text counts as the digit 0.
///
/// The text can come in pieces of any size; bytes are given out as soon as the text seen decides
/// them, and Finish decides the rest.
class HexTextDecoder {
 public:
  /// Appends the bytes the text seen so far decides to `out`.
  void Feed(std::string_view piece, std::string& out);
  /// The text has ended: appends the remaining bytes.
  void Finish(std::string& out);

 private:
  void Decode(std::string_view text, uint64_t base, bool final, std::string& out);

  void KeepUndecided();

  std::string carry_;  ///< text from position next_ on, not yet decided
  uint64_t base_ = 1;  ///< position of carry_[0], or of the next piece when carry_ is empty
  uint64_t next_ = 1;  ///< p of the loop
};

/// The bytes HexToBy writes for a whole editor text.
std::string DecodeHexText(std::string_view text);

/// Number of entries in an editor text of `length` positions, as the block paste counts them.
uint64_t HexEntryCount(uint64_t length);
/// The first `count` entries by the position formula; positions past the end read as digit 0.
std::string DecodeHexEntries(std::string_view text, uint64_t count);

}  // namespace ordvik
