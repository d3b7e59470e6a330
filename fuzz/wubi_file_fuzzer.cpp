// Wubi letter files made of arbitrary bytes, looked up with arbitrary codes: the lookup as the
// keyboard's box runs it (a file just written is read line by line from lexicon 1's Wubi folder),
// the scan over the file's bytes and the index kept of a settled file are each compared with a
// straightforward reading of the whole file's lines: a key offers only the candidates of the
// code's own group.
//
// Input: the typed code (up to 6 bytes, as FuzzedDataProvider reads a random-length string;
// its first byte is turned into a letter a-z, which names the file), then the file's bytes.

#include <fuzzer/FuzzedDataProvider.h>

#include "base/editor_buffer.h"
#include "editor/memory_editor.h"
#include "fuzz_support.h"
#include "input/wubi.h"
#include "input/wubi_index.h"
#include "state/shared_state.h"

namespace ordvik {
namespace {

constexpr const char* kName = "wubi_file_fuzzer";

// Byte order with each byte unsigned, a proper prefix first.
bool NotAbove(const std::string& a, const std::string& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y;
  }
  return a.size() <= b.size();
}

// The scan as the format tells it: the first line is a header, and so is every line that starts
// with a dot or is empty; a header above the code ends the scan. The candidates under a header
// that is the code itself, at most ten, are the slots, the later ones empty; when the code heads
// more than one group, the last one read counts. A code no group is headed by leaves the slots.
WubiSlots Reference(std::string_view bytes, const std::string& code) {
  WubiSlots slots;
  const std::vector<std::string> lines = fuzz::PlainLines(bytes);
  bool own = false;
  size_t count = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (i == 0 || line.empty() || line[0] == '.') {
      if (!NotAbove(line, code)) break;
      own = line == code;
      count = 0;
      if (own) slots = WubiSlots{};
    } else if (own && count < 10) {
      slots[++count] = line;
    }
  }
  return slots;
}

// Codes are small letters: the box reads a capital as its small letter.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  }
  return text;
}

void Compare(const WubiSlots& got, const WubiSlots& want, const char* how) {
  for (size_t n = 1; n <= 10; ++n) {
    if (got[n] != want[n]) {
      fuzz::Finding(kName, std::string(how) + ": candidate " + std::to_string(n) + " \"" +
                               fuzz::Show(got[n]) + "\" (reference \"" + fuzz::Show(want[n]) +
                               "\")");
    }
  }
}

}  // namespace
}  // namespace ordvik

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ordvik;
  static const fuzz::TempFolder folder;

  FuzzedDataProvider in(data, size);
  std::string typed = in.ConsumeRandomLengthString(6);
  const std::string file = in.ConsumeRemainingBytesAsString();
  if (typed.empty()) typed = "a";
  typed[0] = static_cast<char>('a' + static_cast<unsigned char>(typed[0]) % 26);
  const std::string code = "." + typed;

  const WubiSlots want = Reference(file, code);
  WubiSlots scanned;
  ScanWubiBytes(file, code, scanned);
  Compare(scanned, want, "the scan over the bytes");
  WubiSlots indexed;
  WubiFileIndex(file).Lookup(code, indexed);
  Compare(indexed, want, "the index of the file");

  std::filesystem::create_directories(folder.Root() / "wubi");
  folder.Write("wubi/" + std::string(1, typed[0]) + "alt.wub", file);
  SharedState s = MakeStartupState();
  s.Lex1Dir = folder.Root().string();
  s.onScreen.WubiMode = true;
  s.onScreen.EditTBTang.Text = typed;
  MemoryEditor editor{""};
  const std::string written = WubiLookup(s, editor);
  const char last = typed.back();
  if (last >= '0' && last <= '9') {
    // A digit writes the previous lookup's candidate: there was none.
    if (!written.empty() || !editor.Text().empty() || !s.onScreen.EditTBTang.Text.empty()) {
      fuzz::Finding(kName, "a digit without candidates wrote \"" + fuzz::Show(written) + "\"");
    }
  } else {
    Compare(s.onScreen.WubiCandidates, Reference(file, Lower(code)), "the lookup from the file");
    if (!s.PendingMessage.empty()) fuzz::Finding(kName, "message: " + s.PendingMessage);
  }
  folder.Empty();
  return 0;
}
