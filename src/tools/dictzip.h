#pragma once
// Reading the data file of a dictd dictionary: plain text, or dictzip (gzip with a random-access
// table in its extra field, which an ordinary gzip reader skips).

#include <filesystem>
#include <string>
#include <string_view>

namespace ordvik {

/// True when the bytes begin with the gzip magic number.
bool IsGzip(std::string_view bytes);

/// Inflates all gzip members of `bytes`, checking each member's CRC and length. Throws
/// ImportError naming `name` when the data is truncated, corrupt or not gzip at all.
std::string Gunzip(std::string_view bytes, const std::string& name);

/// The text of a dictd data file. A dictzip file (gzip magic, or a name ending in ".dz") is
/// inflated whole: an import reads every entry, so the random-access table buys nothing. Throws
/// ImportError when the file is missing, unreadable or corrupt.
std::string ReadDictdData(const std::filesystem::path& path);

}  // namespace ordvik
