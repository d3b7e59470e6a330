#include "lexicon/letter_file_index.h"

#include <sys/stat.h>
#include <unistd.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <list>
#include <mutex>

#include "base/line_reader.h"
#include "lexicon/index_cache.h"
#include "lexicon/lexicon_files.h"

namespace ordvik {
namespace {

// Every this many records the index keeps the largest key so far; a lookup reads the records
// between two of them.
constexpr uint32_t kStride = 16;

bool StartsWithDot(std::string_view line) {
  return !line.empty() && line[0] == '.';
}

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 128; });
}

int Compare(unsigned char a, unsigned char b) {
  return a < b ? -1 : a > b ? 1 : 0;
}

// SortKey(line) compared with `key` byte by byte as KeyLess compares, without making the key.
int CompareKeyTo(std::string_view line, std::string_view key) {
  const size_t n = std::min(line.size(), key.size());
  if (n > 0) {
    if (const int c = Compare(line[0], key[0])) return c;
  }
  if (n > 1) {
    if (const int c = Compare('A', key[1])) return c;
  }
  if (n > 2) {
    if (const int c = line.substr(2, n - 2).compare(key.substr(2, n - 2))) return c;
  }
  return line.size() < key.size() ? -1 : line.size() > key.size() ? 1 : 0;
}

// Whether the key of headword line `a` sorts below the key of headword line `b`.
bool KeyBelow(std::string_view a, std::string_view b) {
  if (b.size() <= 1) return CompareKeyTo(a, b) < 0;
  // The key of b has "A" in its second byte, as the key of a does: compare a's with b's bytes
  // there replaced.
  const size_t n = std::min(a.size(), b.size());
  if (const int c = Compare(a[0], b[0])) return c < 0;
  if (a.size() == 1) return true;
  if (n > 2) {
    if (const int c = a.substr(2, n - 2).compare(b.substr(2, n - 2))) return c < 0;
  }
  return a.size() < b.size();
}

// Calls fn(start, end, next) for each line of `bytes` with its first byte, its end and where the
// next line starts, split as the line reader splits: a line ends at CR LF, LF or a lone CR, and a
// final line end starts no other line. Sixteen bytes at a time are searched for line ends.
template <typename Fn>
void ForEachLineSpan(std::string_view bytes, Fn&& fn) {
  const char* const base = bytes.data();
  const size_t size = bytes.size();
  size_t start = 0, i = 0;
  const auto lineEnd = [&](size_t t) {
    if (t < start) return;  // the LF of a CR LF taken already
    size_t next = t + 1;
    if (base[t] == '\r' && next < size && base[next] == '\n') ++next;
    fn(start, t, next);
    start = next;
  };
#ifdef __SSE2__
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  for (; i + 16 <= size; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i));
    auto mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
    while (mask != 0) {
      lineEnd(i + static_cast<size_t>(__builtin_ctz(mask)));
      mask &= mask - 1;
    }
  }
#endif
  for (; i < size; ++i) {
    if (base[i] == '\r' || base[i] == '\n') lineEnd(i);
  }
  if (start < size) fn(start, size, size);
}

uint32_t Hash(std::string_view s) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (const char c : s) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h;
}

[[noreturn]] void Changed(const std::filesystem::path& path) {
  throw FileReadError("Kan inte läsa filen " + path.string() + ": filen ändrades medan den lästes");
}

FileStamp StampOfOpen(std::FILE* file, const std::filesystem::path& path) {
  struct stat st {};
  if (::fstat(::fileno(file), &st) != 0) {
    throw FileReadError("Kan inte läsa filen " + path.string() + ": " + std::strerror(errno));
  }
  return StampFromStat(st);
}

// Reads `n` bytes at `from` of an open file into `out`; throws when the file ends before.
void ReadAt(std::FILE* file, const std::filesystem::path& path, uint64_t from, size_t n,
            char* out) {
  size_t got = 0;
  while (got < n) {
    const ssize_t r = ::pread(::fileno(file), out + got, n - got, static_cast<off_t>(from + got));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      throw FileReadError("Kan inte läsa filen " + path.string() + ": " + std::strerror(errno));
    }
    if (r == 0) Changed(path);
    got += static_cast<size_t>(r);
  }
}

// The latest record at or before `last` in an ascending list, or nullopt.
std::optional<uint32_t> LatestAtOrBefore(const std::vector<uint32_t>& records, uint32_t last) {
  const auto it = std::upper_bound(records.begin(), records.end(), last);
  if (it == records.begin()) return std::nullopt;
  return *(it - 1);
}

}  // namespace

