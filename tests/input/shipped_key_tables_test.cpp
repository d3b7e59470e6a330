// The key tables and character tables shipped in the Russian and Greek lexicon folders, loaded
// as the keyboard loads them.
#include <gtest/gtest.h>

#include <map>

#include "base/codepage.h"
#include "input/key_tables.h"
#include "input/teck_tab.h"
#include "support/started_program.h"
#include "support/temp_lexicon.h"
#include "text/char_tables.h"

namespace ordvik {
namespace {

const std::string kLexDir = std::string(ORDVIK_DATA_DIR) + "/lex/";

// The code of the key a Swedish keyboard has at a character, as the on-screen keyboard numbers
// it: 1 to + and Q to Ö are 224..255 without Shift and 192..223 with it, Z to M 50..56 and 18..24.
int CodeOf(char key, bool shift) {
  static const std::string row =
      "1234567890+qwertyuiop\xE5"
      "asdfghjkl\xF6";
  static const std::string zrow = "zxcvbnm";
  if (const size_t z = zrow.find(key); z != std::string::npos)
    return static_cast<int>(z) + (shift ? 18 : 50);
  const size_t k = row.find(key);
  if (k == std::string::npos) ADD_FAILURE() << key;
  return static_cast<int>(k) + (shift ? 192 : 224);
}

struct Loaded {
  testing::TempDir program;
  SharedState s;

  explicit Loaded(const std::string& lexicon)
      : s(testing::StartedProgram(program.str(), kLexDir + lexicon)) {
    RunTeckTab(s);
    LoadKeyTables(s);
  }
  // What the keys write, as the keyboard shows and writes it.
  std::string Typed(const std::string& keys, bool shift = false) {
    CharacterState chars = s.chars;
    chars.CodeOffset = chars.KeyboardOffset;
    std::string out;
    for (const char key : keys)
      out += CodePageToUtf8(s.keys.KeyCharTable[static_cast<size_t>(CodeOf(key, shift))], chars);
    return out;
  }
};

TEST(ShippedKeyTables, NationalLayoutsOnTheKeysOfBothLayers) {
  const struct {
    std::string lexicon;
    int32_t offset, keyboard;
    std::string keys, lower, upper;
  } cases[] = {
      // The lexicons are UTF-8 (no offset) and the key tables write UTF-8.
      // ЙЦУКЕН where a Swedish key sits at the same place; ё ъ э б ю on 7 8 9 0 +.
      {"svru", 0, 101, "ghbdtn", "привет", "ПРИВЕТ"},
      {"svru", 0, 101, "qwertyuiop\xE5", "йцукенгшщзх", "ЙЦУКЕНГШЩЗХ"},
      {"rusv", 0, 101, "asdfghjkl\xF6zxcvbnm", "фывапролджячсмить", "ФЫВАПРОЛДЖЯЧСМИТЬ"},
      {"svru", 0, 101, "7890+", "ёъэбю", "ЁЪЭБЮ"},
      {"rusv", 0, 101, "123456", "123456", "!\"#\xC2\xA4%&"},
      // The Greek layout, the accented vowels on the digit row.
      {"svel", 0, 101, "kalhm2ra", "καλημέρα", "ΚΑΛΗΜΈΡΑ"},
      {"elsv", 0, 101, "qwertyuiop", ";ςερτυθιοπ", ":ΣΕΡΤΥΘΙΟΠ"},
      {"svel", 0, 101, "asdfghjklzxcvbnm", "ασδφγηξκλζχψωβνμ", "ΑΣΔΦΓΗΞΚΛΖΧΨΩΒΝΜ"},
      {"elsv", 0, 101, "1234567890+", "άέήίόύώϊϋΐΰ", "ΆΈΉΊΌΎΏΪΫΐΰ"},
  };
  for (const auto& c : cases) {
    Loaded l(c.lexicon);
    EXPECT_EQ(l.s.keys.KeyTableFile, kLexDir + c.lexicon + "/mustecken.tab");
    EXPECT_EQ(l.s.chars.KeyboardOffset, c.offset) << c.lexicon;
    EXPECT_EQ(l.s.chars.Lex1Offset, c.offset) << c.lexicon;
    EXPECT_TRUE(l.s.chars.Utf8Lex);
    EXPECT_EQ(l.s.KeyboardNumber, c.keyboard) << c.lexicon;
    EXPECT_EQ(l.Typed(c.keys), c.lower) << c.lexicon << " " << c.keys;
    EXPECT_EQ(l.Typed(c.keys, true), c.upper) << c.lexicon << " " << c.keys;
  }
}

TEST(ShippedKeyTables, RemarkLinesSetNoCode) {
  for (const std::string lexicon : {"svru", "rusv", "svel", "elsv"}) {
    Loaded l(lexicon);
    std::vector<int> set;
    for (int c = 0; c < 256; ++c) {
      if (l.s.keys.KeyCharTable[c] != std::string(1, static_cast<char>(c))) set.push_back(c);
      EXPECT_EQ(l.s.keys.KeyInfoTable[c], c == 0 ? "" : std::string(1, static_cast<char>(c)));
    }
    std::vector<int> keys;
    for (int c = 18; c <= 24; ++c) keys.push_back(c);
    for (int c = 50; c <= 56; ++c) keys.push_back(c);
    for (int c = 192; c <= 255; ++c) keys.push_back(c);
    EXPECT_EQ(set, keys) << lexicon;
  }
}

}  // namespace
}  // namespace ordvik
