#include "lexicon/letter_file_index.h"

#include <algorithm>

#include "base/line_reader.h"
#include "lexicon/index_cache.h"
#include "lexicon/lexicon_files.h"

namespace ordvik {
namespace {

bool StartsWithDot(std::string_view line) {
  return !line.empty() && line[0] == '.';
}

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 128; });
}

// The latest record at or before `last` in an ascending list, or nullopt.
std::optional<size_t> LatestAtOrBefore(const std::vector<size_t>& records, size_t last) {
  const auto it = std::upper_bound(records.begin(), records.end(), last);
  if (it == records.begin()) return std::nullopt;
  return *(it - 1);
}

}  // namespace

EntryFileIndex::EntryFileIndex(std::string bytes) : bytes_(std::move(bytes)) {
  ForEachLine(std::string_view(bytes_), [&](std::string_view l) { lines_.push_back(l); });
  const size_t n = lines_.size();
  firstHead_ = n;
  for (size_t i = 0; i < n; ++i) {
    if (StartsWithDot(lines_[i])) {
      firstHead_ = i;
      break;
    }
  }
  for (size_t i = firstHead_; i < n; ++i) {
    if (StartsWithDot(lines_[i])) {
      records_.push_back({i, content_.size(), 0});
      keys_.push_back(SortKey(lines_[i]));
    } else if (!lines_[i].empty()) {
      content_.push_back(i);
      ++records_.back().contentCount;
    }
  }
  readable_ = records_.size();
  if (readable_ > 0 && records_.back().head + 1 == n) --readable_;

  largestKeyUpTo_.assign(records_.size(), 0);
  for (size_t i = 1; i < records_.size(); ++i) {
    const size_t best = largestKeyUpTo_[i - 1];
    largestKeyUpTo_[i] = i == 1 || KeyLess(keys_[best], keys_[i]) ? i : best;
  }
  for (size_t r = 0; r < records_.size(); ++r) {
    const size_t count = std::min<size_t>(records_[r].contentCount, kMaxStoredSlot);
    if (withMoreThan_.size() < count) withMoreThan_.resize(count);
    for (size_t k = 0; k < count; ++k) withMoreThan_[k].push_back(r);
  }
}