FileOffsets::FileOffsets(uint64_t fileSize) {
  if (fileSize > std::numeric_limits<uint32_t>::max()) v_ = std::vector<uint64_t>();
}

void FileOffsets::push_back(uint64_t v) {
  std::visit(
      [&](auto& vec) {
        vec.push_back(static_cast<typename std::decay_t<decltype(vec)>::value_type>(v));
      },
      v_);
}

uint64_t FileOffsets::operator[](size_t i) const {
  return std::visit([&](const auto& vec) { return static_cast<uint64_t>(vec[i]); }, v_);
}

size_t FileOffsets::size() const {
  return std::visit([](const auto& vec) { return vec.size(); }, v_);
}

void FileOffsets::shrink_to_fit() {
  std::visit([](auto& vec) { vec.shrink_to_fit(); }, v_);
}

size_t FileOffsets::HeldBytes() const {
  return std::visit([](const auto& vec) { return ordvik::HeapBytes(vec); }, v_);
}

std::string_view IndexSource::Bytes(uint64_t from, uint64_t to, std::string& scratch) const {
  if (!file_) return std::string_view(bytes_).substr(from, to - from);
  scratch.resize(to - from);
  ReadAt(file_.get(), path_, from, scratch.size(), scratch.data());
  return scratch;
}

std::string_view IndexSource::LineAt(uint64_t from, std::string& scratch) const {
  std::string_view line;
  if (!file_) {
    LineCursor(std::string_view(bytes_).substr(from)).Next(line);
    return line;
  }
  // Lines are short: read a piece, and a larger one while no line end is in it.
  for (uint64_t want = 128;; want *= 4) {
    const uint64_t to = std::min(size_, from + want);
    const std::string_view piece = Bytes(from, to, scratch);
    const size_t end = piece.find_first_of("\r\n");
    if (end != std::string_view::npos || to == size_) return piece.substr(0, end);
  }
}

size_t IndexSource::HeldBytes() const {
  // The open file's own structure is not counted: a few hundred bytes, for at most a few hundred
  // kept indexes.
  return ordvik::HeapBytes(path_.native());
}

// What one scan has read of the file, so a record is read once however many slots it fills.
class EntryFileIndex::Reading {
 public:
  explicit Reading(const EntryFileIndex& index) : index_(index) {}
  /// Reads [from, to) in one piece for what follows.
  std::string_view Block(uint64_t from, uint64_t to) {
    const std::string_view bytes = index_.source_.Bytes(from, to, block_);
    if (bytes.data() != block_.data()) block_.assign(bytes);
    blockFrom_ = from;
    return block_;
  }
  /// The lines of record r: its headword line, then its non-empty content lines.
  const std::vector<std::string>& Record(uint32_t r) {
    for (const auto& [number, lines] : records_) {
      if (number == r) return lines;
    }
    const uint64_t from = index_.headStart_[r];
    const uint64_t to = r + 1 < index_.records_ ? index_.headStart_[r + 1] : index_.source_.Size();
    std::vector<std::string> lines;
    LineCursor cursor(Bytes(from, to));
    std::string_view line;
    cursor.Next(line);
    lines.emplace_back(line);
    while (cursor.Next(line)) {
      if (!line.empty()) lines.emplace_back(line);
    }
    records_.emplace_back(r, std::move(lines));
    return records_.back().second;
  }
  std::string HeadLine(uint32_t r) { return LineAt(index_.headStart_[r]); }
  std::string LastLine() { return LineAt(index_.lastLineStart_); }

 private:
  std::string_view Bytes(uint64_t from, uint64_t to) {
    if (from >= blockFrom_ && to <= blockFrom_ + block_.size()) {
      return std::string_view(block_).substr(from - blockFrom_, to - from);
    }
    return index_.source_.Bytes(from, to, scratch_);
  }
  std::string LineAt(uint64_t from) {
    const uint64_t blockTo = blockFrom_ + block_.size();
    if (from >= blockFrom_ && from < blockTo) {
      const std::string_view rest = std::string_view(block_).substr(from - blockFrom_);
      const size_t end = rest.find_first_of("\r\n");
      if (end != std::string_view::npos) return std::string(rest.substr(0, end));
      if (blockTo == index_.source_.Size()) return std::string(rest);
    }
    return std::string(index_.source_.LineAt(from, scratch_));
  }

  const EntryFileIndex& index_;
  std::string scratch_, block_;
  uint64_t blockFrom_ = 0;
  std::vector<std::pair<uint32_t, std::vector<std::string>>> records_;
};

