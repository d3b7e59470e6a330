#include "lexicon/phrase_mode.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/codepage.h"
#include "base/int_reader.h"
#include "base/line_reader.h"
#include "base/utf8.h"
#include "lexicon/comments.h"
#include "state/form_layout.h"

namespace ordvik {
namespace {

constexpr std::string_view kCback = "##cback";
constexpr int kExcerptReach = 50;

std::vector<std::string> TableLines(const std::string& path) {
  std::vector<std::string> lines;
  if (!FileExists(path)) return lines;
  ForEachLine(ReadWholeFile(path), [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

// A list box shows the file's lines; bytes outside UTF-8 show as their Latin-1 characters.
void ShowFileIn(MemoControl& memo, const std::string& path) {
  memo.Clear();
  for (const std::string& line : TableLines(path)) memo.Lines.push_back(BytesToDisplayUtf8(line));
  memo.Visible = true;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The number after "##cback"; one that does not read as a number moves the caret nowhere.
int CbackNumber(std::string_view line) {
  return ReadStandardInt(line.substr(kCback.size())).value_or(0);
}

}  // namespace

void OpenPhraseMode(SharedState& s, EditorBuffer& editor) {
  s.phrase.PhraseMode = true;
  FormKeyPress(s, editor, ":");
}

void FormKeyPress(SharedState& s, EditorBuffer& editor, std::string_view key) {
  if (!s.phrase.PhraseMode) return;
  if (s.phrase.EditFras2.Text == ":") {
    s.phrase.EditFras2.Text.clear();
    s.phrase.PhraseListShown = true;
    Bounds& b = s.phrase.SynEdit6Bounds;
    b.Left = s.Form1.Width - b.Width;
    b.Height = s.Form1.Height - 100;
    ShowFileIn(s.phrase.SynEdit6, s.phrase.PhraseTablePath);
  }
  FitToForm(s);
  s.phrase.EditFras2.Visible = true;
  GivePhraseBoxFocus(s);
  if (key == "\r") InsertPhrase(s, editor);
}

void InsertPhrase(SharedState& s, EditorBuffer& editor) {
  const std::string typed = s.phrase.EditFras2.Text;
  std::string key = typed.empty() ? "@@@" : typed;
  // Built by appending: GCC 12 warns falsely (-Wrestrict) on inserting at the front.
  if (!StartsWith(key, ".")) key = std::string(".").append(key);

  // A missing table, like a code it does not hold, inserts the code as typed.
  const std::vector<std::string> lines = TableLines(s.phrase.PhraseTablePath);
  size_t i = 0;
  while (i < lines.size() && lines[i] != key) ++i;
  if (i == lines.size()) {
    editor.Insert(typed);
  } else {
    int back = 0;
    bool cback = false;
    // The line right after the code is always text; the record ends at the next "." line.
    if (i + 1 < lines.size() && !lines[i + 1].empty()) editor.Insert(lines[i + 1]);
    for (size_t n = i + 2; n < lines.size() && !StartsWith(lines[n], "."); ++n) {
      const std::string& line = lines[n];
      if (StartsWith(line, kCback)) {
        cback = true;
        back = CbackNumber(line);
        editor.Insert("\r\n");
      } else {
        editor.Insert("\r\n" + line);
      }
    }
    // Worked out in 64 bits: the number is any 32-bit value the file holds.
    if (cback) {
      const int64_t to = int64_t{editor.SelStart()} - back;
      editor.Select(static_cast<int>(std::clamp<int64_t>(to, 1, editor.Length() + 1)), 0);
    }
  }

  if (!s.phrase.PhraseListShown) {
    GiveEditorFocus(s);
    s.phrase.PhraseMode = false;
    s.phrase.EditFras2.Visible = false;
  }
  s.phrase.EditFras2.Text.clear();
}

void EndPhraseMode(SharedState& s) {
  s.phrase.PhraseMode = false;
  s.phrase.EditFras2.Visible = false;
  s.phrase.EditFras2.Text.clear();
}

void EditFras2DblClick(SharedState& s) {
  s.SynEditKinteckBounds = {s.Form1.Width - 150, 1, 150, s.Form1.Height - 30};
  ShowFileIn(s.SynEditKinteck, s.TillbDir + "/OrdFras2.tab");
}

void SynEdit6DblClick(SharedState& s) {
  s.phrase.PhraseListShown = false;
  s.phrase.SynEdit6.Visible = false;
  FitToForm(s);
}

void SynEditKinteckClick(SharedState& s) {
  // Widened leftwards over the editor, still ending at the window's right edge.
  Bounds& b = s.SynEditKinteckBounds;
  b.Left = s.Form1.Width / 2;
  b.Width = s.Form1.Width - b.Left;
}

void SynEditKinteckDblClick(SharedState& s) {
  Bounds& b = s.SynEditKinteckBounds;
  b.Width = 2;
  b.Left = s.Form1.Width - b.Width;
}

void VisaLex1Click(SharedState& s) {
  if (s.ShowingLexicon) {
    s.ShowingLexicon = false;
    s.VisaLex1.Text = "Visa lexikon";
    ShowComments(s);
    return;
  }
  s.ShowingLexicon = true;
  s.VisaLex1.Text = "Visa kommentar";
  MemoControl& box = s.lookup.SynEdit3;
  box.Clear();
  const int found = s.lookup.LineNo;
  int start = 0;
  if (found > kExcerptReach) {
    start = found - kExcerptReach;
  } else {
    s.lookup.LineNo = 0;
  }
  const std::string& path = s.lookup.AltPath;
  if (!FileExists(path)) return;
  LineReader reader(path);
  std::string_view line;
  for (int n = 1; n <= found + kExcerptReach && reader.Next(line); ++n) {
    if (n > start) box.Lines.push_back(BytesToDisplayUtf8(CodePageToUtf8(line, s.chars)));
  }
  // One line of the excerpt above the found one stays in view.
  box.TopLine = std::max(0, found - start - 2);
}

}  // namespace ordvik
