#pragma once
// Many single-entry merges into one entry file in one pass: the file is read into records, each
// merge finds its record through an ordered index instead of a scan, and the file is written
// once. The result is the file that merging the pairs one at a time, in order, gives.

#include <list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/letter_file_update.h"

namespace ordvik {

struct FileRecord;
using RecordList = std::list<FileRecord>;
/// Records by order key; the value is the record's place in its list.
using CandidateIndex = std::multimap<std::string_view, RecordList::iterator>;

/// Lines of a letter file grouped as the merges see them: lines before the first headword line,
/// then records (a headword line and the lines up to the next one).
struct FileRecord {
  bool isRecord = false;  ///< false for the lines before the first headword line
  bool absorbed = false;  ///< its headword line was dropped and its lines joined the record before
  std::string head;       ///< the headword line, "." included
  std::vector<std::string> content;
  // Index bookkeeping of the mergers.
  bool candidate = false;             ///< its key is not below any key before it
  const FileRecord* governor = this;  ///< the last candidate at or before it
  CandidateIndex::iterator slot;
};

/// "." + text. (Built by push_back: GCC 12 warns falsely on "." + std::string.)
inline std::string DottedLine(std::string_view text) {
  std::string line;
  line.reserve(text.size() + 1);
  line.push_back('.');
  line.append(text);
  return line;
}

/// Splits bytes into records (lines end at CR LF, LF or a lone CR).
RecordList ParseRecords(std::string_view bytes);
/// The records as file bytes, every line ended by CR LF.
std::string RecordsToBytes(const RecordList& records);

/// Marks the candidates among the records (those whose key is not below any key before them)
/// into `candidates` and gives every record its governor, the last candidate at or before it.
/// Records that are not headword records take no part; header records (a headword line of two
/// bytes) only when `withHeaders`.
void IndexCandidates(RecordList& records, CandidateIndex& candidates, bool withHeaders);

/// The order key of a headword line: its bytes from the third on (the first headword byte is
/// implied by the file and takes no part in the order).
inline std::string_view HeadKey(std::string_view head) {
  return head.size() > 2 ? head.substr(2) : std::string_view();
}

class EntryFileMerger {
 public:
  explicit EntryFileMerger(std::string_view bytes);
  /// Merges the headword T with the translation A, as MergeEntryIntoLetterFile does.
  MergeOutcome Add(std::string_view t, std::string_view a);
  /// The same; `outcome` may be null when nobody shows it, which spares building its texts.
  void Add(std::string_view t, std::string_view a, MergeOutcome* outcome);
  std::string Bytes() const { return RecordsToBytes(records_); }

 private:
  RecordList records_;
  /// The records whose key is not below any key before them, in file order, which is also
  /// their key order: the first record at or above a key is found by lower_bound.
  CandidateIndex candidates_;
};

}  // namespace ordvik