EntryFileIndex::EntryFileIndex(std::string bytes) : source_(std::move(bytes)) {
  std::string scratch;
  Build(source_.Bytes(0, source_.Size(), scratch));
}

EntryFileIndex::EntryFileIndex(std::string_view bytes, std::filesystem::path path, FileHandle file)
    : source_(std::move(path), std::move(file), bytes.size()) {
  Build(bytes);
}

void EntryFileIndex::Build(std::string_view bytes) {
  headStart_ = FileOffsets(bytes.size());
  headLine_ = FileOffsets(bytes.size());
  uint64_t lineNo = 0;
  bool inRecords = false;
  std::vector<uint8_t> counts;  // per record, its non-empty content lines up to the slots' number
  std::string_view largest;     // the largest headword line by key among records 1 and on
  ForEachLineSpan(bytes, [&](size_t from, size_t to, size_t) {
    lastLineStart_ = from;
    if (from < to && bytes[from] == '.') {
      const std::string_view line = bytes.substr(from, to - from);
      if (!inRecords) {
        inRecords = true;
        firstHeadLine_ = lineNo;
        firstHead_.assign(line);
      }
      const auto r = static_cast<uint32_t>(counts.size());
      headStart_.push_back(from);
      headLine_.push_back(lineNo);
      counts.push_back(0);
      if (r == 1 || (r > 1 && KeyBelow(largest, line))) largest = line;
      if (r > 0 && r % kStride == 0) {
        keys_.append(largest);
        keyEnds_.push_back(static_cast<uint32_t>(keys_.size()));
      }
    } else if (inRecords && from < to && counts.back() < kMaxStoredSlot) {
      ++counts.back();
    }
    ++lineNo;
  });
  lineCount_ = lineNo;
  records_ = static_cast<uint32_t>(counts.size());
  readable_ = records_;
  if (readable_ > 0 && headLine_[records_ - 1] + 1 == lineCount_) --readable_;

  // Slot k is held by the records with more than k lines: where they are most of the records,
  // the runs of the others are kept instead, found where the count of lines crosses k.
  std::vector<size_t> withCount(kMaxStoredSlot + 1, 0);
  for (const uint8_t c : counts) ++withCount[c];
  size_t most = 0;
  for (size_t c = 0; c < withCount.size(); ++c) {
    if (withCount[c] > 0) most = c;
  }
  withMoreThan_.resize(most);
  size_t holders = records_;
  for (size_t k = 0; k < most; ++k) {
    holders -= withCount[k];
    Holders& h = withMoreThan_[k];
    h.runsOfOthers = 2 * (records_ - holders) < holders;
    if (!h.runsOfOthers) h.items.reserve(holders);
  }
  size_t before = most;  // the lines of the record before, as if it held every slot
  for (uint32_t r = 0; r < records_; ++r) {
    const size_t c = std::min<size_t>(counts[r], most);
    for (size_t k = 0; k < c; ++k) {
      Holders& h = withMoreThan_[k];
      if (!h.runsOfOthers) h.items.push_back(r);
    }
    for (size_t k = c; k < before; ++k) {  // a run without slot k starts here
      Holders& h = withMoreThan_[k];
      if (h.runsOfOthers) h.items.insert(h.items.end(), {r, r});
    }
    for (size_t k = before; k < c; ++k) {  // the run without slot k ended before
      Holders& h = withMoreThan_[k];
      if (h.runsOfOthers) h.items.back() = r - 1;
    }
    before = c;
  }
  for (size_t k = before; k < most; ++k) {  // runs that reach the last record
    Holders& h = withMoreThan_[k];
    if (h.runsOfOthers) h.items.back() = records_ - 1;
  }
  for (Holders& h : withMoreThan_) h.items.shrink_to_fit();
  headStart_.shrink_to_fit();
  headLine_.shrink_to_fit();
  keys_.shrink_to_fit();
  keyEnds_.shrink_to_fit();
}

std::optional<uint32_t> EntryFileIndex::LatestWithMoreThan(size_t k, uint32_t last) const {
  const Holders& h = withMoreThan_[k];
  if (!h.runsOfOthers) return LatestAtOrBefore(h.items, last);
  // Runs of records without a k-th line, as first and last: find the run that may hold `last`.
  const size_t runs = h.items.size() / 2;
  size_t lo = 0, hi = runs;  // the first run whose first record is above last
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    if (h.items[2 * mid] <= last) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  if (lo == 0 || h.items[2 * (lo - 1) + 1] < last) return last;
  const uint32_t first = h.items[2 * (lo - 1)];
  if (first == 0) return std::nullopt;
  return first - 1;
}

