#pragma once
// The insertion of list entries into one letter file (entry or comment file). Each insertion
// rewrites the whole file: empty lines go, and so does a line equal to the line written just
// before it. The merger gives, in one pass, the file that inserting the entries one at a time
// in order gives: the first insertion is done line by line, which leaves the file clean except
// for the record it merged into; the later ones work on records found through an index.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tools/entry_file_merger.h"

namespace ordvik {

/// One entry's part for one letter file.
struct InsertionItems {
  std::string headword;            ///< H, without the leading "."
  std::vector<std::string> items;  ///< its translations, or its comment lines
  bool hasTranslations = false;    ///< a new record is written only for an entry with these
};

/// One insertion, line by line: the lines of the file afterwards. `mergedAt` gets the index in
/// the result of the headword line of the record the entry merged into, or -1.
std::vector<std::string> InsertIntoLines(const std::vector<std::string>& lines,
                                         const InsertionItems& entry, long& mergedAt);

/// LowerLatin1 of every byte.
std::string LowerLatin1Text(std::string_view text);

class InsertionMerger {
 public:
  explicit InsertionMerger(std::string_view bytes) : original_(bytes) {}
  void Add(const InsertionItems& entry);
  std::string Bytes() const;

 private:
  void Index();
  void AddIndexed(const InsertionItems& entry);
  RecordList::iterator FindForOneByte(const std::string& lower, bool& exists);
  void AbsorbFollowing(RecordList::iterator record);
  /// The equality key of a headword line: its trimmed text in lower case.
  static std::string EqualityKey(std::string_view head);

  std::string original_;
  bool first_ = true;
  RecordList records_;
  CandidateIndex candidates_;
  /// The first record, in file order, of each equality key. A new record always goes before
  /// every record of its key, so the first one is all the merge needs.
  std::unordered_map<std::string, RecordList::iterator> firstOfKey_;
  /// The record merged into by the latest insertion: its lines were copied as they stood, so
  /// the next rewrite drops repeats among them.
  RecordList::iterator dirty_;
  bool hasDirty_ = false;
};

}  // namespace ordvik
