/*
 * Checks the hex conversions on real files in a temporary folder that each test makes for itself.
 * File bytes go out as hex lines through a callback, and the text is turned back into bytes,
 * either whole or fed in pieces to a writer. The way back is not exact: the last line is filled up
 * with the last byte, so results are compared with the input padded to a multiple of 32 bytes.
 * Refusals are also judged by what is on disk: no new target, and an existing one keeps its bytes.
 */
#include "hex/hex_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "base/atomic_file_writer.h"
#include "base/line_reader.h"
#include "hex/byte_file.h"
#include "hex/hex_blocks.h"
#include "hex/hex_picture.h"
#include "hex_fixture.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::GeneratedBytes;
using testing::PaddedToLines;
using testing::TempDir;

// Collects the streamed pieces into one text. The cut of two characters relies on the "\r\n"
// passed here; an empty file gives no pieces, so there is nothing to cut.
std::string EditorText(const fs::path& file, HexOptions options = {}) {
  std::string text;
  BytesToHex(file, options, "\r\n", [&](std::string_view piece) { text.append(piece); });
  if (!text.empty()) text.resize(text.size() - 2);  // no line end after the editor's last line
  return text;
}

TEST(ByToHex, ThirtyThreeBytesGiveTwoLinesAndSixtyFourBytesBack) {
  TempDir dir;
  std::string bytes = GeneratedBytes(32, 4) + "\xC5";
  const std::string text = EditorText(dir.Write("a.bin", bytes));
  // The first line is 97 characters plus "\r\n", 99 in all; the second has no line end and stays
  // at 97.
  ASSERT_EQ(text.size(), 99u + 97u);
  // Byte 33 is alone on the second line, so it fills all 32 entries there, and the way back yields
  // 31 extra copies of it.
  EXPECT_EQ(text.substr(99), HexLinesOf(std::string(32, '\xC5'), {}, ""));
  ASSERT_TRUE(HexToBytes(text, dir.path() / "b.bin"));
  EXPECT_EQ(FileBytes(dir.path() / "b.bin"), bytes + std::string(31, '\xC5'));
}

TEST(ByToHex, EmptyFileGivesNoLines) {
  TempDir dir;
  int pieces = 0;
  BytesToHex(dir.Write("e.bin", ""), {}, "\r\n", [&](std::string_view) { ++pieces; });
  EXPECT_EQ(pieces, 0);
}

TEST(ByToHex, MissingFileIsAReadError) {
  TempDir dir;
  EXPECT_THROW(BytesToHex(dir.path() / "nix", {}, "\n", [](std::string_view) {}), FileReadError);
}

// A FIFO nobody writes to, a character device and a folder are refused before a byte is read;
// none of the hex tools waits. The alarm ends the test program should a reader wait after all.
TEST(ByToHex, EveryReaderRefusesWhatIsNoRegularFileWithoutWaiting) {
  TempDir dir;
  const fs::path fifo = dir.path() / "rör";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path folder = dir.path() / "mapp";
  fs::create_directory(folder);
  const fs::path out = dir.path() / "ut.bin";
  const std::function<void(const fs::path&)> readers[] = {
      [](const fs::path& f) { BytesToHex(f, {}, "\n", [](std::string_view) {}); },
      [](const fs::path& f) { CountBlocks(f); },
      [](const fs::path& f) { CopyBlock(f, 1, {}, "\n"); },
      [&](const fs::path& f) { PasteBlock(f, out, 1, ""); },
      [](const fs::path& f) { ShowHexPicture(f, 1, 2); },
      [&](const fs::path& f) { SaveHexPicture(f, out, 1, 2, {}); },
  };
  ::alarm(20);
  // Opening a FIFO for reading blocks by default until a writer opens it, and /dev/zero never
  // reaches an end, so a reader that checks too late hangs here.
  for (const fs::path& file : {fifo, fs::path("/dev/zero"), folder}) {
    for (size_t i = 0; i < std::size(readers); ++i) {
      try {
        readers[i](file);
        ADD_FAILURE() << "reader " << i << " read " << file;
      } catch (const FileReadError& e) {
        EXPECT_NE(std::string(e.what()).find("ingen vanlig fil"), std::string::npos)
            << i << " " << file << ": " << e.what();
      }
    }
  }
  ::alarm(0);
  // Two of the readers take this path as their target; the refusal has to come before they create
  // it.
  EXPECT_FALSE(fs::exists(out));
}

