#pragma once
// Many single-entry merges into one entry file in one pass: the file is read into records, each
// merge finds its record through an ordered index instead of a scan, and the file is written
// once. The result is the file that merging the pairs one at a time, in order, gives.

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tools/letter_file_update.h"
#include "tools/record_file.h"

namespace ordvik {

/// The existing record's part of a merge of the translation A: `content` holds the record's
/// lines after its headword line, and the result its new lines, views of `content`, of A or of
/// kNoTranslation. `outcome` may be null when nobody shows the texts.
std::vector<std::string_view> MergeIntoExistingRecord(std::span<const std::string_view> content,
                                                      std::string_view a, MergeOutcome* outcome);

class EntryFileMerger {
 public:
  explicit EntryFileMerger(std::string bytes);
  /// Merges the headword T with the translation A, as MergeEntryIntoLetterFile does.
  MergeOutcome Add(std::string_view t, std::string_view a);
  /// The same; `outcome` may be null when nobody shows it, which spares building its texts.
  void Add(std::string_view t, std::string_view a, MergeOutcome* outcome);
  /// The same for headwords that come in key order: the bytes of each T from its second on are
  /// not below those of the T before. Such merges need no ordered index, only a walk along the
  /// file's records. A merger takes either these calls or the ones above, never both.
  void AddInKeyOrder(std::string_view t, std::string_view a, MergeOutcome* outcome);
  std::string Bytes() const;

 private:
  using Id = RecordFile::Id;

  /// A record's lines from the 200th on, kept apart once it has that many. A translation
  /// without a place code that matches none of the first 199 lines goes in before the 200th, so
  /// these lines are held last first, where that insertion appends, and found by text.
  struct Crowded {
    std::vector<std::string_view> lines;  ///< last line first: lines.back() is the 200th
    std::unordered_multimap<std::string_view, uint32_t> where;  ///< places in `lines` by text
    void Push(std::string_view line);
    std::string_view Pop();
    void Replace(uint32_t place, std::string_view line);
    void Reindex();
    /// The place nearest the front of the record (the highest) holding `text`, or -1.
    long Find(std::string_view text) const;
  };

  /// A new record T with the line A before `before` (kNone: at the end of the file).
  Id AddRecord(Id before, std::string_view t, std::string_view a);
  static void SayNew(const RecordFile::Record& r, MergeOutcome* shown);
  void MergeExisting(Id id, std::string_view a, MergeOutcome* shown);
  /// The merge of a translation without a place code, touching only the lines it changes.
  void MergeUncoded(Id id, std::string_view a, MergeOutcome* shown);
  /// Drops the "Ingen övers." lines from the 200th line on that come before the place `match`
  /// (all of them when it is -1), and one right after it. The match's place afterwards.
  static long DropNoTranslationsBefore(Crowded& crowded, long match);
  /// Moves lines from the 200th on into the first 199 until they are full again.
  void Refill(Id id);
  /// The record's lines as one list, and back: for the merges that move lines anywhere.
  std::vector<std::string_view> AllLines(Id id) const;
  void SetAllLines(Id id, std::vector<std::string_view> lines);
  Crowded* CrowdedOf(Id id);

  RecordFile file_;
  enum class Walk { None, Index, KeyOrder };
  Walk walk_ = Walk::None;
  // The walk in key order: the candidates read from the file, the first not yet passed, and
  // the record added last, the first of its key among the candidates.
  std::vector<Id> inOrder_;
  size_t passed_ = 0;
  Id newest_ = RecordFile::kNone;
  std::unordered_map<Id, Crowded> crowded_;
  std::string scratch_;
};

}  // namespace ordvik
