#pragma once
// Runs an ordvik-lex command in the test's own process, with its standard streams in memory.

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace ordvik::testing {

/// What a command exited with and wrote.
struct CliResult {
  int rc;
  std::string out, err;
};

/// Runs `args` (without the program name) with `input` as standard input.
inline CliResult RunCli(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int rc = cli::Run(args, {in, out, err});
  return {rc, out.str(), err.str()};
}

}  // namespace ordvik::testing
