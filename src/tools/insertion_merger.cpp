#include "tools/insertion_merger.h"

#include <algorithm>

#include "base/line_reader.h"
#include "lexicon/file_letter.h"
#include "tools/letter_file_update.h"
#include "tools/list_format.h"

namespace ordvik {

namespace {

/// Records with at least this many lines keep their trimmed texts in a set; below it, a look
/// through the lines is cheaper.
constexpr uint32_t kTrimmedSetFrom = 32;

bool IsHeadLine(std::string_view line) {
  return !line.empty() && line[0] == '.';
}

// H belongs before the headword line when H from its second byte is not above the line from
// its third: the first headword byte is implied by the file. Needs H of two bytes or more.
bool BelongsBefore(std::string_view h, std::string_view head) {
  return h.size() >= 2 && h.substr(1) <= HeadKey(head);
}

unsigned char Lowered(char c) {
  return LowerLatin1(static_cast<unsigned char>(c));
}

bool SameLowered(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k)
    if (Lowered(a[k]) != Lowered(b[k])) return false;
  return true;
}

// Items written after `last`: empty ones and one equal to the line just written are dropped.
template <typename Add>
void AppendItems(std::span<const std::string_view> items, std::string_view last, Add&& add) {
  for (std::string_view item : items) {
    if (item.empty() || item == last) continue;
    add(item);
    last = item;
  }
}

// Drops the items equal to the line with its punctuation trimmed.
void RemoveMatching(std::vector<std::string_view>& items, std::string_view line) {
  const std::string_view trimmed = TrimPunct(line);
  items.erase(std::remove(items.begin(), items.end(), trimmed), items.end());
}

}  // namespace

std::string LowerLatin1Text(std::string_view text) {
  std::string out(text);
  for (auto& ch : out) ch = static_cast<char>(Lowered(ch));
  return out;
}

size_t InsertionMerger::LoweredHash::operator()(std::string_view text) const {
  // FNV-1a over the lowered bytes.
  size_t hash = 14695981039346656037ull;
  for (char c : text) hash = (hash ^ Lowered(c)) * 1099511628211ull;
  return hash;
}

bool InsertionMerger::LoweredEqual::operator()(std::string_view a, std::string_view b) const {
  return SameLowered(a, b);
}

