// Tool output as a stream: every line reaches its receiver as the tool makes it, a receiver that
// throws stops the run before it commits anything, and an 8-bit lexicon refuses a UTF-8 list.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "base/line_reader.h"
#include "support/temp_lexicon.h"
#include "tools/lexicon_tools.h"

namespace ordvik {
namespace {

namespace fs = std::filesystem;
using testing::CrLf;

struct WriteFailed : std::runtime_error {
  WriteFailed() : std::runtime_error("skrivfel") {}
};

// The letter files of a folder with their bytes (the lock file a run leaves is no letter file).
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  if (!fs::exists(dir)) return files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".lex")
      files[e.path().filename().string()] = ReadWholeFile(e.path());
  return files;
}

// The receiver sees each line while the run goes on: when the second line arrives, the second
// file has been read only as far as its first line.
TEST(ToolOutputStream, LinesReachTheReceiverInOrderAndNothingIsKept) {
  testing::TempDir dir;
  std::string first, second, expected;
  for (int i = 0; i < 5000; ++i) {
    first += "w" + std::to_string(i) + "\r\n";
    second += "t" + std::to_string(i) + "\r\n";
    expected += "w" + std::to_string(i) + " /t" + std::to_string(i) + "\n";
  }
  const auto a = dir.Write("a.txt", first), b = dir.Write("b.txt", second);
  ToolOutput out;
  std::string got;
  out.onLine = [&](std::string_view line) { got.append(line).push_back('\n'); };
  MergeLists(a, b, "0", " /", out);
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(out.lines.empty());  // given to the receiver, not kept as well

  // Without a receiver the lines collect, the same lines.
  ToolOutput kept;
  MergeLists(a, b, "0", " /", kept);
  ASSERT_EQ(kept.lines.size(), 5000u);
  EXPECT_EQ(kept.lines[4999], "w4999 /t4999");
}

TEST(ToolOutputStream, MessagesStreamAndTheLastStays) {
  testing::TempDir dir;
  // Three lines without a headword, each reported.
  const auto list = dir.Write("l.txt", CrLf({"hus / house", " / a", " / b", " / c"}));
  ToolOutput out;
  std::vector<std::string> told;
  out.onMessage = [&](std::string_view m) { told.emplace_back(m); };
  InsertList(list, (dir.path() / "lex").string(), {}, {}, out);
  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(told[2], "Raden utan uppslagsord lades inte in (rad 4)");
  EXPECT_EQ(out.lastMessage, told[2]);
  EXPECT_TRUE(out.messages.empty());
}

// A receiver that cannot write stops reversal and insertion before their commit: the target
// keeps every file it had, and gains none.
TEST(ToolOutputStream, FailingReceiverStopsTheRunBeforeItsCommit) {
  testing::TempLexicon src("sven");
  src.Entry('h', {".hus", "house", ".hund", "dog"});
  testing::TempDir dir;
  const fs::path target = dir.path() / "ensv";
  PrepareLetterFiles(target);
  const auto before = Snapshot(target);

  ToolOutput out;
  int lines = 0;
  out.onLine = [&](std::string_view) {
    if (++lines == 2) throw WriteFailed();
  };
  EXPECT_THROW(ReverseLexicon(src.dir(), target.string(), {}, out), WriteFailed);
  EXPECT_EQ(Snapshot(target), before);

  // A failure only at the flush before the commit stops it as well.
  ToolOutput flushFails;
  flushFails.onFlush = [] { throw WriteFailed(); };
  EXPECT_THROW(ReverseLexicon(src.dir(), target.string(), {}, flushFails), WriteFailed);
  EXPECT_EQ(Snapshot(target), before);
  const auto list = dir.Write("l.txt", CrLf({"katt / cat"}));
  EXPECT_THROW(InsertList(list, target.string(), {}, {}, flushFails), WriteFailed);
  EXPECT_EQ(Snapshot(target), before);
}

// Inserting a UTF-8 list into an 8-bit lexicon would store "kök" a second time as "kÃ¶k".
TEST(Utf8ListRefusal, EightBitLexiconRefusesUtf8ListUnlessTold) {
  testing::TempDir dir;
  const auto utf8 = dir.Write("u.txt", CrLf({"hus / house", "k\xC3\xB6k / kitchen"}));
  const auto latin1 = dir.Write("l.txt", CrLf({"hus / house", "k\xF6k / kitchen"}));
  const fs::path lex = dir.path() / "lex";
  PrepareLetterFiles(lex);
  const auto before = Snapshot(lex);
  CharacterState eightBit, utf8Lex;
  utf8Lex.Utf8Lex = true;

  struct Case {
    const char* what;
    fs::path list;
    CharacterState chars;
    bool accept;
    bool refused;
  };
  const Case cases[] = {
      {"UTF-8 list, 8-bit lexicon", utf8, eightBit, false, true},
      {"Latin-1 list, 8-bit lexicon", latin1, eightBit, false, false},
      {"UTF-8 list, UTF-8 lexicon", utf8, utf8Lex, false, false},
      {"UTF-8 list, 8-bit lexicon, accepted", utf8, eightBit, true, false},
  };
  for (const auto& c : cases) {
    testing::TempDir work;
    fs::copy(lex, work.path() / "lex");
    ToolOutput out;
    InsertList(c.list, (work.path() / "lex").string(), {}, c.chars, out, {}, {}, c.accept);
    EXPECT_EQ(out.refused, c.refused) << c.what;
    if (c.refused) {
      EXPECT_EQ(out.lastMessage, kUtf8ListRefusal) << c.what;
      EXPECT_NE(out.lastMessage.find("Spara som ANSI"), std::string::npos);
      EXPECT_EQ(Snapshot(work.path() / "lex"), before) << c.what;
    } else {
      EXPECT_NE(ReadWholeFile(work.path() / "lex" / "kalt.lex").find("kitchen"), std::string::npos)
          << c.what;
    }
  }
  // A refused run into a folder that has no lexicon yet makes none.
  ToolOutput out;
  InsertList(utf8, (dir.path() / "new").string(), {}, eightBit, out);
  EXPECT_TRUE(out.refused);
  EXPECT_TRUE(Snapshot(dir.path() / "new").empty());
}

}  // namespace
}  // namespace ordvik
