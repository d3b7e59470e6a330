#pragma once
// Unsaved text is never lost: while the editor holds changes, its text is written to a
// recovery file in the user's state folder when typing pauses, and at least every 30 seconds
// while it goes on; a clean exit removes it, and the next start offers it back.

#include <ctime>
#include <filesystem>
#include <string>

#include "state/recovery_state.h"

namespace ordvik {

class EditorBuffer;
struct SharedState;

/// $XDG_STATE_HOME/ordvik, or ~/.local/state/ordvik when it is not set; empty without either.
std::filesystem::path DefaultRecoveryFolder();
/// The recovery file in `folder`.
std::filesystem::path RecoveryFilePath(const std::filesystem::path& folder);

/// The autosave timers run only while the text has unsaved changes; once the text is saved,
/// the recovery file written for it goes.
void UpdateAutosaveTimer(SharedState& s);
/// Every change of the editor's text: the pause timer begins its interval afresh.
void AutosaveTextChanged(SharedState& s);
/// A tick of the autosave timer: the editor text, as UTF-8 with CR LF line ends, replaces the
/// recovery file atomically. A failed write is said once in the message box and retried next tick.
void TimerAutosaveTimer(SharedState& s, const EditorBuffer& editor);
/// Typing has paused: the text is written as by a tick of the autosave timer, which then counts
/// its interval from this write.
void TimerAutosavePauseTimer(SharedState& s, const EditorBuffer& editor);
/// The window is ending without losing anything (saved, or "Nej" to the save question): the
/// recovery file goes.
void RemoveRecoveryFile(SharedState& s);

/// At the window's start: the recovery folder is the user's state folder, and the recovery
/// question shows when a recovery file is there.
void StartRecovery(SharedState& s, std::filesystem::path folder = DefaultRecoveryFolder());
/// "Ja": the recovered text replaces the editor's as unsaved text; the file stays until the text
/// is saved or the program ends cleanly. When the editor holds text of this run (typed or opened
/// since the start), the keep question comes first.
void ButtonPRecover1Click(SharedState& s, EditorBuffer& editor);
/// "Ja" of the keep question: the recovered text, a line end, then the editor's text as it is
/// now. "Nej": the recovered text replaces it.
void ButtonPRecoverKeep1Click(SharedState& s, EditorBuffer& editor);
void ButtonPRecoverKeep2Click(SharedState& s, EditorBuffer& editor);
/// The recovery question or the keep question waits for its answer.
bool RecoveryQuestionStands(const SharedState& s);
/// "Nej": the file is kept aside, renamed with the time it was written, never deleted.
void ButtonPRecover2Click(SharedState& s);

/// "recovery-20261215-140312.txt" for a file written at that local time.
std::string KeptAsideName(std::time_t written);

}  // namespace ordvik