// Sizes around the line, around the read piece of the streaming, and odd ones between.
TEST(ByToHex, RoundTripThroughHexToByForManySizes) {
  TempDir dir;
  const size_t piece = ByteFile::kPiece;
  const size_t sizes[] = {1,  2,  31,  32,   33,    63,        64,    65,        100,
                          97, 99, 777, 2048, 12345, piece - 1, piece, piece + 1, piece + 31};
  unsigned seed = 10;
  for (size_t size : sizes) {
    const std::string bytes = GeneratedBytes(size, ++seed);
    const fs::path in = dir.Write("in.bin", bytes);
    // The options change only the separators between the pairs, so the bytes read back must be the
    // same for all three.
    for (HexOptions options : {HexOptions{}, HexOptions{true, false}, HexOptions{false, true}}) {
      const std::string text = EditorText(in, options);
      ASSERT_EQ(text, [&] {
        std::string whole = HexLinesOf(bytes, options, "\r\n");
        whole.resize(whole.size() - 2);
        return whole;
      }()) << size;
      ASSERT_TRUE(HexToBytes(text, dir.path() / "out.bin"));
      // Sizes that are multiples of 32 come back unchanged; 33 bytes come back as 64 and 100 as
      // 128.
      ASSERT_EQ(FileBytes(dir.path() / "out.bin"), PaddedToLines(bytes)) << size;
    }
  }
}

TEST(HexToBy, RefusedFirstLineCreatesAndChangesNothing) {
  TempDir dir;
  const std::string hex = HexLinesOf(GeneratedBytes(64, 5), {}, "\r\n");
  const fs::path kept = dir.Write("kept.bin", "old");
  for (const std::string& text : {"\r\n" + hex, std::string(), "Hej\r\n" + hex}) {
    EXPECT_FALSE(HexToBytes(text, dir.path() / "new.bin"));
    EXPECT_FALSE(HexToBytes(text, kept));
  }
  EXPECT_FALSE(fs::exists(dir.path() / "new.bin"));
  EXPECT_EQ(FileBytes(kept), "old");
  // The one entry left is kept.bin, so the refused calls left no temporary file either.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(HexToBy, WriterTakesTheTextInAnyPieces) {
  TempDir dir;
  std::string text = HexLinesOf(GeneratedBytes(1000, 6), {true, false}, "\r\n");
  text += "0";  // a stray digit on a last line: its pair reads as 00
  const std::string expected = testing::ReferenceHexToBy(text);
  // The sizes lie around the 97 characters of a line and the 99 with its line end; 4096 is more
  // than the whole text, which then goes in as a single piece.
  for (size_t piece : {1, 2, 50, 97, 98, 99, 100, 4096}) {
    HexToBytesWriter writer(dir.path() / "out.bin");
    for (size_t at = 0; at < text.size(); at += piece) {
      ASSERT_TRUE(writer.Feed(std::string_view(text).substr(at, piece)));
    }
    ASSERT_TRUE(writer.Finish());
    EXPECT_EQ(FileBytes(dir.path() / "out.bin"), expected) << piece;
  }
  // 1000 bytes need 32 lines, which decode to 1024 bytes, and the stray digit adds one more.
  EXPECT_EQ(expected.size(), 1024u + 1);
  EXPECT_EQ(expected.back(), '\0');
}

TEST(HexToBy, WriterRefusesAFirstLineThatRunsOnInPieces) {
  TempDir dir;
  HexToBytesWriter writer(dir.path() / "out.bin");
  const std::string line = HexLinesOf(GeneratedBytes(32, 8), {}, "");
  // A full line is accepted although its end has not been seen; the next piece decides whether the
  // line stops there.
  EXPECT_TRUE(writer.Feed(line));
  EXPECT_FALSE(writer.Feed("x"));
  EXPECT_FALSE(writer.Finish());
  EXPECT_FALSE(fs::exists(dir.path() / "out.bin"));
}

TEST(HexToBy, ReplacesTheTargetAndLeavesNoTemporaryFile) {
  TempDir dir;
  const fs::path target = dir.Write("t.bin", std::string(5000, 'x'));
  const std::string hex = HexLinesOf("abc", {}, "\r\n");
  ASSERT_TRUE(HexToBytes(hex, target));
  // The 5000 old bytes are gone entirely: "abc" gives 32 bytes, the last 29 of them repeats of
  // "c".
  EXPECT_EQ(FileBytes(target), PaddedToLines("abc"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  // A target that cannot be written throws, while a refused first line is reported by returning
  // false.
  EXPECT_THROW(HexToBytes(hex, dir.path() / "nosuch" / "t.bin"), FileWriteError);
}

}  // namespace
}  // namespace ordvik
