/*
 * Returns the text ORDVIK_VERSION stands for at compile time.
 */
#include "app/version.h"

namespace ordvik {

std::string_view ProgramVersion() {
  return ORDVIK_VERSION;
}

}  // namespace ordvik
