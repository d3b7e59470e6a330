// The code-page conversions under any state, and the properties their rules promise:
//  - CodePageToUtf8 writes at most 4 bytes per input byte, Utf8ToCodePage at most 2;
//  - CodePageToUtf8 leaves valid UTF-8 as it is unless every byte is a code-page byte;
//  - 8-bit lexicon text survives the way to a control and back (Utf8ToCodePage after
//    CodePageToUtf8) under the lexicon offsets 0, 720 and 848, as long as no letter byte is
//    followed by a byte that would make the pair look like UTF-8;
//  - text typed in the letters of the code page (ASCII and the 64 letters at offset + 192)
//    survives the way into lexicon bytes and back.
//
// Input: the last bytes hold the state (consumed from the end), the rest is the text.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/codepage.h"
#include "base/utf8.h"

namespace ordvik {
namespace {

[[noreturn]] void Finding(const char* property, std::string_view in, std::string_view out) {
  std::fprintf(stderr, "conversion_fuzzer: %s\n  in : ", property);
  for (const char c : in) std::fprintf(stderr, "%02X ", static_cast<unsigned char>(c));
  std::fprintf(stderr, "\n  out: ");
  for (const char c : out) std::fprintf(stderr, "%02X ", static_cast<unsigned char>(c));
  std::fprintf(stderr, "\n");
  std::abort();
}

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace
}  // namespace ordvik

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ordvik;
  FuzzedDataProvider in(data, size);
  CharacterState any;
  any.CodeOffset = in.ConsumeIntegral<int32_t>();
  any.TwoByteMode = in.ConsumeBool();
  any.ConvertAllBytes = in.ConsumeBool();
  any.Utf8Lex = in.ConsumeBool();
  static constexpr int32_t kLexOffsets[] = {0, 720, 848};
  const int32_t lexOffset = kLexOffsets[in.ConsumeIntegralInRange<size_t>(0, 2)];
  const std::string text = in.ConsumeRemainingBytesAsString();

  // Under any state: bounded output, nothing the sanitizers object to.
  const std::string utf8 = CodePageToUtf8(text, any);
  if (utf8.size() > 4 * text.size()) Finding("CodePageToUtf8 longer than 4 per byte", text, utf8);
  const std::string bytes = Utf8ToCodePage(text, any);
  if (bytes.size() > 2 * text.size()) Finding("Utf8ToCodePage longer than 2 per byte", text, bytes);
  FillCodeConvTable(any);

  // What a control shows is valid UTF-8, and CodePageToUtf8 passes valid UTF-8 through.
  const std::string shown = BytesToDisplayUtf8(text);
  if (!IsValidUtf8(shown)) Finding("BytesToDisplayUtf8 gave invalid UTF-8", text, shown);
  if (!any.ConvertAllBytes) {
    const std::string same = CodePageToUtf8(shown, any);
    if (same != shown) Finding("CodePageToUtf8 changed valid UTF-8", shown, same);
  }

  CharacterState lex;
  lex.CodeOffset = lexOffset;

  // Lexicon bytes to a control and back. A letter byte followed by one of 128..191 would read as
  // a UTF-8 pair, so such a follower is replaced first.
  std::string lexBytes = text;
  for (size_t i = 1; i < lexBytes.size(); ++i) {
    const auto prev = static_cast<unsigned char>(lexBytes[i - 1]);
    const auto b = static_cast<unsigned char>(lexBytes[i]);
    if (prev >= 192 && b >= 128 && b <= 191) lexBytes[i] = 'a';
  }
  const std::string shownLex = CodePageToUtf8(lexBytes, lex);
  const std::string back = Utf8ToCodePage(shownLex, lex);
  if (back != lexBytes) Finding("lexicon bytes did not survive the round trip", lexBytes, back);

  // Typed text in the code page's letters into lexicon bytes and back.
  std::string typed;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    AppendUtf8(typed, b < 128 ? b : static_cast<uint32_t>(lexOffset + 192 + b % 64));
  }
  const std::string stored = Utf8ToCodePage(typed, lex);
  const std::string again = CodePageToUtf8(stored, lex);
  if (again != typed) Finding("typed text did not survive the round trip", typed, again);
  return 0;
}
