#pragma once
// Klangbox.ini as the media player reads and answers it. The program writes the file and starts
// the player; the player plays what it names and, when the whole list has played, marks line 2
// with a "#" before it: the finished state spelled speech waits for.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ordvik {

/// What the player is told to do.
struct KlangboxOrder {
  /// "3000" (a looked-up word's sound), "A" (one unit) or "B" (a list).
  std::string mode;
  /// Line 2, then in modes "A" and "B" the "#" lines after it in order, up to the first empty
  /// one. Empty when line 2 is empty or already marked finished: nothing is left to play.
  std::vector<std::string> files;
  /// Where the player's window goes: the two lines after the "#" lines, when they are numbers.
  std::optional<int> top, left;
};

/// Reads an order from the settings file's bytes (lines end with CR LF, LF or CR).
KlangboxOrder ParseKlangboxIni(std::string_view ini);

/// True when the file shows the list played: its second line is missing, empty or begins with
/// "#".
bool KlangboxListFinished(std::string_view ini);

/// The line the finished mark puts after the geometry. The program's next rewrite drops the
/// marked line 2 and keeps the rest by position; this line takes line 2's place there, so the
/// player's own settings after it stay where they stood.
inline constexpr std::string_view kKlangboxFinishedLine = "Klar";

/// The file with line 2 marked finished ("#" before it) and kKlangboxFinishedLine after the
/// geometry; every other line is kept as it stood, the player's own settings among them. Lines
/// end with CR LF. A file already marked is returned as it is.
std::string KlangboxMarkedFinished(std::string_view ini);

/// The lock file in the program folder that a playing Klangbox holds (an flock, let go by the
/// kernel when the player ends, however it ends).
inline constexpr std::string_view kKlangboxLockName = "Klangbox.lock";

/// True while a Klangbox plays in `programDir`: another process holds its lock.
bool KlangboxPlaying(const std::filesystem::path& programDir);

/// The playing time of a WAV file from its header (the data chunk's size over the byte rate), in
/// seconds; nothing when the file cannot be read or is no PCM-style WAV file.
std::optional<double> WavDurationSeconds(const std::string& path);

}  // namespace ordvik
