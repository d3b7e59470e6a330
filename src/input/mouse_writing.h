#pragma once
// Mouse writing: a grid of 128 cells, two halves of 64 codes each around a centre gap, writes a
// character of the key table with the mouse alone. In click mode the pointer over a cell shows
// its character and a click writes it. In move mode nothing is clicked: the pointer moving out
// from the centre arms the cell it reaches, and turning back towards the centre (or reaching a
// centre strip) writes the character armed last. Passing over "Sh" switches the halves between
// the codes 64..127 / 192..255 and 0..63 / 128..191. What a cell writes goes through the same
// composition and commit as an on-screen key, one-byte or two-byte.

namespace ordvik {

struct SharedState;
class EditorBuffer;

/// The code cell `cell` (1..128) stands for: the left half 64..127 and the right half
/// 192..255, or with GridShift 0..63 and 128..191. Cells fill the columns from top to bottom.
int CellCode(bool gridShift, int cell);
/// How many columns cell `cell` stands out from the centre gap: 8..1 for the columns of the
/// left half from the outside in, 1..8 for the right half from the inside out.
int CellDistance(int cell);

/// Menu "Musskrift": the grid's font and colours, the key tables loaded, the cells filled and
/// the panel shown in front. The editor's introduction text goes first.
void MusskriftClick(SharedState& s, EditorBuffer& editor);

/// Computes CellCodes from GridShift and gives each cell its text: the character its code
/// writes, or with HexView the code as two upper-case hexadecimal digits.
void FillMouseGrid(SharedState& s);
/// Gives GridFont to the cells, the current-character box and the information box.
void ApplyGridFont(SharedState& s);

/// The pointer moves over cell `cell`. Click mode: the cell's character is shown, nothing is
/// written. Move mode: the gesture advances (arming outwards, writing when it turns back).
void EditMusTMouseMove(SharedState& s, EditorBuffer& editor, int cell);
/// A click on cell `cell`: in click mode its character is committed; in move mode nothing.
void EditMusTClick(SharedState& s, EditorBuffer& editor, int cell);

/// The pointer enters "Sh" or the small label below it (LabelMusSh2 does the same): the grid
/// shows the other halves of the code space and nothing stays armed.
void LabelMusShMouseEnter(SharedState& s);
/// The pointer enters a centre strip (LabelMusTh does the same): back in the centre, which in
/// move mode writes an armed character.
void LabelMusTvMouseEnter(SharedState& s, EditorBuffer& editor);
/// The pointer is over "Stäng" or "Hex" (ButtonMus3MouseMove does the same): disarmed, so
/// leaving the grid to the right writes nothing.
void ButtonMus1MouseMove(SharedState& s);

/// "Stäng": hides the panel; the grid keeps its state.
void ButtonMus1Click(SharedState& s);
/// "Hex" / "Tecken": codes or characters in the cells.
void ButtonMus3Click(SharedState& s);
/// "MoveMod" / "KlickMod": the caption names the mode a click switches to.
void ButtonMus4Click(SharedState& s);
/// "TB2" / "Normal": with TB2 on, any two chosen codes make one character by arithmetic.
void ButtonMus5Click(SharedState& s);

/// The teck.tab "Ja": characters in the cells, click mode, TB2 off, the start-up grid font.
void ResetMouseWriting(SharedState& s);

}  // namespace ordvik
