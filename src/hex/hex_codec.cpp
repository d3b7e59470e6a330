#include "hex/hex_codec.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace ordvik {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

constexpr std::array<int8_t, 256> MakeDigitTable() {
  std::array<int8_t, 256> t{};
  for (int c = '0'; c <= '9'; ++c) t[c] = static_cast<int8_t>(c - '0');
  for (int c = 'A'; c <= 'F'; ++c) t[c] = static_cast<int8_t>(c - 'A' + 10);
  for (int c = 'a'; c <= 'f'; ++c) t[c] = static_cast<int8_t>(c - 'a' + 10);
  return t;
}
constexpr std::array<int8_t, 256> kDigitValue = MakeDigitTable();

// One entry of a hex line per byte and option set: two digits and the separator, padded to
// four so an entry is copied with one fixed-size move.
using EntryTable = std::array<std::array<char, 4>, 256>;

constexpr char SeparatorOf(unsigned char byte, bool withAscii, bool lowerOnly) {
  if (lowerOnly) return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte) : ' ';
  if (withAscii) return byte >= 33 && byte <= 127 ? static_cast<char>(byte) : ' ';
  return ' ';
}

constexpr EntryTable MakeEntryTable(bool withAscii, bool lowerOnly) {
  EntryTable t{};
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    t[b] = {kDigits[b >> 4], kDigits[b & 15], SeparatorOf(byte, withAscii, lowerOnly), ' '};
  }
  return t;
}
constexpr EntryTable kPlain = MakeEntryTable(false, false);
constexpr EntryTable kAscii = MakeEntryTable(true, false);
constexpr EntryTable kLower = MakeEntryTable(false, true);

const EntryTable& EntriesFor(HexOptions options) {
  if (options.lowerOnly) return kLower;
  return options.withAscii ? kAscii : kPlain;
}

// The byte of every pair of characters, indexed by the two characters as they lie in memory
// read as one 16-bit number: one look-up per entry in place of two and a multiply.
const std::array<unsigned char, 65536>& PairTable() {
  static const auto table = [] {
    std::array<unsigned char, 65536> t{};
    for (int hi = 0; hi < 256; ++hi) {
      for (int lo = 0; lo < 256; ++lo) {
        const char pair[2] = {static_cast<char>(hi), static_cast<char>(lo)};
        uint16_t key;
        std::memcpy(&key, pair, 2);
        t[key] = static_cast<unsigned char>(kDigitValue[hi] * 16 + kDigitValue[lo]);
      }
    }
    return t;
  }();
  return table;
}

// The 32 bytes of a whole line whose first entry is at `line`.
inline void DecodeLine(const unsigned char* pairs, const char* line, char* dest) {
  auto entry = [&](int i) {
    uint16_t key;  // the two characters in the order they lie in memory
    std::memcpy(&key, line + 3 * i, 2);
    dest[i] = static_cast<char>(pairs[key]);
  };
  // Four entries a step, spelled out, so the loop's own count costs little per entry.
  for (int i = 0; i < kHexEntriesPerLine; i += 4) {
    entry(i);
    entry(i + 1);
    entry(i + 2);
    entry(i + 3);
  }
}

}  // namespace

std::string ToHex(unsigned char byte) {
  return {kDigits[byte >> 4], kDigits[byte & 15]};
}

int HexDigitValue(char c) {
  return kDigitValue[static_cast<unsigned char>(c)];
}

uint32_t FromHex(std::string_view digits) {
  uint32_t value = 0;
  for (char c : digits) value = value * 16 + static_cast<uint32_t>(HexDigitValue(c));
  return value;
}

char HexSeparator(unsigned char byte, HexOptions options) {
  return SeparatorOf(byte, options.withAscii, options.lowerOnly);
}

namespace {

// One line's 97 characters at `dest`, which has room for one more: the last entry's padding
// lands there.
inline void WriteHexLine(const EntryTable& table, const unsigned char* bytes, char* dest) {
  for (int i = 0; i < kHexEntriesPerLine; ++i) std::memcpy(dest + 3 * i, table[bytes[i]].data(), 4);
  dest[kHexLineLength - 1] = '.';
}

}  // namespace

void AppendHexLine(const unsigned char* bytes, HexOptions options, std::string& out) {
  const size_t at = out.size();
  // Room for the last entry's padding; the size is set right after.
  out.resize(at + kHexLineLength + 1);
  WriteHexLine(EntriesFor(options), bytes, out.data() + at);
  out.resize(at + kHexLineLength);
}

size_t HexLinesSize(size_t bytes, size_t lineEnd) {
  return (bytes + kHexEntriesPerLine - 1) / kHexEntriesPerLine * (kHexLineLength + lineEnd);
}

char* WriteHexLines(std::string_view bytes, HexOptions options, std::string_view lineEnd,
                    char* dest) {
  const EntryTable& table = EntriesFor(options);
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  auto endLine = [&] {
    dest += kHexLineLength;
    std::memcpy(dest, lineEnd.data(), lineEnd.size());
    dest += lineEnd.size();
  };
  size_t i = 0;
  for (; i + kHexEntriesPerLine <= bytes.size(); i += kHexEntriesPerLine) {
    WriteHexLine(table, data + i, dest);
    endLine();
  }
  if (i < bytes.size()) {
    unsigned char last[kHexEntriesPerLine];
    std::memset(last, data[bytes.size() - 1], sizeof last);
    std::memcpy(last, data + i, bytes.size() - i);
    WriteHexLine(table, last, dest);
    endLine();
  }
  return dest;
}

