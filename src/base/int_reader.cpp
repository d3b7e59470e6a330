/*
 * Strips leading spaces and one plus sign, leaves the number to std::from_chars and accepts it
 * only if nothing remains.
 */
#include "base/int_reader.h"

#include <charconv>

namespace ordvik {

std::optional<int32_t> ReadStandardInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  text.remove_prefix(i);
  // from_chars takes "-" but not "+"; the reader takes both.
  bool plus = false;
  if (!text.empty() && text.front() == '+') {
    plus = true;
    text.remove_prefix(1);
  }
  // Without this test "+-7" would be read as -7.
  if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "12x" stops early and "2147483648" overflows.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace ordvik
