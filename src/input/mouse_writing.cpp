#include "input/mouse_writing.h"

#include "base/codepage.h"
#include "base/editor_buffer.h"
#include "input/composition.h"
#include "input/key_tables.h"
#include "state/shared_state.h"

namespace ordvik {
namespace {

constexpr int kCellsPerColumn = 8;
constexpr int kColumnsPerHalf = 8;

bool ValidCell(int cell) {
  return cell >= 1 && cell <= kGridCells;
}

// A cell's table text as the box shows it and a click writes it on its own: converted under the
// present conversion state, so a code-page table's byte shows as its letter, and with "TB2" on a
// code of its own is the character of that code under the offset (a code below 128 stays its own
// byte).
std::string AsWritten(const SharedState& s, const std::string& tableText) {
  return CodePageToUtf8(tableText, s.chars);
}

std::string Hex(unsigned char code) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out(2, '0');
  out[0] = kDigits[code >> 4];
  out[1] = kDigits[code & 0x0F];
  return out;
}

// The cell's code and table text become the current character.
void TakeCell(SharedState& s, int cell) {
  KeyboardState& k = s.keys;
  k.CurrentCode = s.mouse.CellCodes[static_cast<size_t>(cell)];
  k.CurrentChar = k.KeyCharTable[k.CurrentCode];
}

// Writes the current character as a click on its cell writes it, so that both ways of choosing
// a cell write the same: the box shows it (its preview runs) and the commit converts the raw
// table text.
void CommitAsClicked(SharedState& s, EditorBuffer& editor) {
  KeyboardState& k = s.keys;
  SetEditMusT000a(s, AsWritten(s, k.CurrentChar));
  k.GridClicked = true;
  CommitCurrentChar(s, editor);
}

// Nothing armed and no character chosen; the pointer counts as back in the centre.
void Disarm(SharedState& s) {
  KeyboardState& k = s.keys;
  s.mouse.MovePos = 0;
  k.MoveArmed = false;
  s.mouse.EditMusT0000.Color = colours::kWindow;
  k.CurrentChar.clear();
  SetEditMusT000a(s, "");
}

}  // namespace

int CellCode(bool gridShift, int cell) {
  if (cell <= kGridCells / 2) return gridShift ? cell - 1 : 63 + cell;
  return gridShift ? 63 + cell : 127 + cell;
}

int CellDistance(int cell) {
  const int column = (cell - 1) / kCellsPerColumn + 1;
  return column <= kColumnsPerHalf ? kColumnsPerHalf + 1 - column : column - kColumnsPerHalf;
}

void MusskriftClick(SharedState& s, EditorBuffer& editor) {
  if (!s.editor.EditorInUse) {
    editor.Clear();
    s.editor.EditorInUse = true;
  }
  ApplyGridFont(s);
  ClearGridColours(s);
  LoadKeyTables(s);
  FillMouseGrid(s);
  s.keys.PanelMus.Visible = true;
}

void FillMouseGrid(SharedState& s) {
  KeyboardState& k = s.keys;
  MouseWritingState& m = s.mouse;
  for (int cell = 1; cell <= kGridCells; ++cell) {
    const auto code = static_cast<unsigned char>(CellCode(k.GridShift, cell));
    m.CellCodes[static_cast<size_t>(cell)] = code;
    k.EditMusT[static_cast<size_t>(cell)].Text =
        m.HexView ? Hex(code) : AsWritten(s, k.KeyCharTable[code]);
  }
}

void ApplyGridFont(SharedState& s) {
  ++s.mouse.GridFontApplications;
}

