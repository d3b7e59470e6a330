// The folder lock: a second taker waits or gives up, is told why, and gets the lock once the
// first lets it go.
#include "base/folder_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

namespace fs = std::filesystem;

TEST(FolderLock, ASecondTakerThatWillNotWaitIsRefused) {
  testing::TempDir dir;
  // The optional lets the test drop this lock midway with reset(), while the folder itself stays.
  std::optional<FolderLock> first(std::in_place, dir.path(), LockWait{});
  EXPECT_FALSE(FolderLock::TryTake(dir.path()).has_value());
  std::string told;
  try {
    // Returning false from the callback means the taker will not wait, so the constructor throws
    // FolderBusy instead of returning.
    FolderLock second(dir.path(), [&](const std::string& m) {
      told = m;
      return false;
    });
    ADD_FAILURE() << "the second lock was taken";
  } catch (const FolderBusy& e) {
    EXPECT_EQ(e.what(), FolderLock::RefusalMessage(dir.path()));
  }
  EXPECT_EQ(told, FolderLock::BusyMessage(dir.path()));
  first.reset();
  EXPECT_TRUE(FolderLock::TryTake(dir.path()).has_value());
}

TEST(FolderLock, AWaitingTakerGetsTheLockWhenItIsLetGo) {
  testing::TempDir dir;
  std::optional<FolderLock> first(std::in_place, dir.path(), LockWait{});
  // Both values are written by the waiter thread and read here, so they must be atomic.
  std::atomic<int> told{0};
  std::atomic<bool> got{false};
  std::thread waiter([&] {
    FolderLock second(dir.path(), [&](const std::string&) {
      ++told;
      return true;
    });
    got = true;
  });
  while (told < 2) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // A second call of the callback shows that the waiter answered true once and found the lock
  // still held, so it is truly waiting when this is checked.
  EXPECT_FALSE(got);
  first.reset();
  waiter.join();
  EXPECT_TRUE(got);
}

TEST(FolderLock, AMissingFolderIsMadeOnlyByTheWritersLock) {
  testing::TempDir dir;
  // TryTake must leave the disk alone, while the constructor below makes both missing levels,
  // "new" and "lex", and puts the lock file in the inner one.
  EXPECT_FALSE(FolderLock::TryTake(dir.path() / "new").has_value());
  EXPECT_FALSE(fs::exists(dir.path() / "new"));
  FolderLock lock(dir.path() / "new" / "lex", LockWait{});
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "new" / "lex" / kLockName));
}

}  // namespace
}  // namespace ordvik