std::string EntryFileIndex::Scan(LookupState& L, std::string_view key) const {
  const uint64_t n = lineCount_;
  Reading reading(*this);
  if (records_ == 0) {  // no headword line: the preamble is the whole file
    L.LineNo = static_cast<int>(n);
    return n > 0 ? reading.LastLine() : std::string();
  }
  L.LineNo = static_cast<int>(firstHeadLine_ + 1);
  if (readable_ == 0 || CompareKeyTo(firstHead_, key) >= 0) {
    if (readable_ > 0 && CompareKeyTo(firstHead_, key) == 0 && firstHead_.size() == 2)
      return ReadHeaderRecord(L, reading);
    return firstHead_;
  }

  // The scan reads record after record while the one read before sorts below the key, so it
  // stops after the first record from the second on whose key is not below it. With records
  // out of order that is the first record where the running largest key reaches the key: the
  // kept largest keys narrow it to the records between two of them, which are read.
  const auto sampleKey = [&](size_t j) {
    const size_t from = j == 0 ? 0 : keyEnds_[j - 1];
    return std::string_view(keys_).substr(from, keyEnds_[j] - from);
  };
  size_t samples = 0;  // the kept keys of records below readable_
  while (samples < keyEnds_.size() && (samples + 1) * kStride < readable_) ++samples;
  size_t j = 0, hiJ = samples;
  while (j < hiJ) {
    const size_t mid = j + (hiJ - j) / 2;
    if (CompareKeyTo(sampleKey(mid), key) < 0) {
      j = mid + 1;
    } else {
      hiJ = mid;
    }
  }
  const uint32_t lo = static_cast<uint32_t>(j * kStride + 1);
  const uint32_t hi = j < samples ? static_cast<uint32_t>((j + 1) * kStride) : readable_ - 1;
  uint32_t last = hi;
  std::string headOfLast;
  if (lo <= hi) {
    std::string largest = j > 0 ? std::string(sampleKey(j - 1)) : std::string();
    // The records, and the start of the one after them: its headword line ends the scan.
    const uint64_t to =
        hi + 1 < records_ ? std::min(source_.Size(), headStart_[hi + 1] + 256) : source_.Size();
    const uint64_t recordsEnd = hi + 1 < records_ ? headStart_[hi + 1] : source_.Size();
    const std::string_view block = reading.Block(headStart_[lo], to);
    LineCursor cursor(block.substr(0, recordsEnd - headStart_[lo]));
    std::string_view line;
    uint32_t r = lo - 1;
    bool found = false;
    while (!found && cursor.Next(line)) {
      if (!StartsWithDot(line)) continue;
      ++r;
      if (r == 1 || KeyBelow(largest, line)) largest.assign(line);
      if (CompareKeyTo(largest, key) >= 0) {
        last = r;
        found = true;
      }
      if (found || r == hi) headOfLast.assign(line);
    }
  }
  if (headOfLast.empty()) headOfLast = reading.HeadLine(last);  // a headword line is never empty

  L.EntryBuffer[1] = headOfLast;
  // Each record read overwrites the slots of its own lines: a slot holds the line of the latest
  // record read that reaches it, and the counts come from the latest record with any line.
  if (const auto withLines = !withMoreThan_.empty() ? LatestWithMoreThan(0, last) : std::nullopt) {
    const int count = static_cast<int>(reading.Record(*withLines).size() - 1);
    L.EntryCount = std::min(L.AccBase + 1 + count, kMaxStoredSlot);
    L.ShownCount = std::min(L.EntryCount, 4);
    L.LastLineIndex = 1 + count;
  }
  for (size_t k = 0; k < withMoreThan_.size(); ++k) {
    const int slot = L.AccBase + 2 + static_cast<int>(k);
    if (slot > kMaxStoredSlot) break;
    if (const auto r = LatestWithMoreThan(k, last)) {
      L.EntryBuffer[slot] = reading.Record(*r)[k + 1];
    }
  }

  if (last + 1 < records_) {
    L.LineNo = static_cast<int>(headLine_[last + 1] + 1);
    return reading.HeadLine(last + 1);
  }
  L.LineNo = static_cast<int>(n);
  return reading.LastLine();
}

