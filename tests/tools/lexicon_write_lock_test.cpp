// Runs that rewrite one lexicon, as separate processes: concurrent insertions lose nothing, a
// run that may not wait is refused, and a run clears up after runs that died before it: their
// unfinished commit is finished, their temporary files go.
#include "tools/lexicon_write_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <set>
#include <sstream>

#include "base/commit_journal.h"
#include "base/editor_buffer.h"
#include "base/line_reader.h"
#include "base/temp_files.h"
#include "cli/cli.h"
#include "editor/memory_editor.h"
#include "state/shared_state.h"
#include "support/cli_runner.h"
#include "support/temp_lexicon.h"
#include "tools/lexicon_tools.h"
#include "tools/tool_panels.h"

namespace ordvik {
namespace {

namespace fs = std::filesystem;
using testing::CrLf;

using Result = testing::CliResult;
using testing::RunCli;

// Every headword line of the folder's entry files.
std::set<std::string> Headwords(const fs::path& folder) {
  std::set<std::string> heads;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    // Shorter names go first, since the unsigned subtraction would wrap and substr throw.
    // "halt.lex" passes; "halt.bak" and "halt.lex.ordvik-tmp0" do not.
    if (name.size() < 7 || name.substr(name.size() - 7) != "alt.lex") continue;
    ForEachLine(ReadWholeFile(e.path()), [&](std::string_view line) {
      // The leading dot stays in the set, so a lookup has to ask for "." + word.
      if (!line.empty() && line[0] == '.') heads.insert(std::string(line));
    });
  }
  return heads;
}

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// The headword of entry i of list k: spread over many letter files, distinct across lists.
std::string Word(int k, int i) {
  static constexpr std::string_view kFirst = "abcdefghijklmnoprstuvw";
  // Entry 25 of list 1 takes letter 25 % 22 = 3 and becomes "dord1x25". The "x" keeps list 1,
  // entry 12 apart from list 11, entry 2.
  std::string w(1, kFirst[static_cast<size_t>(i) % kFirst.size()]);
  return w + "ord" + std::to_string(k) + "x" + std::to_string(i);
}

TEST(LexiconWriteLock, ConcurrentInsertionsIntoOneLexiconLoseNothing) {
  constexpr int kRuns = 4;
  constexpr int kEntries = 1500;
  testing::TempDir dir;
  const std::string lex = (dir.path() / "lex").string();
  // An empty list goes in before the forks, so whatever a first run sets up in the folder is done
  // before the four runs compete.
  ASSERT_EQ(RunCli({"insert", dir.Write("empty.txt", "").string(), lex}).rc, 0);
  std::vector<std::string> lists;
  for (int k = 0; k < kRuns; ++k) {
    std::string list;
    for (int i = 0; i < kEntries; ++i) list += Word(k, i) + " / translation\r\n";
    lists.push_back(dir.Write("list" + std::to_string(k) + ".txt", list).string());
  }
  std::vector<pid_t> children;
  for (int k = 0; k < kRuns; ++k) {
    const pid_t pid = ::fork();
    // _exit keeps the child from returning into the test, where it would run the destructors of
    // its copy of `dir` and go on as a second test runner. Only the result code comes back.
    if (pid == 0) ::_exit(RunCli({"insert", lists[static_cast<size_t>(k)], lex}).rc);
    children.push_back(pid);
  }
  // Waiting starts only after every child has been forked; waiting inside the loop above would run
  // them one after another and test nothing.
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  const std::set<std::string> heads = Headwords(lex);
  // The words are distinct across lists, so one run overwriting another's letter file shows up
  // here as absent headwords, reported as one count instead of thousands of failures.
  int missing = 0;
  for (int k = 0; k < kRuns; ++k)
    for (int i = 0; i < kEntries; ++i) missing += heads.count("." + Word(k, i)) == 0;
  EXPECT_EQ(missing, 0);
  for (const auto& name : Names(lex)) {
    EXPECT_EQ(name.find(kTempMarker), std::string::npos) << name;
  }
}

// A child that holds the lexicon's lock until it is told to let go or for `holdMs`.
class LockHolder {
 public:
  // The pipe is a handshake: the constructor returns once the child has written its byte, which it
  // does only after constructing the FolderLock. Without it a test could start its command before
  // the lock is taken.
  LockHolder(const fs::path& folder, int holdMs) {
    int up[2];
    if (::pipe(up) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(up[0]);
      // The child ends by _exit or SIGKILL, neither of which runs this destructor, so the lock is
      // given up by the end of the process itself.
      FolderLock lock(folder, LockWait{});
      if (::write(up[1], "l", 1) < 0) ::_exit(3);
      ::usleep(static_cast<useconds_t>(holdMs) * 1000);
      ::_exit(0);
    }
    ::close(up[1]);
    char ch = 0;
    // A child that dies before writing gives end of file, a read of 0, because the parent has
    // closed its own write end. holding() is then false.
    if (::read(up[0], &ch, 1) != 1) pid_ = -1;
    ::close(up[0]);
  }
  ~LockHolder() {
    // Needed before kill, where -1 would signal every process the user may signal and 0 the whole
    // process group. A child that has already exited keeps its pid until the waitpid below, so the
    // signal cannot hit a stranger.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  bool holding() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

TEST(LexiconWriteLock, ARunWaitsForTheLexiconOrWithNoWaitIsRefused) {
  testing::TempLexicon lex("sven");
  lex.Entry('h', {".hund", "dog"});
  lex.Entry('k', {".ko", "cow"});
  testing::TempDir dir;
  const std::string list = dir.Write("l.txt", CrLf({"katt / cat"})).string();
  const std::string before = ReadWholeFile(fs::path(lex.dir()) / "kalt.lex");
  {
    // A minute outlasts both commands, so they meet a held lock; the end of the block kills the
    // holder early.
    LockHolder other(lex.dir(), 60000);
    ASSERT_TRUE(other.holding());
    for (const char* command : {"insert", "reverse"}) {
      SCOPED_TRACE(command);
      const Result r = std::string(command) == "insert"
                           ? RunCli({"insert", "--no-wait", list, lex.dir()})
                           : RunCli({"reverse", "--no-wait", lex.dir(), lex.dir()});
      EXPECT_EQ(r.rc, 1);
      // The whole error output is compared, so a busy message ahead of the refusal would fail too.
      EXPECT_EQ(r.err, "ordvik-lex: " + FolderLock::RefusalMessage(lex.dir()) + "\n");
    }
    EXPECT_EQ(ReadWholeFile(fs::path(lex.dir()) / "kalt.lex"), before);
    // A lookup never waits for the lock.
    const Result lookup = RunCli({"lookup", lex.dir(), "hund"});
    EXPECT_EQ(lookup.rc, 0);
    EXPECT_NE(lookup.out.find("dog"), std::string::npos) << lookup.out;
  }
  {
    // This holder lets go by itself after 400 ms, so the insertion first finds the lock taken,
    // says so once, and then succeeds.
    LockHolder other(lex.dir(), 400);
    ASSERT_TRUE(other.holding());
    const Result r = RunCli({"insert", list, lex.dir()});
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.err, "ordvik-lex: " + FolderLock::BusyMessage(lex.dir()) + "\n");
  }
  EXPECT_NE(ReadWholeFile(fs::path(lex.dir()) / "kalt.lex").find(".katt\r\ncat\r\n"),
            std::string::npos);
}

TEST(LexiconWriteLock, TheWindowsInsertionShowsItsWaitAndThenRuns) {
  testing::TempLexicon lex("sven");
  lex.Entry('k', {".ko", "cow"});
  testing::TempDir dir;
  SharedState s = MakeStartupState();
  MemoryEditor editor;
  Insortering1Click(s);
  EditPSam1Change(s, dir.Write("l.txt", CrLf({"katt / cat"})).string());
  EditPSam3Change(s, lex.dir());
  std::vector<std::string> shown;
  const LockHolder other(lex.dir(), 400);
  ASSERT_TRUE(other.holding());
  // The callback samples the status box during the click. Afterwards only the last text is left,
  // so the waiting text can be seen only this way.
  ButtonPSam4Click(s, editor, [&] {
    if (s.tools.Edit3.Visible) shown.push_back(s.tools.Edit3.Text);
  });
  EXPECT_NE(std::find(shown.begin(), shown.end(), kToolWaitsForLexicon), shown.end());
  // Once the lexicon is free the run goes on, and the status box tells when it has finished.
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Insortering pågår"), shown.end());
  EXPECT_EQ(shown.front(), "Insortering pågår");
  EXPECT_TRUE(s.tools.Edit3.Visible);
  EXPECT_EQ(s.tools.Edit3.Text, "Insortering klar");
  EXPECT_NE(ReadWholeFile(fs::path(lex.dir()) / "kalt.lex").find(".katt\r\ncat\r\n"),
            std::string::npos);
}

TEST(LexiconWriteLock, TheNextRunRemovesTheTemporaryFilesOfDeadRuns) {
  testing::TempLexicon lex("sven");
  lex.Entry('h', {".hund", "dog"});
  const fs::path d = lex.dir();
  // What killed runs of this and of earlier versions left: the counted names included, which
  // once filled up and blocked every later run.
  std::vector<std::string> left;
  for (int n = 0; n < 100; ++n) left.push_back("halt.lex.ordvik-tmp" + std::to_string(n));
  left.push_back("halt.lex.ordvik-tmp-aB3dE6");
  // The list below inserts only "hus", which goes to halt.lex, so this leftover shows that the
  // clearing covers files the run has no entry for.
  left.push_back("kalt.bak.ordvik-tmp-Zz0Zz0");
  for (const auto& name : left) lex.Raw(name, "half written");
  testing::TempDir dir;
  const Result r =
      RunCli({"insert", dir.Write("l.txt", CrLf({"hus / house"})).string(), lex.dir()});
  EXPECT_EQ(r.rc, 0) << r.err;
  for (const auto& name : Names(d)) EXPECT_EQ(name.find(kTempMarker), std::string::npos) << name;
  EXPECT_NE(ReadWholeFile(d / "halt.lex").find(".hus\r\nhouse\r\n"), std::string::npos);
}

TEST(LexiconWriteLock, ACommitLeftByAKilledRunIsFinishedByTheNext) {
  testing::TempLexicon lex("sven");
  lex.Entry('h', {".hund", "dog"});
  lex.Entry('k', {".ko", "cow"});
  const fs::path d = lex.dir();
  // Kept to tell later which generation each .lex and .bak file holds.
  const std::string oldH = ReadWholeFile(d / "halt.lex");
  const std::string oldK = ReadWholeFile(d / "kalt.lex");
  const std::string newH = CrLf({".h", "h", ".hund", "dog", ".hus", "house",
                                 ".h\xC3\xBF\xC3\xBF\xC3\xBF", "Filslutsindikering"});
  const std::string newK = CrLf({".k", "k", ".ko", "cow", ".kossa", "cow",
                                 ".k\xC3\xBF\xC3\xBF\xC3\xBF", "Filslutsindikering"});
  // A run that wrote its two new letter files and its journal, renamed the first and was
  // killed before the second.
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::vector<PendingRename> renames;
    for (const auto& [name, bytes] : {std::pair{"halt", newH}, std::pair{"kalt", newK}}) {
      const fs::path target = d / (std::string(name) + ".lex");
      TempFile t(target);
      if (::write(t.fd(), bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        ::_exit(3);
      // Each t is destroyed at the end of its pass, but its file must outlive it: the rename below
      // and the next run both need it.
      t.Keep();
      renames.push_back({t.path(), target, d / (std::string(name) + ".bak")});
    }
    // The journal names both renames before either is made, which is what lets a later run
    // complete the second one.
    WriteCommitJournal(d, renames);
    // The backup link has to come before the rename, which replaces the old halt.lex. A true
    // result means failure here.
    if (LinkAsBackup(renames[0].to, renames[0].backup)) ::_exit(3);
    fs::rename(renames[0].from, renames[0].to);
    ::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // Tells the intended SIGKILL from the _exit(3) of a failed preparation step.
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_TRUE(fs::exists(d / kJournalName));
  ASSERT_EQ(ReadWholeFile(d / "kalt.lex"), oldK);  // half old, half new

  testing::TempDir dir;
  const Result r = RunCli({"insert", dir.Write("l.txt", CrLf({"katt / cat"})).string(), lex.dir()});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(ReadWholeFile(d / "halt.lex"), newH);
  // Still the bytes from before the killed run: finishing the commit must not back up the already
  // renamed halt.lex over them.
  EXPECT_EQ(ReadWholeFile(d / "halt.bak"), oldH);
  // The killed run's kossa is in, and this run's katt merged on top of it.
  const std::string k = ReadWholeFile(d / "kalt.lex");
  EXPECT_NE(k.find(".katt\r\ncat\r\n"), std::string::npos) << k;
  EXPECT_NE(k.find(".kossa\r\ncow\r\n"), std::string::npos) << k;
  // kalt.lex was replaced twice, first by the finished commit and then by this run's own, so its
  // backup is the killed run's version and not oldK.
  EXPECT_EQ(ReadWholeFile(d / "kalt.bak"), newK);
  EXPECT_FALSE(fs::exists(d / kJournalName));
  for (const auto& name : Names(d)) EXPECT_EQ(name.find(kTempMarker), std::string::npos) << name;
}

// A lexicon folder anyone may hand over, with a journal that would replace a file outside it:
// no tool that writes into the folder obeys it, and each says why.
TEST(LexiconWriteLock, AJournalNamingAFileOutsideTheFolderIsRefusedByEveryWritingRun) {
  testing::TempDir dir;
  const fs::path outside = dir.Write("hem/.bashrc", "secret\n");
  const fs::path empty = dir.Write("tom.txt", "");
  testing::TempLexicon source("ensv");
  source.Entry('d', {".dog", "hund"});
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"insert", empty.string()},
        {"reverse", source.dir()},
        {"insert", dir.Write("l.txt", CrLf({"katt / cat"})).string()}}) {
    SCOPED_TRACE(command[0]);
    testing::TempLexicon lex("sven");
    lex.Entry('h', {".hund", "dog"});
    const fs::path d = lex.dir();
    lex.Raw("readme.txt", "evil");
    const std::string journal = "ordvik-journal 1\nreadme.txt\t" + outside.string() + "\t\nslut\n";
    lex.Raw(std::string(kJournalName), journal);
    const std::string oldH = ReadWholeFile(d / "halt.lex");
    std::vector<std::string> args = command;
    args.push_back(lex.dir());
    const Result r = RunCli(args);
    EXPECT_EQ(r.rc, 1);
    EXPECT_NE(r.err.find("Journalen"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("har inte använts"), std::string::npos) << r.err;
    EXPECT_EQ(ReadWholeFile(outside), "secret\n");
    EXPECT_EQ(ReadWholeFile(d / "readme.txt"), "evil");
    EXPECT_EQ(ReadWholeFile(d / "halt.lex"), oldH);
    EXPECT_EQ(ReadWholeFile(d / kRefusedJournalName), journal);
    // Set aside, the journal no longer stands in the way of the next run.
    EXPECT_EQ(RunCli(args).rc, 0);
    EXPECT_EQ(ReadWholeFile(outside), "secret\n");
  }
}

// A letter file linked into another folder is replaced there under that folder's journal; a
// run killed among the renames leaves it, and the next run in the lexicon finishes it.
TEST(LexiconWriteLock, ALinkedLetterFileCommitsUnderItsOwnFoldersJournal) {
  testing::TempLexicon lex("sven");
  lex.Entry('k', {".ko", "cow"});
  const fs::path d = lex.dir();
  const fs::path shared = lex.root().path() / "delat";
  fs::create_directory(shared);
  fs::rename(d / "kalt.lex", shared / "kalt.lex");
  fs::create_symlink("../delat/kalt.lex", d / "kalt.lex");
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::vector<PendingRename> renames;
    TempFile t(shared / "kalt.lex");
    const std::string bytes = CrLf({".k", "k", ".ko", "cow", ".kossa", "cow",
                                    ".k\xC3\xBF\xC3\xBF\xC3\xBF", "Filslutsindikering"});
    if (::write(t.fd(), bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      ::_exit(3);
    t.Keep();
    WriteCommitJournal(shared, {{t.path(), shared / "kalt.lex", shared / "kalt.bak"}});
    ::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(fs::exists(shared / kJournalName));
  testing::TempDir dir;
  const Result r = RunCli({"insert", dir.Write("l.txt", CrLf({"katt / cat"})).string(), lex.dir()});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_TRUE(fs::is_symlink(d / "kalt.lex"));
  const std::string k = ReadWholeFile(shared / "kalt.lex");
  // The killed run's kossa is in, and this run's katt merged on top of it.
  EXPECT_NE(k.find(".katt\r\ncat\r\n.ko\r\ncow\r\n.kossa\r\ncow\r\n"), std::string::npos) << k;
  EXPECT_NE(ReadWholeFile(shared / "kalt.bak").find(".kossa"), std::string::npos);
  EXPECT_FALSE(fs::exists(shared / kJournalName));
  EXPECT_FALSE(fs::exists(d / kJournalName));
  for (const auto& name : Names(shared))
    EXPECT_EQ(name.find(kTempMarker), std::string::npos) << name;
}

}  // namespace
}  // namespace ordvik
