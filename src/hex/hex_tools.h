#pragma once
// The hex tools' commands and panels: ByToHex, HexToBy, block copy and paste, and the hex
// picture. The editor is reached through its interface, the file dialogs through FileDialogs.

#include <optional>
#include <string>

#include "base/editor_buffer.h"
#include "base/file_dialog.h"

namespace ordvik {

struct SharedState;

/// Menu "ByToHex": chooses the file; when it exists the options panel is shown.
void ByToHex2Click(SharedState& s, FileDialogs& dialogs);
/// "OK" of PanelByHex: the chosen file's hex lines are added at the end of the editor.
void ButtonPByHex1Click(SharedState& s, EditorBuffer& editor);

/// Menu "HexToBy": chooses the result and writes the editor's hex text to it, unless the first
/// line is no hex line.
void HexToBy2Click(SharedState& s, const EditorBuffer& editor, FileDialogs& dialogs);

/// Menu "Kopiera block": chooses the file and asks for the block.
void Klippblock1Click(SharedState& s, FileDialogs& dialogs);
/// Menu "Klistra block": checks the first line, chooses the file and asks for the block.
void Klistrablock1Click(SharedState& s, const EditorBuffer& editor, FileDialogs& dialogs);
/// "KÖR" of PanelKlipp: the copy adds 64 hex lines to the editor; the paste chooses the result
/// file and writes it.
void ButtonPK1Click(SharedState& s, EditorBuffer& editor, FileDialogs& dialogs);

/// Menu "Visa Hackerbild" and "Ny Fil": chooses a file (a cancel keeps LastSavedFile) and shows
/// its picture.
void Hack1Click(SharedState& s, FileDialogs& dialogs);
void ButtonPH4Click(SharedState& s, FileDialogs& dialogs);
/// "Stäng": hides the picture.
void ButtonPH1Click(SharedState& s);
/// "Spara som": writes the file with the shown range replaced by the hex box, then shows it.
void ButtonPH3Click(SharedState& s, FileDialogs& dialogs);
/// "KÖR": shows the picture of the range in the fields.
void ButtonPH5Click(SharedState& s);
/// A change of a range field: "KÖR" is offered and "Spara som" waits for it.
void EditPH1Change(SharedState& s, const std::string& text);
void EditPH2Change(SharedState& s, const std::string& text);

/// Any change of the editor's text hides the alert panel.
void HexEditorTextChanged(SharedState& s);

/// The integer of a field, blanks around it allowed; throws std::invalid_argument with a Swedish
/// message when it is not one.
int FieldInteger(const std::string& text);

}  // namespace ordvik