size_t EntryFileIndex::HeldBytes() const {
  size_t bytes = source_.HeldBytes() + ordvik::HeapBytes(firstHead_) + headStart_.HeldBytes() +
                 headLine_.HeldBytes() + ordvik::HeapBytes(keys_) + ordvik::HeapBytes(keyEnds_);
  if (withMoreThan_.capacity() > 0) {
    bytes += withMoreThan_.capacity() * sizeof(Holders) + kHeapBlockOverhead;
  }
  for (const Holders& h : withMoreThan_) bytes += ordvik::HeapBytes(h.items);
  return bytes;
}

std::string EntryFileIndex::ReadHeaderRecord(LookupState& L, Reading& reading) const {
  const std::vector<std::string>& header = reading.Record(0);
  const std::string_view letter = std::string_view(firstHead_).substr(1);
  size_t first = 1, count = header.size() - 1;
  // Its first content line is the letter itself; the one-letter word's lines follow it.
  if (count > 0 && header[first] == letter) {
    ++first;
    --count;
  }
  if (count == 0) return firstHead_;
  const std::string next = records_ > 1 ? reading.HeadLine(1) : reading.LastLine();
  L.LineNo = static_cast<int>(records_ > 1 ? headLine_[1] + 1 : lineCount_);
  L.EntryBuffer[1] = firstHead_;
  for (size_t k = 0; k < count; ++k) {
    const int slot = L.AccBase + 2 + static_cast<int>(k);
    if (slot > kMaxStoredSlot) break;
    L.EntryBuffer[slot] = header[first + k];
  }
  L.EntryCount = std::min(L.AccBase + 1 + static_cast<int>(count), kMaxStoredSlot);
  L.ShownCount = std::min(L.EntryCount, 4);
  L.LastLineIndex = 1 + static_cast<int>(count);
  return next;
}

CommentFileIndex::CommentFileIndex(std::string_view bytes, const CharacterState& chars)
    : source_(std::string(bytes)),
      codeOffset_(chars.CodeOffset),
      twoByteMode_(chars.TwoByteMode),
      convertAllBytes_(chars.ConvertAllBytes) {
  Build(bytes);
}

CommentFileIndex::CommentFileIndex(std::string_view bytes, const CharacterState& chars,
                                   std::filesystem::path path, FileHandle file)
    : source_(std::move(path), std::move(file), bytes.size()),
      codeOffset_(chars.CodeOffset),
      twoByteMode_(chars.TwoByteMode),
      convertAllBytes_(chars.ConvertAllBytes) {
  Build(bytes);
}

const CharacterState& CommentFileIndex::Chars() const {
  thread_local CharacterState chars;
  chars.CodeOffset = codeOffset_;
  chars.TwoByteMode = twoByteMode_;
  chars.ConvertAllBytes = convertAllBytes_;
  return chars;
}

namespace {

// The lines of a file from a place on, read in growing pieces: a record is short, the rest of
// the file may be long. Each line is split as the line reader splits.
class LinesFrom {
 public:
  LinesFrom(const IndexSource& source, uint64_t from) : source_(source), base_(from) {}
  /// The next line, valid until the next call; `last` tells whether the file ends with it.
  bool Next(std::string_view& line, bool& last) {
    for (;;) {
      const bool whole = base_ + buf_.size() >= source_.Size();
      const std::string_view have(buf_);
      if (pos_ >= have.size() && whole) return false;
      const size_t end = have.find_first_of("\r\n", pos_);
      if (end != std::string_view::npos && (end + 1 < have.size() || whole)) {
        line = have.substr(pos_, end - pos_);
        size_t next = end + 1;
        if (have[end] == '\r' && next < have.size() && have[next] == '\n') ++next;
        pos_ = next;
        last = whole && pos_ >= have.size();
        return true;
      }
      if (whole) {
        line = have.substr(pos_);
        pos_ = have.size();
        last = true;
        return true;
      }
      const uint64_t at = base_ + buf_.size();
      const uint64_t to =
          std::min<uint64_t>(source_.Size(), at + std::max<size_t>(512, buf_.size()));
      std::string scratch;
      buf_.append(source_.Bytes(at, to, scratch));
    }
  }

 private:
  const IndexSource& source_;
  uint64_t base_;
  std::string buf_;  // the bytes from base_ on read so far
  size_t pos_ = 0;
};

// A line as the comment display reads it, converted to UTF-8 (ASCII stays as it is unless
// every byte is a code-page byte).
std::string_view ConvertedLine(std::string_view raw, const CharacterState& chars,
                               std::string& scratch) {
  if (!chars.ConvertAllBytes && !chars.TwoByteMode && IsAscii(raw)) return raw;
  scratch = CodePageToUtf8(raw, chars);
  return scratch;
}

}  // namespace

