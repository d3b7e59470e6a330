#include "lexicon/headword_sounds.h"

#include <gtest/gtest.h>

#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

using testing::CrLf;

std::vector<std::string> Files(const std::vector<HeadwordSound>& sounds) {
  std::vector<std::string> files;
  for (const HeadwordSound& s : sounds) files.push_back(s.file + "=" + s.spoken);
  return files;
}

// Every headword of every entry file once, in file order: no header or end record, no comment
// file, trailing blanks gone, a word in two files once.
TEST(HeadwordSounds, EveryHeadwordOfTheEntryFilesOnce) {
  testing::TempLexicon lex{"sven"};
  lex.Entry('k', {".ko  ", "cow", ".katt", "cat"});
  lex.Entry('h', {".hund", "dog", ".h\xE4st", "horse"});
  lex.Raw("xalt.lex", CrLf({".x", "x", ".hund", "dog again"}));
  lex.Comment('h', {".hund", "en kommentar"});
  EXPECT_EQ(Files(HeadwordsOf(lex.dir())),
            (std::vector<std::string>{"hund.wav=hund", "h\xC3\xA4st.wav=h\xC3\xA4st",
                                      "katt.wav=katt", "ko.wav=ko"}));
}

// An 8-bit lexicon speaks its words in the letters its teck.tab's character set gives them.
TEST(HeadwordSounds, AnOffsetLexiconIsSpokenInItsLetters) {
  testing::TempLexicon lex{"rusv"};
  lex.Entry('p', {".\xEF\xF0\xE8\xE2\xE5\xF2", "hej"});  // привет
  lex.Raw("teck.tab", CrLf({"Kodtext", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "204"}));
  const auto sounds = HeadwordsOf(lex.dir());
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].spoken, "привет");
}

}  // namespace
}  // namespace ordvik
