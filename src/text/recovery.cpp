#include "text/recovery.h"

#include <sys/stat.h>

#include <cstdlib>
#include <system_error>

#include "base/editor_buffer.h"
#include "base/error_text.h"
#include "base/line_reader.h"
#include "state/shared_state.h"
#include "text/output_file.h"

namespace ordvik {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRecoveryName = "recovery.txt";

std::string LocalTime(std::time_t t, const char* format) {
  std::tm local{};
  localtime_r(&t, &local);
  char text[64];
  const size_t n = std::strftime(text, sizeof text, format, &local);
  return std::string(text, n);
}

// The time the recovery file was last written, from the file itself.
std::time_t WrittenAt(const fs::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return std::time(nullptr);
  return info.st_mtime;
}

// The text the start-up question offers must outlive this run's own writes: before the first of
// them it is kept aside under its time, and the question offers it from there.
std::error_code KeepOfferedAside(SharedState& s) {
  RecoveryState& r = s.recovery;
  std::error_code ec;
  if (!r.OfferedAside.empty()) return ec;
  const fs::path file = RecoveryFilePath(r.Folder);
  const fs::path aside = r.Folder / KeptAsideName(WrittenAt(file));
  fs::rename(file, aside, ec);
  if (!ec) r.OfferedAside = aside;
  return ec;
}

fs::path OfferedFile(const RecoveryState& r) {
  return r.OfferedAside.empty() ? RecoveryFilePath(r.Folder) : r.OfferedAside;
}

// The recovered text goes into the editor as unsaved text; `keep` puts the editor's own text
// after it.
void Recover(SharedState& s, EditorBuffer& editor, bool keep) {
  std::string text;
  try {
    text = ReadWholeFile(OfferedFile(s.recovery));
  } catch (const FileReadError& e) {
    Tell(s, e.what());
    return;
  }
  if (keep) {
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += "\r\n";
    text += editor.Text();
  }
  editor.Select(1, editor.Length());
  editor.Insert(text);
  editor.Select(1, 0);
  // The recovered text is the user's, no introduction that the first key clears.
  s.editor.EditorInUse = true;
  // The recovered text is not in any file the user chose: it stays unsaved until saved.
  s.output.TextChanged = true;
  s.recovery.fileWritten = true;
  UpdateAutosaveTimer(s);
}

}  // namespace

bool RecoveryQuestionStands(const SharedState& s) {
  return s.recovery.PanelRecover.Visible || s.recovery.PanelRecoverKeep.Visible;
}

// A value that is unset, empty or relative is passed over; with neither variable usable the empty
// path results.
fs::path DefaultRecoveryFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return fs::path(state) / "ordvik";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return fs::path(home) / ".local" / "state" / "ordvik";
  return {};
}

fs::path RecoveryFilePath(const fs::path& folder) {
  // Without this test an empty folder would give plain "recovery.txt", a file in the working
  // directory.
  return folder.empty() ? fs::path() : folder / kRecoveryName;
}

void UpdateAutosaveTimer(SharedState& s) {
  RecoveryState& r = s.recovery;
  r.TimerAutosave.Enabled = s.output.TextChanged && !r.Folder.empty();
  if (!r.TimerAutosave.Enabled) r.TimerAutosavePause.Stop();
  if (!s.output.TextChanged && r.fileWritten) RemoveRecoveryFile(s);
}

void AutosaveTextChanged(SharedState& s) {
  if (!s.recovery.Folder.empty()) s.recovery.TimerAutosavePause.Start();
}

void TimerAutosaveTimer(SharedState& s, const EditorBuffer& editor) {
  UpdateAutosaveTimer(s);
  if (!s.recovery.TimerAutosave.Enabled) return;
  if (RecoveryQuestionStands(s) && KeepOfferedAside(s)) {
    // Writing now would replace the text the question still offers.
    if (!s.recovery.failedBefore) {
      s.recovery.failedBefore = true;
      Tell(s,
           "Texten kunde inte sparas för återställning: förra gångens text kunde inte läggas "
           "undan i " +
               s.recovery.Folder.string() + ".");
    }
    return;
  }
  std::error_code ec;
  fs::create_directories(s.recovery.Folder, ec);
  const SaveResult saved =
      ReplaceFileAtomically(RecoveryFilePath(s.recovery.Folder), editor.Text());
  if (saved.ok) {
    s.recovery.fileWritten = true;
    s.recovery.failedBefore = false;
  } else if (!s.recovery.failedBefore) {
    s.recovery.failedBefore = true;
    Tell(s, "Texten kunde inte sparas för återställning: " + saved.message);
  }
}

void TimerAutosavePauseTimer(SharedState& s, const EditorBuffer& editor) {
  RecoveryState& r = s.recovery;
  r.TimerAutosavePause.Stop();
  TimerAutosaveTimer(s, editor);
  if (r.TimerAutosave.Enabled) r.TimerAutosave.Start();
}

void RemoveRecoveryFile(SharedState& s) {
  s.recovery.fileWritten = false;
  if (s.recovery.Folder.empty()) return;
  // A question not yet answered is asked again at the next start.
  if (RecoveryQuestionStands(s) && s.recovery.OfferedAside.empty()) return;
  std::error_code ec;
  fs::remove(RecoveryFilePath(s.recovery.Folder), ec);
}

void StartRecovery(SharedState& s, fs::path folder) {
  s.recovery.Folder = std::move(folder);
  const fs::path file = RecoveryFilePath(s.recovery.Folder);
  std::error_code ec;
  if (file.empty() || !fs::is_regular_file(file, ec)) return;
  RecoveryState& r = s.recovery;
  r.OfferedAside.clear();
  r.PanelRecover.Visible = true;
  r.LabelPRecover3.Text = "Sparad " + LocalTime(WrittenAt(file), "%Y-%m-%d %H:%M");
}

// The recovery question is answered: a start-up question that waited for it comes now.
static void NextStartupQuestion(SharedState& s) {
  if (!s.PanelBrNWaiting) return;
  s.PanelBrNWaiting = false;
  s.PanelBrN.Visible = true;
}

void ButtonPRecover1Click(SharedState& s, EditorBuffer& editor) {
  s.recovery.PanelRecover.Visible = false;
  // Text of this run is never replaced without a question.
  if (s.editor.EditorInUse && editor.Length() > 0) {
    s.recovery.PanelRecoverKeep.Visible = true;
    return;
  }
  NextStartupQuestion(s);
  Recover(s, editor, false);
}

void ButtonPRecoverKeep1Click(SharedState& s, EditorBuffer& editor) {
  s.recovery.PanelRecoverKeep.Visible = false;
  NextStartupQuestion(s);
  Recover(s, editor, true);
}

void ButtonPRecoverKeep2Click(SharedState& s, EditorBuffer& editor) {
  s.recovery.PanelRecoverKeep.Visible = false;
  NextStartupQuestion(s);
  Recover(s, editor, false);
}

void ButtonPRecover2Click(SharedState& s) {
  s.recovery.PanelRecover.Visible = false;
  NextStartupQuestion(s);
  if (const std::error_code ec = KeepOfferedAside(s)) {
    Tell(s, "Återställningsfilen kunde inte läggas undan: " + ErrorText(ec));
  }
}

// The fields run from year down to second, so the names sort by time.
std::string KeptAsideName(std::time_t written) {
  return "recovery-" + LocalTime(written, "%Y%m%d-%H%M%S") + ".txt";
}

}  // namespace ordvik