void CommentFileIndex::Build(std::string_view bytes) {
  const CharacterState& chars = Chars();
  starts_ = FileOffsets(bytes.size());
  std::string scratch;
  const bool plainAscii = !chars.ConvertAllBytes && !chars.TwoByteMode;
  ForEachLineSpan(bytes, [&](size_t start, size_t end, size_t) {
    const std::string_view raw = bytes.substr(start, end - start);
    // Where ASCII stays itself, only a line beginning with "." or a byte above ASCII can read
    // as a headword line.
    if (!raw.empty() &&
        (!plainAscii || raw[0] == '.' || static_cast<unsigned char>(raw[0]) >= 128)) {
      const std::string_view line = ConvertedLine(raw, chars, scratch);
      if (StartsWithDot(line)) {
        byHash_.push_back(uint64_t{Hash(line)} << 32 | starts_.size());
        starts_.push_back(start);
      }
    }
  });
  std::sort(byHash_.begin(), byHash_.end());
  starts_.shrink_to_fit();
  byHash_.shrink_to_fit();
}

size_t CommentFileIndex::HeldBytes() const {
  return source_.HeldBytes() + starts_.HeldBytes() + ordvik::HeapBytes(byHash_);
}

std::vector<std::string> CommentFileIndex::CommentsOf(std::string_view key) const {
  const CharacterState& chars = Chars();
  std::string scratch, converted;
  std::vector<std::string> out;
  if (!StartsWithDot(key)) {
    // A key without its dot (no headword shown yet) can equal any line: read them all.
    LineCursor cursor(source_.Bytes(0, source_.Size(), scratch));
    std::vector<std::string> lines;
    std::string_view raw;
    while (cursor.Next(raw)) lines.emplace_back(ConvertedLine(raw, chars, converted));
    const size_t n = lines.size();
    for (size_t at = 0; at < n; ++at) {
      if (lines[at] != key) continue;
      size_t t = at + 1;
      for (; t + 1 < n && !lines[t].empty() && lines[t][0] != '.'; ++t) out.push_back(lines[t]);
      if (t >= n) break;
      at = t - 1;  // the line that ended the record is tested next
    }
    return out;
  }
  const uint32_t hash = Hash(key);
  auto it = std::lower_bound(byHash_.begin(), byHash_.end(), uint64_t{hash} << 32);
  for (; it != byHash_.end() && (*it >> 32) == hash; ++it) {
    const uint64_t at = starts_[static_cast<size_t>(*it & 0xFFFFFFFFu)];
    // The record's lines follow its headword line up to an empty one, one beginning with "."
    // or the file's last line.
    LinesFrom lines(source_, at);
    std::string_view raw;
    bool last = false;
    lines.Next(raw, last);
    if (ConvertedLine(raw, chars, converted) != key) continue;
    bool ended = last;
    while (!ended && lines.Next(raw, last)) {
      if (last) {
        ended = true;  // the file's last line is never shown
        break;
      }
      const std::string_view line = ConvertedLine(raw, chars, converted);
      if (line.empty() || line[0] == '.') break;
      out.emplace_back(line);
    }
    // Any later headword line lies at or after the line that ended this record.
    if (ended) break;
  }
  return out;
}

namespace {

// The file's bytes, read through the handle that stays open, and whether they are the file the
// stamp was taken of.
struct OpenedFile {
  FileHandle file;
  std::string bytes;
  bool matches = false;
};

OpenedFile Open(const std::filesystem::path& path, const FileStamp& stamp) {
  OpenedFile f;
  f.file = OpenRegularFile(path);
  const FileStamp now = StampOfOpen(f.file.get(), path);
  f.bytes.resize(now.size);
  ReadAt(f.file.get(), path, 0, f.bytes.size(), f.bytes.data());
  f.matches = now == stamp;
  return f;
}

}  // namespace

std::shared_ptr<const EntryFileIndex> EntryIndexFor(const std::filesystem::path& path,
                                                    const FileStamp& stamp) {
  return EntryIndexFor(path.native(), stamp);
}

namespace {

IndexCache<EntryFileIndex>& EntryCache() {
  static IndexCache<EntryFileIndex> cache{"entry"};
  return cache;
}

IndexCache<CommentFileIndex>& CommentCache() {
  static IndexCache<CommentFileIndex> cache{"comment"};
  return cache;
}

std::string CommentKey(const std::string& path, const CharacterState& chars) {
  // The conversion decides what a line reads as, so it is part of the key.
  return path + '\0' + std::to_string(chars.CodeOffset) + (chars.TwoByteMode ? "t" : "") +
         (chars.ConvertAllBytes ? "a" : "");
}

}  // namespace

