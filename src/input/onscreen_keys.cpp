// The keys of the on-screen keyboard: what a click, a hover and a character typed into the input
// box do, and the candidate list of a stored lead.
#include <optional>
#include <string>
#include <vector>

#include "base/line_reader.h"
#include "base/utf8.h"
#include "editor/editing_keys.h"
#include "editor/key_codes.h"
#include "input/composition.h"
#include "input/keyboard_opening.h"
#include "input/keystroke_path.h"
#include "input/onscreen_keyboard.h"
#include "input/wubi.h"
#include "state/shared_state.h"

namespace ordvik {
namespace {

bool TwoByteKeyboard(const SharedState& s) {
  return s.KeyboardNumber >= kFirstTwoByteKeyboard;
}

bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}
bool IsAsciiLetter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsSwedishLetterOrCurrency(std::string_view t) {
  static constexpr std::string_view kWhole[] = {"Å", "Ä", "Ö", "å", "ä", "ö", "¤"};
  for (const std::string_view w : kWhole) {
    if (t == w) return true;
  }
  return false;
}

// The key a typed character picks: the key at the same place on a Swedish keyboard. Å Ä Ö and ¤
// are matched whole, everything else by its first byte.
std::optional<int> KeyOfTyped(std::string_view t) {
  if (t == "å" || t == "Å") return 23;
  if (t == "ä" || t == "Ä") return 34;
  if (t == "ö" || t == "Ö") return 33;
  if (t == "¤") return 5;
  if (t.empty()) return std::nullopt;
  static constexpr std::string_view kDigitRow = "1234567890+";
  static constexpr std::string_view kShiftedDigitRow = "!\"#\x01%&/()=?";
  static constexpr std::string_view kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static constexpr int kRowStart[] = {13, 24, 36};
  char c = t[0];
  if (const size_t at = kDigitRow.find(c); at != std::string_view::npos) {
    return kFirstCharKey + static_cast<int>(at);
  }
  if (const size_t at = kShiftedDigitRow.find(c); c != '\x01' && at != std::string_view::npos) {
    return kFirstCharKey + static_cast<int>(at);
  }
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (size_t row = 0; row < 3; ++row) {
    if (const size_t at = kRows[row].find(c); at != std::string_view::npos) {
      return kRowStart[row] + static_cast<int>(at);
    }
  }
  return std::nullopt;
}

// What a Wubi code is made of: letters in either case, "<" for the later candidates, and the
// digit that chooses.
bool IsWubiCodeCharacter(std::string_view t) {
  const auto c = static_cast<unsigned char>(t[0]);
  return t.size() == 1 && (IsAsciiLetter(c) || IsDigit(c) || c == '<');
}

bool AcceptedOnTwoByte(std::string_view t) {
  const auto c = static_cast<unsigned char>(t[0]);
  static constexpr std::string_view kSigns = " !\"#$%&()+/=?";
  return kSigns.find(static_cast<char>(c)) != std::string_view::npos || IsDigit(c) ||
         IsAsciiLetter(c) || IsSwedishLetterOrCurrency(t);
}

bool AcceptedOnOneByte(std::string_view t) {
  const auto c = static_cast<unsigned char>(t[0]);
  static constexpr std::string_view kSigns = "!\"#$%&()+/<=?";
  return kSigns.find(static_cast<char>(c)) != std::string_view::npos || IsDigit(c) ||
         IsAsciiLetter(c) || IsSwedishLetterOrCurrency(t);
}

// A character the keyboard does not take is typed into the editor as a key, where the form's
// and the editor's rules see it (",," and the digits included).
void PassToEditor(SharedState& s, EditorBuffer& editor, std::string_view t) {
  GiveEditorFocus(s);
  KeyPress(s, editor, KeyTarget::Editor, t);
}

void ClearComposition(KeyboardState& k) {
  k.CurrentChar.clear();
  k.LeadBytes.clear();
  k.LookupFull.clear();
  k.LookupKey.clear();
}

// Steps shared by the click and the hover of a letter or digit key: the key's code and caption
// become the current character, whose preview runs. A click also marks the first stage.
void ChooseCharKey(SharedState& s, int key, bool clicked) {
  OnScreenKeyboardState& b = s.onScreen;
  KeyboardState& k = s.keys;
  const int index = key - 1;
  const std::string caption = b.EditTBTangT[static_cast<size_t>(key)].Text;
  k.CurrentChar = caption;
  if (b.KeyPage == 0 && k.LeadBytes.empty()) {
    k.CurrentCode = static_cast<unsigned char>(191 + index + b.LayerOffset);
    SetEditMusT000a(s, caption);
    // Only a key that stores a lead starts the second stage; a one-byte key writes at once and
    // leaves the grid's halves as they were.
    if (clicked && (TwoByteKeyboard(s) || s.chars.TwoByteMode)) {
      k.PendingChar = caption;
      k.GridShift = true;
      k.LabelMusSh.FontColor = k.LabelMusSh2.FontColor = colours::kRed;
    }
  } else if (b.KeyPage == 0) {
    k.CurrentCode = static_cast<unsigned char>(index + b.LayerOffset);
    SetEditMusT000a(s, caption);
    if (clicked) {
      k.GridShift = false;
      k.LabelMusSh.FontColor = k.LabelMusSh2.FontColor = colours::kWindowText;
    }
  } else {
    k.CurrentCode = static_cast<unsigned char>(b.KeyPageStart + index + b.LayerOffset);
    SetEditMusT000a(s, caption);
  }
}

// Z, X, C, V, B, N and M on the one-byte keyboard write their code as a letter key does.
void CommitZRowKey(SharedState& s, EditorBuffer& editor, int key) {
  KeyboardState& k = s.keys;
  k.CurrentChar = s.onScreen.EditTBTangT[static_cast<size_t>(key)].Text;
  k.CurrentCode = static_cast<unsigned char>(18 + (key - kZKey) + s.onScreen.LayerOffset);
  SetEditMusT000a(s, k.CurrentChar);
  CommitCurrentChar(s, editor);
}

// Z, X and C choose the page of the two-byte keyboard: Z the table, X pages 1 and 2 in turn,
// C pages 3 and 4.
void ChooseTwoBytePage(SharedState& s, int key) {
  OnScreenKeyboardState& b = s.onScreen;
  Control& z = b.EditTBTangT[kZKey];
  Control& x = b.EditTBTangT[kXKey];
  Control& c = b.EditTBTangT[kCKey];
  if (key == kZKey) {
    b.KeyPage = 0;
    z.Color = colours::kActiveCaption;
    x.Color = c.Color = colours::kWindow;
    x.Text.assign(1, '0');
    c.Text.assign(1, '0');
  } else if (key == kXKey) {
    z.Color = c.Color = colours::kWindow;
    c.Text.clear();
    b.KeyPage = b.KeyPage == 2 ? 1 : 2;
    x.Color = b.KeyPage == 1 ? colours::kRed : colours::kActiveCaption;
    x.Text = std::to_string(b.KeyPage);
  } else {
    z.Color = x.Color = colours::kWindow;
    x.Text.clear();
    b.KeyPage = b.KeyPage == 4 ? 3 : 4;
    c.Color = b.KeyPage == 3 ? colours::kRed : colours::kActiveCaption;
    c.Text = std::to_string(b.KeyPage);
  }
  UpdateKeyPage(s);
  DrawTwoByteKeyboard(s);
}

// One line of the candidate list: the word and the description after the key field, with the
// Swedish letters of the description written plain.
std::string CandidateLine(std::string_view line, char label) {
  size_t i = 2;
  while (i < line.size() && line[i] != ' ') ++i;
  while (i < line.size() && line[i] == ' ') ++i;
  const size_t wordStart = i;
  while (i < line.size() && line[i] != ' ') ++i;
  // A word that runs to the end of the line loses its last character.
  const size_t wordEnd = i < line.size() ? i : (i > wordStart ? i - 1 : i);
  while (i < line.size() && line[i] == ' ') ++i;
  std::string description(line.substr(i));
  for (char& ch : description) {
    const auto b = static_cast<unsigned char>(ch);
    if (b == 0xE5 || b == 0xE4) ch = 'a';
    if (b == 0xF6) ch = 'o';
  }
  std::string out(1, label);
  out += ' ';
  out += line.substr(wordStart, wordEnd - wordStart);
  out += ' ';
  out += description;
  return out;
}

}  // namespace

