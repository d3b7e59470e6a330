#pragma once
// The integer reader the side files and the font panel share: leading blanks, an optional sign
// and decimal digits, nothing after them.

#include <cstdint>
#include <optional>
#include <string_view>

namespace ordvik {

/// The value of `text`, or nothing when it is not a whole number in 32 bits.
std::optional<int32_t> ReadStandardInt(std::string_view text);

}  // namespace ordvik
