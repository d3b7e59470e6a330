#include "text/ansi_check.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor/memory_editor.h"
#include "text/output_file.h"

namespace ordvik {
namespace {

CharacterState State(int offset, bool twoByte = false, bool allBytes = false) {
  CharacterState st;
  st.CodeOffset = offset;
  st.TwoByteMode = twoByte;
  st.ConvertAllBytes = allBytes;
  return st;
}

// What the user gets back: the text saved as 8-bit and opened as 8-bit under the same state.
std::string ReadBack(const std::string& text, const CharacterState& st) {
  return AnsiFileToEditorText(EditorTextToAnsiFile(text, st), st);
}

// The text as it would come back if nothing were lost: its lines, each ended by CR LF on disk.
std::string WithCrLf(const std::string& text) {
  std::string out;
  bool first = true;
  for (std::string_view line : EditorLines(text)) {
    if (!first) out += "\r\n";
    first = false;
    out += line;
  }
  return out;
}

TEST(UnstorableInAnsi, CountsTheCharactersThatDoNotComeBack) {
  struct Case {
    const char* text;
    int offset;
    bool twoByte;
    bool allBytes;
    size_t count;
  };
  const Case cases[] = {
      {"", 0, false, false, 0},
      {"Plain ASCII, 123 ~^`!", 0, false, false, 0},
      {"Plain ASCII, 123 ~^`!", 848, false, false, 0},
      {"åäö ÅÄÖ é ü ß", 0, false, false, 0},
      {"åäö", 848, false, false, 3},         // 228.. under 848 reads back as Cyrillic
      {"5 € kostar", 0, false, false, 1},    // U+20AC is written as " \xAC"
      {"Привет", 0, false, false, 6},        // each letter written as two low bytes
      {"Привет мир", 848, false, false, 0},  // а..я and А..Я are the bytes 192..255
      {"ёж Ё", 848, false, false, 2},        // ё and Ё lie outside 192..255 under 848
      {"中文", 0, false, false, 2},
      {"Pris 5 € för 中文,\r\nåäö\r\nрусский", 0, false, false, 10},
      {"Ã©", 0, false, false, 2},                        // the bytes C3 A9 read back as é
      {"\xC3\xAD\xC2\xA0\xC2\x80", 0, false, false, 0},  // ED A0 80 reads back byte by byte
      {"中", 0, true, false, 1},
      {"\xEC\x93\xA3", 0, true, false, 0},  // U+C4E3 is the two-byte character C4 E3
      {"äb", 0, true, false, 2},            // two-byte mode reads E4 62 as one character
      {"ä", 0, true, false, 0},             // a lone last byte stays one character
      {"ab", 0, false, true, 0},            // with every byte converted ASCII is itself,
      {"ab", 848, false, true, 2},          // unless an offset shifts it
  };
  for (const Case& k : cases) {
    const CharacterState st = State(k.offset, k.twoByte, k.allBytes);
    EXPECT_EQ(UnstorableInAnsi(k.text, st), k.count)
        << k.text << " offset " << k.offset << (k.twoByte ? " two-byte" : "")
        << (k.allBytes ? " all bytes" : "");
    // The count is 0 exactly when the save gives the text back.
    EXPECT_EQ(k.count == 0, ReadBack(k.text, st) == WithCrLf(k.text)) << k.text;
  }
}

std::vector<std::string> SplitCharacters(const std::string& text) {
  std::vector<std::string> chars;
  for (size_t i = 0; i < text.size();) {
    size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    chars.push_back(text.substr(i, n));
    i += n;
  }
  return chars;
}

// Characters, Latin-1 with its C1 and UTF-8 lookalikes, Cyrillic, Greek, the euro and Chinese,
// drawn at random into texts, under every kind of state.
TEST(UnstorableInAnsi, AgreesWithTheSaveOnGeneratedTexts) {
  const std::vector<std::string> pool =
      SplitCharacters("aZ 0,.åäöÃ©í\xC2\xA0\xC2\x80\xC2\xBF€ёЁжЖпрαβΩ中文한ǅ\xEF\xBF\xBF");
  std::mt19937 rng(12);
  std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
  std::uniform_int_distribution<int> length(0, 12);
  for (const CharacterState& st : {State(0), State(848), State(720), State(0, true),
                                   State(848, true), State(0, false, true)}) {
    for (int round = 0; round < 3000; ++round) {
      std::string text;
      size_t characters = 0;
      for (int n = length(rng); n > 0; --n, ++characters) text += pool[pick(rng)];
      if (round % 5 == 0) text += "\r\n" + pool[pick(rng)], ++characters;
      const size_t count = UnstorableInAnsi(text, st);
      ASSERT_EQ(count == 0, ReadBack(text, st) == WithCrLf(text))
          << text << " offset " << st.CodeOffset << " two-byte " << st.TwoByteMode;
      ASSERT_LE(count, characters) << text;
    }
  }
}

// Between blanks every character is read back on its own, so the count is the number of
// characters that do not survive a save by themselves.
TEST(UnstorableInAnsi, BetweenBlanksCountsEachCharacterThatFailsAlone) {
  const std::vector<std::string> pool = SplitCharacters("aåÃ©\xC2\x80€ёЁжα中");
  std::mt19937 rng(5);
  std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
  for (const CharacterState& st : {State(0), State(848), State(720)}) {
    for (int round = 0; round < 500; ++round) {
      std::string text;
      size_t failing = 0;
      for (int n = 0; n < 6; ++n) {
        const std::string& ch = pool[pick(rng)];
        text += ch + " ";
        if (ReadBack(ch, st) != ch) ++failing;
      }
      ASSERT_EQ(UnstorableInAnsi(text, st), failing) << text << " offset " << st.CodeOffset;
    }
  }
}

// Counted over the editor's lines the count is the one of its whole text.
TEST(UnstorableInAnsi, TheEditorsLinesCountAsItsText) {
  const std::vector<std::string> pool = SplitCharacters("ab åä€ёж中\xC2\x80");
  std::mt19937 rng(3);
  for (const CharacterState& st : {State(0), State(848), State(0, true)}) {
    for (int round = 0; round < 300; ++round) {
      std::string text;
      for (int n = static_cast<int>(rng() % 30); n > 0; --n) {
        text += rng() % 6 == 0 ? std::string("\r\n") : pool[rng() % pool.size()];
      }
      ASSERT_EQ(UnstorableInAnsi(MemoryEditor(text), st), UnstorableInAnsi(text, st)) << text;
    }
  }
}

}  // namespace
}  // namespace ordvik
