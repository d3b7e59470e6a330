/*
 * Checks counting, copying and pasting of 2048-byte blocks on generated files in a temporary
 * folder. Copying turns one block into hex lines; pasting decodes hex lines, splices their bytes
 * into a copy of the source at the block's start and writes the result. Block numbers count from
 * 1. The tests compare whole files, so a byte changed outside the block shows up too.
 */
#include "hex/hex_blocks.h"

#include <gtest/gtest.h>

#include "base/line_reader.h"
#include "hex_fixture.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::GeneratedBytes;
using testing::TempDir;

// Hex lines as the editor holds them: joined by CR LF, none after the last.
std::string EditorHex(std::string_view bytes) {
  // HexLinesOf ends every line with CR LF, so the two characters after the last line are cut off;
  // empty input has none to cut.
  std::string text = HexLinesOf(bytes, {}, "\r\n");
  if (!text.empty()) text.resize(text.size() - 2);
  return text;
}

TEST(CountBlocks, RoundsUp) {
  TempDir dir;
  const std::pair<size_t, uint64_t> cases[] = {{0, 0},    {1, 1},    {2047, 1},
                                               {2048, 1}, {4096, 2}, {4097, 3}};
  for (const auto& [size, blocks] : cases) {
    const BlockCount count = CountBlocks(dir.Write("f.bin", std::string(size, 'q')));
    EXPECT_EQ(count.size, size);
    EXPECT_EQ(count.blocks, blocks) << size;
  }
  EXPECT_THROW(CountBlocks(dir.path() / "nix"), FileReadError);
}

TEST(CopyBlock, SecondBlockOfThreeThousandBytesRepeatsItsLastByte) {
  TempDir dir;
  const std::string bytes = GeneratedBytes(3000, 20);
  const fs::path file = dir.Write("f.bin", bytes);
  const std::string lines = CopyBlock(file, 2, {}, "\r\n");
  // A line holds 32 bytes, so 64 lines make up the 2048 of a block; 99 is a line's length with its
  // CR LF.
  ASSERT_EQ(lines.size(), 64u * 99);
  const std::string block = DecodeHexText(lines);
  ASSERT_EQ(block.size(), 2048u);
  // The block starts at 2048, so 952 of the 3000 bytes are left for it and the other 1096 are
  // filled with the last one.
  EXPECT_EQ(block.substr(0, 952), bytes.substr(2048));
  EXPECT_EQ(block.substr(952), std::string(1096, bytes.back()));
}

TEST(CopyBlock, BlockNumbersBelowOneCopyTheFirstAndOptionsApply) {
  TempDir dir;
  const std::string bytes = GeneratedBytes(2100, 21);
  const fs::path file = dir.Write("f.bin", bytes);
  for (int64_t n : {-3, 0, 1}) {
    EXPECT_EQ(CopyBlock(file, n, {true, false}, "\n"),
              HexLinesOf(bytes.substr(0, 2048), {true, false}, "\n"));
  }
}

TEST(CopyBlock, BlockAtOrPastTheEndIsAReadError) {
  TempDir dir;
  const fs::path file = dir.Write("f.bin", std::string(4096, 'a'));
  // 4096 bytes are exactly two blocks, so block 3 would start right at the end. In the empty file
  // even block 1 does.
  EXPECT_THROW(CopyBlock(file, 3, {}, "\n"), FileReadError);
  EXPECT_THROW(CopyBlock(file, 99, {}, "\n"), FileReadError);
  EXPECT_THROW(CopyBlock(dir.Write("e.bin", ""), 1, {}, "\n"), FileReadError);
  EXPECT_NO_THROW(CopyBlock(file, 2, {}, "\n"));
}

TEST(PasteBlock, ReplacesAppendsOrCopies) {
  TempDir dir;
  struct Case {
    size_t sourceSize;
    int64_t n;
    size_t entries;
    size_t resultSize;
    size_t at;  // where the entries land
  };
  // The entries land at (n - 1) * 2048, or at the end of the source if that comes first: block 9
  // would start at 16384, so in 3000 bytes it lands at 3000.
  const Case cases[] = {
      {4096, 3, 2048, 6144, 4096},  // a block past the last appends
      {5000, 2, 96, 5000, 2048},    // three lines replace their 96 bytes, the size stays
      {3000, 2, 2048, 4096, 2048},  // the last block is short: the result grows
      {3000, 9, 64, 3064, 3000},    // far past the end: appended at the end
      {3000, 1, 2048, 3000, 0},    {0, 1, 32, 32, 0},
  };
  unsigned seed = 30;
  for (const Case& c : cases) {
    // A new seed for each, so that source and entries differ and a paste in the wrong place is
    // noticed.
    const std::string source = GeneratedBytes(c.sourceSize, ++seed);
    const std::string entries = GeneratedBytes(c.entries, ++seed);
    const fs::path src = dir.Write("src.bin", source);
    PasteBlock(src, dir.path() / "res.bin", c.n, EditorHex(entries));
    const std::string result = FileBytes(dir.path() / "res.bin");
    ASSERT_EQ(result.size(), c.resultSize) << c.sourceSize << " " << c.n;
    std::string expected = source;
    // Grown first when the entries reach past the end, as with 2048 + 2048 over 3000; the added
    // bytes are then all overwritten.
    expected.resize(std::max(source.size(), c.at + c.entries));
    expected.replace(c.at, c.entries, entries);
    EXPECT_EQ(result, expected) << c.sourceSize << " " << c.n;
    EXPECT_EQ(FileBytes(src), source);
  }
}

TEST(PasteBlock, TakesAtMostOneBlockOfEntries) {
  TempDir dir;
  const std::string source = GeneratedBytes(8192, 40);
  const std::string entries = GeneratedBytes(3000, 41);
  const fs::path src = dir.Write("src.bin", source);
  PasteBlock(src, dir.path() / "res.bin", 2, EditorHex(entries));
  std::string expected = source;
  // Of the 3000 bytes given, the last 952 are dropped, and block 3 keeps its content.
  expected.replace(2048, 2048, entries.substr(0, 2048));
  EXPECT_EQ(FileBytes(dir.path() / "res.bin"), expected);
}

TEST(PasteBlock, BlockNumberBelowOneGivesAnUnchangedCopy) {
  TempDir dir;
  const std::string source = GeneratedBytes(5000, 42);
  const fs::path src = dir.Write("src.bin", source);
  // Unlike copying, which takes the first block for such numbers, pasting leaves the entries out.
  for (int64_t n : {0, -1}) {
    PasteBlock(src, dir.path() / "res.bin", n, EditorHex(GeneratedBytes(2048, 43)));
    EXPECT_EQ(FileBytes(dir.path() / "res.bin"), source);
  }
}

TEST(PasteBlock, TheSourceItselfAsResultGetsTheSplicedContent) {
  TempDir dir;
  const std::string source = GeneratedBytes(3 * 1024 * 1024 + 5, 44);
  const std::string entries = GeneratedBytes(2048, 45);
  const fs::path src = dir.Write("src.bin", source);
  PasteBlock(src, src, 2, EditorHex(entries));
  std::string expected = source;
  expected.replace(2048, 2048, entries);
  EXPECT_EQ(FileBytes(src), expected);
  // Only the source is in the folder afterwards, so no working file may be left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace ordvik
