#include "input/onscreen_keyboard.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "base/codepage.h"
#include "base/line_reader.h"
#include "input/key_tables.h"
#include "input/keyboard_opening.h"
#include "input/lexicon_selection.h"
#include "input/wubi.h"
#include "state/form_layout.h"
#include "state/shared_state.h"

namespace ordvik {
namespace {

constexpr int kShownPanelHeight = 118;
constexpr int kClosedPanelHeight = 1;

bool TwoByteKeyboard(const SharedState& s) {
  return s.KeyboardNumber >= kFirstTwoByteKeyboard;
}

// The panel stands above the editor, which moves down below it and shrinks.
void ShowKeyboardLayout(SharedState& s) {
  s.onScreen.PanelTBTang1.Visible = true;
  s.PanelTBTang1Height = kShownPanelHeight;
  FitToForm(s);
  if (s.onScreen.SpecialKeysOn) KeyboardTakesFocus(s);
}

bool TwoByteFont(const SharedState& s) {
  const int charset = s.fonts.FontCharset;
  return (charset >= 129 && charset <= 137) || s.CharsetCode == "255" || s.CharsetCode == ".255";
}

// A two-byte caption longer than two bytes shows from its third byte to the first blank after
// it: the first two bytes are the key's own.
std::string Trimmed(const std::string& entry) {
  // "abcd ef" gives "cd": the search starts at the third byte, finds the blank at index 4 and two
  // bytes are kept. Two bytes or fewer come back whole.
  if (entry.size() <= 2) return entry;
  const size_t blank = entry.find(' ', 2);
  return entry.substr(2, blank == std::string::npos ? std::string::npos : blank - 2);
}

std::string OneByteCaption(const SharedState& s, int code) {
  return CodePageToUtf8(s.keys.KeyCharTable[static_cast<size_t>(code)], s.chars);
}

// Keys a keyboard gives no character show none: the key left of 1, Ä, and the , . - keys; the
// two-byte keyboard's V to M too.
void BlankKeys(OnScreenKeyboardState& b, std::initializer_list<int> keys) {
  for (const int key : keys) b.EditTBTangT[static_cast<size_t>(key)].Text.clear();
}

// The trail code 64 has no cell of the second stage; its key shows what the lead and that trail
// give, as the other keys of the stage do.
std::string LastTrailCaption(SharedState& s) {
  KeyboardState& k = s.keys;
  const std::string key = k.LookupKey, full = k.LookupFull;
  const unsigned char code = k.CurrentCode;
  const bool numbered = k.NumberedMatch;
  k.CurrentCode = 64;
  k.LookupKey = k.LeadBytes + '@';
  LookupKeyTable(s);
  std::string caption = k.LookupKey;
  k.LookupKey = key;
  k.LookupFull = full;
  k.CurrentCode = code;
  k.NumberedMatch = numbered;
  return caption;
}

}  // namespace

void UpdateKeyPage(SharedState& s) {
  OnScreenKeyboardState& b = s.onScreen;
  // Pages 0 and 1 start at 0, page 2 at 63, page 3 at 127 and page 4 at 191. Keys are counted from
  // 1, so page 2 begins with code 64.
  b.KeyPageStart = b.KeyPage <= 1 ? 0 : (b.KeyPage - 1) * 64 - 1;
  if (TwoByteKeyboard(s)) {
    b.LayerOffset = s.keys.ShiftHeld ? 32 : 0;
  } else {
    b.LayerOffset = s.keys.ShiftHeld ? 0 : 32;
  }
}

void DrawOneByteKeyboard(SharedState& s) {
  OnScreenKeyboardState& b = s.onScreen;
  ShowKeyboardLayout(s);
  b.ButtonTBTang3.Visible = false;
  LeaveWubiMode(s);
  b.EditTBTangT000Str2.Visible = false;
  b.EditTBTangT0000.Visible = false;
  b.EditTBTangT000.Visible = false;
  b.LayerOffset = s.keys.ShiftHeld ? 0 : 32;
  b.LabelTBTang45.Text = "Enbytestecken";
  s.chars.CodeOffset = s.chars.KeyboardOffset;
  // The candidate list of a two-byte lead has no place beside the one-byte keyboard.
  if (s.SynEditKinteck.Visible && b.ListingLeadCandidates) {
    s.SynEditKinteck.Visible = false;
    b.ListingLeadCandidates = false;
  }
  BlankKeys(b, {1, 34, 43, 44, 45});
  if (b.KeyPage == 0) {
    FillSecondStage(s);
    for (int k = 1; k <= 32; ++k) {
      b.EditTBTangT[k + 1].Text = OneByteCaption(s, 191 + k + b.LayerOffset);
    }
    for (int key = kZKey; key <= kMKey; ++key) {
      b.EditTBTangT[key].Text = OneByteCaption(s, 18 + (key - kZKey) + b.LayerOffset);
    }
    if (b.PanelTBTang1.Visible && b.SpecialKeysOn) KeyboardTakesFocus(s);
  } else {
    // Page mode offers every code: each key shows, and writes, the character its code is in the
    // lexicon's character set (under a Cyrillic offset, 224 is а, not à).
    for (int k = 1; k <= 32; ++k) {
      b.EditTBTangT[k + 1].Text = CodePageToUtf8(
          std::string(1, static_cast<char>(b.KeyPageStart + b.LayerOffset + k)), s.chars);
    }
  }
  Control& pageKey = b.EditTBTangT[kPageKey];
  pageKey.Text = std::to_string(b.KeyPage);
  pageKey.Color = kPageColours[static_cast<size_t>(std::clamp(b.KeyPage, 0, 4))];
}

void DrawTwoByteKeyboard(SharedState& s) {
  if (!TwoByteKeyboard(s)) return;
  OnScreenKeyboardState& b = s.onScreen;
  KeyboardState& k = s.keys;
  b.LabelTBTang45.Text = "Fel tangentbord";
  ShowKeyboardLayout(s);
  b.ButtonTBTang3.Visible = HasWubiLexicon(s);
  if (!b.ButtonTBTang3.Visible) LeaveWubiMode(s);
  b.EditTBTangT000Str2.Visible = true;
  // The keyboard suits only a two-byte font or lexicon; otherwise the heading says so.
  if (TwoByteFont(s)) {
    b.LabelTBTang45.Text = "Tvåbytestecken";
    b.EditTBTangT0000.Visible = true;
  }
  const bool lead = !k.LeadBytes.empty();
  b.KeyBase = s.keys.ShiftHeld ? 32 : 0;
  if (b.KeyPage == 0 && !lead) b.KeyBase = s.keys.ShiftHeld ? 223 : 191;
  FillSecondStage(s);
  for (int key = 1; key <= 32; ++key) {
    const int code = std::min(255, b.KeyBase + key + b.KeyPageStart);
    const std::string& entry = k.CellTable[static_cast<size_t>(code)];
    b.EditTBTangT[key + 1].Text = lead ? entry : Trimmed(entry);
    if (lead && code == 64 && k.LeadBytes.size() == 1) {
      b.EditTBTangT[key + 1].Text = LastTrailCaption(s);
    }
  }
  if (!b.WubiMode) {
    // Z, X and C tell the page; the other keys outside the letter rows write nothing here.
    BlankKeys(b, {1, 34, kPageKey, kZKey, 39, 40, 41, kMKey, 43, 44, 45});
    Control& x = b.EditTBTangT[kXKey];
    Control& c = b.EditTBTangT[kCKey];
    x.Text = b.KeyPage == 1 || b.KeyPage == 2 ? std::to_string(b.KeyPage)
             : b.KeyPage == 0                 ? "0"
                                              : "";
    c.Text = b.KeyPage == 3 || b.KeyPage == 4 ? std::to_string(b.KeyPage)
             : b.KeyPage == 0                 ? "0"
                                              : "";
  }
  if (b.PanelTBTang1.Visible && b.SpecialKeysOn) KeyboardTakesFocus(s);
  b.EditTBTangT000Str2.Text = k.EditMusT000Str.Text;
  if (b.WubiMode) ShowWubiKeys(s);
  if (!lead) {
    b.EditTBTangAvvakt.Visible = false;
  } else {
    if (!b.EditTBTangAvvakt.Visible) b.EditTBTangT0000.Text = k.PendingChar;
    b.EditTBTangAvvakt.Visible = true;
  }
}

void RedrawOpenKeyboard(SharedState& s) {
  if (s.KeyboardNumber >= kFirstTwoByteKeyboard) {
    DrawTwoByteKeyboard(s);
    // The list of a stored lead shows the half of its entries that Shift now picks.
    if (s.onScreen.ListingLeadCandidates && s.SynEditKinteck.Visible &&
        s.keys.LeadBytes.size() == 1) {
      ShowLeadCandidates(s);
    }
  } else if (s.KeyboardNumber >= kFirstKeyboard) {
    DrawOneByteKeyboard(s);
  }
}

// Switched off, the keyboard gives the typing back to the editor at once: the next key the user
// types goes into the text unchanged. Switched on again, its box takes the typing as a drawing
// of the keyboard would give it.
void ButtonTBTang1Click(SharedState& s) {
  OnScreenKeyboardState& b = s.onScreen;
  if (!b.PanelTBTang1.Visible) return;
  b.SpecialKeysOn = !b.SpecialKeysOn;
  b.ButtonTBTang1.Text = b.SpecialKeysOn ? "Stäng spec-teck" : "Öppna spec-teck";
  GiveTypingFocus(s);
}

void ButtonTBTang2Click(SharedState& s) {
  if (!s.onScreen.PanelTBTang1.Visible) return;
  if (s.KeyboardNumber == kMenuOneByteKeyboard || s.KeyboardNumber == kMenuTwoByteKeyboard) {
    // The lexicon's teck.tab decides what follows a menu keyboard: its own keyboard, or none.
    ButtonPTab1Click(s);
    return;
  }
  s.onScreen.PanelTBTang1.Visible = false;
  s.PanelTBTang1Height = kClosedPanelHeight;
  s.KeyboardNumber = 0;
  if (s.onScreen.ListingLeadCandidates) {
    s.SynEditKinteck.Visible = false;
    s.onScreen.ListingLeadCandidates = false;
  }
  FitToForm(s);
  GiveEditorFocus(s);
}

}  // namespace ordvik
