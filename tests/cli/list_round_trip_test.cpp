// An 8-bit lexicon through a list and back: to-list --ansi writes the lines as "Spara som ANSI"
// saves the output box, and inserting that list gives the lexicon its own headwords again;
// the UTF-8 list, which would double every non-ASCII headword, is refused.
#include <gtest/gtest.h>

#include <sstream>

#include "base/line_reader.h"
#include "cli/cli.h"
#include "support/cli_runner.h"
#include "support/temp_lexicon.h"
#include "text/ansi_check.h"
#include "text/output_file.h"
#include "tools/letter_file_update.h"

namespace ordvik {
namespace {

using Result = testing::CliResult;
using testing::RunCli;

std::string Without(std::string text, const std::string& end) {
  if (text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0)
    text.resize(text.size() - end.size());
  return text;
}

class ListRoundTrip : public ::testing::Test {
 protected:
  ListRoundTrip() : lex_("sven") {
    lex_.Entry('h', {".hus", "house", "home"});
    lex_.Entry('k', {".kr\xE4"
                     "ftor",
                     "crayfish", ".k\xF6k", "kitchen"});
    lex_.Entry(0xE4, {".\xE4pple", "apple"});
    lex_.Comment('k', {".k\xF6k", "neutrum"});
  }
  std::string Target(const std::string& name) const { return (dir_.path() / name).string(); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    return dir_.Write(name, bytes).string();
  }

