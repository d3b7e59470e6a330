#pragma once
// The two companion programs in the accessories folder, the media player Klangbox and the page
// viewer Sidvisare. Each is told what to do through its settings file in the program folder,
// rewritten just before the program is started; lines end with CR LF.

#include <filesystem>
#include <string>
#include <string_view>

#include "base/process_starter.h"

namespace ordvik {

struct SharedState;

/// The lock under which Sidvisare.ini is read and rewritten, by the program and by each viewer
/// changing its window count, so none of them loses another's change: an exclusive flock on the
/// program folder itself (no file of its own beside the settings files), let go when the object
/// goes or the process ends. Waits up to `waitMs` for another holder; after that it goes on
/// without the lock rather than hang the window.
class SidvisareIniLock {
 public:
  explicit SidvisareIniLock(const std::filesystem::path& programDir, int waitMs = 2000);
  ~SidvisareIniLock();
  SidvisareIniLock(const SidvisareIniLock&) = delete;
  SidvisareIniLock& operator=(const SidvisareIniLock&) = delete;
  bool Held() const { return fd_ >= 0; }
  void Release();

 private:
  int fd_ = -1;
};

inline constexpr int kPlaylistSize = 255;
inline constexpr int kKlangboxLines = 255;
inline constexpr int kSidvisareLines = 100;

/// Klangbox.ini as it is rewritten for playing `file` in `mode`: "3000" for a looked-up word's
/// sound, "A" for one unit of spelled speech, "B" for a file followed by Playlist entries 2, 3,
/// ... on "#" lines. `old` is the file's present content (empty when there is none).
std::string KlangboxIni(const SharedState& s, std::string_view old, std::string_view mode,
                        std::string_view file);

/// Sidvisare.ini as it is rewritten for showing ViewerUrl.
std::string SidvisareIni(const SharedState& s, std::string_view old);

/// Rewrites Klangbox.ini and starts Tillb/Klangbox. False, with a message in Edit5, when the file
/// is missing (it holds the player's own settings, and the set-up puts it in the program folder),
/// cannot be read or written, or the player cannot be started.
bool PlayWithKlangbox(SharedState& s, std::string_view mode, std::string_view file,
                      ProcessStarter& starter);

/// Rewrites Sidvisare.ini for ViewerUrl and starts Tillb/Sidvisare; false as above.
bool StartPageViewer(SharedState& s, ProcessStarter& starter);

/// At the first activation: when Sidvisare.ini counts open viewer windows (its first line is not
/// "0"), shows PanelBrN to ask whether to reset the count.
void CheckViewerCount(SharedState& s);
/// "Ja" of PanelBrN: sets the count to "0".
void ButtonPBrN1Click(SharedState& s);
/// "Nej" of PanelBrN.
void ButtonPBrN2Click(SharedState& s);

}  // namespace ordvik