void EditTBTangTClick(SharedState& s, EditorBuffer& editor, int key) {
  OnScreenKeyboardState& b = s.onScreen;
  if (!b.PanelTBTang1.Visible || key < 1 || key > kPanelKeys) return;
  // The layer follows Shift for a click too, as for the captions the keys show.
  UpdateKeyPage(s);
  const bool twoBytePages = TwoByteKeyboard(s) && !b.WubiMode;
  if (b.WubiMode && key >= kFirstCharKey && key < kFirstCharKey + kWubiSlots) {
    // A digit key in Wubi mode writes the candidate it shows, as its digit typed does; a blank
    // key writes nothing.
    b.EditTBTang.Text +=
        key == kFirstCharKey + kWubiSlots - 1 ? '0' : static_cast<char>('0' + key - 1);
    EditTBTangChange(s, editor);
    return;
  }
  if (key >= kFirstCharKey && key <= kLastCharKey) {
    ChooseCharKey(s, key, true);
    CommitCurrentChar(s, editor);
    if (!b.WubiMode) b.EditTBTang.Text.clear();
    DrawTwoByteKeyboard(s);
  } else if (key >= kZKey && key <= kCKey) {
    if (twoBytePages) {
      ChooseTwoBytePage(s, key);
    } else {
      CommitZRowKey(s, editor, key);
    }
  } else if (key > kCKey && key <= kMKey) {
    if (!TwoByteKeyboard(s) || b.WubiMode) CommitZRowKey(s, editor, key);
  }
}

