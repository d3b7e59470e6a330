// The program's start for a command: the same entry the window starts through.
#include <filesystem>

#include "app/startup.h"
#include "base/temp_files.h"
#include "cli/cli.h"
#include "state/shared_state.h"

namespace ordvik::cli {

// Strips slashes from the end, so "lex//" becomes "lex". The size test keeps a lone "/" as the
// root and leaves an empty string alone.
std::string WithoutTrailingSeparator(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

CommandProgramFolder::CommandProgramFolder(const std::optional<std::string>& named) {
  if (named) {
    path_ = WithoutTrailingSeparator(*named);
    return;
  }
  const auto fresh = FreshTempName(std::filesystem::temp_directory_path() / "ordvik-program");
  std::filesystem::create_directories(fresh);
  path_ = fresh.string();
  temporary_ = true;
}

CommandProgramFolder::~CommandProgramFolder() {
  // A folder the user named is left as it is; only the one made here is removed with its contents.
  if (!temporary_) return;
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void StartForCommand(SharedState& s, const std::string& programDir,
                     const std::optional<std::string>& lex1, const std::optional<std::string>& lex2,
                     UnnamedLex2 unnamed) {
  StartupChoices choices;
  choices.programDir = programDir;
  if (lex1) choices.lex1 = WithoutTrailingSeparator(*lex1);
  if (lex2) choices.lex2 = WithoutTrailingSeparator(*lex2);
  // A named lexicon 2 wins over Off, which counts only when none was given.
  choices.lex2Off = !lex2 && unnamed == UnnamedLex2::Off;
  StartProgram(s, choices);
}

}  // namespace ordvik::cli
