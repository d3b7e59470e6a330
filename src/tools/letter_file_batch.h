#pragma once
// Letter files written as one batch. Each new content goes at once into a temporary file beside
// its letter file; Commit waits for all of them to reach the disk together and then puts each
// in place by a rename. Waiting once for the whole batch instead of once per file is what makes
// a run that rewrites many files fast. The renames are listed in a commit journal in the
// lexicon folder first, so a run killed among them is finished by the next one: the folder is
// either as it was or completely rewritten. A batch dropped before Commit (an error, a stopped
// run) removes its temporary files and changes no letter file. A letter file that is a symbolic
// link is written through to the file it names; one that is no regular file is refused.

#include <filesystem>
#include <string_view>
#include <vector>

#include "base/temp_files.h"

namespace ordvik {

class LetterFileBatch {
 public:
  LetterFileBatch() = default;
  LetterFileBatch(const LetterFileBatch&) = delete;
  LetterFileBatch& operator=(const LetterFileBatch&) = delete;

  /// Writes the new content of `path` to its temporary file; a later Add of the same path
  /// replaces it. With `keepBackup`, the file as it is when the batch commits becomes its backup
  /// (BackupPath). Throws FileReadError.
  void Add(const std::filesystem::path& path, std::string_view bytes, bool keepBackup);

  /// The same in parts: Begin starts the new content of `path`, each Append adds to it, End
  /// finishes it. Throws FileReadError.
  void Begin(const std::filesystem::path& path, bool keepBackup);
  void Append(std::string_view bytes);
  void End();

  /// Flushes every temporary file to the disk, then renames each over its letter file, making
  /// the backups first, through a commit journal in each folder renamed into. Throws FileReadError:
  /// before the journal is written nothing has changed; after it, the next run finishes the
  /// renames.
  void Commit();

 private:
  struct Staged {
    std::filesystem::path path;    // as the caller named it
    std::filesystem::path target;  // the file replaced, at the end of any links
    TempFile temp;
    bool keepBackup = false;
  };
  std::vector<Staged> staged_;
};

}  // namespace ordvik
