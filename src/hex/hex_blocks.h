#pragma once
// Blocks of 2048 bytes: counting them, copying one as 64 hex lines, and pasting the editor's hex
// text over one. Block N is the 2048 bytes from offset (N - 1) * 2048; the last may be shorter.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "hex/hex_codec.h"

namespace ordvik {

inline constexpr uint64_t kHexBlockSize = 2048;
inline constexpr int kHexBlockLines = 64;

struct BlockCount {
  uint64_t size = 0;    ///< bytes of the file
  uint64_t blocks = 0;  ///< the size in blocks, rounded up
};

/// Throws FileReadError when the file cannot be read.
BlockCount CountBlocks(const std::filesystem::path& file);

/// The 64 hex lines of block `n` (n <= 1 gives the first), each followed by `lineEnd`; at the end
/// of the file the last byte read fills the lines. Throws FileReadError when the file cannot be
/// read or the block starts at or past its end.
std::string CopyBlock(const std::filesystem::path& file, int64_t n, HexOptions options,
                      std::string_view lineEnd);

/// Writes `result`: `source` with the bytes from offset (n - 1) * 2048 (at most the source's
/// size) replaced by the first entries of the editor's text, at most 2048 of them. Entries past
/// the source's end make the result longer; n <= 0 gives an unchanged copy. The source is read
/// to its end before the result replaces anything, so the two may be the same file. Throws
/// FileReadError or FileWriteError.
void PasteBlock(const std::filesystem::path& source, const std::filesystem::path& result, int64_t n,
                std::string_view text);

}  // namespace ordvik
