#include "tools/entry_file_merger.h"

#include "base/line_reader.h"

namespace ordvik {

RecordList ParseRecords(std::string_view bytes) {
  RecordList records;
  records.emplace_back();
  ForEachLine(bytes, [&](std::string_view line) {
    if (!line.empty() && line[0] == '.') {
      FileRecord& r = records.emplace_back();
      r.isRecord = true;
      r.head.assign(line);
    } else {
      records.back().content.emplace_back(line);
    }
  });
  return records;
}

std::string RecordsToBytes(const RecordList& records) {
  size_t size = 0;
  for (const auto& r : records) {
    if (r.isRecord) size += r.head.size() + 2;
    for (const auto& l : r.content) size += l.size() + 2;
  }
  std::string out;
  out.reserve(size);
  for (const auto& r : records) {
    if (r.isRecord) out.append(r.head).append("\r\n");
    for (const auto& l : r.content) out.append(l).append("\r\n");
  }
  return out;
}

void IndexCandidates(RecordList& records, CandidateIndex& candidates, bool withHeaders) {
  const FileRecord* governor = nullptr;
  for (auto it = records.begin(); it != records.end(); ++it) {
    FileRecord& r = *it;
    if (!r.isRecord || (!withHeaders && r.head.size() == 2)) continue;
    const std::string_view key = HeadKey(r.head);
    if (!governor || key >= HeadKey(governor->head)) {
      r.candidate = true;
      r.slot = candidates.emplace(key, it);
      governor = &r;
    }
    r.governor = governor;
  }
}

EntryFileMerger::EntryFileMerger(std::string_view bytes) : records_(ParseRecords(bytes)) {
  // The single merge never compares a headword with a header record's line of two bytes.
  IndexCandidates(records_, candidates_, false);
}

MergeOutcome EntryFileMerger::Add(std::string_view t, std::string_view a) {
  MergeOutcome outcome;
  Add(t, a, &outcome);
  return outcome;
}

void EntryFileMerger::Add(std::string_view t, std::string_view a, MergeOutcome* shown) {
  MergeOutcome unshown;
  MergeOutcome& outcome = shown ? *shown : unshown;
  if (t.size() < 2) return;  // a one-byte headword belongs before no record
  const std::string_view key = t.substr(1);
  const auto at = candidates_.lower_bound(key);

  RecordList::iterator before;
  if (at != candidates_.end()) {
    FileRecord& found = *at->second;
    if (found.head.size() == t.size() + 1 && found.head.compare(1, t.size(), t) == 0) {
      outcome.kind = MergeOutcome::Kind::Existing;
      found.content = MergeIntoExistingRecord(found.content, std::string(a), outcome);
      return;
    }
    before = at->second;
  } else {
    // Sorting after every record: just before the end record, or at the end of the file.
    before = records_.end();
    auto last = std::prev(records_.end());
    if (last->isRecord && IsEndRecordLine(last->head)) before = last;
  }

  auto added = records_.emplace(before);
  added->isRecord = true;
  added->head = DottedLine(t);
  added->content.emplace_back(a);
  added->candidate = true;
  added->governor = &*added;
  const std::string_view addedKey = HeadKey(added->head);
  if (at != candidates_.end()) {
    added->slot = candidates_.emplace_hint(at, addedKey, added);
  } else {
    if (before != records_.end()) {
      // The end record now follows a larger key.
      if (before->candidate) {
        candidates_.erase(before->slot);
        before->candidate = false;
      }
      before->governor = &*added;
    }
    added->slot = candidates_.emplace_hint(candidates_.end(), addedKey, added);
  }
  outcome.kind = MergeOutcome::Kind::NewRecord;
  if (!shown) return;
  outcome.message.assign("Nytt uppslagsord ").append(added->head);
  outcome.headword = added->head;
}

}  // namespace ordvik
