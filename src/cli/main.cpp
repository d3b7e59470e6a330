#include <unistd.h>

#include <csignal>
#include <iostream>

#include "base/temp_files.h"
#include "cli/cli.h"
#include "cli/fd_output.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // Ctrl-C or a kill during a tool leaves none of its temporary files behind.
  ordvik::InstallTemporaryCleanupOnSignals();
  // A closed pipe is a failed write that the command reports, not a silent death.
  std::signal(SIGPIPE, SIG_IGN);
  ordvik::cli::FdOutputBuffer stdoutBuffer(STDOUT_FILENO);
  std::ostream out(&stdoutBuffer);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return ordvik::cli::Run(args, {std::cin, out, std::cerr});
}
