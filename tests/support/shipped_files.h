#pragma once
// The files the set-up puts into every new program folder, for fixtures that stand in for a
// prepared folder.

#include <filesystem>
#include <string>

namespace ordvik::testing {

/// Copies the shipped file `relative` (as data/program holds it) into `programDir`, as the
/// set-up does for a new program folder.
void ShipProgramFile(const std::filesystem::path& programDir, const std::string& relative);

/// The media player's settings file, which every program folder starts with.
inline void ShipKlangboxIni(const std::filesystem::path& programDir) {
  ShipProgramFile(programDir, "Klangbox.ini");
}

}  // namespace ordvik::testing
