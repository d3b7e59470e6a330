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
// its backup, as ApplyCommitJournal makes them; with `nextBackedUp` also after the backup of the
// next one, before its rename.
void CommitKilledAfter(const StagedFolder& f, size_t done, bool nextBackedUp = false) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    WriteCommitJournal(f.dir.path(), f.renames);
    for (size_t i = 0; i < done; ++i) {
      if (LinkAsBackup(f.renames[i].to, f.renames[i].backup)) ::_exit(3);
      fs::rename(f.renames[i].from, f.renames[i].to);
    }
    if (nextBackedUp && LinkAsBackup(f.renames[done].to, f.renames[done].backup)) ::_exit(3);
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

// The backup is then a second name of the file itself; linking it again must leave no temporary
// name behind.
TEST(CommitJournal, AKillBetweenABackupAndItsRenameLeavesNoExtraFile) {
  for (size_t done = 0; done < 3; ++done) {
    SCOPED_TRACE(done);
    StagedFolder f;
    CommitKilledAfter(f, done, true);
    EXPECT_TRUE(FinishPendingCommit(f.dir.path()));
    EXPECT_EQ(Snapshot(f.dir.path()),
              (std::map<std::string, std::string>{{"aalt.lex", "new aalt"},
                                                  {"aalt.bak", "old aalt"},
                                                  {"balt.lex", "new balt"},
                                                  {"balt.bak", "old balt"},
                                                  {"calt.lex", "new calt"},
                                                  {"calt.bak", "old calt"}}));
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

// A lexicon folder handed over by someone else: a letter file with a new version staged beside
// it, a file outside the folder, links out of it, and files of other names.
struct HandedOverFolder {
  testing::TempDir root;
  fs::path lex = root.path() / "lex";
  fs::path outside = root.Write("hem/.bashrc", "secret\n");
  HandedOverFolder() {
    root.Write("lex/aalt.lex", "old a");
    root.Write("lex/aalt.lex.ordvik-tmp-1-abcdef", "new a");
    root.Write("lex/readme.txt", "evil");
    root.Write("lex/halt.lex.ordvik-tmp-1-abcdef", "new h");
    root.Write("lex/.ordvik-lock.ordvik-tmp-1-abcdef", "x");
    fs::create_directory(lex / "sub");
    root.Write("lex/sub/aalt.lex.ordvik-tmp-1-abcdef", "new a");
    fs::create_symlink("../hem/.bashrc", lex / "halt.lex");
    fs::create_symlink("../hem/.bashrc", lex / "aalt.lex.ordvik-tmp-2-linked");
  }
  // Every name of the folder, hidden ones too, with its bytes or, for a link, what it names.
  std::map<std::string, std::string> State() const {
    std::map<std::string, std::string> state;
    for (const auto& e : fs::recursive_directory_iterator(root.path())) {
      const std::string name = e.path().lexically_relative(root.path()).string();
      if (e.is_symlink()) {
        state[name] = "-> " + fs::read_symlink(e.path()).string();
      } else if (e.is_regular_file()) {
        state[name] = ReadWholeFile(e.path());
      } else {
        state[name] = "(mapp)";
      }
    }
    return state;
  }
};

TEST(CommitJournal, AJournalThatAsksForMoreThanItsOwnRenamesIsRefusedAndKeptAside) {
  const std::string kAbs = "%ROOT%";
  const std::vector<std::string> hostile = {
      // Outside the folder, by an absolute path or by "..".
      "readme.txt\t%ROOT%/hem/.bashrc\t",
      "readme.txt\t../hem/.bashrc\t",
      "%ROOT%/hem/.bashrc\taalt.lex\t",
      "../hem/.bashrc\taalt.lex\t",
      "aalt.lex.ordvik-tmp-1-abcdef\taalt.lex\t../hem/.bashrc",
      "aalt.lex.ordvik-tmp-1-abcdef\taalt.lex\t%ROOT%/hem/.bashrc",
      // Below a subfolder, or the folder itself.
      "sub/aalt.lex.ordvik-tmp-1-abcdef\taalt.lex\t",
      "..\taalt.lex\t",
      "aalt.lex.ordvik-tmp-1-abcdef\t.\t",
      // A file that is no temporary file of its target, or of another target.
      "readme.txt\taalt.lex\t",
      "halt.lex.ordvik-tmp-1-abcdef\taalt.lex\t",
      "aalt.lex\treadme.txt\t",
      // A backup under another name than the target's.
      "aalt.lex.ordvik-tmp-1-abcdef\taalt.lex\treadme.txt",
      // The program's own files are nobody's target.
      ".ordvik-lock.ordvik-tmp-1-abcdef\t.ordvik-lock\t",
      // Links out of the folder are not followed: not as target, not as the new file.
      "halt.lex.ordvik-tmp-1-abcdef\thalt.lex\thalt.bak",
      "aalt.lex.ordvik-tmp-2-linked\taalt.lex\taalt.bak",
      // A valid rename does not carry a bad one through.
      "aalt.lex.ordvik-tmp-1-abcdef\taalt.lex\taalt.bak\nreadme.txt\t../hem/.bashrc\t",
  };
  for (std::string line : hostile) {
    HandedOverFolder f;
    for (size_t at; (at = line.find(kAbs)) != std::string::npos;)
      line.replace(at, kAbs.size(), f.root.str());
    SCOPED_TRACE(line);
    const std::string journal = "ordvik-journal 1\n" + line + "\nslut\n";
    f.root.Write("lex/" + std::string(kJournalName), journal);
    auto before = f.State();
    try {
      FinishPendingCommit(f.lex);
      ADD_FAILURE() << "applied";
    } catch (const FileReadError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("har inte använts"), std::string::npos) << what;
      EXPECT_NE(what.find(std::string(kRefusedJournalName)), std::string::npos) << what;
    }
    // Nothing but the journal has moved, and it is kept whole under its new name.
    before.erase("lex/" + std::string(kJournalName));
    before["lex/" + std::string(kRefusedJournalName)] = journal;
    EXPECT_EQ(f.State(), before);
    EXPECT_EQ(ReadWholeFile(f.outside), "secret\n");
    // The next run finds no journal in its way.
    EXPECT_FALSE(FinishPendingCommit(f.lex));
  }
}

TEST(CommitJournal, ARefusalKeepsEveryEarlierRefusedJournal) {
  HandedOverFolder f;
  for (const char* target : {"../hem/.bashrc", "/etc/passwd"}) {
    f.root.Write("lex/" + std::string(kJournalName),
                 "ordvik-journal 1\nreadme.txt\t" + std::string(target) + "\t\nslut\n");
    EXPECT_THROW(FinishPendingCommit(f.lex), FileReadError);
  }
  EXPECT_NE(ReadWholeFile(f.lex / kRefusedJournalName).find("../hem/.bashrc"), std::string::npos);
  EXPECT_NE(ReadWholeFile(f.lex / (std::string(kRefusedJournalName) + "-2")).find("/etc/passwd"),
            std::string::npos);
}

TEST(CommitJournal, AJournalThatIsNoFileIsRefusedUnread) {
  HandedOverFolder f;
  fs::create_symlink("../hem/.bashrc", f.lex / kJournalName);
  EXPECT_THROW(FinishPendingCommit(f.lex), FileReadError);
  EXPECT_TRUE(fs::is_symlink(f.lex / kRefusedJournalName));
  EXPECT_EQ(ReadWholeFile(f.outside), "secret\n");
}

TEST(CommitJournal, ItsOwnRenamesInTheSameFolderAreStillDone) {
  HandedOverFolder f;
  f.root.Write("lex/" + std::string(kJournalName),
               "ordvik-journal 1\naalt.lex.ordvik-tmp-1-abcdef\taalt.lex\taalt.bak\n"
               "halt.lex.ordvik-tmp-1-abcdef\thx.lex\t\nslut\n");
  // A target predicate narrows the names further: hx.lex is no letter file.
  const JournalTargetNames letterFiles = [](std::string_view name) { return name == "aalt.lex"; };
  EXPECT_THROW(FinishPendingCommit(f.lex, letterFiles), FileReadError);
  f.root.Write("lex/" + std::string(kJournalName),
               "ordvik-journal 1\naalt.lex.ordvik-tmp-1-abcdef\taalt.lex\taalt.bak\nslut\n");
  EXPECT_TRUE(FinishPendingCommit(f.lex, letterFiles));
  EXPECT_EQ(ReadWholeFile(f.lex / "aalt.lex"), "new a");
  EXPECT_EQ(ReadWholeFile(f.lex / "aalt.bak"), "old a");
}

}  // namespace
}  // namespace ordvik
