// Temporary files: names no two writers share, the sweep that removes only what dead writers
// left, and the signal handler that removes a killed run's files.
#include "base/temp_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "base/commit_journal.h"
#include "base/line_reader.h"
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

// A process id that no process has: a child's, once it has ended.
pid_t DeadPid() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

TEST(TempFile, TheNameCarriesTheWritersProcess) {
  testing::TempDir dir;
  TempFile t(dir.path() / "aalt.lex");
  const std::string name = t.path().filename().string();
  EXPECT_EQ(name.rfind("aalt.lex.ordvik-tmp-" + std::to_string(::getpid()) + "-", 0), 0u) << name;
  EXPECT_TRUE(IsTemporaryNameOf(name, "aalt.lex"));
  for (const auto& [other, target] : std::vector<std::pair<std::string, std::string>>{
           {name, "aalt.le"},
           {name, "alt.lex"},
           {"aalt.lex.ordvik-tmp-", "aalt.lex"},
           {"aalt.lex.ordvik-tmp", "aalt.lex"},
           {"aalt.lex.ordvik-tmp-1-a b", "aalt.lex"},
           {"aalt.lex.ordvik-tmp-1-a.b", "aalt.lex"},
           {"aalt.lex", "aalt.lex"},
       }) {
    EXPECT_FALSE(IsTemporaryNameOf(other, target)) << other << " of " << target;
  }
}

TEST(RemoveStaleTemporaries, TheNameTellsWhoseFileItIsAndNothingElseIsTouched) {
  testing::TempDir dir;
  const fs::path d = dir.path() / "mapp";
  const std::string dead = std::to_string(DeadPid());
  const std::string alive = std::to_string(::getpid());
  const fs::path outside = dir.Write("annat/fil", "keep");
  dir.Write("mapp/b.txt", "the user's");
  const std::set<std::string> leftByDeadRuns = {
      "a.txt.ordvik-tmp-" + dead + "-abc123",  // another target's, its writer gone
      "b.txt.ordvik-tmp-" + dead + "-abc123",  // this target's
      "b.txt.ordvik-tmp-Ab12Cd",               // this target's, an older version's name
  };
  const std::set<std::string> kept = {
      "b.txt",
      "c.txt.ordvik-tmp-" + alive + "-abc123",  // a living writer's, even while unlocked
      "d.txt.ordvik-tmp-" + dead + "-held",     // held locked by someone
      "f.txt.ordvik-tmp-Ab12Cd",                // another target's, by a name that says nothing
      "notes.ordvik-tmp.txt",                   // names that are not ours
      "x.ordvik-tmp-",
      "y.ordvik-tmp-a b",
      ".ordvik-tmp-" + dead + "-abc123",
  };
  for (const auto& name : leftByDeadRuns) dir.Write("mapp/" + name, "half");
  for (const auto& name : kept)
    if (name != "b.txt") dir.Write("mapp/" + name, "keep");
  const std::string link = "e.txt.ordvik-tmp-" + dead + "-link";
  fs::create_symlink(outside, d / link);
  const int held = ::open((d / ("d.txt.ordvik-tmp-" + dead + "-held")).c_str(), O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  EXPECT_EQ(RemoveStaleTemporaries(d, "b.txt"), leftByDeadRuns.size());
  std::set<std::string> expected = kept;
  expected.insert(link);
  EXPECT_EQ(FolderNames(d), expected);
  EXPECT_EQ(ReadWholeFile(outside), "keep");
  // A sweep of the whole folder takes the older version's names too, and no more.
  EXPECT_EQ(RemoveStaleTemporaries(d), 1u);
  EXPECT_FALSE(fs::exists(d / "f.txt.ordvik-tmp-Ab12Cd"));
  ::close(held);
}

// A window that noted the folder it saved into and was killed in the middle of the save: the
// next start clears its temporary file there, and only what dead runs left.
TEST(SweepTemporariesAtStart, TheNextStartClearsWhatAKilledWindowLeftWhereverItWrote) {
  testing::TempDir dir;
  const fs::path program = dir.path() / "program";
  const fs::path docs = dir.path() / "dokument";
  fs::create_directories(program);
  dir.Write("dokument/brev.txt", "the user's letter");
  // A run that writes into `folder` and is killed there, or lives on while `alive` holds.
  const auto writer = [&](const fs::path& folder, bool killed, int(&ready)[2]) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(ready[0]);
      SweepTemporariesAtStart(program);
      TempFile t(folder / "brev.txt");
      if (::write(t.fd(), "half", 4) != 4 || ::write(ready[1], "x", 1) != 1) ::_exit(3);
      if (killed) ::raise(SIGKILL);
      ::pause();
      ::_exit(0);
    }
    ::close(ready[1]);
    char c = 0;
    EXPECT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    return pid;
  };
  int first[2], second[2];
  ASSERT_EQ(::pipe(first), 0);
  ASSERT_EQ(::pipe(second), 0);
  // The living one first: a start after the killed one would already be its next start.
  const pid_t living = writer(dir.path(), false, second);
  // Ends the living one however the test ends, and only while it is still ours to end.
  struct Reaper {
    pid_t pid;
    void End() {
      if (pid <= 0) return;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      pid = 0;
    }
    ~Reaper() { End(); }
  } reaper{living};
  const pid_t killed = writer(docs, true, first);
  ::waitpid(killed, nullptr, 0);
  ASSERT_EQ(FolderNames(docs).size(), 2u);  // the letter and the killed save's half
  // And one a run killed in the program folder itself, which every start clears.
  dir.Write("program/OrdvikTrans2Zevaziru.htm.ordvik-tmp-" + std::to_string(DeadPid()) + "-x",
            "half");

  // The next start, in a process of its own as a window is.
  const auto nextStart = [&] {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(static_cast<int>(SweepTemporariesAtStart(program)));
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(nextStart(), 2);  // the half in the documents and the one in the program folder
  EXPECT_EQ(FolderNames(docs), std::set<std::string>{"brev.txt"});
  EXPECT_EQ(ReadWholeFile(docs / "brev.txt"), "the user's letter");
  EXPECT_EQ(FolderNames(program), std::set<std::string>{std::string(kTemporaryFoldersName)});
  // The living run's file stays, and so does its note, until it is gone too.
  const std::string note = ReadWholeFile(program / kTemporaryFoldersName);
  EXPECT_EQ(note, std::to_string(living) + "\t" + dir.path().string() + "\n");
  EXPECT_EQ(RemoveStaleTemporaries(dir.path()), 0u);
  reaper.End();
  EXPECT_EQ(nextStart(), 1);
  EXPECT_EQ(ReadWholeFile(program / kTemporaryFoldersName), "");
  EXPECT_EQ(FolderNames(dir.path()), (std::set<std::string>{"dokument", "program"}));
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
