#include <iostream>

#include "base/temp_files.h"
#include "cli/cli.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // Ctrl-C or a kill during a tool leaves none of its temporary files behind.
  ordvik::InstallTemporaryCleanupOnSignals();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int rc = ordvik::cli::Run(args, {std::cin, std::cout, std::cerr});
  std::cout.flush();
  return rc;
}