std::shared_ptr<const EntryFileIndex> EntryIndexFor(const std::string& path,
                                                    const FileStamp& stamp) {
  IndexCache<EntryFileIndex>& cache = EntryCache();
  const std::string& key = path;
  if (auto found = cache.Find(key, stamp)) return found;
  OpenedFile f = Open(path, stamp);
  if (!f.matches || RecentlyChanged(stamp)) {
    return std::make_shared<const EntryFileIndex>(std::move(f.bytes));
  }
  auto index = std::make_shared<const EntryFileIndex>(f.bytes, path, std::move(f.file));
  cache.Add(key, stamp, index);
  return index;
}

std::shared_ptr<const CommentFileIndex> CommentIndexFor(const std::filesystem::path& path,
                                                        const FileStamp& stamp,
                                                        const CharacterState& chars) {
  return CommentIndexFor(path.native(), stamp, chars);
}

std::shared_ptr<const CommentFileIndex> CommentIndexFor(const std::string& path,
                                                        const FileStamp& stamp,
                                                        const CharacterState& chars) {
  IndexCache<CommentFileIndex>& cache = CommentCache();
  const std::string key = CommentKey(path, chars);
  if (auto found = cache.Find(key, stamp)) return found;
  OpenedFile f = Open(path, stamp);
  if (!f.matches || RecentlyChanged(stamp)) {
    return std::make_shared<const CommentFileIndex>(f.bytes, chars);
  }
  auto index = std::make_shared<const CommentFileIndex>(f.bytes, chars, path, std::move(f.file));
  cache.Add(key, stamp, index);
  return index;
}

namespace {

// The files looked in once without an index, by kind, name and stamp: a second lookup in one of
// them builds its index. Only the latest few hundred are remembered.
class FirstUses {
 public:
  static FirstUses& Get() {
    static FirstUses uses;
    return uses;
  }
  /// Whether the file was looked in before, unchanged; remembers it when not.
  bool SeenBefore(const char* kind, const std::string& key, const FileStamp& stamp) {
    const std::lock_guard lock(mutex_);
    for (auto it = seen_.begin(); it != seen_.end(); ++it) {
      if (it->kind != kind || it->key != key) continue;
      const bool same = it->stamp == stamp;
      seen_.erase(it);
      if (same) return true;
      break;
    }
    seen_.push_front({kind, key, stamp});
    if (seen_.size() > kKept) seen_.pop_back();
    return false;
  }
  void Forget() {
    const std::lock_guard lock(mutex_);
    seen_.clear();
  }

