#pragma once
// The commands on the editor's text as a file: open, save, new, clear, exit and the save
// question that stands between them and unsaved text. The dialogs are asked through an
// interface; the window answers with real dialogs, tests with scripted answers.

#include <optional>
#include <string>

#include "base/file_dialog.h"
#include "editor/editor_buffer.h"
#include "media/companions.h"

namespace ordvik {

struct SharedState;

inline constexpr const char* kCommFileName = "OrdvikTrans2Zevaziru.htm";

/// Everything the commands work on.
struct OutputContext {
  SharedState& s;
  EditorBuffer& editor;
  FileDialogs& dialogs;     ///< OpenDialog2 and SaveDialog2
  ProcessStarter& starter;  ///< plays a sound file the user opened
};

/// Every change of the editor's text, whoever made it.
void SynEdit2Change(SharedState& s);

/// "Hämta UTF8-kodad Utfil".
void OpenUtf8(OutputContext c);
/// "Hämta ANSI-kodad  Utfil": the file's bytes through CodePageToUtf8 under CodeOffset.
void OpenAnsi(OutputContext c);
/// Copies the file, line by line with CR LF, into the communication file in the program folder
/// and reads that into the editor (converted when OpenAsAnsi is set). False when the file could
/// not be read or copied: PendingMessage says why, and the editor is untouched.
bool CopyThroughCommFile(OutputContext c, const std::string& name);

/// "Spara UTF8-kodad Utfil som" / "Spara ANSI-kodad Utfil som".
void SaveUtf8(OutputContext c);
void SaveAnsi(OutputContext c);

/// "Nytt", "Rensa" and "Exit".
void NewText(OutputContext c);
void ClearText(OutputContext c);
void ExitProgram(OutputContext c);
/// Closing the window by its frame: true when it may close now. With unsaved text it asks the
/// save question instead (the text is never dropped without a question).
bool FormCloseQuery(OutputContext c);

/// Shows the save question; an empty editor or the introduction text answers "Nej" at once.
void AskSave(OutputContext c);
/// "Ja UTF8", "Ja ANSI", "Nej", "Avbryt" of PanelExit.
void ButtonPExit1aClick(OutputContext c);
void ButtonPExit1bClick(OutputContext c);
void ButtonPExit2Click(OutputContext c);
void ButtonPExit3Click(SharedState& s);

}  // namespace ordvik
