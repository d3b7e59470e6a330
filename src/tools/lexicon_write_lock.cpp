#include "tools/lexicon_write_lock.h"

#include <algorithm>

#include "base/atomic_file_writer.h"
#include "base/commit_journal.h"
#include "base/temp_files.h"
#include "lexicon/lexicon_files.h"

namespace ordvik {

namespace fs = std::filesystem;

namespace {

// A letter file linked into another folder is replaced there, under a journal of that folder:
// a run killed among its renames left that journal too, finished here before the letter files
// are read. One held by a living run is its own.
void FinishCommitsOfLinkedFolders(const fs::path& folder) {
  std::error_code ec;
  const fs::path own = fs::canonical(folder, ec);
  if (ec) return;
  std::vector<fs::path> others;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code linkError;
    if (!it->is_symlink(linkError) || !IsLetterFileName(it->path().filename().string())) continue;
    std::string why;
    const auto target = ResolveWriteTarget(it->path(), why);
    if (!target) continue;
    const fs::path other = fs::canonical(target->parent_path(), linkError);
    if (linkError || other == own) continue;
    if (std::find(others.begin(), others.end(), other) == others.end()) others.push_back(other);
  }
  for (const fs::path& other : others) FinishInterruptedCommit(other, IsLetterFileName);
}

}  // namespace

FolderLock LockLexiconForWriting(const fs::path& folder, const LockWait& wait) {
  FolderLock lock(folder, wait);
  FinishPendingCommit(folder, IsLetterFileName);
  FinishCommitsOfLinkedFolders(folder);
  RemoveStaleTemporaries(folder);
  return lock;
}

}  // namespace ordvik
