#pragma once
// Sidvisare.ini as the page viewer reads and keeps it: line 1 the number of open viewer windows,
// line 2 the address or file to show, lines 3 to 6 top, left, height and width of the window,
// then lines of its own. The program writes the file without line 1 when it had none, so a file
// whose first line is no number but whose second is one starts with the address.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ordvik {

struct ViewerSettings {
  int count = 0;
  std::string address;
  std::optional<int> top, left, height, width;
};

/// What the viewer takes from the file's bytes. A count that is no number counts as 0.
ViewerSettings ReadViewerSettings(std::string_view bytes);

/// The file with the count changed by `delta` (never below 0), every other line kept in its
/// place and CR LF after each line.
std::string WithCountChanged(std::string_view bytes, int delta);

/// Reads the file, changes the count and writes it back through a temporary file and a rename,
/// so the program never reads half a file. A missing file is written with the count alone.
/// False when it could not be written.
bool ChangeViewerCount(const std::filesystem::path& ini, int delta);

}  // namespace ordvik
