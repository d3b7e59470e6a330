/*
 * Clears up after dead runs under the folder's lock, then hands that lock over.
 */
#include "tools/lexicon_write_lock.h"

#include "base/commit_journal.h"
#include "base/temp_files.h"

namespace ordvik {

FolderLock LockLexiconForWriting(const std::filesystem::path& folder, const LockWait& wait) {
  FolderLock lock(folder, wait);
  // Needs the lock held: a living writer's commit could look pending too.
  FinishPendingCommit(folder);
  RemoveStaleTemporaries(folder);
  return lock;
}

}  // namespace ordvik
