/*
 * Counts 2048-byte blocks, renders one as hex lines, and writes a copy of a file with one
 * overwritten. The paste streams from ByteFile to AtomicFileWriter and commits last, after its
 * reads from the source.
 */
#include "hex/hex_blocks.h"

#include <algorithm>
#include <cstring>

#include "base/atomic_file_writer.h"
#include "base/line_reader.h"
#include "hex/byte_file.h"

namespace ordvik {

BlockCount CountBlocks(const std::filesystem::path& file) {
  const uint64_t size = ByteFileSize(file);
  // 2049 bytes give (2049 + 2047) / 2048 = 2 blocks; an empty file gives none.
  return {size, (size + kHexBlockSize - 1) / kHexBlockSize};
}

std::string CopyBlock(const std::filesystem::path& file, int64_t n, HexOptions options,
                      std::string_view lineEnd) {
  ByteFile in(file);
  if (n > 1) in.Skip(static_cast<uint64_t>(n - 1) * kHexBlockSize);
  char block[kHexBlockSize];
  const size_t got = in.Read(block, sizeof block);
  if (got == 0) throw FileReadError("Läsning efter filens slut: block " + std::to_string(n));
  // got is at least 1 here, so block[got - 1] exists.
  std::memset(block + got, block[got - 1], sizeof block - got);
  return HexLinesOf(std::string_view(block, sizeof block), options, lineEnd);
}

void PasteBlock(const std::filesystem::path& source, const std::filesystem::path& result, int64_t n,
                std::string_view text) {
  ByteFile in(source);
  const uint64_t size = in.Size();
  AtomicFileWriter out(result);
  auto write = [&](std::string_view bytes) { out.Write(bytes); };
  if (n <= 0) {
    in.CopyTo(size, write);
  } else {
    const uint64_t count = std::min<uint64_t>(kHexBlockSize, HexEntryCount(text.size()));
    // With 3000 bytes and n = 3 this is min(4096, 3000) = 3000, so the entries are appended
    // without a gap.
    const uint64_t start = std::min(static_cast<uint64_t>(n - 1) * kHexBlockSize, size);
    in.CopyTo(start, write);
    out.Write(DecodeHexEntries(text, count));
    in.Skip(count);
    in.CopyTo(UINT64_MAX, write);
  }
  out.Commit();
}

}  // namespace ordvik
