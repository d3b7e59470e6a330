#include "base/atomic_file_writer.h"

#include <gtest/gtest.h>

#include "hex/hex_fixture.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::TempDir;

size_t FileCount(const fs::path& folder) {
  return static_cast<size_t>(
      std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(AtomicFileWriter, TargetChangesOnlyAtCommit) {
  TempDir dir;
  const fs::path target = dir.Write("t.txt", "old");
  {
    AtomicFileWriter writer(target);
    writer.Write("new ");
    writer.Write("text");
    EXPECT_EQ(FileBytes(target), "old");
    writer.Commit();
  }
  EXPECT_EQ(FileBytes(target), "new text");
  EXPECT_EQ(FileCount(dir.path()), 1u);
}

TEST(AtomicFileWriter, WithoutCommitNothingChangesAndNothingStays) {
  TempDir dir;
  const fs::path target = dir.Write("t.txt", "old");
  {
    AtomicFileWriter writer(target);
    writer.Write("half");
  }
  EXPECT_EQ(FileBytes(target), "old");
  { AtomicFileWriter unused(dir.path() / "n.txt"); }
  EXPECT_EQ(FileCount(dir.path()), 1u);
}

TEST(AtomicFileWriter, RefusesAMissingFolderOrAFolderAsTarget) {
  TempDir dir;
  EXPECT_THROW(AtomicFileWriter(dir.path() / "no" / "t.txt"), FileWriteError);
  fs::create_directory(dir.path() / "sub");
  EXPECT_THROW(AtomicFileWriter(dir.path() / "sub"), FileWriteError);
}

}  // namespace
}  // namespace ordvik
