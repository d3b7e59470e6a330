/*
 * Runs the hex and unhex commands on files in a temporary folder and compares the result with
 * HexLinesOf, the same codec the commands are checked against. Hex prints a file as lines, and
 * unhex reads such lines and writes the bytes to a second path. The later tests cover what unhex
 * refuses, either because of its text or because of its target, and check that a refusal leaves
 * nothing behind. Status 1 stands for a failed run and 2 for bad usage.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "cli/cli.h"
#include "hex/hex_codec.h"
#include "hex/hex_fixture.h"
#include "support/cli_runner.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::GeneratedBytes;
using testing::TempDir;

using Result = testing::CliResult;
using testing::RunCli;

TEST(CliHex, PrintsTheLinesWithALineFeedAfterEach) {
  TempDir dir;
  const std::string bytes = "AaZz 0" + GeneratedBytes(40, 70);
  const std::string file = dir.Write("f.bin", bytes).string();
  const std::pair<std::vector<std::string>, HexOptions> cases[] = {
      {{"hex", file}, {}},
      {{"hex", "--ascii", file}, {true, false}},
      {{"hex", "--lower", file}, {false, true}},
      {{"hex", "--ascii", "--lower", file}, {true, true}},
  };
  for (const auto& [args, options] : cases) {
    const Result r = RunCli(args);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.out, HexLinesOf(bytes, options, "\n")) << args[1];
  }
  // An empty file gives no lines, not even a line feed.
  EXPECT_EQ(RunCli({"hex", dir.Write("e.bin", "").string()}).out, "");
}

TEST(CliUnhex, TakesTheLinesAsTheEditorsLinesWhateverEndsThem) {
  TempDir dir;
  const std::string bytes = GeneratedBytes(70, 71);
  // The 70 bytes do not come back at their own length: lines carry no byte count, so the last one
  // is read as a full line and the result is padded.
  const std::string expected = testing::PaddedToLines(bytes);
  for (std::string_view end : {"\n", "\r\n", "\r"}) {
    const std::string text = HexLinesOf(bytes, {true, false}, end);
    const std::string lf = dir.Write("t.txt", text).string();
    EXPECT_EQ(RunCli({"unhex", lf, (dir.path() / "o.bin").string()}).rc, 0);
    EXPECT_EQ(FileBytes(dir.path() / "o.bin"), expected);
  }
  // Without the final line end; with an empty last line; with a stray digit on a last line,
  // which the loop reads with a "0" past the end.
  const std::string noEnd = HexLinesOf(bytes, {}, "\n");
  // In the last case the lone 4 is completed with a 0 and adds the byte 40. An empty last line
  // adds nothing.
  const std::pair<std::string, std::string> cases[] = {
      {noEnd.substr(0, noEnd.size() - 1), expected},
      {noEnd + "\n", expected},
      {noEnd + "4\n", expected + "\x40"},
  };
  for (const auto& [text, result] : cases) {
    const std::string in = dir.Write("t.txt", text).string();
    EXPECT_EQ(RunCli({"unhex", in, (dir.path() / "o.bin").string()}).rc, 0);
    EXPECT_EQ(FileBytes(dir.path() / "o.bin"), result);
  }
}

TEST(CliUnhex, FirstLineRefusalWritesNothingAndExitsOne) {
  TempDir dir;
  const std::string hex = HexLinesOf(GeneratedBytes(64, 72), {}, "\n");
  const fs::path out = dir.path() / "o.bin";
  // The first line is refused when it is empty, when the file has no lines at all, and when it has
  // lost its first character.
  for (const std::string& text : {"\n" + hex, std::string(), hex.substr(1)}) {
    const Result r = RunCli({"unhex", dir.Write("t.txt", text).string(), out.string()});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.err, "Fel på första raden\n");
    // The text is checked before the target is made, so no empty output file is left.
    EXPECT_FALSE(fs::exists(out));
  }
}

TEST(CliUnhex, WritesThroughALinkAndRefusesAFifoOrAFolder) {
  TempDir dir;
  // Sixty-four bytes come back without padding, so the file can be compared with the input
  // directly.
  const std::string bytes = GeneratedBytes(64, 72);
  const std::string text = dir.Write("t.txt", HexLinesOf(bytes, {}, "\n")).string();
  const fs::path real = dir.Write("data/real.bin", "old");
  fs::create_symlink(real, dir.path() / "link.bin");
  const Result through = RunCli({"unhex", text, (dir.path() / "link.bin").string()});
  EXPECT_EQ(through.rc, 0) << through.err;
  // The link must survive and its target take the new bytes; replacing the link with a plain file
  // would leave real.bin as it was.
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link.bin"));
  EXPECT_EQ(FileBytes(real), bytes);

  // Opening a FIFO for writing waits until someone reads it, so the command has to refuse it by
  // its kind or this test would hang.
  ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0644), 0);
  fs::create_directory(dir.path() / "folder");
  for (const char* name : {"fifo", "folder"}) {
    SCOPED_TRACE(name);
    const Result r = RunCli({"unhex", text, (dir.path() / name).string()});
    EXPECT_EQ(r.rc, 1);
    EXPECT_NE(r.err.find("Kunde inte spara"), std::string::npos) << r.err;
  }
  EXPECT_TRUE(fs::is_fifo(dir.path() / "fifo"));
  EXPECT_TRUE(fs::is_empty(dir.path() / "folder"));
  // The five entries are t.txt, data, link.bin, fifo and folder. A temporary file left by a
  // refused run would make a sixth.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 5);
}

TEST(CliHex, FailuresAndBadUsage) {
  TempDir dir;
  const std::string missing = (dir.path() / "nix").string();
  EXPECT_EQ(RunCli({"hex", missing}).rc, 1);
  EXPECT_EQ(RunCli({"unhex", missing, (dir.path() / "o").string()}).rc, 1);
  const std::string text = dir.Write("t.txt", HexLinesOf("x", {}, "\n")).string();
  const Result noFolder = RunCli({"unhex", text, (dir.path() / "no" / "o").string()});
  EXPECT_EQ(noFolder.rc, 1);
  EXPECT_FALSE(noFolder.err.empty());
  // The files a and b do not exist, yet the status is 2 and not 1: the arguments are judged before
  // a file is opened.
  const std::vector<std::string> usage[] = {{"hex"},
                                            {"hex", "a", "b"},
                                            {"hex", "--upper", "a"},
                                            {"unhex", "a"},
                                            {"unhex", "a", "b", "c"}};
  for (const auto& args : usage) {
    const Result r = RunCli(args);
    EXPECT_EQ(r.rc, 2);
    EXPECT_FALSE(r.err.empty());
  }
}

}  // namespace
}  // namespace ordvik
