// import-dictd: builds a lexicon folder from a dictd dictionary.
#include "cli/cli.h"

namespace ordvik::cli {

int RunImportDictd(const std::vector<std::string>& args, Io io) {
  (void)args;
  return UsageError(io, "import-dictd är inte byggt ännu", "");
}

}  // namespace ordvik::cli