void EditTBTangTMouseMove(SharedState& s, int key) {
  OnScreenKeyboardState& b = s.onScreen;
  if (!b.PanelTBTang1.Visible || !TwoByteKeyboard(s) || b.WubiMode) return;
  if (key < kFirstCharKey || key > kLastCharKey) return;
  UpdateKeyPage(s);
  ChooseCharKey(s, key, false);
  DrawTwoByteKeyboard(s);
}

bool EditTBTangKeyDown(SharedState& s, EditorBuffer& editor, int virtualKey) {
  OnScreenKeyboardState& b = s.onScreen;
  if (!b.PanelTBTang1.Visible || !IsEditingKey(virtualKey)) return false;
  if (virtualKey == kBackspaceKey && b.WubiMode && !b.EditTBTang.Text.empty()) {
    return WubiBackspace(s, editor);
  }
  ApplyEditingKey(editor, virtualKey);
  return true;
}

void EditTBTangChange(SharedState& s, EditorBuffer& editor) {
  OnScreenKeyboardState& b = s.onScreen;
  KeyboardState& k = s.keys;
  // Like a keystroke in the editor: the lexicon excerpt gives way, the introduction goes.
  s.VisaLex1.Visible = false;
  s.VisaLex1.Text = "Visa lexikon";
  s.ShowingLexicon = false;
  if (!s.editor.EditorInUse) {
    editor.Clear();
    s.editor.EditorInUse = true;
  }
  if (b.WubiMode) {
    // The box collects a whole code; the lookup decides when it is emptied. A blank or a mark
    // typed between codes goes on to the editor as a typed key, so a sentence and ",," are
    // written without leaving Wubi; the typing comes back to the box but after a comma.
    std::string& box = b.EditTBTang.Text;
    size_t last = box.empty() ? 0 : box.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(box[last]) & 0xC0) == 0x80) --last;
    const std::string typed = box.substr(last);
    if (!typed.empty() && !IsWubiCodeCharacter(typed)) {
      box.erase(last);
      PassToEditor(s, editor, typed);
      if (typed != ",") GiveInputBoxFocus(s);
      return;
    }
    WubiLookup(s, editor);
    return;
  }
  const std::string t = b.EditTBTang.Text;
  if (t.empty()) return;
  UpdateKeyPage(s);
  const auto c = static_cast<unsigned char>(t[0]);
  const std::optional<int> key = KeyOfTyped(t);
  if (TwoByteKeyboard(s)) {
    bool accepted = AcceptedOnTwoByte(t);
    if (accepted) {
      s.editor.WordMode = false;
      if (key) EditTBTangTClick(s, editor, *key);
      if (key && *key > kCKey && *key <= kMKey) accepted = false;  // V, B, N, M write nothing
    }
    if (accepted && k.LeadBytes.size() == 1) ShowLeadCandidates(s);
    if (c == ' ') {
      if (k.LeadBytes.empty()) {
        editor.Insert(" ");
      } else {
        // A blank after a lead writes the first-stage character itself.
        editor.Insert(BytesToDisplayUtf8(k.PendingChar));
        ClearComposition(k);
        DrawTwoByteKeyboard(s);
        if (b.SpecialKeysOn) GiveInputBoxFocus(s);
      }
    }
    if (t != " ") DrawTwoByteKeyboard(s);
    if (!accepted && t != "§" && t != "@") PassToEditor(s, editor, t);
  } else {
    const bool accepted = AcceptedOnOneByte(t);
    if (accepted) {
      // The key's character is typed into the editor as a key press, so a ",," word goes on
      // growing and is looked up, as it does when the key is clicked.
      if (key) EditTBTangTClick(s, editor, *key);
      if (c == '<') {
        b.KeyPage = b.KeyPage >= 4 ? 0 : b.KeyPage + 1;
        UpdateKeyPage(s);
      }
    }
    DrawOneByteKeyboard(s);
    if (!accepted && t != "@") PassToEditor(s, editor, t);
    // A blank or a period comes back to the box; a comma leaves the focus in the editor, so the
    // look-up word after ",," is typed there without recoding.
    if (accepted || c == ' ' || c == '.') GiveInputBoxFocus(s);
  }
  if (!b.WubiMode) b.EditTBTang.Text.clear();
}

