/*
 * Checks spelling from the splitting of a line into words to the JSON lines of the spell command.
 * WordsOfLine gives byte spans, a SpellChecker opened by folder and dictionary name judges single
 * words, and MisspelledWordsOfLine joins the two and adds each word's place. The fixture writes
 * one UTF-8 and one ISO-8859-7 dictionary, so most tests need nothing installed. A user's word
 * list counts only once it has been read into an open checker.
 */
#include "spell/spell_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/line_reader.h"

#include "support/cli_runner.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

using testing::RunCli;
using testing::TempDir;

// The spans are byte offsets into the line, so substr cuts them directly. The words are copied out
// to compare as plain strings.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  for (const WordSpan& w : WordsOfLine(line)) words.emplace_back(line.substr(w.start, w.length));
  return words;
}

TEST(SpellWords, RunsOfLettersWithInnerApostrophesAndHyphens) {
  // An apostrophe or hyphen stays only between letters, and a double hyphen splits. A run with a
  // digit goes whole: "A4" does not leave "A". Some literals are broken in two because a hex
  // escape takes in every hex digit after it, so "\xB6" followed directly by "bel" would swallow
  // the b and the e.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"Jag har en hundd.", {"Jag", "har", "en", "hundd"}},
      {"don't  CD-skiva 'citat' -x- a--b", {"don't", "CD-skiva", "citat", "x", "a", "b"}},
      {"don\xE2\x80\x99t", {"don\xE2\x80\x99t"}},  // typographic apostrophe
      {"3rd 2024 A4 ok", {"ok"}},                  // runs with digits are left out
      {"m\xC3\xB6"
       "bel,\xC3\xA5r",
       {"m\xC3\xB6"
        "bel",
        "\xC3\xA5r"}},                                                         // möbel,år
      {"\xD0\xBA\xD0\xBE\xD1\x82\xC2\xBB", {"\xD0\xBA\xD0\xBE\xD1\x82"}},      // кот»
      {"\xCE\xBD\xCE\xB1\xCE\x87\xCE\xB1", {"\xCE\xBD\xCE\xB1", "\xCE\xB1"}},  // να·α
      {"\xE6\x97\xA5\xE6\x9C\xAC"
       "text\xE3\x80\x82",
       {"text"}},  // 日本text。
      {"ab\xE4"
       "cd",
       {"ab", "cd"}},  // a byte that is no UTF-8
      {"", {}},
  };
  for (const auto& [line, words] : cases) EXPECT_EQ(Words(line), words) << line;
}

// A small dictionary of our own, so the rules are tested apart from the system's dictionaries.
class SpellFixture : public ::testing::Test {
 protected:
  // Runs before each test, on a fixture object of its own, so files one test adds are not seen by
  // the next. SET names the character set of both files of a dictionary, and the first line of a
  // .dic file is its number of words.
  void SetUp() override {
    dir_.Write("xx_XX.aff", "SET UTF-8\nTRY adhknstuäö\n");
    dir_.Write("xx_XX.dic",
               "4\nhund\nkatt\nhus\nm\xC3\xB6"
               "bel\n");
    // ISO-8859-7: σπίτι is F3 F0 DF F4 E9
    dir_.Write("gr_GR.aff", "SET ISO8859-7\nTRY \xE1\xE9\xF0\xF3\xF4\xDF\n");
    dir_.Write("gr_GR.dic", "1\n\xF3\xF0\xDF\xF4\xE9\n");
  }
  TempDir dir_;
};

