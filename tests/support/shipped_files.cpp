/*
 * Copies one shipped file from ORDVIK_DATA_DIR to the same relative place in a program folder,
 * replacing a file already there.
 */
#include "support/shipped_files.h"

#include <stdexcept>

namespace ordvik::testing {

void ShipProgramFile(const std::filesystem::path& programDir, const std::string& relative) {
  const std::filesystem::path target = programDir / relative;
  std::filesystem::create_directories(target.parent_path());
  std::error_code ec;
  std::filesystem::copy_file(std::filesystem::path(ORDVIK_DATA_DIR) / relative, target,
                             std::filesystem::copy_options::overwrite_existing, ec);
  // A copy that fails for another reason ends here too, with the system's text appended.
  if (ec) throw std::runtime_error("the shipped file " + relative + " is missing: " + ec.message());
}

}  // namespace ordvik::testing
