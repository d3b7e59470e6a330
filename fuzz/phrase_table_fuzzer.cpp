// Phrase tables (OrdFras2.tab) made of arbitrary bytes. A code typed into the phrase box is
// inserted into an editor with some text and a selection; the editor's text and caret are
// compared with what a straightforward reading of the table's lines gives. The table's listing
// beside the editor must show every line, as valid UTF-8.
//
// Input: a flag byte, the caret and selection length (one byte each), the typed code and the
// editor's text (random-length strings), then the table's bytes.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "base/editor_buffer.h"
#include "editor/memory_editor.h"
#include "fuzz_support.h"
#include "lexicon/phrase_mode.h"
#include "state/shared_state.h"

namespace ordvik {
namespace {

constexpr const char* kName = "phrase_table_fuzzer";

enum Flag : uint8_t {
  kNoTable = 1 << 0,
  kListShown = 1 << 1,  // the table is listed: the phrase box stays open after Enter
  kShowList = 1 << 2,   // the listing and the side list are shown first
};

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

struct Insertion {
  std::string text;
  int64_t caret, selected;
};

// Enter in the phrase box, as the table's format tells it.
Insertion Reference(std::string text, int selStart, int selLength, const std::string& typed,
                    std::string_view table, bool exists) {
  std::string key = typed.empty() ? "@@@" : typed;
  if (!StartsWith(key, ".")) key.insert(0, ".");
  const std::vector<std::string> lines =
      exists ? fuzz::PlainLines(table) : std::vector<std::string>{};
  const auto match = std::find(lines.begin(), lines.end(), key);
  std::string inserted;
  // An empty first text line inserts nothing: without a further line the selection stays.
  bool inserts = true;
  bool cback = false;
  int64_t back = 0;
  if (match == lines.end()) {
    inserted = typed;
  } else {
    size_t i = static_cast<size_t>(match - lines.begin()) + 1;
    if (i < lines.size()) inserted = lines[i];
    inserts = !inserted.empty() || (i + 1 < lines.size() && !StartsWith(lines[i + 1], "."));
    for (++i; i < lines.size() && !StartsWith(lines[i], "."); ++i) {
      inserted += "\r\n";
      if (StartsWith(lines[i], "##cback")) {
        cback = true;
        back = fuzz::PlainInt(std::string_view(lines[i]).substr(7)).value_or(0);
      } else {
        inserted += lines[i];
      }
    }
  }
  if (!inserts) return {text, selStart, selLength};
  text.replace(static_cast<size_t>(selStart - 1), static_cast<size_t>(selLength), inserted);
  int64_t caret = selStart + static_cast<int64_t>(inserted.size());
  if (cback) caret = std::clamp<int64_t>(caret - back, 1, static_cast<int64_t>(text.size()) + 1);
  // No caret stands between the CR and the LF of a line break: it goes after the break.
  const auto at = static_cast<size_t>(caret);
  if (caret >= 2 && at <= text.size() && text[at - 2] == '\r' && text[at - 1] == '\n') ++caret;
  return {text, caret, 0};
}

void CheckListing(const MemoControl& list, std::string_view table, bool exists) {
  const std::vector<std::string> lines =
      exists ? fuzz::PlainLines(table) : std::vector<std::string>{};
  if (list.Lines.size() != lines.size()) {
    fuzz::Finding(kName, "the listing shows " + std::to_string(list.Lines.size()) + " lines of " +
                             std::to_string(lines.size()));
  }
  for (size_t i = 0; i < lines.size(); ++i) fuzz::CheckDisplayText(kName, lines[i], list.Lines[i]);
}

}  // namespace
}  // namespace ordvik

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ordvik;
  static const fuzz::TempFolder folder;

  FuzzedDataProvider in(data, size);
  const uint8_t flags = in.ConsumeIntegral<uint8_t>();
  const uint8_t caretByte = in.ConsumeIntegral<uint8_t>();
  const uint8_t lengthByte = in.ConsumeIntegral<uint8_t>();
  const std::string typed = in.ConsumeRandomLengthString(24);
  const std::string text = in.ConsumeRandomLengthString(48);
  const std::string table = in.ConsumeRemainingBytesAsString();

  SharedState s = MakeStartupState();
  s.TillbDir = folder.Root().string();
  s.phrase.PhraseTablePath = (folder.Root() / "OrdFras2.tab").string();
  const bool exists = !(flags & kNoTable);
  if (exists) folder.Write("OrdFras2.tab", table);

  MemoryEditor editor(text);
  editor.Select(caretByte % (static_cast<int>(text.size()) + 2), lengthByte % 8);
  const int selStart = editor.SelStart(), selLength = editor.SelLength();

  s.phrase.PhraseMode = true;
  s.phrase.PhraseListShown = flags & kListShown;
  if (flags & kShowList) {
    // A colon in the box and one more key: the table is listed beside the editor.
    s.phrase.EditFras2.Text = ":";
    FormKeyPress(s, editor, "x");
    if (!s.phrase.PhraseListShown || !s.phrase.EditFras2.Text.empty()) {
      fuzz::Finding(kName, "the colon did not list the table");
    }
    CheckListing(s.phrase.SynEdit6, table, exists);
    EditFras2DblClick(s);
    CheckListing(s.SynEditKinteck, table, exists);
    if (editor.Text() != text) fuzz::Finding(kName, "listing the table changed the editor");
  }
  // A lone colon in the box lists the table: the box is emptied before Enter inserts.
  const bool colon = typed == ":";
  const bool listShown = s.phrase.PhraseListShown || colon;
  s.phrase.EditFras2.Text = typed;
  FormKeyPress(s, editor, "\r");

  const Insertion want =
      Reference(text, selStart, selLength, colon ? std::string() : typed, table, exists);
  if (editor.Text() != want.text) {
    fuzz::Finding(kName, "editor holds \"" + fuzz::Show(editor.Text()) + "\", reference \"" +
                             fuzz::Show(want.text) + "\"");
  }
  if (editor.SelStart() != want.caret || editor.SelLength() != want.selected) {
    fuzz::Finding(kName, "caret at " + std::to_string(editor.SelStart()) + " with " +
                             std::to_string(editor.SelLength()) + " selected, reference " +
                             std::to_string(want.caret) + " with " + std::to_string(want.selected));
  }
  if (!s.phrase.EditFras2.Text.empty() || s.phrase.PhraseMode != listShown ||
      s.phrase.EditFras2.Visible != listShown) {
    fuzz::Finding(kName, "the phrase box after Enter");
  }
  folder.Empty();
  return 0;
}