TEST_F(SpellFixture, MisspelledWordsWithTheirPlaceAndSuggestions) {
  auto checker = SpellChecker::Open(dir_.str(), "xx_XX");
  // Open gives an empty result when it finds no dictionary, so this must hold before the checker
  // is used.
  ASSERT_TRUE(checker);
  // "möbel" counts as one character per letter: "katt" after it is at column 7.
  const auto found = MisspelledWordsOfLine(*checker,
                                           "m\xC3\xB6"
                                           "bel hundd katt husx",
                                           3);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].word, "hundd");
  EXPECT_EQ(found[0].line, 3u);
  // Column counts characters from 1, start counts bytes from 0. Before "hundd" stand six
  // characters but seven bytes, as ö takes two, so both come to 7 here.
  EXPECT_EQ(found[0].column, 7u);
  EXPECT_EQ(found[0].start, 7u);
  EXPECT_EQ(found[0].length, 5u);
  EXPECT_EQ(found[1].word, "husx");
  // "möbel " is 6 characters, "hundd " 6 and "katt " 5, together 17, so "husx" starts at 18.
  EXPECT_EQ(found[1].column, 18u);
  const auto suggestions = checker->Suggest("hundd");
  EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), "hund"), suggestions.end());
}

TEST_F(SpellFixture, AnEightBitDictionaryIsAskedInItsOwnBytes) {
  auto checker = SpellChecker::Open(dir_.str(), "gr_GR");
  ASSERT_TRUE(checker);
  const std::string spiti = "\xCF\x83\xCF\x80\xCE\xAF\xCF\x84\xCE\xB9";      // σπίτι
  const std::string spitiBare = "\xCF\x83\xCF\x80\xCE\xB9\xCF\x84\xCE\xB9";  // σπιτι
  EXPECT_TRUE(checker->IsCorrect(spiti));
  // The words differ only in the accent on one letter, so this fails if the accent is lost on the
  // way to the dictionary's bytes.
  EXPECT_FALSE(checker->IsCorrect(spitiBare));
  const auto suggestions = checker->Suggest(spitiBare);
  // Suggestions come back as UTF-8, whatever the dictionary's own character set.
  EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), spiti), suggestions.end());
  // A word the dictionary's character set cannot hold belongs to no word of its language.
  EXPECT_TRUE(checker->IsCorrect("\xD0\xBA\xD0\xBE\xD1\x82"));  // кот
}

TEST_F(SpellFixture, TheUsersWordsAreKeptAndKnown) {
  const std::string list = (dir_.path() / "ordlista.txt").string();
  EXPECT_TRUE(AddUserWord(list, "Ordvik"));
  EXPECT_TRUE(AddUserWord(list, "hundd"));
  // A word already in the list still counts as success, but the file stays as it was.
  EXPECT_TRUE(AddUserWord(list, "Ordvik"));  // once only
  // The list holds one word per line, so a word with a line break would turn into two entries.
  EXPECT_FALSE(AddUserWord(list, "two\nlines"));
  EXPECT_EQ(ReadWholeFile(list), "Ordvik\r\nhundd\r\n");

  auto checker = SpellChecker::Open(dir_.str(), "xx_XX");
  ASSERT_TRUE(checker);
  // Writing "hundd" to the list has not taught it to this checker; ReadUserWords does that.
  EXPECT_FALSE(checker->IsCorrect("hundd"));
  checker->ReadUserWords(list);
  EXPECT_TRUE(checker->IsCorrect("hundd"));
  EXPECT_FALSE(checker->IsCorrect("kattt"));
  checker->Ignore("kattt");
  EXPECT_TRUE(checker->IsCorrect("kattt"));
}

