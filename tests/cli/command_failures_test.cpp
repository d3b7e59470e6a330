// What ends a command with status 1 and a Swedish message instead of a false success: output
// that cannot be written, a named lexicon folder or file that is missing or unreadable, a list
// merge width beyond reason.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <set>
#include <sstream>
#include <streambuf>

#include "base/atomic_file_writer.h"
#include "base/line_reader.h"
#include "cli/cli.h"
#include "support/cli_runner.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

using testing::CrLf;

// Takes `room` bytes, then fails every write as a full disk does.
class FullDisk : public std::streambuf {
 public:
  explicit FullDisk(size_t room) : room_(room) {}
  std::string written;

 protected:
  int_type overflow(int_type ch) override {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    if (written.size() >= room_) return traits_type::eof();
    written.push_back(traits_type::to_char_type(ch));
    return ch;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    const size_t take = std::min(static_cast<size_t>(n), room_ - written.size());
    written.append(s, take);
    return static_cast<std::streamsize>(take);
  }

 private:
  size_t room_;
};

using Result = testing::CliResult;
using testing::RunCli;

Result RunIntoFullDisk(const std::vector<std::string>& args, size_t room) {
  std::istringstream in;
  FullDisk disk(room);
  std::ostream out(&disk);
  std::ostringstream err;
  const int rc = cli::Run(args, {in, out, err});
  return {rc, disk.written, err.str()};
}

class CommandFailures : public ::testing::Test {
 protected:
  CommandFailures() : lex_("sven") {
    lex_.Entry('h', {".hund", "dog", ".hus", "house", "home"});
    lex_.Entry('k', {".katt", "cat"});
    list_ = dir_.Write("list.txt", CrLf({"hund / dog", "katt / cat", "hus / house"}));
    text_ = dir_.Write("text.txt", CrLf({"en hund och en zebra"}));
  }
  std::string Lex() const { return lex_.dir(); }
  std::string List() const { return list_.string(); }
  std::string Text() const { return text_.string(); }
  std::string In(const std::string& name) const { return (dir_.path() / name).string(); }

  testing::TempLexicon lex_;
  testing::TempDir dir_;
  std::filesystem::path list_, text_;
};

// A save killed half-way (by SIGKILL, which no handler sees) leaves its temporary file; the
// next run of any tool that writes into that folder removes it, and nothing else there.
TEST_F(CommandFailures, AKilledSaveLeavesNothingPastTheNextToolRunInItsFolder) {
  const std::filesystem::path folder = dir_.path() / "ut";
  std::filesystem::create_directories(folder);
  dir_.Write("ut/annat.txt", "keep");
  const pid_t pid = ::fork();
  if (pid == 0) {
    AtomicFileWriter half(folder / "stor.bin");
    half.Write(std::string(1 << 20, 'x'));
    ::raise(SIGKILL);
  }
  ::waitpid(pid, nullptr, 0);
  ASSERT_EQ(testing::FolderNames(folder).size(), 2u);
  const std::string hex =
      dir_.Write("hex.txt", RunCli({"hex", dir_.Write("b.bin", "AB").string()}).out).string();
  EXPECT_EQ(RunCli({"unhex", hex, (folder / "ny.bin").string()}).rc, 0);
  EXPECT_EQ(testing::FolderNames(folder), (std::set<std::string>{"annat.txt", "ny.bin"}));
}

// Every command that prints tells a failed write, whether at once or at the final flush.
TEST_F(CommandFailures, OutputThatCannotBeWrittenFailsTheCommand) {
  const std::vector<std::vector<std::string>> commands = {
      {"to-list", Lex()},        {"to-list", "--ansi", Lex()},
      {"reverse-list", List()},  {"merge-lists", List(), Text()},
      {"count", Lex()},          {"check", Lex(), Text()},
      {"lookup", Lex(), "hund"}, {"reverse", Lex(), In("ensv")},
      {"hex", List()},           {"letter", "hund"},
  };
  for (const auto& args : commands) {
    const Result full = RunCli(args);
    ASSERT_EQ(full.rc, 0) << args[0] << ": " << full.err;
    // No room at all, and room for part of the output: both fail the same way.
    for (const size_t room : {size_t{0}, full.out.size() / 2}) {
      const Result r = RunIntoFullDisk(args, room);
      EXPECT_EQ(r.rc, 1) << args[0] << " room " << room;
      EXPECT_NE(r.err.find("ordvik-lex: utdata kunde inte skrivas"), std::string::npos)
          << args[0] << ": " << r.err;
    }
    std::filesystem::remove_all(In("ensv"));
  }
}

// A reversal whose log cannot be written stops before its letter files are committed.
TEST_F(CommandFailures, FailedLogLeavesTheReversedLexiconUnwritten) {
  const Result r = RunIntoFullDisk({"reverse", Lex(), In("ensv")}, 0);
  EXPECT_EQ(r.rc, 1);
  EXPECT_FALSE(FileExists(In("ensv/halt.lex")));
  EXPECT_FALSE(FileExists(In("ensv/calt.lex")));
  EXPECT_EQ(RunCli({"reverse", Lex(), In("ensv")}).rc, 0);
  EXPECT_TRUE(FileExists(In("ensv/calt.lex")));
}

