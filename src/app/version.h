#pragma once
// The version both programs report with --version.

#include <string_view>

namespace ordvik {

/// The program's version as the build names it, for instance "0.1".
std::string_view ProgramVersion();

}  // namespace ordvik
