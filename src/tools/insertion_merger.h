#pragma once
// The insertion of list entries into one letter file (entry or comment file). Each insertion
// rewrites the whole file: empty lines go, and so does a line equal to the line written just
// before it. The merger gives, in one pass, the file that inserting the entries one at a time
// in order gives: the first insertion is done line by line, which leaves the file clean except
// for the record it merged into; the later ones work on records found through an index.

#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tools/record_file.h"

namespace ordvik {

/// One entry's part for one letter file. The texts become lines of the merged file as they
/// are, so they must outlive the merger.
struct InsertionItems {
  std::string_view headword;                ///< H, without the leading "."
  std::span<const std::string_view> items;  ///< its translations, or its comment lines
  bool hasTranslations = false;  ///< a new record is written only for an entry with these
};

/// LowerLatin1 of every byte.
std::string LowerLatin1Text(std::string_view text);

class InsertionMerger {
 public:
  explicit InsertionMerger(std::string bytes) : file_(std::move(bytes)) {}
  void Add(const InsertionItems& entry);
  /// Another insertion into the same file went elsewhere since the last Add: as its rewrite
  /// does, the repeats the last merge left in its record go.
  void Interrupt() {
    if (!first_) CleanDirty();
  }
  std::string Bytes() const;

 private:
  using Id = RecordFile::Id;
  using Slot = RecordFile::CandidateIndex::iterator;

  /// Texts equal when lowered byte by byte (LowerLatin1).
  struct LoweredHash {
    size_t operator()(std::string_view text) const;
  };
  struct LoweredEqual {
    bool operator()(std::string_view a, std::string_view b) const;
  };

  /// The first insertion, line by line over the whole file.
  void AddFirst(const InsertionItems& entry);
  /// One insertion into the file's lines: the lines afterwards. `mergedAt` gets the index in the
  /// result of the headword line of the record the entry merged into, or -1.
  std::vector<std::string_view> InsertIntoLines(std::span<const std::string_view> lines,
                                                const InsertionItems& entry, long& mergedAt);
  void Index();

  void AddIndexed(const InsertionItems& entry);
  /// The record the entry merges into (`exists`), or the one a new record goes before (kNone:
  /// after every record); `at` gets the first candidate at or above the headword's key.
  Id FindTarget(std::string_view h, bool& exists, Slot& at);
  Id FindForOneByte(std::string_view h, bool& exists);
  void MergeInto(Id target, const InsertionItems& entry);
  void AddRecord(const InsertionItems& entry, Id target, Slot at);
  /// Indexes a record that went in before the end record or at the end of the file, where the
  /// largest key before it decides whether it is a candidate.
  void IndexAtEnd(Id added, Id before);
  void AbsorbFollowing(Id record);
  /// Adds a line at the end of a record, and to its trimmed texts if it keeps them.
  void AppendLine(Id record, std::string_view line);
  /// Drops the repeats the latest merge left in its record.
  void CleanDirty();

  RecordFile file_;
  bool first_ = true;
  std::pmr::monotonic_buffer_resource memory_;
  /// The first record, in file order, of each equality key (a headword line's trimmed text in
  /// lower case). A new record always goes before every record of its key, so the first one is
  /// all the merge needs.
  std::pmr::unordered_map<std::string_view, Id, LoweredHash, LoweredEqual> firstOfKey_{&memory_};
  /// The trimmed texts of the lines of records with many lines: an item is dropped when it is
  /// one of them.
  std::unordered_map<Id, std::unordered_set<std::string_view>> trimmed_;
  /// The record merged into by the latest insertion: its lines were copied as they stood, so
  /// the next rewrite drops repeats among them. Its lines before `cleanFrom_` have none.
  Id dirty_ = RecordFile::kNone;
  uint32_t cleanFrom_ = 0;
  std::vector<std::string_view> items_;
};

}  // namespace ordvik
