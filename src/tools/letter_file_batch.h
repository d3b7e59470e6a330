#pragma once
// Letter files written as one batch. Each new content goes at once into a temporary file beside
// its letter file; Commit waits for all of them to reach the disk together and then puts each
// in place by a rename. Waiting once for the whole batch instead of once per file is what makes
// a run that rewrites many files fast, and every letter file is still either as it was or
// completely rewritten. A batch dropped before Commit (an error, a stopped run) removes its
// temporary files and changes no letter file.

#include <filesystem>
#include <string_view>
#include <vector>

namespace ordvik {

class LetterFileBatch {
 public:
  LetterFileBatch() = default;
  ~LetterFileBatch();
  LetterFileBatch(const LetterFileBatch&) = delete;
  LetterFileBatch& operator=(const LetterFileBatch&) = delete;

  /// Writes the new content of `path` to its temporary file; a later Add of the same path
  /// replaces it. With `keepBackup`, the file as it is when the batch commits becomes its backup
  /// (BackupPath). Throws FileReadError.
  void Add(const std::filesystem::path& path, std::string_view bytes, bool keepBackup);

  /// Flushes every temporary file to the disk, then renames each over its letter file, making
  /// the backups first. Throws FileReadError; files renamed before the error stay rewritten.
  void Commit();

 private:
  struct Staged {
    std::filesystem::path path, temp;
    int fd = -1;
    bool keepBackup = false;
  };
  std::vector<Staged> staged_;
};

}  // namespace ordvik
