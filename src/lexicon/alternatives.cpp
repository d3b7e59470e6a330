/*
 * Runs the three proposal boxes, a window of three lines over the entry buffer. Once ShownCount is
 * 4 or more it is the slot in the last box; the paging labels shift it by one, refill the boxes
 * from the slots and then turn the colour markers into colours. A click opens a web link, does
 * nothing for an end record, or writes the word into the editor, switches the active lexicon and
 * puts the word into Edit1 for the next lookup. Box 1 gets its text through a setter, so that its
 * change handler runs.
 */
#include "lexicon/alternatives.h"

#include <array>

#include "base/codepage.h"
#include "base/editor_buffer.h"
#include "lexicon/lexicon_files.h"
#include "lexicon/lookup.h"
#include "lexicon/vocabulary.h"
#include "media/web_links.h"
#include "state/shared_state.h"

namespace ordvik {
namespace {

std::array<Control*, 3> Boxes(SharedState& s) {
  return {&s.lookup.EditPAlt1, &s.lookup.EditPAlt2, &s.lookup.EditPAlt3};
}

const Control& Box(const SharedState& s, int k) {
  return k == 1 ? s.lookup.EditPAlt1 : k == 2 ? s.lookup.EditPAlt2 : s.lookup.EditPAlt3;
}

// The slot of the entry buffer that box k shows.
int SlotOfBox(const LookupState& L, int k) {
  // Slot 1 holds the headword, so content starts at slot 2. With ShownCount 3, box 1 is slot 2;
  // with ShownCount 6, boxes 1 to 3 are slots 4 to 6.
  return L.ShownCount < 4 ? k + 1 : L.ShownCount - 3 + k;
}

// Case matters only for f, m and n, whose capitals give a darker shade. An unlisted letter, or the
// zero byte passed when the marker has no letter, gives the window colour.
Colour LetterColour(char letter) {
  switch (letter) {
    case 'z':
    case 'Z':
      return Colour::Rgb(255, 255, 0);
    case 'o':
    case 'O':
      return Colour::Rgb(0, 255, 0);
    case 'k':
    case 'K':
      return Colour::Rgb(255, 0, 255);
    case 's':
    case 'S':
      return Colour::Rgb(0, 128, 128);
    case 'r':
    case 'R':
      return Colour::Rgb(128, 128, 0);
    case 'd':
    case 'D':
      return Colour::Rgb(128, 0, 128);
    case 'x':
    case 'X':
      return Colour::Rgb(255, 0, 0);
    case 'f':
      return Colour::Rgb(250, 200, 200);
    case 'F':
      return Colour::Rgb(250, 150, 150);
    case 'm':
      return Colour::Rgb(200, 200, 255);
    case 'M':
      return Colour::Rgb(170, 170, 255);
    case 'n':
      return Colour::Rgb(221, 221, 221);
    case 'N':
      return Colour::Rgb(202, 202, 202);
    default:
      return colours::kWindow;
  }
}

// The window colour is light: only a dark box gets white text.
Colour TextColourOn(const Colour& box) {
  if (box.role != Colour::Role::Rgb) return colours::kBlack;
  return box.r + box.g + box.b < 300 ? colours::kWhite : colours::kBlack;
}

// Box k shows slot ShownCount - 3 + k once the window has moved; the first three content lines
// are slots 2 to 4.
void FillBoxesFromSlots(SharedState& s) {
  const LookupState& L = s.lookup;
  auto boxes = Boxes(s);
  for (int k = 1; k <= 3; ++k) {
    const int slot = L.ShownCount - 3 + k;
    // A slot outside the buffer empties its box, so no earlier line stays in it.
    const std::string& line = slot >= 1 && slot <= kEntrySlots ? L.EntryBuffer[slot] : "";
    std::string text = s.chars.Utf8Lex ? line : CodePageToUtf8(line, s.chars);
    if (k == 1) {
      SetEditPAlt1Text(s, std::move(text));
    } else {
      boxes[k - 1]->Text = std::move(text);
    }
  }
}

}  // namespace

// In "#x 16711680 blue cat" the number overrides the letter. Its lowest byte is red, so 16711680 =
// 255 * 65536 gives pure blue; the sum 255 is below 300, hence white text, and "blue cat" is
// shown.
ColourMarker ParseColourMarker(std::string_view text) {
  ColourMarker m;
  if (text.empty() || text[0] == '&') return m;
  size_t p = 0;  // 1-based position of the "#"
  if (text[0] == '#') p = 1;
  // The "#" may also stand second; the character before it is dropped from the shown text.
  if (text.size() > 1 && text[1] == '#') p = 2;
  if (p == 0) return m;
  m.present = true;
  size_t i = p;  // 0-based index of the colour letter
  const char letter = i < text.size() ? text[i] : '\0';
  ++i;
  std::string digits;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '0' && text[i] <= '9'))) {
    if (text[i] != ' ') digits.push_back(text[i]);
    ++i;
  }
  // For a lone "#" the index is 2 and the size 1; without the min, substr would throw.
  m.shown = std::string(text.substr(std::min(i, text.size())));
  unsigned long long n = 1;
  if (!digits.empty() && digits.size() <= 18) n = std::stoull(digits);  // too long: reads as 1
  // No number, the number 1 and an overlong number leave the colour to the letter.
  if (n == 1) {
    m.box = LetterColour(letter);
  } else {
    m.box = Colour::Rgb(static_cast<uint8_t>(n % 256), static_cast<uint8_t>((n / 256) % 256),
                        static_cast<uint8_t>((n / 65536) % 256));
  }
  m.text = TextColourOn(m.box);
  return m;
}

