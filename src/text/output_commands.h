#pragma once
// The commands on the editor's text as a file: open, save, new, clear, exit and the save
// question that stands between them and unsaved text. The dialogs are asked through an
// interface; the window answers with real dialogs, tests with scripted answers.

#include <filesystem>
#include <optional>
#include <string>

#include "base/editor_buffer.h"
#include "base/file_dialog.h"

namespace ordvik {

struct SharedState;

inline constexpr const char* kCommFileName = "OrdvikTrans2Zevaziru.htm";
/// The name the save dialog offers a text that has no file of its own.
inline constexpr const char* kNewTextName = "Namnlös.txt";

/// Plays a sound file the user opened as 8-bit text: the media player companion stands behind
/// it, given by whoever runs the commands.
class SoundFilePlayer {
 public:
  virtual ~SoundFilePlayer() = default;
  virtual void PlaySoundFile(SharedState& s, const std::string& name) = 0;
};

/// Everything the commands work on.
struct OutputContext {
  SharedState& s;
  EditorBuffer& editor;
  FileDialogs& dialogs;     ///< OpenDialog2 and SaveDialog2
  SoundFilePlayer& player;  ///< plays a sound file the user opened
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

/// The communication file in the program folder.
std::filesystem::path CommFilePath(const SharedState& s);
/// `name` (relative to the program folder) is the communication file, or a link to it.
bool IsCommFile(const SharedState& s, const std::string& name);

/// "Spara UTF8-kodad Utfil som" / "Spara ANSI-kodad Utfil som". When the text holds characters
/// an 8-bit file cannot hold, the 8-bit save shows PanelAnsiVarning instead of its dialog. The
/// dialog offers the text's own file; a text that has none yet (a new one, or the communication
/// file's) is offered a new name in the user's documents folder. A name chosen that is the
/// communication file is asked about first (PanelKommVarning).
void SaveUtf8(OutputContext c);
void SaveAnsi(OutputContext c);
/// "Spara Utfil  Ctrl-S": the text over its own file in the encoding it was opened or last saved
/// with (the 8-bit warning first when characters would be lost); a text without a file of its
/// own gets the save dialog.
void SaveInPlace(OutputContext c);

/// "Namnlös.txt" in `folder`, or "Namnlös 2.txt" and on when that is taken.
std::string NewTextName(const std::filesystem::path& folder);
/// "Ja": the text is saved over the communication file as the user chose. "Nej": nothing is
/// saved.
void ButtonPKommVarning1Click(OutputContext c);
void ButtonPKommVarning2Click(SharedState& s);

/// "3 tecken i texten kan inte sparas som 8-bitarstext (ANSI) och skulle bli fel."
std::string AnsiWarningText(size_t count);
/// Shows PanelAnsiVarning for `count` characters that an 8-bit save would garble.
void ShowAnsiWarning(SharedState& s, size_t count);
/// "Spara UTF8": the UTF-8 save instead. "Spara ANSI ändå": the 8-bit save as it is, unless
/// the text now loses a different number of characters, which the panel then says. "Avbryt":
/// nothing is saved.
void ButtonPAnsiVarning1Click(OutputContext c);
void ButtonPAnsiVarning2Click(OutputContext c);
void ButtonPAnsiVarning3Click(SharedState& s);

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
