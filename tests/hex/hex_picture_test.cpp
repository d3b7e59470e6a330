/*
 * Checks the picture of a file as two boxes of numbered lines, one in hex and one in characters,
 * 16 bytes to a line, and the saving of an edited hex box. ShowHexPicture takes a range of lines
 * whose end is not included. SaveHexPicture takes the range and the box, and writes the bytes
 * before the range, those read from the box and those after the range. The box may therefore grow
 * or shrink, but the range must be the one it was shown with.
 */
#include "hex/hex_picture.h"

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

// 251 shares no factor with 16, so the first 251 lines all start with different bytes and a wrong
// offset shows.
std::string Counting(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
  return bytes;
}

TEST(HexPicture, RangesOfAThousandByteFile) {
  TempDir dir;
  const fs::path file = dir.Write("f.bin", Counting(1000));
  const HexPicture first = ShowHexPicture(file, 0, 25);
  ASSERT_EQ(first.hex.size(), 25u);
  ASSERT_EQ(first.chars.size(), 25u);
  EXPECT_EQ(first.hex[0], "000000  00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F");
  EXPECT_EQ(first.hex[24].substr(0, 6), "000024");
  // Six digits, two blanks, 16 pairs and the 15 blanks between them: 6 + 2 + 32 + 15 = 55.
  for (const std::string& line : first.hex) EXPECT_EQ(line.size(), 55u);

  const HexPicture later = ShowHexPicture(file, 25, 30);
  ASSERT_EQ(later.hex.size(), 5u);
  EXPECT_EQ(later.hex[0].substr(0, 13), "000025  95 96");  // offset 400 holds 400 % 251 = 149
  EXPECT_EQ(later.hex[4].substr(0, 6), "000029");
}

TEST(HexPicture, ShortFileEndsInAShortLine) {
  TempDir dir;
  const HexPicture picture = ShowHexPicture(dir.Write("f.bin", Counting(100)), 0, 25);
  ASSERT_EQ(picture.hex.size(), 7u);
  EXPECT_EQ(picture.hex[6], "000006  60 61 62 63");
  EXPECT_EQ(picture.chars[6], "000006 `abc");
}

TEST(HexPicture, EmptyRangesShowNothingAndANegativeStartCountsFromZero) {
  TempDir dir;
  const fs::path file = dir.Write("f.bin", Counting(100));
  EXPECT_TRUE(ShowHexPicture(file, 3, 3).hex.empty());
  EXPECT_TRUE(ShowHexPicture(file, 5, 2).hex.empty());
  EXPECT_TRUE(ShowHexPicture(file, 50, 50).hex.empty());
  const HexPicture fromMinus = ShowHexPicture(file, -4, 1);
  ASSERT_EQ(fromMinus.hex.size(), 1u);
  EXPECT_EQ(fromMinus.hex[0].substr(0, 6), "000000");
}

TEST(HexPicture, StartAtOrPastTheEndIsAReadError) {
  TempDir dir;
  const fs::path file = dir.Write("f.bin", Counting(32));
  EXPECT_THROW(ShowHexPicture(file, 2, 5), FileReadError);
  EXPECT_THROW(ShowHexPicture(file, 9, 10), FileReadError);
  EXPECT_THROW(ShowHexPicture(dir.Write("e.bin", ""), 0, 25), FileReadError);
  EXPECT_THROW(ShowHexPicture(dir.path() / "nix", 0, 25), FileReadError);
  EXPECT_EQ(ShowHexPicture(file, 1, 5).hex.size(), 1u);
}

TEST(HexPicture, CharacterBoxShowsLineEndsAsBlanks) {
  TempDir dir;
  const HexPicture picture = ShowHexPicture(dir.Write("f.bin", "A\r\nB\xE4\t"), 0, 1);
  ASSERT_EQ(picture.chars.size(), 1u);
  EXPECT_EQ(picture.chars[0], "000000 A  B\xC3\xA4\t");
  EXPECT_EQ(picture.hex[0], "000000  41 0D 0A 42 E4 09");
}

TEST(HexPicture, LabelsGrowPastSixDigits) {
  const std::pair<uint64_t, const char*> cases[] = {{0, "000000"},
                                                    {42, "000042"},
                                                    {999999, "999999"},
                                                    {1000000, "1000000"},
                                                    {12345678, "12345678"}};
  for (const auto& [n, label] : cases) EXPECT_EQ(PictureLabel(n), label);
}

TEST(HexPicture, BoxIsReadByItsColumns) {
  const std::vector<std::string> lines = {
      "000000  41 42 43",
      "000001  4",         // a pair not whole: nothing
      "000002 ",           // shorter than 10 characters: nothing
      "000003  zz 7f",     // other characters count as 0
      "xxxxxxxx44 45 46",  // only the columns count, not the label
      "000005  47 48 49 4A",
  };
  // The literal is split because the D, E and F would otherwise be read as part of the \x7F
  // escape, and the length 12 is given because the zero byte would end the string early.
  EXPECT_EQ(HexPictureBytes(lines), std::string("ABC\0\x7F"
                                                "DEFGHIJ",
                                                12));
}

TEST(HexPictureSave, UneditedPictureSavesAnIdenticalCopy) {
  TempDir dir;
  const std::string bytes = GeneratedBytes(1000, 50);
  const fs::path file = dir.Write("f.bin", bytes);
  const std::pair<int, int> ranges[] = {{0, 25}, {25, 30}, {0, 100}, {62, 63}, {10, 10}};
  for (const auto& [from, to] : ranges) {
    SaveHexPicture(file, dir.path() / "copy.bin", from, to, ShowHexPicture(file, from, to).hex);
    EXPECT_EQ(FileBytes(dir.path() / "copy.bin"), bytes) << from << "-" << to;
  }
}

TEST(HexPictureSave, EditsChangeShortenAndLengthen) {
  TempDir dir;
  const std::string bytes = Counting(100);
  const fs::path file = dir.Write("f.bin", bytes);
  std::vector<std::string> box = ShowHexPicture(file, 1, 3).hex;
  ASSERT_EQ(box.size(), 2u);

  std::vector<std::string> changed = box;
  changed[0].replace(8, 2, "ff");
  SaveHexPicture(file, dir.path() / "a.bin", 1, 3, changed);
  std::string expected = bytes;
  expected[16] = '\xFF';
  EXPECT_EQ(FileBytes(dir.path() / "a.bin"), expected);

  std::vector<std::string> shorter = box;
  shorter[1].resize(shorter[1].size() - 6);  // the last two pairs removed
  SaveHexPicture(file, dir.path() / "b.bin", 1, 3, shorter);
  expected = bytes;
  expected.erase(46, 2);
  EXPECT_EQ(FileBytes(dir.path() / "b.bin"), expected);

  std::vector<std::string> longer = box;
  longer.push_back("000003  AA BB");
  SaveHexPicture(file, dir.path() / "c.bin", 1, 3, longer);
  expected = bytes;
  expected.insert(48, "\xAA\xBB");
  EXPECT_EQ(FileBytes(dir.path() / "c.bin"), expected);
}

TEST(HexPictureSave, SavedOverItsOwnSource) {
  TempDir dir;
  const fs::path file = dir.Write("f.bin", Counting(100));
  // The bytes from 32 on come from the very file being replaced, so they must be read before it is
  // overwritten; 2 + 68 bytes remain.
  SaveHexPicture(file, file, 0, 2, {"000000  01 02"});
  std::string expected = Counting(100).substr(32);
  expected.insert(0, "\x01\x02");
  EXPECT_EQ(FileBytes(file), expected);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace ordvik
