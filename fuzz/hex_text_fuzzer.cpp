// Hex text made of arbitrary bytes, read back into bytes: the whole-text reading, the streaming
// decoder fed in pieces of random sizes, the block paste's reading by entry positions and the
// file written by HexToBy are all compared with the straightforward position loop over the whole
// text. The same bytes, taken as a file, go to hex lines and back.
//
// Input: a flag byte, a seed for the piece sizes (two bytes), then the text.

#include <fuzzer/FuzzedDataProvider.h>

#include <random>

#include "fuzz_support.h"
#include "hex/hex_codec.h"
#include "hex/hex_files.h"

namespace ordvik {
namespace {

constexpr const char* kName = "hex_text_fuzzer";

enum Flag : uint8_t {
  kWithAscii = 1 << 0,
  kLowerOnly = 1 << 1,
  kLfOnly = 1 << 2,  // hex lines ended by LF alone: every line after the first shifts
  kLongPieces = 1 << 3,
};

int PlainDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

char PairByte(std::string_view t, uint64_t p) {  // p from 1; past the end reads as digit 0
  const char hi = p <= t.size() ? t[p - 1] : '0';
  const char lo = p + 1 <= t.size() ? t[p] : '0';
  return static_cast<char>(PlainDigit(hi) * 16 + PlainDigit(lo));
}

// HexToBy's loop over the whole text, line ends counting their characters.
std::string ReferenceDecode(std::string_view t) {
  std::string out;
  const int64_t length = static_cast<int64_t>(t.size());
  for (int64_t p = 1; p < length - 2; p += 3) {
    if (p % 99 > 96) p += 3;
    out.push_back(PairByte(t, static_cast<uint64_t>(p)));
  }
  return out;
}

std::string ReferenceEntries(std::string_view t) {
  const uint64_t count = t.size() / 99 * 32 + t.size() % 99 / 3;
  std::string out;
  for (uint64_t k = 0; k < count; ++k) out.push_back(PairByte(t, 99 * (k / 32) + 3 * (k % 32) + 1));
  return out;
}

bool ReferenceFirstLineOk(std::string_view t) {
  const size_t end = t.find_first_of("\r\n");
  const std::string_view first = t.substr(0, end);
  return first.size() == 97 && first[96] == '.';
}

void Expect(const std::string& what, std::string_view got, std::string_view want) {
  if (got != want) {
    fuzz::Finding(kName, what + ": " + std::to_string(got.size()) + " bytes \"" +
                             fuzz::Show(got.substr(0, 120)) + "\", reference " +
                             std::to_string(want.size()) + " bytes \"" +
                             fuzz::Show(want.substr(0, 120)) + "\"");
  }
}

// The hex lines of `bytes` by hand: two uppercase digits and a separator per byte, "." at the
// end of each line of 32; the last line is filled up with the last byte.
std::string ReferenceLines(std::string_view bytes, HexOptions o, std::string_view lineEnd) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 32) {
    for (size_t k = i; k < i + 32; ++k) {
      const auto b = static_cast<unsigned char>(k < bytes.size() ? bytes[k] : bytes.back());
      out += kDigits[b >> 4];
      out += kDigits[b & 15];
      const bool asIs = o.lowerOnly ? (b >= 'a' && b <= 'z') : o.withAscii && b >= 33 && b <= 127;
      out += asIs ? static_cast<char>(b) : ' ';
    }
    out += '.';
    out += lineEnd;
  }
  return out;
}

}  // namespace
}  // namespace ordvik

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ordvik;
  static const fuzz::TempFolder folder;

  FuzzedDataProvider in(data, size);
  const uint8_t flags = in.ConsumeIntegral<uint8_t>();
  const uint16_t seed = in.ConsumeIntegral<uint16_t>();
  const std::string text = in.ConsumeRemainingBytesAsString();

  const std::string want = ReferenceDecode(text);
  Expect("DecodeHexText", DecodeHexText(text), want);

  // The decoder fed in pieces, from single bytes to several lines.
  std::minstd_rand pick(seed);
  const size_t longest = flags & kLongPieces ? 2000 : 12;
  HexTextDecoder decoder;
  std::string pieces;
  for (size_t at = 0; at < text.size();) {
    const size_t n = std::min<size_t>(text.size() - at, 1 + pick() % longest);
    decoder.Feed(std::string_view(text).substr(at, n), pieces);
    at += n;
  }
  decoder.Finish(pieces);
  Expect("HexTextDecoder in pieces", pieces, want);

  const uint64_t count = HexEntryCount(text.size());
  Expect("DecodeHexEntries", DecodeHexEntries(text, count), ReferenceEntries(text));

  const bool ok = ReferenceFirstLineOk(text);
  if (HexFirstLineOk(text) != ok) fuzz::Finding(kName, "HexFirstLineOk differs from the reference");
  const auto target = folder.Root() / "ut.bin";
  if (HexToBytes(text, target) != ok) fuzz::Finding(kName, "HexToBytes accepted the wrong text");
  if (ok) {
    Expect("the file HexToBy wrote", fuzz::ReadFile(target), want);
  } else if (std::filesystem::exists(target)) {
    fuzz::Finding(kName, "a refused text left a file");
  }

  // The text's bytes as a file, to hex lines and back.
  HexOptions options;
  options.withAscii = flags & kWithAscii;
  options.lowerOnly = flags & kLowerOnly;
  const std::string_view lineEnd = flags & kLfOnly ? "\n" : "\r\n";
  const std::string lines = HexLinesOf(text, options, lineEnd);
  Expect("HexLinesOf", lines, ReferenceLines(text, options, lineEnd));
  const auto source = folder.Write("in.bin", text);
  std::string streamed;
  BytesToHex(source, options, lineEnd, [&](std::string_view piece) { streamed += piece; });
  Expect("BytesToHex", streamed, lines);
  if (!(flags & kLfOnly)) {
    std::string padded = text;
    if (!padded.empty()) padded.append((32 - padded.size() % 32) % 32, padded.back());
    Expect("hex lines read back", DecodeHexText(lines), padded);
  }
  folder.Empty();
  return 0;
}
