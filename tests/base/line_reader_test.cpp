#include "base/line_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>
#include <utility>

#include "support/temp_lexicon.h"
#include "tools/list_format.h"

namespace ordvik {
namespace {

std::vector<std::string> ReadLines(const std::filesystem::path& p) {
  LineReader in(p);
  std::vector<std::string> lines;
  std::string_view l;
  while (in.Next(l)) lines.emplace_back(l);
  return lines;
}

TEST(LineReader, AllThreeLineEnds) {
  testing::TempDir dir;
  const auto p = dir.Write("f", "a\r\nb\nc\rd\r\n\r\ne");
  EXPECT_EQ(ReadLines(p), (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
  EXPECT_EQ(ReadLines(dir.Write("g", "x\r\n")), (std::vector<std::string>{"x"}));
  EXPECT_EQ(ReadLines(dir.Write("h", "")), (std::vector<std::string>{}));
  EXPECT_EQ(ReadLines(dir.Write("i", "\r\r")), (std::vector<std::string>{"", ""}));
}

TEST(LineReader, LinesAcrossChunkBoundaries) {
  testing::TempDir dir;
  // A CR LF split over the 64 KiB chunk boundary and a line far longer than a chunk.
  std::string bytes(65535, 'x');
  bytes += "\r\nshort\r\n";
  bytes += std::string(300000, 'y') + "\rz";
  const auto lines = ReadLines(dir.Write("f", bytes));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].size(), 65535u);
  EXPECT_EQ(lines[1], "short");
  EXPECT_EQ(lines[2].size(), 300000u);
  EXPECT_EQ(lines[3], "z");
}

TEST(LineReader, HasMoreAndErrors) {
  testing::TempDir dir;
  LineReader in(dir.Write("f", "a\nb"));
  std::string_view l;
  EXPECT_TRUE(in.HasMore());
  in.Next(l);
  EXPECT_TRUE(in.HasMore());
  in.Next(l);
  EXPECT_FALSE(in.HasMore());
  EXPECT_THROW(LineReader(dir.path() / "missing"), FileReadError);
  EXPECT_FALSE(FileExists(dir.path()));  // a folder is not a file
  EXPECT_FALSE(FileExists(dir.path() / "missing"));
}

// Only regular files are read: a device would never end and a FIFO would wait for a writer
// forever. Each case must fail at once with a message, not hang or exhaust memory.
TEST(LineReader, ReadsRegularFilesOnly) {
  testing::TempDir dir;
  const auto fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir.path() / "zero");
  std::filesystem::create_symlink(fifo, dir.path() / "to-fifo");
  const std::pair<const char*, std::filesystem::path> refused[] = {
      {"link to /dev/zero", dir.path() / "zero"},
      {"FIFO", fifo},
      {"link to a FIFO", dir.path() / "to-fifo"},
      {"folder", dir.path()},
  };
  for (const auto& [what, path] : refused) {
    EXPECT_THROW(LineReader{path}, FileReadError) << what;
    EXPECT_THROW(ReadWholeFile(path), FileReadError) << what;
  }
  try {
    ReadWholeFile(dir.path() / "zero");
  } catch (const FileReadError& e) {
    EXPECT_NE(std::string(e.what()).find("ingen vanlig fil"), std::string::npos) << e.what();
  }
  // A link to a regular file is read through.
  const auto real = dir.Write("real", "a\r\nb");
  std::filesystem::create_symlink(real, dir.path() / "link");
  EXPECT_EQ(ReadLines(dir.path() / "link"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(ReadWholeFile(dir.path() / "link"), "a\r\nb");
}

// The in-memory split and the line count must give what the reader reads, whatever the mix of
// line ends, at the 64 KiB chunk boundary of the count too.
TEST(LineReader, CursorAndCountAgreeWithTheReader) {
  testing::TempDir dir;
  std::vector<std::string> cases = {"", "a", "\r", "\n", "\r\n", "a\r", "a\r\n\r", "\r\r\n\n"};
  std::mt19937 rng(5);
  const char pieces[] = {'a', 'b', '\r', '\n'};
  for (size_t size : {10u, 100u, 65535u, 65536u, 65537u, 200000u}) {
    for (int round = 0; round < 3; ++round) {
      std::string bytes;
      for (size_t k = 0; k < size; ++k) bytes.push_back(pieces[rng() % 4]);
      cases.push_back(bytes);
    }
  }
  // A CR LF pair split by the count's chunk boundary, and a CR alone at it.
  cases.push_back(std::string(65535, 'x') + "\r\ny");
  cases.push_back(std::string(65535, 'x') + "\rz");
  for (size_t k = 0; k < cases.size(); ++k) {
    const auto p = dir.Write("f" + std::to_string(k), cases[k]);
    const std::vector<std::string> expected = ReadLines(p);
    std::vector<std::string> split;
    ForEachLine(cases[k], [&](std::string_view l) { split.emplace_back(l); });
    EXPECT_EQ(split, expected) << "case " << k;
    EXPECT_EQ(CountLines(p), expected.size()) << "case " << k;
  }
}

}  // namespace
}  // namespace ordvik
