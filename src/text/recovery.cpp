#include "text/recovery.h"

#include <sys/stat.h>

#include <cstdlib>
#include <system_error>

#include "app/shared_state.h"
#include "base/error_text.h"
#include "base/line_reader.h"
#include "editor/editor_buffer.h"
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

}  // namespace

fs::path DefaultRecoveryFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return fs::path(state) / "ordvik";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return fs::path(home) / ".local" / "state" / "ordvik";
  return {};
}

fs::path RecoveryFilePath(const fs::path& folder) {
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
  std::error_code ec;
  fs::remove(RecoveryFilePath(s.recovery.Folder), ec);
}

void StartRecovery(SharedState& s, fs::path folder) {
  s.recovery.Folder = std::move(folder);
  const fs::path file = RecoveryFilePath(s.recovery.Folder);
  std::error_code ec;
  if (file.empty() || !fs::is_regular_file(file, ec)) return;
  RecoveryState& r = s.recovery;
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
  NextStartupQuestion(s);
  std::string text;
  try {
    text = ReadWholeFile(RecoveryFilePath(s.recovery.Folder));
  } catch (const FileReadError& e) {
    Tell(s, e.what());
    return;
  }
  editor.Select(1, editor.Length());
  editor.Insert(text);
  editor.Select(1, 0);
  // The recovered text is not in any file the user chose: it stays unsaved until saved.
  s.output.TextChanged = true;
  s.recovery.fileWritten = true;
  UpdateAutosaveTimer(s);
}

void ButtonPRecover2Click(SharedState& s) {
  s.recovery.PanelRecover.Visible = false;
  NextStartupQuestion(s);
  const fs::path file = RecoveryFilePath(s.recovery.Folder);
  std::error_code ec;
  fs::rename(file, s.recovery.Folder / KeptAsideName(WrittenAt(file)), ec);
  if (ec) Tell(s, "Återställningsfilen kunde inte läggas undan: " + ErrorText(ec));
}

std::string KeptAsideName(std::time_t written) {
  return "recovery-" + LocalTime(written, "%Y%m%d-%H%M%S") + ".txt";
}

}  // namespace ordvik
