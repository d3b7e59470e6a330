// Character tables (teck.tab) made of arbitrary bytes, run over a state that varies with the
// input: which lexicon is the active one, what the previous run left, whether the file is there.
// What the run leaves is compared with a straightforward reading of the whole file's lines.
//
// Input: a flag byte, the previous character-set line (up to 8 bytes, as FuzzedDataProvider
// reads a random-length string), then the file's bytes.

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz_support.h"
#include "input/keyboard_opening.h"
#include "input/teck_tab.h"
#include "state/shared_state.h"
#include "text/char_tables.h"

namespace ordvik {
namespace {

constexpr const char* kName = "teck_tab_fuzzer";

enum Flag : uint8_t {
  kActiveIsLex1 = 1 << 0,
  kActiveIsLex2 = 1 << 1,
  kSameFolders = 1 << 2,  // lexicon 1 and 2 are one folder
  kNoFile = 1 << 3,
  kStartUtf8 = 1 << 4,
  kStartOffsets = 1 << 5,  // the offsets start at values a previous run could have left
};

struct Expected {
  std::string charsetCode;
  int32_t keyboardOffset, lex1Offset, lex2Offset, keyboardNumber;
  bool utf8Lex, spaceTakesFirst, message;
};

Expected Take(const SharedState& s, bool message) {
  return {s.CharsetCode,    s.chars.KeyboardOffset, s.chars.Lex1Offset,       s.chars.Lex2Offset,
          s.KeyboardNumber, s.chars.Utf8Lex,        s.editor.SpaceTakesFirst, message};
}

// The run as the format tells it, over the lines of the whole file.
Expected Reference(const SharedState& before, std::string_view bytes, bool exists) {
  Expected e = Take(before, false);
  if (!exists) return e;
  const std::vector<std::string> lines = fuzz::PlainLines(bytes);
  size_t marker = 0;
  while (marker < lines.size() && lines[marker] != "Kodtext") ++marker;
  const auto line = [&](size_t n) -> const std::string* {
    return marker < lines.size() && marker + n < lines.size() ? &lines[marker + n] : nullptr;
  };
  if (const std::string* code = line(11)) e.charsetCode = *code;
  if (before.ActiveLexDir == before.Lex1Dir) e.lex1Offset = 0;
  if (before.ActiveLexDir == before.Lex2Dir) e.lex2Offset = 0;
  const std::string& c = e.charsetCode;
  if (c == "204" || c == ".204") {
    e.keyboardOffset = e.lex1Offset = e.lex2Offset = 848;
    e.utf8Lex = false;
  }
  if (c == "161" || c == ".161") {
    e.keyboardOffset = e.lex1Offset = e.lex2Offset = 720;
    e.utf8Lex = false;
  }
  if (c == "255" || c == ".255" || c == "UTF" || c == ".UTF") e.utf8Lex = true;
  e.spaceTakesFirst = !c.empty() && c[0] == '.';
  if (const std::string* keyboard = line(13)) {
    const std::optional<int32_t> n = fuzz::PlainInt(*keyboard);
    if (!n) {
      e.message = true;
    } else {
      e.keyboardNumber = *n == 220 || *n == 221 ? 101 : *n == 121 ? 2001 : *n;
    }
  }
  return e;
}

void Compare(const Expected& got, const Expected& want) {
  const auto differ = [](const std::string& what) {
    fuzz::Finding(kName, what + " differs from the reference");
  };
  if (got.charsetCode != want.charsetCode) {
    differ("CharsetCode \"" + fuzz::Show(got.charsetCode) + "\" (reference \"" +
           fuzz::Show(want.charsetCode) + "\")");
  }
  if (got.keyboardOffset != want.keyboardOffset) differ("KeyboardOffset");
  if (got.lex1Offset != want.lex1Offset) differ("Lex1Offset");
  if (got.lex2Offset != want.lex2Offset) differ("Lex2Offset");
  if (got.utf8Lex != want.utf8Lex) differ("Utf8Lex");
  if (got.spaceTakesFirst != want.spaceTakesFirst) differ("SpaceTakesFirst");
  if (got.message != want.message) differ("the invalid-number message");
  if (!want.message && got.keyboardNumber != want.keyboardNumber) {
    differ("KeyboardNumber " + std::to_string(got.keyboardNumber) + " (reference " +
           std::to_string(want.keyboardNumber) + ")");
  }
}

}  // namespace
}  // namespace ordvik

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ordvik;
  static const fuzz::TempFolder folder;

  FuzzedDataProvider in(data, size);
  const uint8_t flags = in.ConsumeIntegral<uint8_t>();
  const std::string previous = in.ConsumeRandomLengthString(8);
  const std::string file = in.ConsumeRemainingBytesAsString();

  SharedState s = MakeStartupState();
  s.Lex1Dir = (folder.Root() / "lex1").string();
  s.Lex2Dir = flags & kSameFolders ? s.Lex1Dir : (folder.Root() / "lex2").string();
  s.ActiveLexDir = flags & kActiveIsLex1   ? s.Lex1Dir
                   : flags & kActiveIsLex2 ? s.Lex2Dir
                                           : (folder.Root() / "other").string();
  s.CharsetCode = previous;
  s.KeyboardNumber = 7;
  s.chars.Utf8Lex = flags & kStartUtf8;
  if (flags & kStartOffsets) s.chars.KeyboardOffset = s.chars.Lex1Offset = s.chars.Lex2Offset = 848;
  const bool exists = !(flags & kNoFile);
  s.TeckTabPath = (folder.Root() / "teck.tab").string();
  if (exists) folder.Write("teck.tab", file);

  const Expected want = Reference(s, file, exists);
  const int focusBefore = s.EditorFocusRequests;
  const bool message = !RunTeckTab(s);
  Compare(Take(s, message), want);
  // A stopped run leaves the question on screen, so nothing takes the focus; an ended one gives
  // it to the keyboard the file opened, else to the editor.
  if (message) {
    if (s.EditorFocusRequests != focusBefore) fuzz::Finding(kName, "focus after a stopped run");
  } else {
    const KeyTarget want =
        s.KeyboardNumber >= kFirstKeyboard ? KeyTarget::KeyboardBox : KeyTarget::Editor;
    if (s.Focus != want) fuzz::Finding(kName, "focus after a run that ended");
  }
  folder.Empty();
  return 0;
}
