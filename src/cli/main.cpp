#include <iostream>

#include "cli/cli.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int rc = ordvik::cli::Run(args, {std::cin, std::cout, std::cerr});
  std::cout.flush();
  return rc;
}
