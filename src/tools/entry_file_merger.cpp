#include "tools/entry_file_merger.h"

#include <algorithm>

namespace ordvik {

namespace {

/// The place a translation without a place code takes when no line before it matches.
constexpr uint32_t kDefaultPlace = 200;
/// The lines a record keeps in its own place; the rest are kept apart (Crowded).
constexpr uint32_t kAhead = kDefaultPlace - 1;

bool StartsWithDot(const std::string_view* s) {
  return s && !s->empty() && (*s)[0] == '.';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The line stands for A: A itself, or A after the currency sign.
bool IsOldLine(std::string_view s, std::string_view a) {
  return s == a || (s.size() == a.size() + kCurrencySign.size() && s.starts_with(kCurrencySign) &&
                    s.substr(kCurrencySign.size()) == a);
}

void Say(MergeOutcome* shown, std::string_view text, std::string_view what = {}) {
  if (shown) shown->message.assign(text).append(what);
}

}  // namespace

std::vector<std::string_view> MergeIntoExistingRecord(std::span<const std::string_view> content,
                                                      std::string_view a, MergeOutcome* shown) {
  std::vector<std::string_view> out;
  out.reserve(content.size() + 1);
  size_t next = 0;
  // The record ends at the next headword line or at the end of the file; null stands for both.
  const auto read = [&]() -> const std::string_view* {
    return next < content.size() ? &content[next++] : nullptr;
  };
  const std::string_view* s = read();

  const bool already = s && IsOldLine(*s, a);
  if (already) a = {};
  Say(shown, already ? "Uppslagsordet och ordet fanns" : "Uppslagsordet fanns. Tillagt: ");

  // A place code: one or two digits in front of the translation.
  size_t digits = 0;
  unsigned p = 0;
  while (digits < 2 && digits < a.size() && IsDigit(a[digits]))
    p = p * 10 + static_cast<unsigned>(a[digits++] - '0');
  if (digits == 0) p = kDefaultPlace;
  a.remove_prefix(digits);
  if (shown) shown->alt1.assign(a);
  if (p == 0) Say(shown, "Borttaget:  ??? ");

  unsigned j = 0;
  while (s && !StartsWithDot(s) && !a.empty()) {
    ++j;
    if (j == p) {
      out.push_back(a);
      Say(shown, "Uppslagsordet fanns. Placerat: ", a);
    }
    if (IsOldLine(*s, a)) {
      s = read();
      if (p == 0) Say(shown, "Borttaget: ", a);
      if (p == kDefaultPlace) {
        out.push_back(a);
        Say(shown, "Uppslagsordet och ordet fanns.");
        a = {};
      }
    }
    if (s && *s != a && !StartsWithDot(s)) {
      if (!IsNoTranslation(*s)) out.push_back(*s);
      s = read();
    }
  }
  if (!a.empty() && p > j) {
    if (!already) Say(shown, "Uppslagsordet fanns. Tillagt: ", a);
    out.push_back(a);
  }
  if (p == 0 && j == 1) out.push_back(kNoTranslation);
  if (s) out.push_back(*s);
  out.insert(out.end(), content.begin() + static_cast<long>(next), content.end());
  return out;
}

void EntryFileMerger::Crowded::Push(std::string_view line) {
  where.emplace(line, static_cast<uint32_t>(lines.size()));
  lines.push_back(line);
}

std::string_view EntryFileMerger::Crowded::Pop() {
  const std::string_view line = lines.back();
  const auto place = static_cast<uint32_t>(lines.size() - 1);
  auto [from, to] = where.equal_range(line);
  for (; from != to; ++from) {
    if (from->second == place) {
      where.erase(from);
      break;
    }
  }
  lines.pop_back();
  return line;
}

void EntryFileMerger::Crowded::Replace(uint32_t place, std::string_view line) {
  auto [from, to] = where.equal_range(lines[place]);
  for (; from != to; ++from) {
    if (from->second == place) {
      where.erase(from);
      break;
    }
  }
  lines[place] = line;
  where.emplace(line, place);
}

void EntryFileMerger::Crowded::Reindex() {
  where.clear();
  where.reserve(lines.size());
  for (uint32_t k = 0; k < lines.size(); ++k) where.emplace(lines[k], k);
}

long EntryFileMerger::Crowded::Find(std::string_view text) const {
  long found = -1;
  auto [from, to] = where.equal_range(text);
  for (; from != to; ++from) found = std::max(found, static_cast<long>(from->second));
  return found;
}

EntryFileMerger::EntryFileMerger(std::string bytes) : file_(std::move(bytes)) {
  file_.Parse();
}

MergeOutcome EntryFileMerger::Add(std::string_view t, std::string_view a) {
  MergeOutcome outcome;
  Add(t, a, &outcome);
  return outcome;
}

void EntryFileMerger::Add(std::string_view t, std::string_view a, MergeOutcome* shown) {
  if (walk_ == Walk::None) {
    // The single merge never compares a headword with a header record's line of two bytes.
    file_.IndexCandidates(false);
    walk_ = Walk::Index;
  }
  if (t.size() < 2) return;  // a one-byte headword belongs before no record
  RecordFile::CandidateIndex& candidates = file_.Candidates();
  const auto at = candidates.lower_bound(t.substr(1));

  Id before = RecordFile::kNone;
  if (at != candidates.end()) {
    const std::string_view head = file_[at->second].head;
    if (head.size() == t.size() + 1 && head.substr(1) == t) {
      if (shown) shown->kind = MergeOutcome::Kind::Existing;
      MergeExisting(at->second, a, shown);
      return;
    }
    before = at->second;
  } else {
    // Sorting after every record: just before the end record, or at the end of the file.
    const Id last = file_.Back();
    if (file_[last].isRecord && IsEndRecordLine(file_[last].head)) before = last;
  }

  const Id added = AddRecord(before, t, a);
  RecordFile::Record& r = file_[added];
  if (at != candidates.end()) {
    r.slot = candidates.emplace_hint(at, HeadKey(r.head), added);
  } else {
    if (before != RecordFile::kNone) {
      // The end record now follows a larger key.
      RecordFile::Record& end = file_[before];
      if (end.candidate) {
        candidates.erase(end.slot);
        end.candidate = false;
      }
      end.governor = added;
    }
    r.slot = candidates.emplace_hint(candidates.end(), HeadKey(r.head), added);
  }
  SayNew(r, shown);
}

// Add without the index. Among the candidates, which stand in key order, the first whose key is
// not below T's is the first of T's key that was added last, or else the first of the file's
// own candidates not yet passed: the keys come in order, so the walk never goes back, and a
// record added for a smaller key is never asked for again.
void EntryFileMerger::AddInKeyOrder(std::string_view t, std::string_view a, MergeOutcome* shown) {
  if (walk_ == Walk::None) {
    inOrder_ = file_.CandidatesInOrder(false);
    walk_ = Walk::KeyOrder;
  }
  if (t.size() < 2) return;  // a one-byte headword belongs before no record
  const std::string_view key = t.substr(1);
  Id at = RecordFile::kNone;
  if (newest_ != RecordFile::kNone && HeadKey(file_[newest_].head) == key) {
    at = newest_;
  } else {
    while (passed_ < inOrder_.size() && HeadKey(file_[inOrder_[passed_]].head) < key) ++passed_;
    if (passed_ < inOrder_.size()) at = inOrder_[passed_];
  }

  Id before = RecordFile::kNone;
  if (at != RecordFile::kNone) {
    const std::string_view head = file_[at].head;
    if (head.size() == t.size() + 1 && head.substr(1) == t) {
      if (shown) shown->kind = MergeOutcome::Kind::Existing;
      MergeExisting(at, a, shown);
      return;
    }
    before = at;
  } else {
    // Sorting after every record: just before the end record, or at the end of the file.
    const Id last = file_.Back();
    if (file_[last].isRecord && IsEndRecordLine(file_[last].head)) before = last;
  }

  const Id added = AddRecord(before, t, a);
  if (at == RecordFile::kNone && before != RecordFile::kNone) {
    // The end record now follows a larger key; the walk has passed it already.
    RecordFile::Record& end = file_[before];
    end.candidate = false;
    end.governor = added;
  }
  newest_ = added;
  SayNew(file_[added], shown);
}

EntryFileMerger::Id EntryFileMerger::AddRecord(Id before, std::string_view t, std::string_view a) {
  const Id added = file_.InsertBefore(before, file_.KeepDotted(t));
  file_.Append(added, file_.Keep(a));
  RecordFile::Record& r = file_[added];
  r.candidate = true;
  r.governor = added;
  return added;
}

void EntryFileMerger::SayNew(const RecordFile::Record& r, MergeOutcome* shown) {
  if (!shown) return;
  shown->kind = MergeOutcome::Kind::NewRecord;
  shown->message.assign("Nytt uppslagsord ").append(r.head);
  shown->headword.assign(r.head);
}

void EntryFileMerger::MergeExisting(Id id, std::string_view a, MergeOutcome* shown) {
  if (!a.empty() && !IsDigit(a[0])) {
    MergeUncoded(id, a, shown);
    return;
  }
  // A place code may move the translation anywhere: the record is merged as a whole.
  const std::string_view kept = file_.Keep(a);
  SetAllLines(id, MergeIntoExistingRecord(AllLines(id), kept, shown));
}

// MergeIntoExistingRecord for a translation without a place code, at the cost of the first 199
// lines and the lines it changes rather than of the whole record.
void EntryFileMerger::MergeUncoded(Id id, std::string_view a, MergeOutcome* shown) {
  Crowded* crowded = CrowdedOf(id);
  std::span<std::string_view> lines = file_.Lines(id);
  if (!lines.empty() && IsOldLine(lines[0], a)) {
    Say(shown, "Uppslagsordet och ordet fanns");
    if (shown) shown->alt1.clear();
    return;
  }
  if (shown) shown->alt1.assign(a);

  size_t k = 0;
  while (k < lines.size() && !IsOldLine(lines[k], a)) ++k;
  if (k < lines.size()) {
    // The matching line takes A's own form; the "Ingen övers." lines before it go, and one
    // right after it.
    const std::string_view line = lines[k] == a ? lines[k] : file_.Keep(a);
    uint32_t kept = 0;
    for (size_t i = 0; i < k; ++i)
      if (!IsNoTranslation(lines[i])) lines[kept++] = lines[i];
    lines[kept++] = line;
    size_t i = k + 1;
    if (i < lines.size()) {
      if (IsNoTranslation(lines[i])) ++i;
    } else if (crowded && !crowded->lines.empty() && IsNoTranslation(crowded->lines.back())) {
      crowded->Pop();
    }
    for (; i < lines.size(); ++i) lines[kept++] = lines[i];
    file_.Truncate(id, kept);
    Refill(id);
    Say(shown, "Uppslagsordet och ordet fanns.");
    return;
  }

  // No match among the first lines: their "Ingen övers." lines go.
  uint32_t kept = 0;
  for (std::string_view line : lines)
    if (!IsNoTranslation(line)) lines[kept++] = line;
  file_.Truncate(id, kept);
  const std::string_view added = file_.Keep(a);
  if (!crowded || crowded->lines.empty()) {
    // Fewer than 200 lines: A goes at the end.
    Say(shown, "Uppslagsordet fanns. Tillagt: ", a);
    if (kept < kAhead) {
      file_.Append(id, added);
    } else {
      crowded_[id].Push(added);
    }
    return;
  }
  // A goes in before the 200th line; a match further on takes A's form too.
  Say(shown, "Uppslagsordet fanns. Placerat: ", a);
  scratch_.assign(kCurrencySign).append(a);
  long match = std::max(crowded->Find(a), crowded->Find(scratch_));
  match = DropNoTranslationsBefore(*crowded, match);
  if (match >= 0) {
    crowded->Replace(static_cast<uint32_t>(match), added);
    Say(shown, "Uppslagsordet och ordet fanns.");
  }
  if (kept < kAhead) {
    file_.Append(id, added);
    Refill(id);
  } else {
    crowded->Push(added);
  }
}

long EntryFileMerger::DropNoTranslationsBefore(Crowded& crowded, long match) {
  std::vector<uint32_t> gone;
  for (std::string_view text : {kNoTranslation, std::string_view("Ingen \xF6vers.")}) {
    auto [from, to] = crowded.where.equal_range(text);
    for (; from != to; ++from)
      if (static_cast<long>(from->second) > match || static_cast<long>(from->second) == match - 1)
        gone.push_back(from->second);
  }
  if (gone.empty()) return match;
  std::sort(gone.begin(), gone.end());
  long moved = match;
  uint32_t kept = 0;
  size_t g = 0;
  for (uint32_t k = 0; k < crowded.lines.size(); ++k) {
    if (g < gone.size() && gone[g] == k) {
      ++g;
      if (static_cast<long>(k) < match) --moved;
      continue;
    }
    crowded.lines[kept++] = crowded.lines[k];
  }
  crowded.lines.resize(kept);
  crowded.Reindex();
  return moved;
}

void EntryFileMerger::Refill(Id id) {
  const auto found = crowded_.find(id);
  if (found == crowded_.end()) return;
  Crowded& crowded = found->second;
  while (file_[id].count < kAhead && !crowded.lines.empty()) file_.Append(id, crowded.Pop());
}

EntryFileMerger::Crowded* EntryFileMerger::CrowdedOf(Id id) {
  const auto found = crowded_.find(id);
  if (found != crowded_.end()) return &found->second;
  if (file_[id].count <= kAhead) return nullptr;
  // A record read with more than 199 lines is split at its first merge.
  Crowded& crowded = crowded_[id];
  const std::span<const std::string_view> lines = file_.Lines(id);
  crowded.lines.assign(lines.rbegin(), lines.rend() - kAhead);
  file_.Truncate(id, kAhead);
  crowded.Reindex();
  return &crowded;
}

std::vector<std::string_view> EntryFileMerger::AllLines(Id id) const {
  const std::span<const std::string_view> own = file_.Lines(id);
  std::vector<std::string_view> lines(own.begin(), own.end());
  const auto found = crowded_.find(id);
  if (found != crowded_.end())
    lines.insert(lines.end(), found->second.lines.rbegin(), found->second.lines.rend());
  return lines;
}

void EntryFileMerger::SetAllLines(Id id, std::vector<std::string_view> lines) {
  const size_t own = std::min<size_t>(lines.size(), kAhead);
  file_.Assign(id, std::span(lines).first(own));
  if (lines.size() <= kAhead) {
    crowded_.erase(id);
    return;
  }
  Crowded& crowded = crowded_[id];
  crowded.lines.assign(lines.rbegin(), lines.rend() - static_cast<long>(own));
  crowded.Reindex();
}

std::string EntryFileMerger::Bytes() const {
  if (crowded_.empty()) return file_.Bytes();
  return file_.Bytes([&](Id id, auto&& add) {
    const auto found = crowded_.find(id);
    if (found == crowded_.end()) return;
    const auto& lines = found->second.lines;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) add(*it);
  });
}

}  // namespace ordvik
