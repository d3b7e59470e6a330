// Code conversion files (KodOmv.tab) made of arbitrary bytes. The table the load leaves is
// compared, code by code, with a straightforward reading of the file's lines; then a key is
// typed into an editor and re-coded by the table just read, and the editor and the lookup box
// are compared with what the table says.
//
// Input: a flag byte, the key code (two bytes), then the file's bytes.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>

#include "base/editor_buffer.h"
#include "editor/code_conversion.h"
#include "editor/memory_editor.h"
#include "fuzz_support.h"
#include "state/shared_state.h"
#include "text/char_tables.h"

namespace ordvik {
namespace {

constexpr const char* kName = "code_conv_fuzzer";

enum Flag : uint8_t {
  kWordMode = 1 << 0,  // a lookup word is being typed: the box mirrors the re-coding
  kTwoByte = 1 << 1,
  kClickOpen = 1 << 2,   // the menu item opens the conversion instead of the start-up load
  kSecondLoad = 1 << 3,  // the file is loaded twice: the second load must change nothing
};

// The table and the switch as the format tells them, over the lines of the whole file.
void ReferenceLoad(std::string_view bytes, std::array<std::string, 256>& table, bool& active) {
  const std::vector<std::string> lines = fuzz::PlainLines(bytes);
  active = lines.size() >= 2 && lines[1] == "On";
  for (size_t n = 9; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    // Of the first three columns, only those before the line's last one.
    size_t width = 0;
    while (width < 3 && width + 1 < line.size()) ++width;
    const std::optional<int32_t> code = fuzz::PlainInt(std::string_view(line).substr(0, width));
    if (!code || *code < 0 || *code > 255) continue;
    table[static_cast<size_t>(*code)] = line.size() >= 6 ? line.substr(5) : std::string();
  }
}

bool Convertible(int code) {
  return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'p') || code == 127 ||
         code == 196 || code == 197 || code == 214 || code == 228 || code == 229 || code == 246;
}

std::string Typed(int code) {
  std::string s;
  if (code < 128) {
    s.push_back(static_cast<char>(code));
  } else {
    s.push_back(static_cast<char>(0xC0 | (code >> 6)));
    s.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
  return s;
}

}  // namespace
}  // namespace ordvik

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ordvik;
  static const fuzz::TempFolder folder;

  FuzzedDataProvider in(data, size);
  const uint8_t flags = in.ConsumeIntegral<uint8_t>();
  const int key = in.ConsumeIntegralInRange<int>(0, 255);
  const std::string file = in.ConsumeRemainingBytesAsString();

  SharedState s = MakeStartupState();
  s.Lex1Dir = s.ActiveLexDir = (folder.Root() / "lex").string();
  s.CodeConvPath = folder.Write("KodOmv.tab", file).string();
  std::array<std::string, 256> table = s.chars.CodeConvTable;
  bool active = false;
  ReferenceLoad(file, table, active);

  if (flags & kClickOpen) {
    Kodomv1Click(s);
    if (!s.PendingMessage.empty()) fuzz::Finding(kName, "a readable file was refused");
    active = true;  // opening from the menu switches it on whatever the file says
  } else {
    LoadCodeConv(s);
    if (flags & kSecondLoad) LoadCodeConv(s);
  }
  if (s.CodeConvActive != active) fuzz::Finding(kName, "CodeConvActive differs from the reference");
  for (size_t code = 0; code < 256; ++code) {
    if (s.chars.CodeConvTable[code] != table[code]) {
      fuzz::Finding(kName, "code " + std::to_string(code) + " maps to \"" +
                               fuzz::Show(s.chars.CodeConvTable[code]) + "\", reference \"" +
                               fuzz::Show(table[code]) + "\"");
    }
  }

  // The key was typed after ",,ab" and is released now.
  const std::string typed = Typed(key);
  const std::string before = "text ,,ab";
  MemoryEditor editor(before + typed);
  editor.Select(editor.Length() + 1, 0);
  s.chars.TwoByteMode = flags & kTwoByte;
  s.editor.LastKeyCode = key;
  s.editor.CodeConvKeyPending = true;
  s.editor.WordMode = flags & kWordMode;
  s.editor.WordLen = 2 + static_cast<int>(typed.size());
  s.lookup.Edit1.Text = "ab" + typed;
  ApplyCodeConv(s, editor);

  const bool recoded = active && !(flags & kTwoByte) && Convertible(key);
  const std::string& replacement = table[static_cast<size_t>(key)];
  const std::string text = recoded ? before + replacement : before + typed;
  if (editor.Text() != text || editor.SelStart() != static_cast<int>(text.size()) + 1) {
    fuzz::Finding(kName, "editor holds \"" + fuzz::Show(editor.Text()) + "\", expected \"" +
                             fuzz::Show(text) + "\"");
  }
  const bool mirrored = recoded && (flags & kWordMode) && !replacement.empty() &&
                        static_cast<unsigned char>(replacement[0]) > ',';
  const std::string word = mirrored ? "ab" + replacement : "ab" + typed;
  if (s.lookup.Edit1.Text != word) {
    fuzz::Finding(kName, "Edit1 holds \"" + fuzz::Show(s.lookup.Edit1.Text) + "\", expected \"" +
                             fuzz::Show(word) + "\"");
  }
  // A second release of the same key re-codes nothing.
  const std::string once = editor.Text();
  ApplyCodeConv(s, editor);
  if (editor.Text() != once) fuzz::Finding(kName, "a second release re-coded again");
  folder.Empty();
  return 0;
}
