#pragma once
// How a tool takes the lexicon folder it rewrites: the folder's lock for the whole run, and
// under it the clearing up after runs that died: their unfinished commit is finished, then
// their temporary files go.

#include <filesystem>

#include "base/folder_lock.h"

namespace ordvik {

/// Takes the folder's lock (waiting as `wait` says), finishes a commit a killed run left and
/// removes the temporary files of dead runs. Throws FolderBusy or FileReadError.
FolderLock LockLexiconForWriting(const std::filesystem::path& folder, const LockWait& wait);

}  // namespace ordvik
