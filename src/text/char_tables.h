#pragma once
// The two side files that adapt the program to a lexicon's script: teck.tab (how the lexicon's
// bytes are read and which keyboard belongs to it) and KodOmv.tab (what each typed Latin key
// writes while the code conversion is on).

#include <string>

#include "editor/editor_buffer.h"

namespace ordvik {

struct SharedState;

/// Runs the teck.tab at TeckTabPath. False when its keyboard line is not a whole number: the
/// settings read before it stay, and PendingMessage says why.
bool RunTeckTab(SharedState& s);

/// Reads the KodOmv.tab at CodeConvPath into CodeConvTable (only the codes it names change) and
/// takes CodeConvActive from its second line. Throws FileReadError when it cannot be read.
void LoadCodeConv(SharedState& s);

/// The caption of Kodomv1 names what a click will do.
void ShowCodeConvCaption(SharedState& s);

/// "Stäng kodomvandling" / "Öppna kodomvandling". Opening re-reads the file; when that fails,
/// nothing changes and PendingMessage says why.
void Kodomv1Click(SharedState& s);

/// On key release in the editor: replaces the character the key just typed by its entry in
/// CodeConvTable, in the editor and, while a lookup word is typed, in Edit1 as well.
void ApplyCodeConv(SharedState& s, EditorBuffer& editor);

}  // namespace ordvik