 private:
  static constexpr size_t kKept = 512;
  struct Use {
    const char* kind;
    std::string key;
    FileStamp stamp;
  };
  std::mutex mutex_;
  std::list<Use> seen_;
};

// The entry scan read from the file's start: the preamble up to the first headword line, then
// record after record while the one read before sorts below the key. A one-letter word is read
// from the header record.
std::string ScanFromStart(const std::string& path, LookupState& L, std::string_view key) {
  LineReader in{path};
  std::string_view line;
  std::string current;
  L.LineNo = 0;
  while (in.Next(line)) {
    ++L.LineNo;
    current.assign(line);
    if (StartsWithDot(line)) break;
  }
  if (!StartsWithDot(current)) return current;  // no headword line: the preamble is the file
  if (!in.HasMore()) return current;
  if (current.size() == 2 && CompareKeyTo(current, key) == 0) {
    // The header record: its letter line, then the lines of the one-letter word.
    const std::string header = current;
    const int headerLineNo = L.LineNo;
    std::vector<std::string> lines;
    bool letterLine = true;
    while (in.Next(line)) {
      ++L.LineNo;
      current.assign(line);
      if (StartsWithDot(line)) break;
      if (line.empty()) continue;
      if (!letterLine || line != std::string_view(header).substr(1)) lines.push_back(current);
      letterLine = false;
    }
    if (lines.empty()) {
      L.LineNo = headerLineNo;
      return header;
    }
    L.EntryBuffer[1] = header;
    for (size_t k = 0; k < lines.size(); ++k) {
      const int slot = L.AccBase + 2 + static_cast<int>(k);
      if (slot <= kMaxStoredSlot) L.EntryBuffer[slot] = lines[k];
    }
    L.EntryCount = std::min(L.AccBase + 1 + static_cast<int>(lines.size()), kMaxStoredSlot);
    L.ShownCount = std::min(L.EntryCount, 4);
    L.LastLineIndex = 1 + static_cast<int>(lines.size());
    return current;
  }
  std::string before = current;  // the headword line of the record read before
  while (in.HasMore() && CompareKeyTo(before, key) < 0) {
    L.EntryBuffer[1] = current;
    int i = 2;
    while (in.Next(line)) {
      ++L.LineNo;
      if (StartsWithDot(line)) break;
      if (line.empty()) continue;
      if (L.AccBase + i <= kMaxStoredSlot) L.EntryBuffer[L.AccBase + i].assign(line);
      L.EntryCount = std::min(L.AccBase + i, kMaxStoredSlot);
      L.ShownCount = std::min(L.EntryCount, 4);
      L.LastLineIndex = i;
      ++i;
    }
    before.swap(current);
    current.assign(line);
  }
  return current;
}

// The comment records of a dotted key in bytes whose ASCII reads as itself. Only a line that
// begins with "." reads as a headword line, and it reads as the key only if its ASCII bytes are
// the key's, in order (other bytes read as other characters): the bytes are searched for a "."
// that begins a line, and only such a line is converted and compared.
std::vector<std::string> DottedKeyComments(std::string_view bytes, std::string_view key,
                                           const CharacterState& chars) {
  std::string skeleton;  // the key's ASCII bytes
  for (const char c : key) {
    if (static_cast<unsigned char>(c) < 128) skeleton.push_back(c);
  }
  const bool asciiKey = skeleton.size() == key.size();
  const auto mayBeKey = [&](std::string_view raw) {
    if (asciiKey) return raw == key;
    size_t j = 0;
    for (const char c : raw) {
      if (static_cast<unsigned char>(c) >= 128) continue;
      if (j == skeleton.size() || skeleton[j] != c) return false;
      ++j;
    }
    return j == skeleton.size();
  };
  std::vector<std::string> out;
  std::string converted;
  for (size_t from = 0; from < bytes.size();) {
    const void* dot = std::memchr(bytes.data() + from, '.', bytes.size() - from);
    if (dot == nullptr) break;
    const auto at = static_cast<size_t>(static_cast<const char*>(dot) - bytes.data());
    from = at + 1;
    if (at > 0 && bytes[at - 1] != '\n' && bytes[at - 1] != '\r') continue;
    LineCursor cursor(bytes.substr(at));
    std::string_view raw;
    cursor.Next(raw);
    if (!mayBeKey(raw) || ConvertedLine(raw, chars, converted) != key) continue;
    bool ended = !cursor.HasMore();
    while (!ended) {
      const size_t lineAt = at + cursor.Offset();
      cursor.Next(raw);
      if (!cursor.HasMore()) {
        ended = true;  // the file's last line is never shown
        break;
      }
      const std::string_view line = ConvertedLine(raw, chars, converted);
      if (line.empty() || line[0] == '.') {
        from = lineAt;  // the line that ends the record is tested as a headword line too
        break;
      }
      out.emplace_back(line);
    }
    if (ended) break;
  }
  return out;
}

}  // namespace

std::string ScanEntryFile(const std::string& path, const FileStamp& stamp, LookupState& L,
                          std::string_view key) {
  if (auto found = EntryCache().Find(path, stamp)) return found->Scan(L, key);
  if (!RecentlyChanged(stamp) && FirstUses::Get().SeenBefore("entry", path, stamp)) {
    return EntryIndexFor(path, stamp)->Scan(L, key);
  }
  return ScanFromStart(path, L, key);
}

void ForgetFirstUses() {
  FirstUses::Get().Forget();
}

std::vector<std::string> CommentsInFile(const std::string& path, const FileStamp& stamp,
                                        const CharacterState& chars, std::string_view key) {
  const std::string cacheKey = CommentKey(path, chars);
  if (auto found = CommentCache().Find(cacheKey, stamp)) return found->CommentsOf(key);
  if (!RecentlyChanged(stamp) && FirstUses::Get().SeenBefore("comment", cacheKey, stamp)) {
    return CommentIndexFor(path, stamp, chars)->CommentsOf(key);
  }
  const std::string bytes = ReadWholeFile(path);
  if (StartsWithDot(key) && !chars.ConvertAllBytes && !chars.TwoByteMode) {
    return DottedKeyComments(bytes, key, chars);
  }
  return CommentFileIndex(bytes, chars).CommentsOf(key);
}

}  // namespace ordvik
