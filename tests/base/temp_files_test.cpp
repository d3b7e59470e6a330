// Temporary files: names no two writers share, the sweep that removes only what dead writers
// left, and the signal handler that removes a killed run's files.
#include "base/temp_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <memory>
#include <optional>
#include <set>

#include "base/commit_journal.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

namespace fs = std::filesystem;

using testing::FolderNames;

TEST(TempFile, EveryWriterGetsItsOwnNameAndLeavesNothing) {
  testing::TempDir dir;
  const fs::path target = dir.path() / "aalt.lex";
  std::set<fs::path> seen;
  {
    std::vector<TempFile> files;
    for (int i = 0; i < 50; ++i) {
      files.emplace_back(target);
      EXPECT_EQ(files.back().path().parent_path(), dir.path());
      EXPECT_EQ(files.back().path().filename().string().rfind("aalt.lex.ordvik-tmp-", 0), 0u);
      seen.insert(files.back().path());
    }
    EXPECT_EQ(seen.size(), 50u);
    EXPECT_EQ(FolderNames(dir.path()).size(), 50u);
  }
  EXPECT_TRUE(FolderNames(dir.path()).empty());
}

TEST(TempFile, KeptFileStaysAndAFolderThatTakesNoFileIsAnError) {
  testing::TempDir dir;
  fs::path kept;
  {
    TempFile t(dir.path() / "x.txt");
    kept = t.path();
    t.Keep();
  }
  EXPECT_TRUE(fs::exists(kept));
  EXPECT_THROW(TempFile(dir.path() / "no" / "x.txt"), std::system_error);
}

TEST(RemoveStaleTemporaries, RemovesOnlyWhatNoLivingWriterHolds) {
  testing::TempDir dir;
  const fs::path d = dir.path();
  const std::set<std::string> leftByDeadRuns = {
      "aalt.lex.ordvik-tmp-Ab12Cd",  // a run killed while writing
      "aalt.lex.ordvik-tmp7",        // the counted names of earlier versions
      "halt.bak.ordvik-tmp-zz9Zz9",  // a backup link made just before a kill
  };
  for (const auto& name : leftByDeadRuns) dir.Write(name, "half");
  const std::set<std::string> others = {"aalt.lex", "aalt.bak", "notes.txt", "x.ordvik"};
  for (const auto& name : others) dir.Write(name, "keep");
  TempFile living(d / "balt.lex");
  fs::create_directory(d / "sub.ordvik-tmp-dir");  // not a file this program makes

  EXPECT_EQ(RemoveStaleTemporaries(d), leftByDeadRuns.size());
  std::set<std::string> expected = others;
  expected.insert(living.path().filename().string());
  expected.insert("sub.ordvik-tmp-dir");
  EXPECT_EQ(FolderNames(d), expected);
}

TEST(RemoveStaleTemporaries, KeepsToItsTargetAndLeavesAJournalsFiles) {
  testing::TempDir dir;
  const fs::path d = dir.path();
  dir.Write("a.txt.ordvik-tmp-111111", "x");
  dir.Write("b.txt.ordvik-tmp-222222", "x");
  dir.Write("a.txt2.ordvik-tmp-333333", "x");
  EXPECT_EQ(RemoveStaleTemporaries(d, "a.txt"), 1u);
  EXPECT_EQ(FolderNames(d),
            (std::set<std::string>{"a.txt2.ordvik-tmp-333333", "b.txt.ordvik-tmp-222222"}));
  EXPECT_EQ(RemoveStaleTemporaries(d, "a.txt2"), 1u);

  // A journal names temporary files as the next state of the folder: they wait for it.
  dir.Write(std::string(kJournalName), "ordvik-journal 1\n");
  EXPECT_EQ(RemoveStaleTemporaries(d), 0u);
  EXPECT_TRUE(fs::exists(d / "b.txt.ordvik-tmp-222222"));
}

// A child that writes into a temporary file, reports its path and waits to be killed. Under a
// deferral it goes on, once told, to report "deferred" before the signal may end it.
class Writer {
 public:
  Writer(const fs::path& target, bool deferring) : deferring_(deferring) {
    int up[2], down[2];
    if (::pipe(up) != 0 || ::pipe(down) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(up[0]);
      ::close(down[1]);
      InstallTemporaryCleanupOnSignals();
      TempFile t(target);
      const std::string p = t.path().string() + "\n";
      std::optional<SignalDeferral> deferral;
      if (deferring) deferral.emplace();
      if (::write(up[1], p.data(), p.size()) < 0) ::_exit(3);
      char go = 0;
      if (::read(down[0], &go, 1) < 0) ::_exit(3);
      if (::write(up[1], "deferred\n", 9) < 0) ::_exit(3);
      deferral.reset();
      ::_exit(0);
    }
    ::close(up[1]);
    ::close(down[0]);
    fromChild_ = up[0];
    toChild_ = down[1];
    path_ = ReadLine();
  }
  ~Writer() {
    ::close(fromChild_);
    ::close(toChild_);
  }
  const fs::path& path() const { return path_; }

  /// Sends the signal, lets the child go on, and returns its exit status and what it said.
  std::pair<int, std::string> Kill(int sig) {
    ::kill(pid_, sig);
    // Only a deferring child is still there to be told; a write to a dead one would raise SIGPIPE.
    if (deferring_ && ::write(toChild_, "g", 1) < 0) return {-1, {}};
    int status = 0;
    ::waitpid(pid_, &status, 0);
    return {status, ReadLine()};
  }

 private:
  std::string ReadLine() {
    std::string line;
    char ch = 0;
    while (::read(fromChild_, &ch, 1) == 1 && ch != '\n') line.push_back(ch);
    return line;
  }
  bool deferring_;
  pid_t pid_ = -1;
  int fromChild_ = -1, toChild_ = -1;
  fs::path path_;
};

TEST(SignalCleanup, AKilledWriterLeavesNoTemporaryFile) {
  for (const int sig : {SIGINT, SIGTERM}) {
    for (const bool deferring : {false, true}) {
      SCOPED_TRACE(std::to_string(sig) + (deferring ? " deferred" : ""));
      testing::TempDir dir;
      Writer child(dir.path() / "t.txt", deferring);
      ASSERT_TRUE(fs::exists(child.path())) << child.path();
      const auto [status, said] = child.Kill(sig);
      EXPECT_TRUE(WIFSIGNALED(status));
      EXPECT_EQ(WIFSIGNALED(status) ? WTERMSIG(status) : 0, sig);
      // Under a deferral the child finishes its step before the signal ends it; without one it
      // never gets there.
      EXPECT_EQ(said, deferring ? "deferred" : "");
      EXPECT_TRUE(FolderNames(dir.path()).empty());
    }
  }
}

TEST(SignalCleanup, AListedFolderGoesWithTheListedFilesInIt) {
  testing::TempDir dir;
  const fs::path folder = dir.path() / ".lex.ny-1";
  const pid_t pid = ::fork();
  if (pid == 0) {
    InstallTemporaryCleanupOnSignals();
    fs::create_directory(folder);
    const ListedForRemoval listedFolder(folder, true);
    std::vector<std::unique_ptr<ListedForRemoval>> files;
    for (const char* name : {"aalt.lex", "acom.lex"}) {
      files.push_back(std::make_unique<ListedForRemoval>(folder / name, false));
      std::ofstream(folder / name) << "x";
    }
    ::raise(SIGTERM);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_EQ(WIFSIGNALED(status) ? WTERMSIG(status) : 0, SIGTERM);
  EXPECT_TRUE(FolderNames(dir.path()).empty());
}

}  // namespace
}  // namespace ordvik
