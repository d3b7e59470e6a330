#include "tools/insertion_merger.h"

#include <algorithm>

#include "base/line_reader.h"
#include "lexicon/file_letter.h"
#include "tools/list_format.h"

namespace ordvik {

namespace {

bool IsHeadLine(std::string_view line) {
  return !line.empty() && line[0] == '.';
}

// H belongs before the headword line when H from its second byte is not above the line from
// its third: the first headword byte is implied by the file. Needs H of two bytes or more.
bool BelongsBefore(std::string_view h, std::string_view head) {
  return h.size() >= 2 && h.substr(1) <= HeadKey(head);
}

void DropRepeats(std::vector<std::string>& lines, std::string_view before) {
  std::vector<std::string> kept;
  kept.reserve(lines.size());
  std::string_view last = before;
  for (auto& l : lines) {
    if (l.empty() || l == last) continue;
    kept.push_back(std::move(l));
    last = kept.back();
  }
  lines = std::move(kept);
}

// Items written after `last`: empty ones and one equal to the line just written are dropped.
void AppendItems(std::vector<std::string>& out, const std::vector<std::string>& items,
                 std::string last) {
  for (const auto& item : items) {
    if (item.empty() || item == last) continue;
    out.push_back(item);
    last = item;
  }
}

// LowerLatin1Text(text) == lower, without building the lowered text.
bool EqualsLowered(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (size_t k = 0; k < text.size(); ++k) {
    if (static_cast<char>(LowerLatin1(static_cast<unsigned char>(text[k]))) != lower[k])
      return false;
  }
  return true;
}

void RemoveMatching(std::vector<std::string>& items, std::string_view line) {
  const std::string_view trimmed = TrimPunct(line);
  items.erase(std::remove(items.begin(), items.end(), trimmed), items.end());
}

}  // namespace

std::string LowerLatin1Text(std::string_view text) {
  std::string out(text);
  for (auto& ch : out) ch = static_cast<char>(LowerLatin1(static_cast<unsigned char>(ch)));
  return out;
}

std::string InsertionMerger::EqualityKey(std::string_view head) {
  return LowerLatin1Text(TrimPunct(head));
}

std::vector<std::string> InsertIntoLines(const std::vector<std::string>& lines,
                                         const InsertionItems& entry, long& mergedAt) {
  const std::string& h = entry.headword;
  const std::string lowerH = LowerLatin1Text(h);
  const size_t n = lines.size();

  // The first headword line that stops the search, and whether the entry merges into it.
  size_t target = n;
  bool exists = false;
  bool found = false;
  for (size_t i = 0; i < n && !found; ++i) {
    const std::string& s = lines[i];
    if (!IsHeadLine(s)) continue;
    exists = EqualsLowered(TrimPunct(s), lowerH) || (s.size() == 2 && h.size() == 1);
    if (exists || BelongsBefore(h, s)) {
      target = i;
      found = true;
    }
  }
  if (!found) {
    // Sorting after every record: a new record just before the end record, or at the end.
    exists = false;
    for (size_t i = n; i-- > 0;) {
      if (!IsHeadLine(lines[i])) continue;
      if (IsEndRecordLine(lines[i])) target = i;
      break;
    }
  }

  std::vector<std::string> out;
  out.reserve(n + entry.items.size() + 1);
  std::string last;
  const auto write = [&](const std::string& line) {
    out.push_back(line);
    last = line;
  };
  const auto writeNewRecord = [&] {
    if (!entry.hasTranslations) return;
    const std::string head = "." + h;
    if (head != last) write(head);
    const size_t before = out.size();
    AppendItems(out, entry.items, last);
    if (out.size() > before) last = out.back();
  };

  mergedAt = -1;
  size_t i = 0;
  while (i < n) {
    if (i == target) {
      if (exists) {
        const std::string& s = lines[i];
        if (!s.empty() && s != last) {
          write(s);
          mergedAt = static_cast<long>(out.size()) - 1;
        }
        std::vector<std::string> items = entry.items;
        for (++i; i < n && !IsHeadLine(lines[i]); ++i) {
          RemoveMatching(items, lines[i]);
          if (!lines[i].empty()) out.push_back(lines[i]);
        }
        const size_t before = out.size();
        AppendItems(out, items, last);
        if (out.size() > before) last = out.back();
        continue;
      }
      writeNewRecord();
    }
    if (!lines[i].empty() && lines[i] != last) write(lines[i]);
    ++i;
  }
  if (target == n) writeNewRecord();
  return out;
}

void InsertionMerger::Add(const InsertionItems& entry) {
  if (!first_) {
    AddIndexed(entry);
    return;
  }
  std::vector<std::string> lines;
  ForEachLine(original_, [&](std::string_view l) { lines.emplace_back(l); });
  long mergedAt = -1;
  std::vector<std::string> out = InsertIntoLines(lines, entry, mergedAt);
  first_ = false;
  original_.clear();

  records_.emplace_back();
  hasDirty_ = false;
  for (size_t i = 0; i < out.size(); ++i) {
    if (IsHeadLine(out[i])) {
      FileRecord& r = records_.emplace_back();
      r.isRecord = true;
      r.head = std::move(out[i]);
      if (static_cast<long>(i) == mergedAt) {
        dirty_ = std::prev(records_.end());
        hasDirty_ = true;
      }
    } else {
      records_.back().content.push_back(std::move(out[i]));
    }
  }
  Index();
}

void InsertionMerger::Index() {
  // The insertion compares header records too.
  IndexCandidates(records_, candidates_, true);
  firstOfKey_.reserve(records_.size());
  for (auto it = records_.begin(); it != records_.end(); ++it)
    if (it->isRecord) firstOfKey_.emplace(EqualityKey(it->head), it);
}

RecordList::iterator InsertionMerger::FindForOneByte(const std::string& lower, bool& exists) {
  for (auto it = records_.begin(); it != records_.end(); ++it) {
    if (it->isRecord && (it->head.size() == 2 || EqualityKey(it->head) == lower)) {
      exists = true;
      return it;
    }
  }
  return records_.end();
}

void InsertionMerger::AddIndexed(const InsertionItems& entry) {
  const std::string& h = entry.headword;
  const std::string lower = LowerLatin1Text(h);
  const std::string_view key = h.size() >= 2 ? std::string_view(h).substr(1) : "";

  bool exists = false;
  RecordList::iterator target = records_.end();
  auto at = candidates_.end();
  if (h.size() == 1) {
    target = FindForOneByte(lower, exists);
  } else {
    if (h.size() >= 2) at = candidates_.lower_bound(key);
    const auto eq = firstOfKey_.find(lower);
    if (eq != firstOfKey_.end()) {
      const RecordList::iterator r = eq->second;
      // The equal record comes first when no key up to it reaches H's key.
      if (at == candidates_.end() || at->second == r || HeadKey(r->governor->head) < key) {
        exists = true;
        target = r;
      }
    }
    if (!exists && at != candidates_.end()) target = at->second;
  }

  if (hasDirty_ && !(exists && target == dirty_)) DropRepeats(dirty_->content, dirty_->head);
  hasDirty_ = false;

  if (exists) {
    std::vector<std::string> items = entry.items;
    for (const auto& line : target->content) RemoveMatching(items, line);
    const size_t lines = target->content.size();
    AppendItems(target->content, items, target->head);
    if (target->content.size() == lines) AbsorbFollowing(target);
    dirty_ = target;
    hasDirty_ = true;
    return;
  }
  if (!entry.hasTranslations) return;

  RecordList::iterator before = target;
  const bool fallback = target == records_.end();
  if (fallback) {
    auto last = std::prev(records_.end());
    while (last != records_.begin() && last->absorbed) --last;
    if (last->isRecord && IsEndRecordLine(last->head)) before = last;
  }
  auto added = records_.emplace(before);
  added->isRecord = true;
  added->head = DottedLine(h);
  std::vector<std::string> items = entry.items;
  DropRepeats(items, added->head);
  added->content = std::move(items);
  firstOfKey_[EqualityKey(added->head)] = added;
  const std::string_view addedKey = HeadKey(added->head);

  if (!fallback) {
    added->candidate = true;
    added->governor = &*added;
    added->slot = candidates_.emplace_hint(at, addedKey, added);
    return;
  }
  // Before the end record or at the end: the largest key before it decides its place.
  const FileRecord* maxBefore = nullptr;
  auto hint = candidates_.end();
  if (before != records_.end()) {
    if (before->candidate) {
      hint = before->slot;
      if (hint != candidates_.begin()) maxBefore = &*std::prev(hint)->second;
    } else if (before->governor != &*before) {
      maxBefore = before->governor;
    }
  } else {
    for (auto it = std::prev(added); it != records_.begin(); --it) {
      if (it->isRecord) {
        maxBefore = it->governor;
        break;
      }
    }
  }
  if (maxBefore && addedKey < HeadKey(maxBefore->head)) {
    added->governor = maxBefore;
    return;
  }
  added->candidate = true;
  added->governor = &*added;
  if (before != records_.end() && before->candidate && HeadKey(before->head) < addedKey) {
    candidates_.erase(before->slot);
    before->candidate = false;
    hint = candidates_.end();
  }
  if (before != records_.end() && !before->candidate) before->governor = &*added;
  added->slot = candidates_.emplace_hint(hint, addedKey, added);
}

// The record's own lines do not count as written: when no item was added, the line written last
// is its headword line, and a following headword line equal to it is dropped, which joins that
// record's lines to this one.
void InsertionMerger::AbsorbFollowing(RecordList::iterator record) {
  for (auto it = std::next(record); it != records_.end(); ++it) {
    if (it->absorbed) continue;
    if (!it->isRecord || it->head != record->head) return;
    const bool hadLines = !it->content.empty();
    record->content.insert(record->content.end(), it->content.begin(), it->content.end());
    it->content.clear();
    it->isRecord = false;
    it->absorbed = true;
    if (it->candidate) {
      candidates_.erase(it->slot);
      it->candidate = false;
    }
    if (hadLines) return;
  }
}

std::string InsertionMerger::Bytes() const {
  if (first_) return original_;
  return RecordsToBytes(records_);
}

}  // namespace ordvik
