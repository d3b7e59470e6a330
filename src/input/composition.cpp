#include "input/composition.h"

#include "base/codepage.h"
#include "base/utf8.h"
#include "input/key_tables.h"
#include "input/keystroke_path.h"
#include "state/shared_state.h"

namespace ordvik {

bool TwoByteLexicon(const SharedState& s) {
  return s.CharsetCode == "255" || s.CharsetCode == ".255";
}

namespace {

// The information box covers the grid half that does not hold the code: codes above 127 sit in
// the right half.
void PlaceInfoBox(KeyboardState& k) {
  k.EditMusT000StrBounds.Left = k.CurrentCode > 127 ? 41 : 234;
  k.EditMusT000StrBounds.Width = 121;
}

// The editor holds UTF-8: a raw table byte goes in as its Latin-1 character.
void InsertChosen(EditorBuffer& editor, const std::string& text) {
  if (!text.empty()) editor.Insert(BytesToDisplayUtf8(text));
}

void ClearComposition(KeyboardState& k) {
  k.CurrentChar.clear();
  k.LeadBytes.clear();
  k.LookupFull.clear();
  k.LookupKey.clear();
}

void CommitTwoByte(SharedState& s, EditorBuffer& editor) {
  KeyboardState& k = s.keys;
  if (k.LeadBytes.empty()) {
    k.EditMusT000Str.Text = "Avvaktar next";
    PlaceInfoBox(k);
    k.EditMusT000StrBounds.Top = 90;
  }
  k.EditMusT000Str.Visible = true;
  k.EditMusT000Str2.Visible = false;
  if (k.CurrentCode == 0) return;
  if (k.NumberedMatch) {
    // The preview found the lead with this trail as a numbered entry: that is the character.
    k.LeadBytes = k.LookupKey;
  } else {
    k.LeadBytes += static_cast<char>(k.CurrentCode);
    k.LookupKey = k.LeadBytes;
  }
  if (!k.NumberedMatch && k.LeadBytes.size() != 2) return;  // a lead stored, nothing to write
  if (!k.NumberedMatch) LookupKeyTable(s);
  k.CurrentChar = k.LookupKey;
  InsertChosen(editor, k.CurrentChar);
  ClearComposition(k);
}

void CommitOneByte(SharedState& s, EditorBuffer& editor) {
  KeyboardState& k = s.keys;
  // A grid cell carries raw table text; a keyboard key the text already converted for its
  // caption, which the box shows.
  const std::string text = k.GridClicked && !TwoByteLexicon(s)
                               ? CodePageToUtf8(k.CurrentChar, s.chars)
                               : k.EditMusT000a.Text;
  if (k.CurrentChar.empty()) {
    InsertChosen(editor, text);
  } else if (!text.empty()) {
    // Typed as a key: the rules see its first byte, and the editor gets what they leave (the
    // text, a blank for a digit that ended a word, nothing for a digit that took a proposal).
    KeyPress(s, editor, KeyTarget::Editor, BytesToDisplayUtf8(text));
  }
  k.GridClicked = false;
  k.LeadBytes.clear();
  k.LookupFull.clear();
  k.LookupKey.clear();
}

}  // namespace

void SetEditMusT000a(SharedState& s, std::string text) {
  s.keys.EditMusT000a.Text = std::move(text);
  EditMusT000aChange(s);
}

void EditMusT000aChange(SharedState& s) {
  KeyboardState& k = s.keys;
  const bool twoByte = s.chars.TwoByteMode;
  k.NumberedMatch = false;
  k.EditMusT000Str.Visible = false;
  if (k.EditMusT000a.Text.size() > 2 || twoByte) {
    if (twoByte) {
      const bool secondStageFont = s.fonts.FontCharset == 134 || s.fonts.FontCharset == 255;
      if ((secondStageFont || TwoByteLexicon(s)) && k.LeadBytes.size() == 1 && k.GridShift) {
        FillSecondStage(s);
      }
      k.LookupKey = k.LeadBytes + static_cast<char>(k.CurrentCode);
      LookupKeyTable(s);
      k.EditMusT000Str.Text = k.LookupFull.empty() ? k.LookupKey : k.LookupFull;
    } else {
      k.EditMusT000Str.Text = k.LeadBytes + k.EditMusT000a.Text;
    }
    PlaceInfoBox(k);
    k.EditMusT000Str.Visible = twoByte;
  }
  // In the first stage the key table's description of the lead code is shown, if it has one.
  const size_t code = k.CurrentCode;
  if (k.LeadBytes.empty() && twoByte && k.KeyCharTable[code] != k.KeyInfoTable[code]) {
    PlaceInfoBox(k);
    k.EditMusT000Str.Text = k.KeyInfoTable[code];
    k.EditMusT000Str.Visible = true;
  }
}

void CommitCurrentChar(SharedState& s, EditorBuffer& editor) {
  KeyboardState& k = s.keys;
  CharacterState& c = s.chars;
  if (k.LeadBytes.size() > 1) {
    // A finished or stale pair is dropped.
    k.LeadBytes.clear();
    c.TwoByteMode = false;
  }
  if (TwoByteLexicon(s)) c.TwoByteMode = true;
  if (k.CurrentCode == 0) {
    c.TwoByteMode = !c.TwoByteMode;
    k.LeadBytes.clear();
    k.CurrentChar.clear();
  }
  if (c.TwoByteMode) {
    CommitTwoByte(s, editor);
  } else {
    CommitOneByte(s, editor);
  }
  k.MoveArmed = false;
  if (!k.ClickMode) ClearGridColours(s);
}

void ClearGridColours(SharedState& s) {
  for (size_t cell = 1; cell <= kGridCells; ++cell) s.keys.EditMusT[cell].Color = colours::kWindow;
}

}  // namespace ordvik
