#pragma once
// Indexes of entry and comment files, kept between lookups while the file stays the same.
// A lookup that reread and split a letter file on every keystroke spends its time finding line
// ends; the index answers the same questions with binary searches and gives exactly what a
// fresh read from the file's start would give. An index keeps no copy of its file: it holds the
// places of the lines it needs and reads those few lines again when it answers, through the file
// it was built from, kept open (a file renamed over it or changed gives another stamp, so the
// next lookup builds a new index).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/codepage.h"
#include "base/regular_file.h"
#include "lexicon/index_cache.h"
#include "state/lookup_state.h"

namespace ordvik {

/// Places in a file: four bytes each below 4 GiB, eight above.
class FileOffsets {
 public:
  explicit FileOffsets(uint64_t fileSize = 0);
  void push_back(uint64_t v);
  uint64_t operator[](size_t i) const;
  size_t size() const;
  void shrink_to_fit();
  size_t HeldBytes() const;

 private:
  std::variant<std::vector<uint32_t>, std::vector<uint64_t>> v_;
};

/// Where an index reads its lines when it answers: the bytes it was built from, or its file.
class IndexSource {
 public:
  /// Bytes held in memory, for an index used once.
  explicit IndexSource(std::string bytes) : bytes_(std::move(bytes)), size_(bytes_.size()) {}
  /// A file kept open; `size` is its size when the index was built.
  IndexSource(std::filesystem::path path, FileHandle file, uint64_t size)
      : path_(std::move(path)), file_(std::move(file)), size_(size) {}
  uint64_t Size() const { return size_; }
  /// The bytes [from, to); `scratch` holds them when they are read from the file. Throws
  /// FileReadError when the file cannot be read or has become shorter.
  std::string_view Bytes(uint64_t from, uint64_t to, std::string& scratch) const;
  /// The line that starts at `from`, split as the line reader splits.
  std::string_view LineAt(uint64_t from, std::string& scratch) const;
  /// The heap bytes beside the file's own: the name of the file.
  size_t HeldBytes() const;

 private:
  std::string bytes_;
  std::filesystem::path path_;
  FileHandle file_;
  uint64_t size_ = 0;
};

class EntryFileIndex {
 public:
  /// An index of these bytes, which it keeps to answer from.
  explicit EntryFileIndex(std::string bytes);
  /// An index of `bytes`, the content of the open file `file`, which it keeps to read from.
  EntryFileIndex(std::string_view bytes, std::filesystem::path path, FileHandle file);

  /// Does to the lookup state what reading the file from its start for the sort key `key`
  /// does: the record found, the content lines stored behind lookup.AccBase, the counts and
  /// LineNo. Returns the line read last (empty for an empty file).
  /// A one-letter word has the key of its letter's header record (".a" for the letter a), which
  /// the scan never reads: its lines stand in the header record after the letter line, as the
  /// tools place them, and the scan for that key reads them from there. A header record that
  /// holds only its letter leaves the state as it was.
  std::string Scan(LookupState& lookup, std::string_view key) const;
  /// The heap bytes the index holds beside its file's bytes (an index built from bytes holds
  /// those too, which are not counted: such an index is never kept).
  size_t HeldBytes() const;

 private:
  void Build(std::string_view bytes);
  class Reading;
  std::string ReadHeaderRecord(LookupState& lookup, Reading& reading) const;
  std::optional<uint32_t> LatestWithMoreThan(size_t k, uint32_t last) const;

  IndexSource source_;
  uint64_t lineCount_ = 0;
  uint64_t lastLineStart_ = 0;
  uint64_t firstHeadLine_ = 0;  // line index of the first headword line
  std::string firstHead_;       // the first headword line
  FileOffsets headStart_;       // per record: where its headword line starts
  FileOffsets headLine_;        // per record: the line index of its headword line
  uint32_t records_ = 0;
  uint32_t readable_ = 0;  // the scan never reads a record whose headword line ends the file
  // Every kStride-th record from record kStride on: the largest headword line by key among
  // records 1 up to it, one after the other in keys_.
  std::string keys_;
  std::vector<uint32_t> keyEnds_;
  // For each slot k, the records with more than k content lines: listed, or, where they are
  // most of the records, the runs of those without, as first and last record.
  struct Holders {
    bool runsOfOthers = false;
    std::vector<uint32_t> items;
  };
  std::vector<Holders> withMoreThan_;
};

class CommentFileIndex {
 public:
  /// An index of these bytes, which it keeps to answer from.
  CommentFileIndex(std::string_view bytes, const CharacterState& chars);
  /// An index of `bytes`, the content of the open file `file`, which it keeps to read from.
  CommentFileIndex(std::string_view bytes, const CharacterState& chars, std::filesystem::path path,
                   FileHandle file);

  /// The comment lines, converted to UTF-8, of every record whose headword line equals `key`,
  /// in file order. A record ends at an empty line, a line beginning with "." or the file's
  /// last line (which is never shown); the line that ends a record is itself tested as a
  /// headword line.
  std::vector<std::string> CommentsOf(std::string_view key) const;
  /// The heap bytes the index holds beside its file's bytes.
  size_t HeldBytes() const;

 private:
  void Build(std::string_view bytes);
  const CharacterState& Chars() const;

  IndexSource source_;
  // What of the conversion state decides what a line reads as.
  int32_t codeOffset_ = 0;
  bool twoByteMode_ = false, convertAllBytes_ = false;
  FileOffsets starts_;  // where each headword line starts, in file order
  // Per headword line, sorted: the hash of its converted text above, its number in starts_ below.
  std::vector<uint64_t> byHash_;
};

/// The index of an entry file, built on first use and again whenever the file changes.
/// Throws FileReadError when the file exists but cannot be read.
std::shared_ptr<const EntryFileIndex> EntryIndexFor(const std::filesystem::path& path,
                                                    const FileStamp& stamp);
std::shared_ptr<const EntryFileIndex> EntryIndexFor(const std::string& path,
                                                    const FileStamp& stamp);
/// The index of a comment file under the conversion state that reads it.
std::shared_ptr<const CommentFileIndex> CommentIndexFor(const std::filesystem::path& path,
                                                        const FileStamp& stamp,
                                                        const CharacterState& chars);
std::shared_ptr<const CommentFileIndex> CommentIndexFor(const std::string& path,
                                                        const FileStamp& stamp,
                                                        const CharacterState& chars);

/// Looks `key` up in the entry file as EntryFileIndex::Scan does. The first lookup in a file (or
/// in a file changed within the last seconds) reads it from its start up to where the lookup
/// stops, as a fresh read does; a second lookup in the unchanged file builds its index, which is
/// kept. Throws FileReadError when the file exists but cannot be read.
std::string ScanEntryFile(const std::string& path, const FileStamp& stamp, LookupState& lookup,
                          std::string_view key);
/// Forgets which files were looked in once: the next lookup in each is a first one again.
void ForgetFirstUses();
/// The comment lines of `key` in the comment file, as CommentFileIndex::CommentsOf gives them,
/// with the index built as for ScanEntryFile.
std::vector<std::string> CommentsInFile(const std::string& path, const FileStamp& stamp,
                                        const CharacterState& chars, std::string_view key);

}  // namespace ordvik
