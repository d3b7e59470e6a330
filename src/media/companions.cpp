#include "media/companions.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <vector>

#include "base/atomic_file_writer.h"
#include "base/error_text.h"
#include "base/line_reader.h"
#include "base/program_paths.h"
#include "state/shared_state.h"
#include "text/recovery.h"

namespace ordvik {
namespace {

constexpr std::string_view kCrLf = "\r\n";

void Report(SharedState& s, std::string message) {
  s.lookup.Edit5.Text = std::move(message);
  s.lookup.Edit5.Visible = true;
}

// The lines of positions first..last that are not empty, each ended with CR LF.
std::string NonEmptyLines(const std::vector<std::string>& lines, size_t first, size_t last) {
  std::string out;
  for (size_t i = first; i <= last && i < lines.size(); ++i) {
    if (!lines[i].empty()) out.append(lines[i]).append(kCrLf);
  }
  return out;
}

// Lines 1..max of a settings file (index 0 unused); positions not in the file are empty.
std::vector<std::string> FirstLines(std::string_view bytes, size_t max) {
  std::vector<std::string> lines(max + 1);
  size_t n = 0;
  ForEachLine(bytes, [&](std::string_view line) {
    if (n < max) lines[++n].assign(line);
  });
  return lines;
}

// The companion reads its file while we may be writing it: it must only ever see the old file
// or the whole new one, so the new one is written beside it and renamed over it.
bool WriteSettingsFile(SharedState& s, const std::filesystem::path& path, std::string_view bytes) {
  const auto fail = [&](const std::string& why) {
    Report(s, "Kan inte skriva filen " + path.string() + ": " + why);
    return false;
  };
  if (path.empty()) return fail(ErrorText(ENOENT));
  // Said in a few words, so the message box shows the whole of it.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return fail("namnet är en mapp, inte en fil.");
  try {
    AtomicFileWriter file(path);
    file.Write(bytes);
    file.Commit();
  } catch (const FileWriteError& e) {
    return fail(e.what());
  }
  return true;
}

bool ReadSettingsFile(SharedState& s, const std::filesystem::path& path, std::string& bytes) {
  bytes.clear();
  if (!FileExists(path)) return true;
  try {
    bytes = ReadWholeFile(path);
  } catch (const FileReadError& e) {
    Report(s, e.what());
    return false;
  }
  return true;
}

bool StartCompanion(SharedState& s, std::string_view name, ProcessStarter& starter) {
  const std::string program = InFolder(s.TillbDir, name).string();
  if (starter.StartDetached(program)) return true;
  const std::string what = "hjälpprogrammet " + std::string(name) + " (" + program + ")";
  Report(s, FileExists(program) ? "Kunde inte starta " + what + "." : "Hittar inte " + what + ".");
  return false;
}

std::filesystem::path SettingsPath(const SharedState& s, std::string_view name) {
  return InFolder(s.ProgramDir, name);
}

}  // namespace

SidvisareIniLock::SidvisareIniLock(const std::filesystem::path& programDir, int waitMs) {
  if (programDir.empty()) return;
  const int fd = ::open(programDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  for (int waited = 0; ::flock(fd, LOCK_EX | LOCK_NB) != 0; waited += 10) {
    if (waited >= waitMs) {
      ::close(fd);
      return;
    }
    ::usleep(10 * 1000);
  }
  fd_ = fd;
}

SidvisareIniLock::~SidvisareIniLock() {
  Release();
}

void SidvisareIniLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::string KlangboxIni(const SharedState& s, std::string_view old, std::string_view mode,
                        std::string_view file) {
  // The player's own settings sit at fixed positions after ours: kept by position, with our
  // "#" lines and any empty lines squeezed out first.
  std::vector<std::string> lines(kKlangboxLines + 1);
  int c = 0;
  ForEachLine(old, [&](std::string_view line) {
    if (!line.empty() && line[0] != '#' && c < kKlangboxLines) lines[++c].assign(line);
  });
  const int n = std::max(c, 4);
  lines[1].assign(mode);
  lines[2].assign(file);
  int q = 0;
  if (mode == "B") {
    while (4 + q < kKlangboxLines && s.Playlist[q + 2].size() >= 2) {
      lines[3 + q] = "#" + s.Playlist[q + 2];
      ++q;
    }
  }
  lines[3 + q] = std::to_string(s.Form1.Top);
  lines[4 + q] = std::to_string(s.Form1.Left + s.Form1.Width + 10);

  std::string out;
  for (int i = 1; i <= std::min(n + q, kKlangboxLines); ++i) out.append(lines[i]).append(kCrLf);
  return out;
}

std::string SidvisareIni(const SharedState& s, std::string_view old) {
  std::vector<std::string> lines = FirstLines(old, kSidvisareLines);
  const Bounds& w = s.Form1;
  lines[2] = s.ViewerUrl;
  // Below the main window, but never so low that the viewer starts off the screen.
  lines[3] = std::to_string(std::min(w.Top + w.Height + 30, s.ScreenHeight - 80));
  lines[4] = std::to_string(w.Left);
  lines[5] = std::to_string(s.ScreenHeight - w.Top - w.Height - 80);
  lines[6] = std::to_string(w.Width - 10);
  return NonEmptyLines(lines, 1, kSidvisareLines);
}

bool PlayWithKlangbox(SharedState& s, std::string_view mode, std::string_view file,
                      ProcessStarter& starter) {
  const auto path = SettingsPath(s, "Klangbox.ini");
  // The player keeps its own settings in the file: without it nothing is played, and no new file
  // in its place pretends that the player's settings are there.
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    Report(s, "Hittar inte mediaspelarens inställningsfil " + path.string() +
                  ": inget spelas. ordvik-start --prepare lägger dit den igen.");
    return false;
  }
  std::string old;
  if (!ReadSettingsFile(s, path, old)) return false;
  if (!WriteSettingsFile(s, path, KlangboxIni(s, old, mode, file))) return false;
  return StartCompanion(s, "Klangbox", starter);
}

bool StartPageViewer(SharedState& s, ProcessStarter& starter) {
  const auto path = SettingsPath(s, "Sidvisare.ini");
  std::string old;
  {
    // A viewer changing its count at this moment waits, and then counts in the new file.
    const SidvisareIniLock lock(s.ProgramDir);
    if (!ReadSettingsFile(s, path, old)) return false;
    if (!WriteSettingsFile(s, path, SidvisareIni(s, old))) return false;
  }
  return StartCompanion(s, "Sidvisare", starter);
}

void CheckViewerCount(SharedState& s) {
  const auto path = SettingsPath(s, "Sidvisare.ini");
  std::string bytes;
  if (!FileExists(path) || !ReadSettingsFile(s, path, bytes)) return;
  const std::string count = bytes.empty() ? "0" : FirstLines(bytes, 1)[1];
  if (count == "0") return;
  if (RecoveryQuestionStands(s)) {
    s.PanelBrNWaiting = true;
  } else {
    s.PanelBrN.Visible = true;
  }
}

void ButtonPBrN1Click(SharedState& s) {
  s.PanelBrN.Visible = false;
  const SidvisareIniLock lock(s.ProgramDir);
  const auto path = SettingsPath(s, "Sidvisare.ini");
  std::string bytes;
  if (!ReadSettingsFile(s, path, bytes)) return;
  std::vector<std::string> lines = FirstLines(bytes, kSidvisareLines);
  lines[1].assign(1, '0');
  WriteSettingsFile(s, path, NonEmptyLines(lines, 1, kSidvisareLines));
}

void ButtonPBrN2Click(SharedState& s) {
  s.PanelBrN.Visible = false;
}

}  // namespace ordvik
