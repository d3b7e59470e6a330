#pragma once
// Which files a folder holds, read once per change of the folder: a lookup asks for the entry
// file in the extension folders beside the lexicon and for a dozen names in the sound, picture,
// comment and web folders, and asking the file system for each cost most of a lookup's fixed
// time. A folder's listing stands while the folder's identity and times stay the same; adding,
// removing or renaming a file or folder in it moves its modification time. A folder is itself
// looked for in its parent's listing, so a missing one costs nothing beyond its parent's times.

#include <cstddef>
#include <string>

namespace ordvik {

/// Whether `path` names an existing file that is no folder, as FileExists says. A path in a
/// folder answers from the folder's listing, read again whenever the folder's times or identity
/// change; a folder changed within the last seconds (its times tick coarsely on some file
/// systems) is asked directly. While a FolderPass lives on this thread, each folder's times are
/// read once.
bool ListedFileExists(const std::string& path);

/// One lookup: the folders it looks in are stat'ed once each while it lives.
class FolderPass {
 public:
  FolderPass();
  ~FolderPass();
  FolderPass(const FolderPass&) = delete;
  FolderPass& operator=(const FolderPass&) = delete;
};

/// How many folder listings are kept.
size_t KeptFolderListingCount();

}  // namespace ordvik
