// What a run gathers per letter comes back whole and in order, whether it stayed in memory or
// went to disk in several runs, and the disk leaves nothing in the folder.
#include "tools/letter_spill.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>

#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

namespace fs = std::filesystem;

TEST(LetterSpill, FieldsReadBackAsPut) {
  std::string bytes;
  const size_t counts[] = {0, 1, 127, 128, 300, 16383, 16384, size_t{1} << 40};
  for (const size_t n : counts) PutCount(bytes, n);
  const std::string texts[] = {"", "hus", std::string(200, 'x'), std::string("\0\xFF", 2)};
  for (const auto& t : texts) PutText(bytes, t);
  SpillCursor c(bytes);
  for (const size_t n : counts) EXPECT_EQ(c.Count(), n);
  for (const auto& t : texts) EXPECT_EQ(c.Text(), t);
  EXPECT_TRUE(c.AtEnd());
}

TEST(LetterSpill, EachLetterComesBackInTheOrderAddedThroughAnyNumberOfRuns) {
  // A budget of 0 writes a run after every record; 50 after a few; the default never.
  for (const size_t budget : {size_t{0}, size_t{50}, kSpillBudget}) {
    testing::TempDir dir;
    std::map<unsigned char, std::string> expected;
    {
      LetterSpill spill(dir.path(), budget);
      std::mt19937 rng(7);
      for (int k = 0; k < 400; ++k) {
        const auto letter = static_cast<unsigned char>("ahk\xE4"[rng() % 4]);
        std::string& record = spill.Open(letter);
        const std::string text = "w" + std::to_string(k);
        PutText(record, text);
        PutText(expected[letter], text);
        spill.Added(letter);
      }
      spill.Seal();
      // The runs live in a file without a name.
      EXPECT_TRUE(fs::is_empty(dir.path())) << "budget " << budget;
      EXPECT_FALSE(spill.Has('b'));
      for (const auto& [letter, bytes] : expected) {
        EXPECT_TRUE(spill.Has(letter));
        EXPECT_EQ(spill.Take(letter), bytes) << "budget " << budget << ", letter " << letter;
      }
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));
  }
}

}  // namespace
}  // namespace ordvik