TEST_F(CommandFailures, NamedFoldersAndFilesMustExist) {
  const std::string none = In("saknas");
  const std::string fifo = In("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"lookup", none, "hund"}, "lexikonet finns inte: " + none},
      {{"lookup", "--reading", none, "dog"}, "lexikonmappen finns inte: " + none},
      {{"lookup", "--reading", List(), "dog"}, List() + " är ingen mapp"},
      {{"to-list", none}, "lexikonmappen finns inte: " + none},
      {{"to-list", List()}, List() + " är ingen mapp"},
      {{"count", none + "/"}, "lexikonmappen finns inte: " + none},
      {{"reverse", none, In("ensv")}, "lexikonmappen finns inte: " + none},
      {{"check", none, Text()}, "lexikonet finns inte: " + none},
      {{"check", Lex(), none}, "filen finns inte: " + none},
      {{"type", none, ",,hund1"}, "lexikonet finns inte: " + none},
      {{"type", "--lex2", none, Lex(), ",,hund1"}, "lexikonmappen finns inte: " + none},
      {{"reverse-list", none}, "filen finns inte: " + none},
      {{"reverse-list", Lex()}, "ingen vanlig fil"},
      {{"reverse-list", fifo}, "ingen vanlig fil"},
      {{"insert", none, In("ny")}, "filen finns inte: " + none},
      {{"merge-lists", List(), none}, "filen finns inte: " + none},
      {{"merge-lists", fifo, List()}, "ingen vanlig fil"},
  };
  for (const auto& c : cases) {
    const Result r = RunCli(c.args);
    EXPECT_EQ(r.rc, 1) << c.args[0] << " " << c.message;
    EXPECT_EQ(r.out, "") << c.args[0] << " " << c.message;
    EXPECT_NE(r.err.find("ordvik-lex: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.message << " in: " << r.err;
  }
  // The refused insertion made no lexicon.
  EXPECT_FALSE(std::filesystem::exists(In("ny")));
}

// Root reads any folder, so permissions can only be tried as another user.
TEST_F(CommandFailures, UnreadableFolderAndListFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  std::filesystem::permissions(Lex(), std::filesystem::perms::none);
  std::filesystem::permissions(List(), std::filesystem::perms::none);
  const Result lookup = RunCli({"lookup", Lex(), "hund"});
  const Result list = RunCli({"reverse-list", List()});
  std::filesystem::permissions(Lex(), std::filesystem::perms::owner_all);
  std::filesystem::permissions(List(), std::filesystem::perms::owner_all);
  EXPECT_EQ(lookup.rc, 1);
  EXPECT_NE(lookup.err.find("kan inte läsas"), std::string::npos) << lookup.err;
  EXPECT_EQ(list.rc, 1);
  EXPECT_NE(list.err.find("Kan inte läsa filen"), std::string::npos) << list.err;
}

// A letter file that is not a regular file is reported, not read: /dev/zero would never end.
TEST_F(CommandFailures, LetterFileLinkedToADeviceIsAnError) {
  std::filesystem::remove(Lex() + "/halt.lex");
  std::filesystem::create_symlink("/dev/zero", Lex() + "/halt.lex");
  for (const std::vector<std::string>& args : {std::vector<std::string>{"lookup", Lex(), "hund"},
                                               {"count", Lex()},
                                               {"insert", List(), Lex()},
                                               {"to-list", Lex()}}) {
    const Result r = RunCli(args);
    EXPECT_EQ(r.rc, 1) << args[0];
    EXPECT_NE(r.err.find("ingen vanlig fil"), std::string::npos) << args[0] << ": " << r.err;
  }
  // The refused insertion left the other letter files as they were.
  EXPECT_EQ(ReadWholeFile(Lex() + "/kalt.lex").find("hund"), std::string::npos);
}

TEST_F(CommandFailures, ListMergeWidthIsBounded) {
  const auto a = dir_.Write("a.txt", CrLf({"hus"}));
  const auto b = dir_.Write("b.txt", CrLf({"house"}));
  struct Case {
    std::string width;
    int rc;
    size_t lineLength;  // of the one output line, LF excluded
  };
  const Case cases[] = {
      {"1000", 0, 1001 + 2 + 5}, {"999", 0, 1000 + 2 + 5}, {"1001", 1, 0},
      {"1000000000", 1, 0},      {"abc", 0, 3 + 2 + 5},  // not a number: width 0, as the window
                                                         // takes it
  };
  for (const auto& c : cases) {
    const Result r = RunCli({"merge-lists", "--width", c.width, a.string(), b.string()});
    EXPECT_EQ(r.rc, c.rc) << c.width;
    if (c.rc == 0) {
      ASSERT_EQ(r.out.size(), c.lineLength + 1) << c.width;
      EXPECT_EQ(r.out.substr(r.out.size() - 8), " /house\n");
    } else {
      EXPECT_EQ(r.out, "");
      EXPECT_NE(r.err.find("högst 1000 tecken"), std::string::npos) << r.err;
    }
  }
}

}  // namespace
}  // namespace ordvik
