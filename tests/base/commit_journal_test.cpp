// The commit journal: what it records reads back exactly, a journal cut short is never taken
// for a whole one, and the renames a killed run left undone are finished by the next.
#include "base/commit_journal.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <set>

#include "base/folder_lock.h"
#include "base/temp_files.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir))
    files[e.path().filename().string()] = ReadWholeFile(e.path());
  return files;
}

TEST(CommitJournal, ReadsBackWhatItRecorded) {
  testing::TempDir dir;
  const fs::path d = dir.path();
  const std::vector<PendingRename> renames = {
      {d / "aalt.lex.ordvik-tmp-abcdef", d / "aalt.lex", d / "aalt.bak"},
      {d / "\xE4"
           "alt.lex.ordvik-tmp-123456",
       d / "\xE4"
           "alt.lex",
       {}},
      // Names with a tab, a line end or a percent sign in them.
      {d / "a\tb%41\r\n.ordvik-tmp-x", d / "a\tb%41\r\n", d / "%"},
      // A letter file reached through a link, outside the folder.
      {"/elsewhere/halt.lex.ordvik-tmp-q", "/elsewhere/halt.lex", "/elsewhere/halt.bak"},
  };
  const std::string bytes = JournalBytes(d, renames);
  // Kept relative to the folder where it can be, so a moved folder keeps its journal.
  EXPECT_NE(bytes.find("\naalt.lex.ordvik-tmp-abcdef\taalt.lex\taalt.bak\n"), std::string::npos)
      << bytes;
  const auto back = ParseJournal(d, bytes);
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->size(), renames.size());
  for (size_t i = 0; i < renames.size(); ++i) {
    EXPECT_EQ((*back)[i].from, renames[i].from);
    EXPECT_EQ((*back)[i].to, renames[i].to);
    EXPECT_EQ((*back)[i].backup, renames[i].backup);
  }
}

TEST(CommitJournal, AJournalCutShortOrDamagedIsRefused) {
  const fs::path d = "/lex";
  const std::string whole =
      JournalBytes(d, {{d / "a.tmp", d / "a", d / "a.bak"}, {d / "b.tmp", d / "b", {}}});
  ASSERT_TRUE(ParseJournal(d, whole).has_value());
  for (size_t n = 0; n < whole.size(); ++n) {
    EXPECT_FALSE(ParseJournal(d, whole.substr(0, n)).has_value()) << n;
  }
  for (const std::string bad :
       {"ordvik-journal 1\na.tmp\ta\nslut\n", "ordvik-journal 1\na.tmp\ta\tb\tc\nslut\n",
        "ordvik-journal 1\na%4.tmp\ta\t\nslut\n", "ordvik-journal 1\n\ta\t\nslut\n",
        "ordvik-journal 2\nslut\n"}) {
    EXPECT_FALSE(ParseJournal(d, bad).has_value()) << bad;
  }
  EXPECT_TRUE(ParseJournal(d, "ordvik-journal 1\nslut\n").has_value());
}

// A folder of three letter files with their new versions written beside them, as a run has
// them just before its commit.
struct StagedFolder {
  testing::TempDir dir;
  std::vector<PendingRename> renames;
  StagedFolder() {
    for (const char* name : {"aalt", "balt", "calt"}) {
      const std::string n = name;
      dir.Write(n + ".lex", "old " + n);
      TempFile t(dir.path() / (n + ".lex"));
      const std::string bytes = "new " + n;
      EXPECT_EQ(::write(t.fd(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
      t.Keep();
      renames.push_back({t.path(), dir.path() / (n + ".lex"), dir.path() / (n + ".bak")});
    }
  }
};

// Runs the commit in a child that is killed by SIGKILL after `done` of the renames, each with
// its backup, as ApplyCommitJournal makes them.
void CommitKilledAfter(const StagedFolder& f, size_t done) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    WriteCommitJournal(f.dir.path(), f.renames);
    for (size_t i = 0; i < done; ++i) {
      if (LinkAsBackup(f.renames[i].to, f.renames[i].backup)) ::_exit(3);
      fs::rename(f.renames[i].from, f.renames[i].to);
    }
    ::raise(SIGKILL);
    ::_exit(4);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
}

TEST(CommitJournal, TheNextRunFinishesTheRenamesOfAKilledOne) {
  for (size_t done = 0; done <= 3; ++done) {
    SCOPED_TRACE(done);
    StagedFolder f;
    CommitKilledAfter(f, done);
    ASSERT_TRUE(fs::exists(f.dir.path() / kJournalName));
    EXPECT_TRUE(FinishPendingCommit(f.dir.path()));
    EXPECT_EQ(Snapshot(f.dir.path()),
              (std::map<std::string, std::string>{{"aalt.lex", "new aalt"},
                                                  {"aalt.bak", "old aalt"},
                                                  {"balt.lex", "new balt"},
                                                  {"balt.bak", "old balt"},
                                                  {"calt.lex", "new calt"},
                                                  {"calt.bak", "old calt"}}));
    EXPECT_FALSE(FinishPendingCommit(f.dir.path()));
  }
}

TEST(CommitJournal, AWholeCommitLeavesNoJournal) {
  StagedFolder f;
  WriteCommitJournal(f.dir.path(), f.renames);
  ApplyCommitJournal(f.dir.path(), f.renames);
  const auto files = Snapshot(f.dir.path());
  EXPECT_EQ(files.size(), 6u);
  EXPECT_EQ(files.at("balt.lex"), "new balt");
  EXPECT_EQ(files.at("balt.bak"), "old balt");
}

TEST(CommitJournal, TheWindowFinishesOnlyWhenNoRunHoldsTheFolder) {
  StagedFolder f;
  CommitKilledAfter(f, 1);
  {
    // A living run in the middle of its renames: its journal is not ours to finish.
    const auto held = FolderLock::TryTake(f.dir.path());
    ASSERT_TRUE(held.has_value());
    EXPECT_FALSE(FinishInterruptedCommit(f.dir.path()));
    EXPECT_EQ(ReadWholeFile(f.dir.path() / "calt.lex"), "old calt");
  }
  EXPECT_TRUE(FinishInterruptedCommit(f.dir.path()));
  EXPECT_EQ(ReadWholeFile(f.dir.path() / "calt.lex"), "new calt");
  EXPECT_FALSE(fs::exists(f.dir.path() / kJournalName));
}

}  // namespace
}  // namespace ordvik