std::string EntryFileIndex::Scan(LookupState& L, std::string_view key) const {
  const size_t n = lines_.size();
  if (firstHead_ == n) {  // no headword line: the preamble is the whole file
    L.LineNo = static_cast<int>(n);
    return n > 0 ? std::string(lines_[n - 1]) : std::string();
  }
  L.LineNo = static_cast<int>(firstHead_ + 1);
  if (readable_ == 0 || !KeyLess(keys_[0], key)) {
    if (readable_ > 0 && keys_[0] == key && lines_[firstHead_].size() == 2)
      return ReadHeaderRecord(L);
    return std::string(lines_[firstHead_]);
  }

  // The scan reads record after record while the one read before sorts below the key, so it
  // stops after the first record from the second on whose key is not below it. With records
  // out of order that is the first record where the running largest key reaches the key.
  size_t last = readable_ - 1;
  {
    size_t lo = 1, hi = readable_;
    while (lo < hi) {
      const size_t mid = lo + (hi - lo) / 2;
      if (KeyLess(keys_[largestKeyUpTo_[mid]], key)) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    if (lo < readable_) last = lo;
  }

  L.EntryBuffer[1].assign(lines_[records_[last].head]);
  // Each record read overwrites the slots of its own lines: a slot holds the line of the latest
  // record read that reaches it, and the counts come from the latest record with any line.
  if (const auto withLines =
          !withMoreThan_.empty() ? LatestAtOrBefore(withMoreThan_[0], last) : std::nullopt) {
    const int count = static_cast<int>(records_[*withLines].contentCount);
    L.EntryCount = std::min(L.AccBase + 1 + count, kMaxStoredSlot);
    L.ShownCount = std::min(L.EntryCount, 4);
    L.LastLineIndex = 1 + count;
  }
  for (size_t k = 0; k < withMoreThan_.size(); ++k) {
    const int slot = L.AccBase + 2 + static_cast<int>(k);
    if (slot > kMaxStoredSlot) break;
    if (const auto r = LatestAtOrBefore(withMoreThan_[k], last)) {
      L.EntryBuffer[slot].assign(lines_[content_[records_[*r].firstContent + k]]);
    }
  }

  if (last + 1 < records_.size()) {
    const size_t ending = records_[last + 1].head;
    L.LineNo = static_cast<int>(ending + 1);
    return std::string(lines_[ending]);
  }
  L.LineNo = static_cast<int>(n);
  return std::string(lines_[n - 1]);
}

size_t EntryFileIndex::HeldBytes() const {
  return ordvik::HeapBytes(bytes_) + ordvik::HeapBytes(lines_) + ordvik::HeapBytes(records_) +
         ordvik::HeapBytes(content_) + ordvik::HeapBytes(keys_) +
         ordvik::HeapBytes(largestKeyUpTo_) + ordvik::HeapBytes(withMoreThan_);
}

std::string EntryFileIndex::ReadHeaderRecord(LookupState& L) const {
  const Record& header = records_[0];
  const std::string_view letter = lines_[header.head].substr(1);
  size_t first = header.firstContent, count = header.contentCount;
  // Its first content line is the letter itself; the one-letter word's lines follow it.
  if (count > 0 && lines_[content_[first]] == letter) {
    ++first;
    --count;
  }
  if (count == 0) return std::string(lines_[header.head]);
  const std::string next =
      records_.size() > 1 ? std::string(lines_[records_[1].head]) : std::string(lines_.back());
  L.LineNo = static_cast<int>(records_.size() > 1 ? records_[1].head + 1 : lines_.size());
  L.EntryBuffer[1].assign(lines_[header.head]);
  for (size_t k = 0; k < count; ++k) {
    const int slot = L.AccBase + 2 + static_cast<int>(k);
    if (slot > kMaxStoredSlot) break;
    L.EntryBuffer[slot].assign(lines_[content_[first + k]]);
  }
  L.EntryCount = std::min(L.AccBase + 1 + static_cast<int>(count), kMaxStoredSlot);
  L.ShownCount = std::min(L.EntryCount, 4);
  L.LastLineIndex = 1 + static_cast<int>(count);
  return next;
}

CommentFileIndex::CommentFileIndex(std::string_view bytes, const CharacterState& chars) {
  text_.reserve(bytes.size());
  const bool asciiIsIdentity = !chars.ConvertAllBytes;
  ForEachLine(bytes, [&](std::string_view raw) {
    const size_t at = text_.size();
    if (asciiIsIdentity && IsAscii(raw)) {
      text_.append(raw);
    } else {
      text_.append(CodePageToUtf8(raw, chars));
    }
    spans_.emplace_back(at, text_.size() - at);
  });
  for (size_t i = 0; i < spans_.size(); ++i) {
    const std::string_view line = Line(i);
    if (StartsWithDot(line)) headwordLines_[line].push_back(i);
  }
}

size_t CommentFileIndex::HeldBytes() const {
  return ordvik::HeapBytes(text_) + ordvik::HeapBytes(spans_) + ordvik::HeapBytes(headwordLines_);
}

std::vector<std::string_view> CommentFileIndex::CommentsOf(std::string_view key) const {
  std::vector<size_t> found;
  const std::vector<size_t>* occurrences = &found;
  if (StartsWithDot(key)) {
    const auto it = headwordLines_.find(key);
    if (it == headwordLines_.end()) return {};
    occurrences = &it->second;
  } else {
    // A key without its dot (no headword shown yet) can equal any line: look at them all.
    for (size_t i = 0; i < spans_.size(); ++i) {
      if (Line(i) == key) found.push_back(i);
    }
  }
  const size_t n = spans_.size();
  std::vector<std::string_view> out;
  size_t from = 0;
  for (const size_t at : *occurrences) {
    if (at < from) continue;  // it was read as a comment line of the record before
    size_t t = at + 1;
    for (; t + 1 < n; ++t) {
      const std::string_view line = Line(t);
      if (line.empty() || line[0] == '.') break;
      out.push_back(line);
    }
    if (t >= n) break;
    from = t;
  }
  return out;
}

std::shared_ptr<const EntryFileIndex> EntryIndexFor(const std::filesystem::path& path,
                                                    const FileStamp& stamp) {
  static IndexCache<EntryFileIndex> cache{"entry"};
  const std::string key = path.string();
  if (auto found = cache.Find(key, stamp)) return found;
  auto index = std::make_shared<const EntryFileIndex>(ReadWholeFile(path));
  if (!RecentlyChanged(stamp)) cache.Add(key, stamp, index);
  return index;
}

std::shared_ptr<const CommentFileIndex> CommentIndexFor(const std::filesystem::path& path,
                                                        const FileStamp& stamp,
                                                        const CharacterState& chars) {
  static IndexCache<CommentFileIndex> cache{"comment"};
  // The conversion decides what a line reads as, so it is part of the key.
  const std::string key = path.string() + '\0' + std::to_string(chars.CodeOffset) +
                          (chars.TwoByteMode ? "t" : "") + (chars.ConvertAllBytes ? "a" : "");
  if (auto found = cache.Find(key, stamp)) return found;
  const std::string bytes = ReadWholeFile(path);
  auto index = std::make_shared<const CommentFileIndex>(bytes, chars);
  if (!RecentlyChanged(stamp)) cache.Add(key, stamp, index);
  return index;
}

}  // namespace ordvik
