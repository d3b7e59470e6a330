/*
 * Checks AtomicFileWriter on real files: Write collects the new bytes away from the target, and
 * only Commit puts them in its place. A writer that goes out of scope without Commit leaves the
 * folder as it was, and an unsuitable target makes the constructor throw FileWriteError. Several
 * tests count the folder's entries as well, since a temporary file left behind shows there and not
 * in the target's bytes.
 */
#include "base/atomic_file_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "hex/hex_fixture.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::TempDir;

// Counts the entries directly in the folder, with subfolders and links as one each; it does not
// descend.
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
    // Both writes are done but not committed, so a reader of the target still sees the old text.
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
  // Only t.txt is left: neither the half-written save nor the writer for n.txt, which got no
  // bytes, leaves a file.
  EXPECT_EQ(FileCount(dir.path()), 1u);
}

TEST(AtomicFileWriter, RefusesAMissingFolderOrAFolderAsTarget) {
  TempDir dir;
  // A missing folder is not created, and the refusal comes from the constructor, before a byte is
  // written.
  EXPECT_THROW(AtomicFileWriter(dir.path() / "no" / "t.txt"), FileWriteError);
  fs::create_directory(dir.path() / "sub");
  EXPECT_THROW(AtomicFileWriter(dir.path() / "sub"), FileWriteError);
}

// What is at the target's place before the save, and what must be there after it.
struct TargetCase {
  const char* what;
  void (*make)(const fs::path& dir);  // makes dir / "t"
  bool refused;
  // Null in the refused cases, where no bytes are to arrive.
  const char* readThrough;  // the file the save's bytes must reach, relative to dir
};

TEST(AtomicFileWriter, RefusesWhatIsNoFileAndWritesThroughLinks) {
  const TargetCase cases[] = {
      {"a FIFO", [](const fs::path& d) { ::mkfifo((d / "t").c_str(), 0644); }, true, nullptr},
      {"a folder", [](const fs::path& d) { fs::create_directory(d / "t"); }, true, nullptr},
      {"a link to a FIFO",
       [](const fs::path& d) {
         ::mkfifo((d / "fifo").c_str(), 0644);
         fs::create_symlink("fifo", d / "t");
       },
       true, nullptr},
      {"a link that points at itself", [](const fs::path& d) { fs::create_symlink("t", d / "t"); },
       true, nullptr},
      {"a link to a file",
       [](const fs::path& d) {
         fs::create_directory(d / "real");
         // The stream is a temporary, so the file is closed, with its bytes written, before the
         // link is made.
         std::ofstream(d / "real" / "f") << "old";
         fs::create_symlink("real/f", d / "t");
       },
       false, "real/f"},
      {"a link to a link to a file",
       [](const fs::path& d) {
         std::ofstream(d / "f") << "old";
         // One absolute and one relative step: l holds the full path of f, while t names l as seen
         // from the link's own folder.
         fs::create_symlink(d / "f", d / "l");
         fs::create_symlink("l", d / "t");
       },
       false, "f"},
      {"a link to a file not yet there",
       [](const fs::path& d) { fs::create_symlink("new", d / "t"); }, false, "new"},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    c.make(dir.path());
    const fs::path target = dir.path() / "t";
    // symlink_status does not follow links, so for a refused link this records the link itself,
    // and the check below fails if a plain file has taken its place.
    const auto before = fs::symlink_status(target).type();
    const size_t files = FileCount(dir.path());
    if (c.refused) {
      EXPECT_THROW(AtomicFileWriter{target}, FileWriteError);
      EXPECT_EQ(fs::symlink_status(target).type(), before);
      EXPECT_EQ(FileCount(dir.path()), files);
      continue;
    }
    AtomicFileWriter writer(target);
    writer.Write("new");
    writer.Commit();
    // The link stays a link; the file it names holds the new bytes.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(target)));
    EXPECT_EQ(FileBytes(dir.path() / c.readThrough), "new");
    EXPECT_EQ(FileBytes(target), "new");
    // Only the link to a file not yet there adds an entry: t alone before the save, t and new
    // after it. In the other cases the count stays, as a file is replaced and no temporary one
    // remains.
    EXPECT_EQ(FileCount(dir.path()), files + (fs::exists(dir.path() / "new") ? 1 : 0));
  }
}

TEST(AtomicFileWriter, ASaveRemovesWhatKilledSavesOfItsTargetLeft) {
  TempDir dir;
  const fs::path target = dir.Write("t.txt", "old");
  dir.Write("t.txt.ordvik-tmp-Q1w2E3", "half of a killed save");
  dir.Write("t.txt.ordvik-tmp4", "left by an older version");
  dir.Write("u.txt.ordvik-tmp-Q1w2E3", "another file's");
  // Left-overs are matched by the target's own name followed by .ordvik-tmp, with different
  // endings after it, so the one of u.txt must survive a save of t.txt.
  AtomicFileWriter writer(target);
  writer.Write("new");
  writer.Commit();
  EXPECT_EQ(FileBytes(target), "new");
  EXPECT_FALSE(fs::exists(dir.path() / "t.txt.ordvik-tmp-Q1w2E3"));
  EXPECT_FALSE(fs::exists(dir.path() / "t.txt.ordvik-tmp4"));
  EXPECT_TRUE(fs::exists(dir.path() / "u.txt.ordvik-tmp-Q1w2E3"));
}

}  // namespace
}  // namespace ordvik
