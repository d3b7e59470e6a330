/*
 * Checks a SpellingSession against two tiny dictionaries and a lexicon folder, all written to
 * temporary directories. The shared state decides which dictionary applies, so the tests change
 * that state and ask the same session again, which has to follow without being rebuilt. The second
 * test imports a list file into the user's word list and reads the result back from disk.
 */
#include "spell/spelling.h"

#include <gtest/gtest.h>

#include "base/line_reader.h"
#include "input/lexicon_selection.h"
#include "state/shared_state.h"

#include "support/started_program.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

using testing::TempDir;

class SpellingSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dicts_.Write("en_US.aff", "SET UTF-8\nTRY dgo\n");
    dicts_.Write("en_US.dic", "2\ndog\nhave\n");
    dicts_.Write("sv_SE.aff", "SET UTF-8\nTRY hund\n");
    dicts_.Write("sv_SE.dic", "1\nhund\n");
    program_.Write("lex/sven/stavning.tab", "en_US\r\n");
    s_ = testing::StartedProgram(program_.str(), (program_.path() / "lex/sven").string());
  }
  TempDir dicts_, program_;
  // Replaced at the end of SetUp, once the lexicon folder it starts with has its stavning.tab.
  SharedState s_ = MakeStartupState();
};

TEST_F(SpellingSessionTest, TheLanguageFollowsLexiconOneUnlessTheUserChoseOne) {
  SpellingSession session(dicts_.str());
  EXPECT_EQ(SpellingDictionary(s_), "en_US");
  ASSERT_EQ(session.MisspelledWords(s_, "have a dgo").size(), 2u);  // "a" is not in the fixture
  EXPECT_EQ(session.Suggestions(s_, "dgo"), std::vector<std::string>{"dog"});

  ChooseSpellingLanguage(s_, "sv_SE");
  EXPECT_EQ(session.MisspelledWords(s_, "hund").size(), 0u);
  // An empty choice withdraws the user's, so en_US applies again; "hund" is in sv_SE alone and
  // counts as one misspelling.
  ChooseSpellingLanguage(s_, "");
  EXPECT_EQ(session.MisspelledWords(s_, "hund").size(), 1u);

  StavningClick(s_);
  EXPECT_EQ(SpellingDictionary(s_), "");
  EXPECT_TRUE(session.MisspelledWords(s_, "dgo").empty());

  // A lexicon without stavning.tab, or naming a dictionary that is not installed, checks nothing.
  StavningClick(s_);
  s_.EditPLex1.Text = (program_.path() / "lex/other").string();
  ButtonPLex2Click(s_);
  EXPECT_TRUE(session.MisspelledWords(s_, "dgo").empty());
  program_.Write("lex/other/stavning.tab", "xx_YY\r\n");
  EXPECT_TRUE(session.MisspelledWords(s_, "dgo").empty());
}

TEST_F(SpellingSessionTest, AListFileGoesIntoTheUsersWordList) {
  SpellingSession session(dicts_.str());
  EXPECT_EQ(session.MisspelledWords(s_, "katt hus").size(), 2u);
  // Five lines give three words: the text before " / " is taken, the blank line adds nothing, the
  // second "katt" is a duplicate, and "ordvik" has no separator and is taken whole.
  const auto list =
      program_.Write("lista.txt", "katt / cat\r\nhus / house\r\n\r\nkatt / kitty\r\nordvik\r\n");
  EXPECT_EQ(session.InsertListIntoWordList(s_, list.string(), " / "), 3u);
  EXPECT_EQ(ReadWholeFile(UserWordListPath(s_.ProgramDir)), "katt\r\nhus\r\nordvik\r\n");
  EXPECT_EQ(s_.PendingMessage, "");
  EXPECT_TRUE(session.MisspelledWords(s_, "katt hus ordvik").empty());
  // Again: nothing new, the file stays as it is.
  s_.PendingMessage.clear();
  EXPECT_EQ(session.InsertListIntoWordList(s_, list.string(), " / "), 0u);
  EXPECT_EQ(ReadWholeFile(UserWordListPath(s_.ProgramDir)), "katt\r\nhus\r\nordvik\r\n");

  // Cleared so that the message expected below can come from the missing file alone.
  s_.PendingMessage.clear();
  EXPECT_EQ(session.InsertListIntoWordList(s_, (program_.path() / "saknas.txt").string(), " / "),
            0u);
  EXPECT_FALSE(s_.PendingMessage.empty());
}

}  // namespace
}  // namespace ordvik