  testing::TempLexicon lex_;
  testing::TempDir dir_;
};

TEST_F(ListRoundTrip, AnsiListIsWhatSaveAsAnsiWrites) {
  for (const std::vector<std::string>& flags :
       {std::vector<std::string>{}, {"--comments"}, {"--to-utf8"}}) {
    std::vector<std::string> shown = {"to-list"}, ansi = {"to-list", "--ansi"};
    shown.insert(shown.end(), flags.begin(), flags.end());
    ansi.insert(ansi.end(), flags.begin(), flags.end());
    shown.push_back(lex_.dir());
    ansi.push_back(lex_.dir());
    const Result box = RunCli(shown);
    const Result file = RunCli(ansi);
    ASSERT_EQ(box.rc, 0);
    ASSERT_EQ(file.rc, 0);
    // The output box holds the lines joined by line ends, without one after the last.
    EXPECT_EQ(file.out, EditorTextToAnsiFile(Without(box.out, "\n"), CharacterState{}));
    EXPECT_NE(box.out.find("k\xC3\xB6k"), std::string::npos);
    EXPECT_NE(file.out.find(".k\xF6k / kitchen"), std::string::npos) << file.out;
  }
}

// The lexicon's own list inserted into a copy of it changes nothing: every letter file keeps
// its bytes, the end records included, and so every headword its one spelling.
TEST_F(ListRoundTrip, AnsiListInsertedIntoACopyChangesNothing) {
  PrepareLetterFiles(lex_.dir());  // all 40 letters, as a lexicon the tools made
  const std::string list =
      Write("sven.txt", RunCli({"to-list", "--ansi", "--comments", lex_.dir()}).out);
  std::filesystem::copy(lex_.dir(), Target("copy"));
  const Result inserted = RunCli({"insert", list, Target("copy")});
  ASSERT_EQ(inserted.rc, 0) << inserted.err;
  size_t compared = 0;
  for (const auto& e : std::filesystem::directory_iterator(lex_.dir())) {
    const std::string name = e.path().filename().string();
    EXPECT_EQ(ReadWholeFile(Target("copy") + "/" + name), ReadWholeFile(e.path())) << name;
    ++compared;
  }
  EXPECT_EQ(compared, 80u);
  const Result found = RunCli({"lookup", Target("copy"), "k\xC3\xB6k"});
  EXPECT_NE(found.out.find("\"exact\":true"), std::string::npos) << found.out;
}

TEST_F(ListRoundTrip, Utf8ListIsRefusedByAnEightBitLexicon) {
  const std::string list = Write("sven-utf8.txt", RunCli({"to-list", lex_.dir()}).out);
  std::filesystem::copy(lex_.dir(), Target("copy"));
  const std::string before = ReadWholeFile(Target("copy") + "/kalt.lex");
  const Result refused = RunCli({"insert", list, Target("copy")});
  EXPECT_EQ(refused.rc, 1);
  EXPECT_NE(refused.err.find("Spara som ANSI"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("--ansi"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
  EXPECT_EQ(ReadWholeFile(Target("copy") + "/kalt.lex"), before);
  EXPECT_FALSE(FileExists(Target("copy") + "/balt.lex"));  // not even the missing files made

  // Forced, the bytes go in as they are: "kök" gets its UTF-8 spelling as a second headword,
  // the doubling the refusal guards against.
  const Result forced = RunCli({"insert", "--force", list, Target("copy")});
  EXPECT_EQ(forced.rc, 0) << forced.err;
  const std::string k = ReadWholeFile(Target("copy") + "/kalt.lex");
  EXPECT_NE(k.find(".k\xC3\xB6k\r\n"), std::string::npos);
  EXPECT_NE(k.find(".k\xF6k\r\n"), std::string::npos);
  EXPECT_NE(RunCli({"count", Target("copy")}).out, RunCli({"count", lex_.dir()}).out);

  // A UTF-8 lexicon takes the UTF-8 list as it is.
  EXPECT_EQ(RunCli({"insert", "--utf8", list, Target("utf8")}).rc, 0);
}

TEST_F(ListRoundTrip, ReverseListAndMergeListsWriteAnsiToo) {
  const std::string list = Write("l.txt", "k\xF6k / kitchen\r\n\xE4pple / apple\r\n");
  EXPECT_EQ(RunCli({"reverse-list", list}).out, "kitchen / k\xC3\xB6k\napple / \xC3\xA4pple\n");
  EXPECT_EQ(RunCli({"reverse-list", "--ansi", list}).out,
            "kitchen / k\xF6k\r\napple / \xE4pple\r\n");
  EXPECT_EQ(RunCli({"merge-lists", "--ansi", "--width", "0", "--sep", "|", list, list}).out,
            "k\xF6k / kitchen|k\xF6k / kitchen\r\n\xE4pple / apple|\xE4pple / apple\r\n");
}

// Characters 8-bit text cannot hold (a hyphen U+2010 kept as its UTF-8 bytes in a Latin-1
// lexicon, Cyrillic at offset 0) are counted as "Spara som ANSI" counts them: without --force
// the list command writes nothing and fails, with it the list is written and the loss told.
TEST_F(ListRoundTrip, AnsiRefusesWhatEightBitTextCannotHoldUnlessForced) {
  lex_.Entry('t', {".t\xE4nk", "well\xE2\x80\x90known", "think"});
  const std::string list = Write("l.txt",
                                 "t\xC3\xA4nk / well\xE2\x80\x90known\r\n"
                                 "dom / \xD0\xB4\xD0\xBE\xD0\xBC\r\n");
  struct Case {
    std::vector<std::string> args;
    size_t lost;
  };
  for (const Case& c : std::vector<Case>{
           {{"to-list", lex_.dir()}, 1},
           {{"to-list", "--comments", lex_.dir()}, 1},
           {{"reverse-list", list}, 4},
           {{"merge-lists", list, list}, 8},
       }) {
    SCOPED_TRACE(c.args[0]);
    const Result shown = RunCli(c.args);
    ASSERT_EQ(shown.rc, 0) << shown.err;
    // The window's own check of the output box, saved as ANSI.
    EXPECT_EQ(UnstorableInAnsi(shown.out, CharacterState{}), c.lost);

    std::vector<std::string> ansi = c.args;
    ansi.insert(ansi.begin() + 1, "--ansi");
    const Result refused = RunCli(ansi);
    EXPECT_EQ(refused.rc, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find(std::to_string(c.lost) + " tecken"), std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;

    ansi.insert(ansi.begin() + 1, "--force");
    const Result forced = RunCli(ansi);
    EXPECT_EQ(forced.rc, 0) << forced.err;
    EXPECT_NE(forced.err.find(std::to_string(c.lost) + " tecken"), std::string::npos) << forced.err;
    EXPECT_NE(forced.out.find("\r\n"), std::string::npos);
  }
  // What 8-bit text holds passes without a word.
  const Result clean = RunCli({"reverse-list", "--ansi", Write("ok.txt", "k\xF6k / kitchen\r\n")});
  EXPECT_EQ(clean.rc, 0);
  EXPECT_EQ(clean.err, "");
}

// A Cyrillic lexicon (offset 848) converted to UTF-8 in the list comes back to its own bytes.
TEST_F(ListRoundTrip, OffsetGivesTheCodePageBack) {
  testing::TempLexicon ru("ru");
  ru.Entry('d', {".\xE4\xEE\xEC", "house"});  // дом
  const Result shown = RunCli({"to-list", "--to-utf8", "--offset", "848", ru.dir()});
  EXPECT_NE(shown.out.find(".\xD0\xB4\xD0\xBE\xD0\xBC / house"), std::string::npos) << shown.out;
  const Result ansi = RunCli({"to-list", "--to-utf8", "--ansi", "--offset", "848", ru.dir()});
  EXPECT_NE(ansi.out.find(".\xE4\xEE\xEC / house\r\n"), std::string::npos);
  EXPECT_EQ(RunCli({"to-list", "--offset", "x", ru.dir()}).rc, 2);
}

}  // namespace
}  // namespace ordvik