std::string HexLinesOf(std::string_view bytes, HexOptions options, std::string_view lineEnd) {
  std::string out;
  AppendHexLines(bytes, options, lineEnd, out);
  return out;
}

void AppendHexLines(std::string_view bytes, HexOptions options, std::string_view lineEnd,
                    std::string& out) {
  const size_t at = out.size();
  out.resize(at + HexLinesSize(bytes.size(), lineEnd.size()) + 1);
  char* end = WriteHexLines(bytes, options, lineEnd, out.data() + at);
  out.resize(static_cast<size_t>(end - out.data()));
}

bool HexFirstLineOk(std::string_view text) {
  const size_t end = text.find_first_of("\r\n");
  const std::string_view first = text.substr(0, end);
  return first.size() == kHexLineLength && first.back() == '.';
}

void HexTextDecoder::Decode(std::string_view text, uint64_t base, bool final, std::string& out) {
  // text holds positions base .. known; every position the loop reads from next_ on is in it.
  const uint64_t known = base + text.size() - 1;
  const char* data = text.data();
  auto at = [&](uint64_t pos) { return data + (pos - base); };
  uint64_t p = next_;
  for (;;) {
    // The loop goes on while p < length - 2: position p + 2 must exist and not be the last, so
    // before the end that is decided once position p + 3 is seen.
    if (final ? p + 2 >= known : p + 3 > known) break;
    const uint64_t q = p % kHexLinePositions > 96 ? p + 3 : p;
    // A whole line of 32 entries at once when the text reaches past its last entry.
    // Every such line that follows starts 99 positions on, so the lines are counted up front
    // and decoded into room made once.
    if (q % kHexLinePositions == 1 && q + 96 <= known) {
      const uint64_t lines = (known - 96 - q) / kHexLinePositions + 1;
      const size_t size = out.size();
      out.resize(size + static_cast<size_t>(lines) * kHexEntriesPerLine);
      char* dest = out.data() + size;
      const char* line = at(q);
      const unsigned char* pairs = PairTable().data();
      for (uint64_t n = 0; n < lines; ++n) {
        DecodeLine(pairs, line, dest);
        line += kHexLinePositions;
        dest += kHexEntriesPerLine;
      }
      p = q + kHexLinePositions * (lines - 1) + 3 * kHexEntriesPerLine;
      continue;
    }
    if (!final && q + 1 > known) break;
    const char hi = q <= known ? *at(q) : '0';
    const char lo = q + 1 <= known ? *at(q + 1) : '0';
    out.push_back(static_cast<char>(HexDigitValue(hi) * 16 + HexDigitValue(lo)));
    p = q + 3;
  }
  next_ = p;
}

void HexTextDecoder::Feed(std::string_view piece, std::string& out) {
  if (piece.empty()) return;
  if (!carry_.empty()) {
    // Across the seam the few positions left over are read together with the piece's head;
    // the rest of the piece is read where it lies.
    const size_t head = std::min<size_t>(piece.size(), 4 * kHexLinePositions);
    const uint64_t pieceBase = base_ + carry_.size();
    carry_.append(piece.substr(0, head));
    Decode(carry_, base_, false, out);
    if (next_ < pieceBase || head == piece.size()) {
      carry_.append(piece.substr(head));
      KeepUndecided();
      return;
    }
    carry_.clear();
    base_ = pieceBase;
  }
  Decode(piece, base_, false, out);
  const uint64_t end = base_ + piece.size();
  if (next_ >= end) {
    base_ = end;
  } else {
    carry_.assign(piece.substr(static_cast<size_t>(next_ - base_)));
    base_ = next_;
  }
}

void HexTextDecoder::KeepUndecided() {
  const uint64_t end = base_ + carry_.size();
  if (next_ >= end) {
    carry_.clear();
    base_ = end;
  } else {
    carry_.erase(0, static_cast<size_t>(next_ - base_));
    base_ = next_;
  }
}

void HexTextDecoder::Finish(std::string& out) {
  // The text's length is base_ - 1 + carry_.size(); an empty carry_ still ends the loop right.
  Decode(carry_, base_, true, out);
  carry_.clear();
}

std::string DecodeHexText(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 3 + 1);
  HexTextDecoder decoder;
  decoder.Feed(text, out);
  decoder.Finish(out);
  return out;
}

uint64_t HexEntryCount(uint64_t length) {
  return length / kHexLinePositions * kHexEntriesPerLine + length % kHexLinePositions / 3;
}

std::string DecodeHexEntries(std::string_view text, uint64_t count) {
  std::string out;
  out.reserve(static_cast<size_t>(count));
  for (uint64_t k = 0; k < count; ++k) {
    const uint64_t p = kHexLinePositions * (k / kHexEntriesPerLine) + 3 * (k % kHexEntriesPerLine);
    const char hi = p < text.size() ? text[p] : '0';
    const char lo = p + 1 < text.size() ? text[p + 1] : '0';
    out.push_back(static_cast<char>(HexDigitValue(hi) * 16 + HexDigitValue(lo)));
  }
  return out;
}

}  // namespace ordvik
