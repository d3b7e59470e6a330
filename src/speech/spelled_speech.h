#pragma once
// Spelled speech: the text of the editor read aloud one unit at a time (a word, a line break, a
// tag delimiter) from recorded sound files, a file per character or, where one exists, per run
// of characters. The sounds are played by the media player Klangbox as a list; in Auto the
// program polls the player's settings file and goes on when the list has played.

#include <string>
#include <string_view>

#include "base/editor_buffer.h"
#include "base/file_dialog.h"
#include "base/process_starter.h"

namespace ordvik {

struct SharedState;

/// Everything the handlers work on.
struct SpeechContext {
  SharedState& s;
  EditorBuffer& editor;  ///< the output box SynEdit2, whose caret marks the next unit
  ProcessStarter& starter;
  FileDialogs& dialogs;  ///< OpenDialogSpsp of "Ljud"
};

/// How many characters after one the sound search tries to voice as one run.
inline constexpr int kLookAhead = 8;

/// The name of a character's sound file, without the extension: "." is "dot", "?" "frg", "!"
/// "utrp", "<" "tgon", ">" "tgoff", a blank "paus1", a line feed "paus3", a carriage return
/// "nyrad"; any other character is its own name.
std::string SoundNameOf(std::string_view character);

/// The menu command "Spelled speech", run by the buttons and the Auto timer too: shows the
/// panel and takes the next unit after the caret into the work line.
void Spsp1Click(SpeechContext c);
/// The work line as its box shows it: a line break, a unit of its own, shows as the mark of one
/// ("¶"); the state keeps the character.
std::string EditPSp1Shown(std::string_view workLine);
/// Sets the work line; a change runs EditPSp1Change before this returns.
void SetEditPSp1Text(SpeechContext c, std::string text);
/// The work line changed: a non-empty one is spoken. Its sounds are searched, the playlist
/// handed to the player in mode "B", and in Auto Timer7 is switched on.
void EditPSp1Change(SpeechContext c);

/// "Stäng": Auto ends and the panel goes; the editor takes the focus.
void ButtonPSp1Click(SpeechContext c);
/// "Nästa": the next unit, stepping by hand.
void ButtonPSp2Click(SpeechContext c);
/// "Auto": the next unit, and the ones after it as each has played.
void ButtonPSp3Click(SpeechContext c);
/// "Ljud": pins the sound folder to the folder of a file the user chooses.
void ButtonPSp4Click(SpeechContext c);
/// "Utord": the work line is looked up, and its translations become the work line.
void ButtonPSp5Click(SpeechContext c);
/// "Igen": the work line is spoken again.
void ButtonPSp6Click(SpeechContext c);

/// A tick of Timer7: when the player's settings file shows the list played, the next unit.
void Timer7Timer(SpeechContext c);
/// A tick of TimerSpsp1: it switches itself off.
void TimerSpsp1Timer(SharedState& s);

}  // namespace ordvik