// Expects boxes freshly filled with raw lines: the marker is cut from the text here, so a second
// run finds none and goes back to the plain colours. Box 1 is treated even while hidden, but needs
// at least two characters.
void FormatProposalBoxes(SharedState& s) {
  auto boxes = Boxes(s);
  for (int k = 0; k < 3; ++k) {
    Control& box = *boxes[k];
    box.Color = colours::kWindow;
    box.FontColor = colours::kBlack;
    const bool eligible = k == 0 ? box.Text.size() > 1 : box.Visible && !box.Text.empty();
    if (!eligible) continue;
    const ColourMarker m = ParseColourMarker(box.Text);
    if (!m.present) continue;
    box.Color = m.box;
    box.FontColor = m.text;
    if (k == 0) {
      SetEditPAlt1Text(s, m.shown);
    } else {
      box.Text = m.shown;
    }
  }
}

void SetPanelAlt1Colour(SharedState& s, Colour colour) {
  s.PanelAlt1.Color = colour;
  s.lookup.LabelPAlt1.FontColor = s.lookup.LabelPAlt2.FontColor = TextColourOn(colour);
}

void SetEditPAlt1Text(SharedState& s, std::string text) {
  if (s.lookup.EditPAlt1.Text == text) return;
  s.lookup.EditPAlt1.Text = std::move(text);
  EditPAlt1Change(s);
}

void EditPAlt1Change(SharedState& s) {
  s.VisaLex1.Visible = true;
}

void LabelPAlt2Click(SharedState& s) {
  LookupState& L = s.lookup;
  if (!s.lookup.LabelPAlt2.Visible) return;
  if (L.ShownCount >= L.EntryCount) return;
  // With EntryCount 6 and ShownCount 4, the first click shows slots 3 to 5, the second slots 4 to
  // 6 and hides the label.
  ++L.ShownCount;
  FillBoxesFromSlots(s);
  s.lookup.LabelPAlt1.Visible = true;
  if (L.ShownCount >= L.EntryCount) s.lookup.LabelPAlt2.Visible = false;
  FormatProposalBoxes(s);
}

void LabelPAlt1Click(SharedState& s) {
  LookupState& L = s.lookup;
  if (!s.lookup.LabelPAlt1.Visible) return;
  // At 4, box 1 already shows slot 2; one more step would bring in the headword of slot 1.
  if (L.ShownCount <= 4) return;
  --L.ShownCount;
  FillBoxesFromSlots(s);
  s.lookup.LabelPAlt2.Visible = true;
  if (L.ShownCount <= 4) s.lookup.LabelPAlt1.Visible = false;
  FormatProposalBoxes(s);
}

bool IsWebProposal(const SharedState& s, int k) {
  const std::string& text = Box(s, k).Text;
  if (!text.empty() && (text[0] == '<' || text[0] == '>')) return true;
  // A web line without a template is an address: known by the slot it was put in.
  const LookupState& L = s.lookup;
  const MediaState& m = s.media;
  const int slot = SlotOfBox(L, k);
  // Entries count from 1, so FirstWebSlot is the slot before the first web line: if it is 5, slot
  // 6 is entry 1. The range checks come first because they guard the two array reads after them.
  const int entry = slot - m.FirstWebSlot;
  return entry >= 1 && entry <= m.WebProposals && entry <= kWebEntries && slot <= kEntrySlots &&
         m.WebTable[entry].Line == L.EntryBuffer[slot];
}

bool IsEndRecordProposal(const SharedState& s, std::string_view text) {
  if (!IsEndRecordHeadword(s.lookup.EntryBuffer[1])) return false;
  const std::string& head = s.Edit2.Text;
  // The headword is compared without its first character; the size test keeps a headword of one
  // character from matching an empty text.
  return text == kEndContent || (head.size() > 1 && text == std::string_view(head).substr(1));
}

void EditPAltClick(SharedState& s, EditorBuffer* editor, int k) {
  const std::string text = Boxes(s)[k - 1]->Text;
  if (text.empty()) return;
  if (IsWebProposal(s, k)) {
    // A web proposal of the headword: its web entry counts from the first web slot.
    s.media.WebCount = SlotOfBox(s.lookup, k) - s.media.FirstWebSlot;
    OpenWebLink(s, text);
    return;
  }
  if (IsEndRecordProposal(s, text)) return;
  EditorState& e = s.editor;
  if (e.EditorArmed && editor) {
    if (e.WordMode || e.PendingRemoval) {
      // Must come before SetEdit1Text below, which overwrites the typed word recorded here.
      RecordReplacement(s, s.lookup.Edit1.Text, text, e.ChoosingAgain);
      const EditStep step(*editor);  // one undo takes the proposal back to the typed word
      editor->Delete(e.WordStart, e.WordLen);
      editor->Select(e.WordStart, 0);
      editor->Insert(text);
      e.PendingRemoval = false;
      // With no typed word to replace, the proposal goes to the end of the text; in search mode
      // the editor's text stays as it is.
      e.WordMode = false;
    } else if (!e.SearchMode) {
      editor->AppendToLastLine(" " + text);
    }
  }
  GiveEditorFocus(s);  // the user goes on writing where the proposal went
  // The back-translation: the taken word looked up in the other lexicon.
  s.ActiveLexDir = s.ActiveLexDir == s.Lex1Dir ? s.Lex2Dir : s.Lex1Dir;
  SetEdit1Text(s, text);
}

}  // namespace ordvik
