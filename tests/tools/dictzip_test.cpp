#include "tools/dictzip.h"

#include <gtest/gtest.h>

#include "support/temp_lexicon.h"
#include "tools/gzip_fixture.h"
#include "tools/import_error.h"

namespace ordvik {
namespace {

using testing::Gzip;

std::string Sample() {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "hund /hˈɵnd/\ndog, hound " + std::to_string(i) + "\n";
  return text;
}

std::string GunzipError(std::string_view bytes) {
  try {
    Gunzip(bytes, "x.dict.dz");
  } catch (const ImportError& e) {
    return e.what();
  }
  return "(inget fel)";
}

TEST(Dictzip, InflatesMembersWithAndWithoutExtraField) {
  const std::string text = Sample();
  EXPECT_EQ(Gunzip(Gzip(text), "x"), text);
  EXPECT_EQ(Gunzip(Gzip(text, false), "x"), text);
  // gzip allows members one after another; the text is their concatenation.
  EXPECT_EQ(Gunzip(Gzip("första ") + Gzip("andra"), "x"), "första andra");
  EXPECT_EQ(Gunzip(Gzip(""), "x"), "");
}

TEST(Dictzip, TruncatedCorruptOrForeignDataIsAnError) {
  const std::string good = Gzip(Sample());
  std::string badMethod = good;
  badMethod[2] = 7;  // only 8, deflate, exists
  std::string badCrc = good;
  badCrc[good.size() - 6] = static_cast<char>(badCrc[good.size() - 6] ^ 1);
  const struct {
    std::string bytes;
    std::string message;
  } cases[] = {
      {good.substr(0, good.size() / 2), "avkortad"},
      {good.substr(0, good.size() - 4), "avkortad"},  // the length of the trailer is missing
      {good.substr(0, 10), "avkortad"},
      {badMethod, "skadad"},
      {badCrc, "skadad"},
      {good + "skräp", "skadad"},
      {"hund\tA\tB\n", "inte komprimerad"},
      {"", "inte komprimerad"},
  };
  for (const auto& c : cases) {
    const std::string message = GunzipError(c.bytes);
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_NE(message.find("x.dict.dz"), std::string::npos) << message;
  }
  // A flipped byte inside the compressed data: whatever zlib makes of it, an error and no text.
  for (size_t at = 30; at < good.size() - 8; at += good.size() / 7) {
    std::string flipped = good;
    flipped[at] = static_cast<char>(flipped[at] ^ 0x55);
    EXPECT_THROW(Gunzip(flipped, "x"), ImportError) << at;
  }
}

TEST(Dictzip, ReadsPlainAndCompressedFiles) {
  testing::TempDir dir;
  const std::string text = "hund /hˈɵnd/\ndog\n";
  EXPECT_EQ(ReadDictdData(dir.Write("a.dict", text)), text);
  EXPECT_EQ(ReadDictdData(dir.Write("a.dict.dz", Gzip(text))), text);
  // A compressed file is known by its magic number whatever its name.
  EXPECT_EQ(ReadDictdData(dir.Write("b.dict", Gzip(text))), text);
  EXPECT_THROW(ReadDictdData(dir.Write("c.dict.dz", text)), ImportError);
  try {
    ReadDictdData(dir.path() / "saknas.dict.dz");
    ADD_FAILURE() << "a missing file must be an error";
  } catch (const ImportError& e) {
    EXPECT_NE(std::string(e.what()).find("finns inte"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace ordvik
