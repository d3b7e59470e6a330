#pragma once
// The system's reason for a failure, in Swedish: the texts the C library gives are English
// (the program does not run in a Swedish locale of its own), so the messages they end would
// switch language half-way.

#include <string>
#include <system_error>

namespace ordvik {

/// The reason an errno value names, in Swedish ("åtgärden är inte tillåten" for EPERM); an
/// unknown value gives "systemfel N".
std::string ErrorText(int error);

/// The same for an error code of the system or generic category; another category's own text.
std::string ErrorText(const std::error_code& ec);

}  // namespace ordvik
