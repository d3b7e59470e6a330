#pragma once
// The on-screen keyboard: a picture of a Swedish keyboard above the editor whose keys show what
// their codes write. A key is clicked, or its character typed into the small input box of the
// panel, which picks the key at the same place. The one-byte keyboard writes a character per
// key; the two-byte keyboard takes a lead key, then lists and offers the characters of that lead.
// Page mode (the "<" key, or Z, X and C on the two-byte keyboard) shows raw codes instead.

#include <array>
#include <string_view>

namespace ordvik {

struct SharedState;
class EditorBuffer;

/// The labels of the candidate list, the key that picks entry n (index n - 1): without Shift
/// 1..32, with Shift 33..64. Å is labelled as a, Ö as o and ¤ as a blank, since the labels are
/// one byte each.
inline constexpr std::string_view kKeyLabels =
    "1234567890+qwertyuiopaasdfghjklo"
    "!\"# %&/()=?QWERTYUIOPAASDFGHJKLO";

/// KeyPageStart from KeyPage, and the layer of the open keyboard's kind from Shift held.
void UpdateKeyPage(SharedState& s);

/// Shows the panel with the one-byte keyboard's captions (table or page), moving the editor
/// down below it.
void DrawOneByteKeyboard(SharedState& s);
/// Shows the panel with the two-byte keyboard's captions: the leads, or once a lead is stored
/// the characters it offers. Nothing while the open keyboard is not a two-byte one.
void DrawTwoByteKeyboard(SharedState& s);
/// Redraws the open keyboard in the layer Shift held gives; nothing while none is open.
void RedrawOpenKeyboard(SharedState& s);

/// The input box's text changed: its character picks a key of the keyboard, or goes on to the
/// editor as a typed key; then the box is emptied.
void EditTBTangChange(SharedState& s, EditorBuffer& editor);

/// A key goes down in the input box. Backspace edits a Wubi code being typed; otherwise
/// Backspace, Delete, the arrows, Home and End edit the editor's text as they would in the
/// editor, so a typo is corrected without leaving the keyboard. Returns whether it took the key.
bool EditTBTangKeyDown(SharedState& s, EditorBuffer& editor, int virtualKey);

/// A click on key `key` (1..45): the letter and digit keys 2..33 choose and commit their code,
/// Z, X and C choose the two-byte pages or write as the one-byte keys do, V to M write on the
/// one-byte keyboard; the other keys do nothing.
void EditTBTangTClick(SharedState& s, EditorBuffer& editor, int key);
/// The pointer moves over key `key`: on the two-byte keyboard a letter or digit key previews its
/// character in the information box, writing nothing.
void EditTBTangTMouseMove(SharedState& s, int key);

/// Lists the characters the key-table file offers for the stored lead byte beside the editor,
/// each with the key that picks it.
void ShowLeadCandidates(SharedState& s);

/// "Stäng spec-teck" / "Öppna spec-teck": whether the keyboard takes the physical keys. The typing
/// goes where it now belongs at once: to the editor when switched off. Like the panel's other
/// buttons, it takes no click while the keyboard is hidden.
void ButtonTBTang1Click(SharedState& s);
/// "Stäng tangentb.": a menu keyboard gives way to the lexicon's own (its teck.tab runs again);
/// any other keyboard closes and the editor takes its place again.
void ButtonTBTang2Click(SharedState& s);

}  // namespace ordvik