std::vector<std::string_view> InsertionMerger::InsertIntoLines(
    std::span<const std::string_view> lines, const InsertionItems& entry, long& mergedAt) {
  const std::string_view h = entry.headword;
  const size_t n = lines.size();

  // The first headword line that stops the search, and whether the entry merges into it.
  size_t target = n;
  bool exists = false;
  bool found = false;
  for (size_t i = 0; i < n && !found; ++i) {
    const std::string_view s = lines[i];
    if (!IsHeadLine(s)) continue;
    exists = SameLowered(TrimPunct(s), h) || (s.size() == 2 && h.size() == 1);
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

  std::vector<std::string_view> items(entry.items.begin(), entry.items.end());

  std::vector<std::string_view> out;
  out.reserve(n + items.size() + 1);
  std::string_view last;
  const auto write = [&](std::string_view line) {
    out.push_back(line);
    last = line;
  };
  const auto writeNewRecord = [&] {
    if (!entry.hasTranslations) return;
    const std::string_view head = file_.KeepDotted(h);
    if (head != last) write(head);
    AppendItems(items, last, write);
  };

  mergedAt = -1;
  size_t i = 0;
  while (i < n) {
    if (i == target) {
      if (exists) {
        const std::string_view s = lines[i];
        if (!s.empty() && s != last) {
          write(s);
          mergedAt = static_cast<long>(out.size()) - 1;
        }
        // The record's own lines are copied as they stand and do not count as written.
        for (++i; i < n && !IsHeadLine(lines[i]); ++i) {
          RemoveMatching(items, lines[i]);
          if (!lines[i].empty()) out.push_back(lines[i]);
        }
        AppendItems(items, last, write);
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
  if (first_) {
    AddFirst(entry);
  } else {
    AddIndexed(entry);
  }
}

void InsertionMerger::AddFirst(const InsertionItems& entry) {
  std::vector<std::string_view> lines;
  ForEachLine(file_.Source(), [&](std::string_view l) { lines.push_back(l); });
  long mergedAt = -1;
  const std::vector<std::string_view> out = InsertIntoLines(lines, entry, mergedAt);
  first_ = false;
  file_.Build(out);
  if (mergedAt >= 0) {
    // Records are numbered in file order after the lines before the first headword line.
    dirty_ = static_cast<Id>(1 + std::count_if(out.begin(), out.begin() + mergedAt, IsHeadLine));
    cleanFrom_ = 0;
  }
  Index();
}

void InsertionMerger::Index() {
  // The insertion compares header records too.
  file_.IndexCandidates(true);
  firstOfKey_.reserve(file_.Size());
  for (Id id = RecordFile::Front(); id != RecordFile::kNone; id = file_[id].next)
    if (file_[id].isRecord) firstOfKey_.emplace(TrimPunct(file_[id].head), id);
}

InsertionMerger::Id InsertionMerger::FindForOneByte(std::string_view h, bool& exists) {
  for (Id id = RecordFile::Front(); id != RecordFile::kNone; id = file_[id].next) {
    const RecordFile::Record& r = file_[id];
    if (r.isRecord && (r.head.size() == 2 || SameLowered(TrimPunct(r.head), h))) {
      exists = true;
      return id;
    }
  }
  return RecordFile::kNone;
}

InsertionMerger::Id InsertionMerger::FindTarget(std::string_view h, bool& exists, Slot& at) {
  RecordFile::CandidateIndex& candidates = file_.Candidates();
  at = candidates.end();
  if (h.size() == 1) return FindForOneByte(h, exists);
  const std::string_view key = h.size() >= 2 ? h.substr(1) : std::string_view();
  if (h.size() >= 2) at = candidates.lower_bound(key);
  const auto eq = firstOfKey_.find(h);
  if (eq != firstOfKey_.end()) {
    const Id r = eq->second;
    // The equal record comes first when no key up to it reaches H's key.
    if (at == candidates.end() || at->second == r || HeadKey(file_[file_[r].governor].head) < key) {
      exists = true;
      return r;
    }
  }
  return at != candidates.end() ? at->second : RecordFile::kNone;
}

void InsertionMerger::AddIndexed(const InsertionItems& entry) {
  bool exists = false;
  Slot at;
  const Id target = FindTarget(entry.headword, exists, at);
  if (!(exists && target == dirty_)) CleanDirty();
  if (exists) {
    MergeInto(target, entry);
  } else if (entry.hasTranslations) {
    AddRecord(entry, target, at);
  }
}

void InsertionMerger::CleanDirty() {
  if (dirty_ == RecordFile::kNone) return;
  const std::span<std::string_view> lines = file_.Lines(dirty_);
  std::string_view last = cleanFrom_ > 0 ? lines[cleanFrom_ - 1] : file_[dirty_].head;
  uint32_t kept = cleanFrom_;
  for (uint32_t k = cleanFrom_; k < lines.size(); ++k) {
    if (lines[k].empty() || lines[k] == last) continue;
    last = lines[kept++] = lines[k];
  }
  file_.Truncate(dirty_, kept);
  dirty_ = RecordFile::kNone;
}

void InsertionMerger::AppendLine(Id record, std::string_view line) {
  file_.Append(record, line);
  const auto set = trimmed_.find(record);
  if (set != trimmed_.end()) set->second.insert(TrimPunct(line));
}

void InsertionMerger::MergeInto(Id target, const InsertionItems& entry) {
  const uint32_t before = file_[target].count;
  // The items none of the record's lines matches, trimmed.
  items_.assign(entry.items.begin(), entry.items.end());
  if (before < kTrimmedSetFrom) {
    for (std::string_view line : file_.Lines(target)) RemoveMatching(items_, line);
  } else {
    // A named reference, not the binding itself, goes into the lambda: clang 14 cannot
    // capture structured bindings.
    const auto [at, made] = trimmed_.try_emplace(target);
    auto& lines = at->second;
    if (made)
      for (std::string_view line : file_.Lines(target)) lines.insert(TrimPunct(line));
    std::erase_if(items_, [&](std::string_view item) { return lines.count(item) > 0; });
  }
  AppendItems(items_, file_[target].head, [&](std::string_view item) { AppendLine(target, item); });
  if (file_[target].count == before) AbsorbFollowing(target);
  if (dirty_ != target) {
    dirty_ = target;
    cleanFrom_ = before;
  }
}

void InsertionMerger::AddRecord(const InsertionItems& entry, Id target, Slot at) {
  Id before = target;
  const bool atEnd = target == RecordFile::kNone;
  if (atEnd) {
    const Id last = file_.Back();
    if (file_[last].isRecord && IsEndRecordLine(file_[last].head)) before = last;
  }
  const Id added = file_.InsertBefore(before, file_.KeepDotted(entry.headword));
  // A new record's items are written after its headword line.
  items_.assign(entry.items.begin(), entry.items.end());
  AppendItems(items_, file_[added].head, [&](std::string_view item) { file_.Append(added, item); });
  firstOfKey_.insert_or_assign(TrimPunct(file_[added].head), added);

  if (atEnd) {
    IndexAtEnd(added, before);
    return;
  }
  RecordFile::Record& r = file_[added];
  r.candidate = true;
  r.governor = added;
  r.slot = file_.Candidates().emplace_hint(at, HeadKey(r.head), added);
}

void InsertionMerger::IndexAtEnd(Id added, Id before) {
  RecordFile::CandidateIndex& candidates = file_.Candidates();
  const std::string_view addedKey = HeadKey(file_[added].head);
  Id maxBefore = RecordFile::kNone;
  auto hint = candidates.end();
  if (before != RecordFile::kNone) {
    const RecordFile::Record& b = file_[before];
    if (b.candidate) {
      hint = b.slot;
      if (hint != candidates.begin()) maxBefore = std::prev(hint)->second;
    } else if (b.governor != before) {
      maxBefore = b.governor;
    }
  } else {
    for (Id id = file_[added].prev; id != RecordFile::Front(); id = file_[id].prev) {
      if (file_[id].isRecord) {
        maxBefore = file_[id].governor;
        break;
      }
    }
  }
  RecordFile::Record& r = file_[added];
  if (maxBefore != RecordFile::kNone && addedKey < HeadKey(file_[maxBefore].head)) {
    r.governor = maxBefore;
    return;
  }
  r.candidate = true;
  r.governor = added;
  if (before != RecordFile::kNone) {
    RecordFile::Record& b = file_[before];
    if (b.candidate && HeadKey(b.head) < addedKey) {
      candidates.erase(b.slot);
      b.candidate = false;
      hint = candidates.end();
    }
    if (!b.candidate) b.governor = added;
  }
  r.slot = candidates.emplace_hint(hint, addedKey, added);
}

// The record's own lines do not count as written: when no item was added, the line written last
// is its headword line, and a following headword line equal to it is dropped, which joins that
// record's lines to this one.
void InsertionMerger::AbsorbFollowing(Id record) {
  Id id = file_[record].next;
  while (id != RecordFile::kNone) {
    if (!file_[id].isRecord || file_[id].head != file_[record].head) return;
    const Id next = file_[id].next;
    const uint32_t count = file_[id].count;
    // Appending may move the pool: the lines are read by number.
    for (uint32_t k = 0; k < count; ++k) AppendLine(record, file_.Lines(id)[k]);
    RecordFile::Record& r = file_[id];
    r.count = 0;
    r.isRecord = false;
    r.absorbed = true;
    if (r.candidate) {
      file_.Candidates().erase(r.slot);
      r.candidate = false;
    }
    file_.Unlink(id);
    if (count > 0) return;
    id = next;
  }
}

std::string InsertionMerger::Bytes() const {
  if (first_) return std::string(file_.Source());
  return file_.Bytes();
}

}  // namespace ordvik
