#include "tools/record_file.h"

#include <algorithm>
#include <cstring>

#include "base/line_reader.h"

namespace ordvik {

namespace {

constexpr size_t kBlockSize = 64 * 1024;

bool IsHeadLine(std::string_view line) {
  return !line.empty() && line[0] == '.';
}

}  // namespace

RecordFile::RecordFile(std::string bytes) : source_(std::move(bytes)) {
  records_.emplace_back();
}

void RecordFile::Parse() {
  // About one record in three lines: enough that the arrays rarely move.
  const size_t lines = static_cast<size_t>(std::count(source_.begin(), source_.end(), '\n'));
  pool_.reserve(lines);
  records_.reserve(lines / 3 + 2);
  ForEachLine(source_, [&](std::string_view line) {
    if (IsHeadLine(line)) {
      AddRecordAtEnd(line);
    } else {
      pool_.push_back(line);
      Record& r = records_[back_];
      ++r.count;
      ++r.capacity;
    }
  });
}

void RecordFile::Build(std::span<const std::string_view> lines) {
  records_.clear();
  records_.emplace_back();
  back_ = 0;
  pool_.clear();
  pool_.reserve(lines.size());
  for (std::string_view line : lines) {
    if (IsHeadLine(line)) {
      AddRecordAtEnd(line);
    } else {
      pool_.push_back(line);
      Record& r = records_[back_];
      ++r.count;
      ++r.capacity;
    }
  }
}

RecordFile::Id RecordFile::AddRecordAtEnd(std::string_view head) {
  const Id id = static_cast<Id>(records_.size());
  Record& r = records_.emplace_back();
  r.isRecord = true;
  r.head = head;
  r.governor = id;
  r.first = static_cast<uint32_t>(pool_.size());
  r.prev = back_;
  records_[back_].next = id;
  back_ = id;
  return id;
}

void RecordFile::Grow(Id id) {
  Record& r = records_[id];
  if (r.count < r.capacity) return;
  if (r.first + r.capacity == pool_.size()) {
    // Last in the pool: the room is right behind it. Most records the merges add keep one line.
    const uint32_t more = std::max<uint32_t>(1, r.capacity);
    pool_.resize(pool_.size() + more);
    r.capacity += more;
    return;
  }
  // Moved to the end of the pool with twice the room, so a growing record moves rarely.
  const auto moved = static_cast<uint32_t>(pool_.size());
  const uint32_t capacity = std::max<uint32_t>(4, 2 * r.count);
  pool_.resize(pool_.size() + capacity);
  std::copy_n(pool_.begin() + r.first, r.count, pool_.begin() + moved);
  r.first = moved;
  r.capacity = capacity;
}

void RecordFile::Append(Id id, std::string_view line) {
  Grow(id);
  Record& r = records_[id];
  pool_[r.first + r.count++] = line;
}

void RecordFile::Assign(Id id, std::span<const std::string_view> lines) {
  Record& r = records_[id];
  if (lines.size() > r.capacity) {
    r.first = static_cast<uint32_t>(pool_.size());
    r.capacity = static_cast<uint32_t>(lines.size());
    pool_.resize(pool_.size() + lines.size());
  }
  std::copy_n(lines.begin(), lines.size(), pool_.begin() + r.first);
  r.count = static_cast<uint32_t>(lines.size());
}

char* RecordFile::Room(size_t size) {
  if (size > left_) {
    if (size > kBlockSize / 4) {
      // A long text gets a block of its own, and the current block keeps its room.
      return blocks_.emplace_back(std::make_unique_for_overwrite<char[]>(size)).get();
    }
    // Every byte handed out is written before it is read: the block needs no zeroing.
    free_ = blocks_.emplace_back(std::make_unique_for_overwrite<char[]>(kBlockSize)).get();
    left_ = kBlockSize;
  }
  char* room = free_;
  free_ += size;
  left_ -= size;
  return room;
}

std::string_view RecordFile::Keep(std::string_view text) {
  if (text.empty()) return {};
  char* room = Room(text.size());
  std::memcpy(room, text.data(), text.size());
  return {room, text.size()};
}

std::string_view RecordFile::KeepDotted(std::string_view text) {
  char* room = Room(text.size() + 1);
  room[0] = '.';
  if (!text.empty()) std::memcpy(room + 1, text.data(), text.size());
  return {room, text.size() + 1};
}

RecordFile::Id RecordFile::InsertBefore(Id before, std::string_view head) {
  if (before == kNone) return AddRecordAtEnd(head);
  const Id id = static_cast<Id>(records_.size());
  Record& r = records_.emplace_back();
  r.isRecord = true;
  r.head = head;
  r.governor = id;
  r.first = static_cast<uint32_t>(pool_.size());
  Record& b = records_[before];
  r.prev = b.prev;
  r.next = before;
  // The first record is the lines before the first headword line, so a new one has one before it.
  records_[b.prev].next = id;
  b.prev = id;
  return id;
}

void RecordFile::Unlink(Id id) {
  Record& r = records_[id];
  records_[r.prev].next = r.next;
  if (r.next != kNone) {
    records_[r.next].prev = r.prev;
  } else {
    back_ = r.prev;
  }
  r.prev = r.next = kNone;
}

template <typename OnCandidate>
void RecordFile::MarkCandidates(bool withHeaders, OnCandidate&& onCandidate) {
  Id governor = kNone;
  for (Id id = Front(); id != kNone; id = records_[id].next) {
    Record& r = records_[id];
    if (!r.isRecord || (!withHeaders && r.head.size() == 2)) continue;
    const std::string_view key = HeadKey(r.head);
    if (governor == kNone || key >= HeadKey(records_[governor].head)) {
      r.candidate = true;
      onCandidate(id, key);
      governor = id;
    }
    r.governor = governor;
  }
}

void RecordFile::IndexCandidates(bool withHeaders) {
  MarkCandidates(withHeaders, [&](Id id, std::string_view key) {
    records_[id].slot = candidates_.emplace_hint(candidates_.end(), key, id);
  });
}

std::vector<RecordFile::Id> RecordFile::CandidatesInOrder(bool withHeaders) {
  std::vector<Id> ids;
  MarkCandidates(withHeaders, [&](Id id, std::string_view) { ids.push_back(id); });
  return ids;
}

}  // namespace ordvik