TEST_F(SpellFixture, DictionaryNamesStayInTheirFolder) {
  // A real dictionary in the subfolder shows that "sub/xx_XX" is refused for its name, not for
  // want of files.
  dir_.Write("sub/xx_XX.aff", "SET UTF-8\n");
  dir_.Write("sub/xx_XX.dic", "1\nhund\n");
  EXPECT_EQ(ResolveDictionary(dir_.str(), "xx_XX"), "xx_XX");
  EXPECT_EQ(ResolveDictionary(dir_.str(), "xx"), "xx_XX");  // the first of the language
  EXPECT_EQ(ResolveDictionary(dir_.str(), "zz"), std::nullopt);
  EXPECT_EQ(ResolveDictionary(dir_.str(), "sub/xx_XX"), std::nullopt);
  EXPECT_EQ(ResolveDictionary(dir_.str(), "../xx_XX"), std::nullopt);
  // This path leads out and straight back to a dictionary that exists, and is still refused.
  EXPECT_FALSE(SpellChecker::Open(dir_.str(), "../" + dir_.path().filename().string() + "/xx_XX"));

  // A lexicon names the language written with it in stavning.tab; anything but a plain name is
  // no language.
  dir_.Write("lex/stavning.tab", "en_US\r\nrest\r\n");
  // Just the first line is the language, without its line break; "rest" is ignored.
  EXPECT_EQ(LexiconSpellingLanguage((dir_.path() / "lex").string()), "en_US");
  dir_.Write("bad/stavning.tab", "../../etc/passwd\r\n");
  EXPECT_EQ(LexiconSpellingLanguage((dir_.path() / "bad").string()), "");
  EXPECT_EQ(LexiconSpellingLanguage((dir_.path() / "none").string()), "");
}

TEST_F(SpellFixture, TheCommandPrintsOneJsonLinePerMisspelledWord) {
  const auto text = dir_.Write("t.txt", "katt hundd\r\n\r\nhus  kattx\r\n");
  // "xx" is enough here, as it resolves to xx_XX. Finding misspelled words is no failure: the exit
  // code stays 0.
  const auto r = RunCli({"spell", "--dictionaries", dir_.str(), "--lang", "xx", text.string()});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  EXPECT_EQ(r.out.find("{\"line\":1,\"column\":6,\"word\":\"hundd\",\"suggestions\":["), 0u)
      << r.out;
  EXPECT_NE(r.out.find("\n{\"line\":3,\"column\":6,\"word\":\"kattx\",\"suggestions\":["),
            std::string::npos)
      << r.out;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2);

  const auto words = dir_.Write("w.txt", "hundd\n");
  const auto withWords = RunCli({"spell", "--dictionaries", dir_.str(), "--lang", "xx_XX",
                                 "--words", words.string(), text.string()});
  EXPECT_EQ(withWords.out.find("hundd"), std::string::npos) << withWords.out;

  const auto noLanguage =
      RunCli({"spell", "--dictionaries", dir_.str(), "--lang", "zz", text.string()});
  // A missing dictionary or text file ends with 1, a call without arguments with 2.
  EXPECT_EQ(noLanguage.rc, 1);
  EXPECT_NE(noLanguage.err.find("ingen ordlista"), std::string::npos) << noLanguage.err;
  EXPECT_EQ(RunCli({"spell", "--dictionaries", dir_.str(), "--lang", "xx", "missing.txt"}).rc, 1);
  EXPECT_EQ(RunCli({"spell"}).rc, 2);
}

// The system's Swedish dictionary, which the set-up installs.
TEST(SpellSystem, SwedishAsTheUserWritesIt) {
  // Skips instead of failing where no Swedish dictionary is installed. The commands below pass no
  // folder and so use the system's.
  if (!ResolveDictionary(kSystemDictionaryFolder, "sv")) GTEST_SKIP() << "hunspell-sv saknas";
  TempDir dir;
  const auto wrong = dir.Write("fel.txt", "Jag har en hundd\n");
  const auto right = dir.Write("rätt.txt", "Jag har en hund\n");
  const auto r = RunCli({"spell", "--lang", "sv", wrong.string()});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out.find("{\"line\":1,\"column\":12,\"word\":\"hundd\",\"suggestions\":["), 0u)
      << r.out;
  // The quotes matter: without them the misspelled "hundd" itself would match.
  EXPECT_NE(r.out.find("\"hund\""), std::string::npos) << r.out;
  const auto ok = RunCli({"spell", "--lang", "sv", right.string()});
  EXPECT_EQ(ok.rc, 0);
  EXPECT_EQ(ok.out, "");
}

}  // namespace
}  // namespace ordvik