void EditMusTMouseMove(SharedState& s, EditorBuffer& editor, int cell) {
  KeyboardState& k = s.keys;
  MouseWritingState& m = s.mouse;
  if (!k.PanelMus.Visible || !ValidCell(cell)) return;
  if (k.ClickMode) {
    TakeCell(s, cell);
    SetEditMusT000a(s, AsWritten(s, k.CurrentChar));
    return;
  }
  m.MovePos = CellDistance(cell);
  if (m.MovePos > m.MovePrevPos) k.MoveArmed = true;
  // Turned back towards the centre: the character armed last (still the current one) is written.
  if (k.MoveArmed && m.MovePos < m.MovePrevPos) CommitAsClicked(s, editor);
  m.MovePrevPos = m.MovePos;
  TakeCell(s, cell);
  if (k.MoveArmed) {
    SetEditMusT000a(s, AsWritten(s, k.CurrentChar));
    m.EditMusT0000.Color = colours::kYellow;
    k.EditMusT[static_cast<size_t>(cell)].Color = colours::kAqua;  // the trail outwards
  } else {
    SetEditMusT000a(s, "");
    m.EditMusT0000.Color = colours::kWindow;
  }
}

void EditMusTClick(SharedState& s, EditorBuffer& editor, int cell) {
  KeyboardState& k = s.keys;
  if (!k.PanelMus.Visible || !ValidCell(cell) || !k.ClickMode) return;
  TakeCell(s, cell);
  CommitAsClicked(s, editor);
}

void LabelMusShMouseEnter(SharedState& s) {
  KeyboardState& k = s.keys;
  if (!k.PanelMus.Visible) return;
  k.GridShift = !k.GridShift;
  k.LabelMusSh.FontColor = k.GridShift ? colours::kRed : colours::kWindowText;
  k.LabelMusSh2.FontColor = k.LabelMusSh.FontColor;
  FillMouseGrid(s);
  Disarm(s);
  // Cell 1 then stands for code 0, which switches between one-byte and two-byte writing.
  k.EditMusT[1].Color = k.GridShift ? colours::kPurple : colours::kWindow;
}

void LabelMusTvMouseEnter(SharedState& s, EditorBuffer& editor) {
  KeyboardState& k = s.keys;
  MouseWritingState& m = s.mouse;
  if (!k.PanelMus.Visible) return;
  m.MovePos = 0;
  if (k.ClickMode) return;
  if (k.MoveArmed && m.MovePrevPos > 0) CommitAsClicked(s, editor);
  m.MovePrevPos = 0;
  k.CurrentChar.clear();
  SetEditMusT000a(s, "");
  m.EditMusT0000.Color = k.MoveArmed ? colours::kYellow : colours::kWindow;
}

void ButtonMus1MouseMove(SharedState& s) {
  if (s.keys.PanelMus.Visible) Disarm(s);
}

void ButtonMus1Click(SharedState& s) {
  s.keys.PanelMus.Visible = false;
}

void ButtonMus3Click(SharedState& s) {
  MouseWritingState& m = s.mouse;
  if (!s.keys.PanelMus.Visible) return;
  m.HexView = !m.HexView;
  m.ButtonMus3.Text = m.HexView ? "Tecken" : "Hex";
  FillMouseGrid(s);
}

void ButtonMus4Click(SharedState& s) {
  KeyboardState& k = s.keys;
  if (!k.PanelMus.Visible) return;
  k.ClickMode = !k.ClickMode;
  s.mouse.ButtonMus4.Text = k.ClickMode ? "MoveMod" : "KlickMod";
}

void ButtonMus5Click(SharedState& s) {
  CharacterState& c = s.chars;
  if (!s.keys.PanelMus.Visible) return;
  if (c.ConvertAllBytes) {
    c.ConvertAllBytes = false;
    s.mouse.ButtonMus5.Text = "TB2";
    if (s.CharsetCode != "255" && s.CharsetCode != ".255") c.TwoByteMode = false;
  } else {
    c.ConvertAllBytes = true;
    s.mouse.ButtonMus5.Text = "Normal";
    c.TwoByteMode = true;
  }
  // The cells show their codes as the conversion now in force writes them, at once.
  FillMouseGrid(s);
}

void ResetMouseWriting(SharedState& s) {
  MouseWritingState& m = s.mouse;
  m.HexView = false;
  s.chars.ConvertAllBytes = false;
  s.keys.ClickMode = true;
  m.ButtonMus3.Text = "Hex";
  m.ButtonMus4.Text = "MoveMod";
  m.ButtonMus5.Text = "TB2";
  m.GridFont = kStartupGridFont;
}

}  // namespace ordvik
