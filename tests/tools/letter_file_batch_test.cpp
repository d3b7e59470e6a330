// Letter files written as a batch: nothing changes before Commit, a dropped batch leaves no
// temporary file behind, and Commit puts every file in place with the old one as its backup.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include <sys/stat.h>

#include "base/commit_journal.h"
#include "base/folder_lock.h"
#include "base/line_reader.h"
#include "support/temp_lexicon.h"
#include "tools/letter_file_batch.h"
#include "tools/lexicon_tools.h"

namespace ordvik {
namespace {

namespace fs = std::filesystem;

using testing::FolderNames;

TEST(LetterFileBatch, CommitReplacesEveryFileKeepingTheOldAsBackup) {
  testing::TempDir dir;
  const fs::path a = dir.Write("aalt.lex", "old a\r\n");
  const fs::path h = dir.path() / "halt.lex";
  {
    LetterFileBatch batch;
    batch.Add(a, "new a\r\n", true);
    batch.Add(h, "new h\r\n", true);
    // Until the commit the letter files are as they were.
    EXPECT_EQ(ReadWholeFile(a), "old a\r\n");
    EXPECT_FALSE(FileExists(h));
    batch.Commit();
  }
  EXPECT_EQ(ReadWholeFile(a), "new a\r\n");
  EXPECT_EQ(ReadWholeFile(dir.path() / "aalt.bak"), "old a\r\n");
  EXPECT_EQ(ReadWholeFile(h), "new h\r\n");
  // A file that did not exist has no backup, and no temporary file is left.
  EXPECT_EQ(FolderNames(dir.path()), (std::set<std::string>{"aalt.bak", "aalt.lex", "halt.lex"}));
}

TEST(LetterFileBatch, DroppedBatchChangesNothing) {
  testing::TempDir dir;
  const fs::path a = dir.Write("aalt.lex", "old a\r\n");
  {
    LetterFileBatch batch;
    batch.Add(a, "new a\r\n", true);
    batch.Add(dir.path() / "balt.lex", "new b\r\n", false);
  }
  EXPECT_EQ(ReadWholeFile(a), "old a\r\n");
  EXPECT_EQ(FolderNames(dir.path()), std::set<std::string>{"aalt.lex"});
}

// Every file of the folder with its bytes; the lock file a run leaves is no content.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& name : FolderNames(dir))
    if (name != kLockName) files[name] = ReadWholeFile(dir / name);
  return files;
}

TEST(LetterFileBatch, StoppedInsertionLeavesTheLexiconAsItWas) {
  testing::TempDir dir;
  const auto list = dir.Write("list.txt", "hus / house\r\nkatt / cat\r\napa / monkey\r\n");
  const fs::path target = dir.path() / "lex";
  PrepareLetterFiles(target);
  const auto before = Snapshot(target);
  ToolOutput out;
  // Stopped after the first letter file (a) was merged and before the second (h): no file
  // has changed, not even the first.
  const ToolProgress stopLate = [](int percent) { return percent < 60; };
  EXPECT_THROW(InsertList(list, target.string(), {}, CharacterState{}, out, stopLate), ToolStopped);
  EXPECT_EQ(Snapshot(target), before);
  InsertList(list, target.string(), {}, CharacterState{}, out);
  EXPECT_NE(ReadWholeFile(target / "aalt.lex").find(".apa\r\nmonkey\r\n"), std::string::npos);
}

TEST(LetterFileBatch, ALetterFileReachedThroughALinkIsWrittenThrough) {
  testing::TempDir dir;
  const fs::path shared = dir.Write("shared/halt.lex", "old h\r\n");
  fs::create_directory(dir.path() / "lex");
  const fs::path link = dir.path() / "lex" / "halt.lex";
  fs::create_symlink("../shared/halt.lex", link);
  LetterFileBatch batch;
  batch.Add(link, "new h\r\n", true);
  batch.Commit();
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadWholeFile(shared), "new h\r\n");
  // The backup is the old file, kept beside it; the lexicon folder keeps only its link.
  EXPECT_EQ(ReadWholeFile(dir.path() / "shared" / "halt.bak"), "old h\r\n");
  EXPECT_EQ(FolderNames(dir.path() / "lex"), std::set<std::string>{"halt.lex"});
}

TEST(LetterFileBatch, ALetterFileThatIsNoFileIsRefusedAndNothingChanges) {
  testing::TempDir dir;
  const fs::path a = dir.Write("aalt.lex", "old a\r\n");
  ASSERT_EQ(::mkfifo((dir.path() / "halt.lex").c_str(), 0644), 0);
  fs::create_directory(dir.path() / "kalt.lex");
  for (const char* name : {"halt.lex", "kalt.lex"}) {
    SCOPED_TRACE(name);
    LetterFileBatch batch;
    batch.Add(a, "new a\r\n", true);
    EXPECT_THROW(batch.Add(dir.path() / name, "new\r\n", true), FileReadError);
  }
  EXPECT_EQ(ReadWholeFile(a), "old a\r\n");
  EXPECT_TRUE(fs::is_fifo(dir.path() / "halt.lex"));
  EXPECT_EQ(FolderNames(dir.path()), (std::set<std::string>{"aalt.lex", "halt.lex", "kalt.lex"}));
}

}  // namespace
}  // namespace ordvik
