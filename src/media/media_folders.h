#pragma once
// Which files a media folder holds, read once per change of the folder: a lookup asks for a
// dozen names in the sound, picture, comment and web folders, and asking the file system for each
// cost most of a lookup's fixed time. A folder's listing stands while the folder's identity and
// times stay the same; adding, removing or renaming a file in it moves its modification time.

#include <string>

namespace ordvik {

/// Whether `path` names an existing file that is no folder, as FileExists says. A path in a
/// folder answers from the folder's listing, read again whenever the folder's times or identity
/// change; a folder changed within the last seconds (its times tick coarsely on some file
/// systems) is asked directly. While a MediaFolderPass lives on this thread, each folder's
/// times are read once.
bool MediaFileExists(const std::string& path);

/// One media step: the folders it looks in are stat'ed once each while it lives.
class MediaFolderPass {
 public:
  MediaFolderPass();
  ~MediaFolderPass();
  MediaFolderPass(const MediaFolderPass&) = delete;
  MediaFolderPass& operator=(const MediaFolderPass&) = delete;
};

/// How many folder listings are kept, for tests of the bound.
size_t KeptMediaFolderCount();

}  // namespace ordvik
