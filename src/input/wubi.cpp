#include "input/wubi.h"

#include <algorithm>
#include <optional>

#include "base/codepage.h"
#include "base/editor_buffer.h"
#include "base/line_reader.h"
#include "base/program_paths.h"
#include "base/utf8.h"
#include "input/onscreen_keyboard.h"
#include "input/wubi_index.h"
#include "lexicon/lexicon_files.h"
#include "state/shared_state.h"

namespace ordvik {
namespace {

constexpr Bounds kNarrowBox{760, 0, 17, 24};
constexpr int kWideBoxLeft = 703;
constexpr int kWideBoxWidth = 85;

// The keys' captions in Wubi mode: the character each letter key stands for in the Wubi
// layout; keys without a Wubi letter show "?". Z keeps its caption.
struct WubiCaption {
  int key;
  std::string_view caption;
};
constexpr WubiCaption kWubiCaptions[] = {
    {12, "?"},  {13, "金"}, {14, "人"}, {15, "有"}, {16, "的"}, {17, "和"}, {18, "主"}, {19, "产"},
    {20, "不"}, {21, "为"}, {22, "这"}, {23, "?"},  {24, "工"}, {25, "要"}, {26, "在"}, {27, "地"},
    {28, "一"}, {29, "上"}, {30, "是"}, {31, "中"}, {32, "国"}, {33, "?"},  {34, "?"},  {37, "经"},
    {38, "以"}, {39, "发"}, {40, "了"}, {41, "民"}, {42, "同"}};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

void RestoreBox(OnScreenKeyboardState& b) {
  b.ButtonTBTang3.Text = "Öppna wubi";
  b.ButtonTBTang3.Color = colours::kButtonFace;
  b.EditTBTang.Color = colours::kWindow;
  b.EditTBTangBounds.Left = kNarrowBox.Left;
  b.EditTBTangBounds.Width = kNarrowBox.Width;
}

// The digit keys 1..9 and 0 are the keys 2..11.
void ShowWubiCandidates(OnScreenKeyboardState& b) {
  for (int n = 1; n <= kWubiSlots; ++n) {
    b.EditTBTangT[static_cast<size_t>(n + 1)].Text =
        BytesToDisplayUtf8(b.WubiCandidates[static_cast<size_t>(n)]);
  }
}

void ReadCandidates(SharedState& s, std::string_view typed) {
  WubiSlots& candidates = s.onScreen.WubiCandidates;
  const std::filesystem::path file = WubiLetterFile(s, typed);
  // A letter without a file has no codes and no candidates; the user is told once, when the
  // letter that names the file is typed.
  const std::optional<FileStamp> stamp = file.empty() ? std::nullopt : StampOf(file);
  if (!stamp) {
    if (!file.empty() && ValidUtf8SequenceAt(typed, 0) == typed.size()) {
      Tell(s, "Wubilexikonet har ingen fil för " + std::string(typed) + ": " + file.string() +
                  " saknas");
    }
    return;
  }
  try {
    if (const auto index = WubiIndexFor(file, *stamp)) {
      index->Lookup(s.onScreen.WubiCode, candidates);
      return;
    }
    // A file just written is read line by line up to the code, as often as it is looked in.
    LineReader reader(file);
    WubiGroupScan scan(s.onScreen.WubiCode, candidates);
    std::string_view line;
    while (reader.Next(line) && scan.Line(line)) {
    }
  } catch (const FileReadError& e) {
    Tell(s, e.what());
  }
}

}  // namespace

bool WubiGroupScan::Line(std::string_view line) {
  // The first line is a header whatever it holds.
  if (!haveHeader_ || line.empty() || line.front() == '.') {
    haveHeader_ = true;
    count_ = 0;
    inCodesGroup_ = line == code_;
    if (inCodesGroup_) {
      for (size_t n = 1; n <= kWubiSlots; ++n) slots_[n].clear();
    }
    return line <= code_;
  }
  // A group keeps its first ten candidates; the lexicon is meant to have no more.
  if (inCodesGroup_ && count_ < kWubiSlots) slots_[static_cast<size_t>(++count_)].assign(line);
  return true;
}

void ScanWubiBytes(std::string_view bytes, std::string_view code, WubiSlots& candidates) {
  WubiGroupScan scan(code, candidates);
  bool more = true;
  ForEachLine(bytes, [&](std::string_view line) {
    if (more) more = scan.Line(line);
  });
}

std::filesystem::path WubiLetterFile(const SharedState& s, std::string_view typed) {
  if (typed.empty() || s.Lex1Dir.empty()) return {};
  auto letter = static_cast<unsigned char>(typed.front());
  if (letter >= 'A' && letter <= 'Z') letter = static_cast<unsigned char>(letter - 'A' + 'a');
  if (letter >= 0x80) {
    // A letter beyond ASCII names its file by its byte in the lexicon's code page.
    const size_t length = std::max<size_t>(1, ValidUtf8SequenceAt(typed, 0));
    const std::string bytes = Utf8ToCodePage(typed.substr(0, length), s.chars);
    if (bytes.empty()) return {};
    letter = static_cast<unsigned char>(bytes.front());
  }
  return LetterFilePath(s.Lex1Dir + kSeparator + "wubi", letter, kWubiSuffix);
}

void ShowWubiKeys(SharedState& s) {
  OnScreenKeyboardState& b = s.onScreen;
  for (const WubiCaption& c : kWubiCaptions) {
    b.EditTBTangT[static_cast<size_t>(c.key)].Text = std::string(c.caption);
  }
  ShowWubiCandidates(b);
}

bool HasWubiLexicon(const SharedState& s) {
  return FileExists(std::filesystem::path(s.Lex1Dir) / "wubi" / "aalt.wub");
}

void ButtonTBTang3Click(SharedState& s) {
  OnScreenKeyboardState& b = s.onScreen;
  if (!b.PanelTBTang1.Visible || !b.ButtonTBTang3.Visible) return;
  b.WubiMode = !b.WubiMode;
  if (b.WubiMode) {
    b.ButtonTBTang3.Text = "Stäng wubi";
    b.ButtonTBTang3.Color = colours::kRed;
    b.EditTBTang.Color = colours::kYellow;
    // Wide enough for a whole code.
    b.EditTBTangBounds.Left = kWideBoxLeft;
    b.EditTBTangBounds.Width = kWideBoxWidth;
    ShowWubiKeys(s);
  } else {
    // The keys show their two-byte captions again at once: none keeps a Wubi character it
    // would not write.
    RestoreBox(b);
    DrawTwoByteKeyboard(s);
  }
  GiveInputBoxFocus(s);
}

void LeaveWubiMode(SharedState& s) {
  OnScreenKeyboardState& b = s.onScreen;
  if (!b.WubiMode) return;
  b.WubiMode = false;
  RestoreBox(b);
}

std::string WubiLookup(SharedState& s, EditorBuffer& editor) {
  OnScreenKeyboardState& b = s.onScreen;
  const std::string typed = b.EditTBTang.Text;
  if (typed.empty()) return {};
  // Built by appending, which keeps GCC 12's Release build free of a -Wrestrict false positive.
  // Codes are lower-case letters: a capital is read as its small letter.
  b.WubiCode = std::string(".").append(LowerAscii(typed));
  const char last = typed.back();
  if (!IsDigit(last)) {
    for (std::string& candidate : b.WubiCandidates) candidate.clear();
    ReadCandidates(s, LowerAscii(typed));
  }
  ShowWubiCandidates(b);
  if (!IsDigit(last)) return {};
  const int n = last == '0' ? 10 : last - '0';
  const std::string written = BytesToDisplayUtf8(b.WubiCandidates[static_cast<size_t>(n)]);
  if (!written.empty()) editor.Insert(written);
  // The digit ends the code; the candidates stay on the keys.
  b.EditTBTang.Text.clear();
  return written;
}

bool WubiBackspace(SharedState& s, EditorBuffer& editor) {
  OnScreenKeyboardState& b = s.onScreen;
  if (!b.WubiMode || !b.PanelTBTang1.Visible) return false;
  std::string& box = b.EditTBTang.Text;
  if (box.empty()) return true;
  // The last character goes whole, however many bytes it has.
  size_t start = box.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(box[start]) & 0xC0) == 0x80) --start;
  box.erase(start);
  EditTBTangChange(s, editor);
  return true;
}

}  // namespace ordvik