void ShowLeadCandidates(SharedState& s) {
  KeyboardState& k = s.keys;
  s.SynEditKinteckBounds = {s.Form1.Width - 150, 1, 150, s.Form1.Height - 30};
  s.SynEditKinteck.Visible = true;
  s.SynEditKinteck.Clear();
  s.onScreen.ListingLeadCandidates = true;
  if (k.KeyTableFile.empty() || k.LeadBytes.empty() || !FileExists(k.KeyTableFile)) return;
  const char lead = k.LeadBytes[0];
  const std::string file = ReadWholeFile(k.KeyTableFile);
  std::vector<std::string_view> lines;
  ForEachLine(file, [&](std::string_view line) { lines.push_back(line); });

  // The entries of one lead stand together; the last line of the file ends the group unlisted
  // unless the group starts there.
  std::vector<std::string_view> group;
  size_t i = 0;
  while (i < lines.size() && (lines[i].size() <= 5 || lines[i][1] != lead)) ++i;
  if (i < lines.size()) group.push_back(lines[i++]);
  for (; i + 1 < lines.size(); ++i) {
    if (lines[i].size() <= 5) continue;
    if (lines[i][1] != lead) break;
    group.push_back(lines[i]);
  }
  const size_t first = s.keys.ShiftHeld ? 32 : 0;
  for (size_t n = first; n < first + 32 && n < group.size(); ++n) {
    s.SynEditKinteck.Lines.push_back(CandidateLine(group[n], kKeyLabels[n]));
  }
}

}  // namespace ordvik
