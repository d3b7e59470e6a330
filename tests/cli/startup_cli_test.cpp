// The commands start as the window starts: through the one start-up entry, so a lexicon is
// chosen as its "OK" chooses it, whatever a killed tool left in its folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "base/commit_journal.h"
#include "base/line_reader.h"
#include "base/temp_files.h"
#include "support/cli_runner.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

namespace fs = std::filesystem;
using testing::CrLf;
using testing::RunCli;

// A lexicon whose letter file h a tool was rewriting when it was killed: the new file is
// complete and the journal names its rename, which never happened.
struct InterruptedCommit : ::testing::Test {
  testing::TempLexicon lex{"sven"};
  InterruptedCommit() {
    lex.Entry('h', {".hund", "dog"});
    const fs::path target = fs::path(lex.dir()) / "halt.lex";
    const std::string bytes =
        CrLf({".h", "h", ".hund", "hound", ".h\xFF\xFF\xFF", "Filslutsindikering"});
    std::vector<PendingRename> renames;
    {
      TempFile t(target);
      EXPECT_EQ(::write(t.fd(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
      t.Keep();
      renames.push_back({t.path(), target, fs::path(lex.dir()) / "halt.bak"});
    }
    WriteCommitJournal(lex.dir(), renames);
  }
  std::string FirstLine(const std::string& out) { return out.substr(0, out.find('\n')); }
};

TEST_F(InterruptedCommit, EveryCommandFinishesTheCommitBeforeItReads) {
  struct Case {
    std::vector<std::string> args;
    std::string shown;
  };
  const Case cases[] = {
      {{"lookup", lex.dir(), "hund"}, "\"boxes\":[\"hound\""},
      {{"lookup", "--reading", lex.dir(), "hund"}, "\"boxes\":[\"hound\""},
      {{"type", lex.dir(), ",,hund1"}, "hound "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    testing::TempLexicon copy{"sven"};
    fs::remove_all(copy.dir());
    fs::copy(lex.dir(), copy.dir());
    std::vector<std::string> args = c.args;
    std::replace(args.begin(), args.end(), lex.dir(), copy.dir());
    const auto r = RunCli(args);
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(FirstLine(r.out).find(c.shown), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(fs::path(copy.dir()) / kJournalName));
    EXPECT_NE(ReadWholeFile(fs::path(copy.dir()) / "halt.bak").find("dog"), std::string::npos);
  }
}

// The default lexicon 1 of the program folder names a keyboard in its teck.tab; the lexicon the
// command names has none. A menu keyboard's "Stäng tangentb." runs the named lexicon's teck.tab,
// which is not there: the menu keyboard stays, and the default's keyboard does not open.
TEST(StartupCli, TheTeckTabOfTheDefaultLexiconIsNotTheChosenOnes) {
  testing::TempDir program;
  std::vector<std::string> teck = {"Ryska", "Kodtext"};
  for (int i = 1; i <= 10; ++i) teck.push_back("-");
  teck.insert(teck.end(), {"204", "-", "221"});
  program.Write("lex/sven/teck.tab", CrLf(teck));
  program.Write("lex/sven/aalt.lex", "");
  testing::TempLexicon chosen{"egen"};
  chosen.Entry('h', {".hund", "dog"});
  const auto r = RunCli({"type", "--program", program.str(), chosen.dir(), "\\o(1)\\x(2)"});
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_NE(r.out.find("\"keyboard_number\":102,"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace ordvik
