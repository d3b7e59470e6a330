#pragma once
// A letter file as the merges see it: the lines before the first headword line, then records (a
// headword line and the lines up to the next one). A merge run touches a few lines of a large
// file many times, so the file is held without a string or an allocation per line: lines are
// views of the file's bytes or of the text the merges add, which the file keeps in large blocks;
// the records sit in one array, linked in file order, and each record's lines lie side by side
// in one pool with room to grow.

#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ordvik {

/// A key of the ordered index of headwords, ordered as its bytes are. Its first eight bytes are
/// kept as one number too, so most comparisons in the index need neither a call to memcmp nor a
/// look at the text, wherever it lies in memory.
struct OrderKey {
  OrderKey(std::string_view key) : prefix(PrefixOf(key)), text(key) {}  // NOLINT: implicit

  uint64_t prefix;
  std::string_view text;

  /// The first eight bytes as a big-endian number, a shorter text padded with zero bytes: the
  /// numbers are ordered as the texts, but for texts the padding makes equal.
  static uint64_t PrefixOf(std::string_view key) {
    uint64_t value = 0;
    if (key.size() >= 8) {
      std::memcpy(&value, key.data(), 8);
      if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
      return value;
    }
    for (size_t k = 0; k < 8; ++k)
      value = value << 8 | (k < key.size() ? static_cast<unsigned char>(key[k]) : 0u);
    return value;
  }
  friend bool operator<(const OrderKey& a, const OrderKey& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    return a.text < b.text;
  }
};

class RecordFile {
 public:
  using Id = uint32_t;
  static constexpr Id kNone = UINT32_MAX;
  /// Records by order key; the value names the record.
  using CandidateIndex = std::pmr::multimap<OrderKey, Id>;

  struct Record {
    std::string_view head;  ///< the headword line, "." included; empty for the lines before it
    bool isRecord = false;  ///< false for the lines before the first headword line
    bool absorbed = false;  ///< its headword line was dropped and its lines joined the one before
    // Index bookkeeping of the merges.
    bool candidate = false;  ///< its key is not below any key before it
    Id governor = kNone;     ///< the last candidate at or before it
    CandidateIndex::iterator slot;
    // File order and lines.
    Id prev = kNone, next = kNone;
    uint32_t first = 0, count = 0, capacity = 0;
  };

  explicit RecordFile(std::string bytes);
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  /// The bytes the file was made from.
  std::string_view Source() const { return source_; }
  /// Splits the bytes into records (lines end at CR LF, LF or a lone CR).
  void Parse();
  /// Makes the records from lines instead, which must stay valid (Source or Keep).
  void Build(std::span<const std::string_view> lines);

  Record& operator[](Id id) { return records_[id]; }
  const Record& operator[](Id id) const { return records_[id]; }
  /// The lines before the first headword line: always the first record.
  static constexpr Id Front() { return 0; }
  Id Back() const { return back_; }
  size_t Size() const { return records_.size(); }

  /// A record's lines. The span is valid until lines are added anywhere.
  std::span<std::string_view> Lines(Id id) {
    return {pool_.data() + records_[id].first, records_[id].count};
  }
  std::span<const std::string_view> Lines(Id id) const {
    return {pool_.data() + records_[id].first, records_[id].count};
  }
  /// Adds a line at the end of a record; the text must stay valid (Source or Keep).
  void Append(Id id, std::string_view line);
  /// Keeps the record's first `count` lines.
  void Truncate(Id id, uint32_t count) { records_[id].count = count; }
  /// Replaces a record's lines by lines held outside the file's pool; the texts must stay valid
  /// (Source or Keep).
  void Assign(Id id, std::span<const std::string_view> lines);

  /// A copy of the text that lives as long as the file.
  std::string_view Keep(std::string_view text);
  /// A kept copy of "." + text: a new headword line.
  std::string_view KeepDotted(std::string_view text);

  /// A new record with the headword line `head` (kept by the file) before `before`, or at the
  /// end of the file for kNone.
  Id InsertBefore(Id before, std::string_view head);
  /// Takes an absorbed record out of the file order; its lines must be gone.
  void Unlink(Id id);

  CandidateIndex& Candidates() { return candidates_; }
  /// Marks the candidates among the records (those whose key is not below any key before them)
  /// in the index and gives every record its governor, the last candidate at or before it.
  /// Header records (a headword line of two bytes) take part only `withHeaders`.
  void IndexCandidates(bool withHeaders);
  /// The same marks and governors without the index: the candidates in file order, which is
  /// their key order, for a merge whose headwords come in key order.
  std::vector<Id> CandidatesInOrder(bool withHeaders);

  /// The file as bytes, every line ended by CR LF. `more(id, add)` calls add(line) for the lines
  /// a merge keeps apart from the record's own, which follow them.
  template <typename More>
  std::string Bytes(More&& more) const {
    size_t size = 0;
    const auto count = [&](std::string_view line) { size += line.size() + 2; };
    for (Id id = Front(); id != kNone; id = records_[id].next) {
      if (records_[id].isRecord) count(records_[id].head);
      for (std::string_view line : Lines(id)) count(line);
      more(id, count);
    }
    // Every line is copied straight to its place in a string of the final size.
    std::string out(size, '\0');
    char* at = out.data();
    const auto add = [&](std::string_view line) {
      if (!line.empty()) std::memcpy(at, line.data(), line.size());
      at += line.size();
      *at++ = '\r';
      *at++ = '\n';
    };
    for (Id id = Front(); id != kNone; id = records_[id].next) {
      if (records_[id].isRecord) add(records_[id].head);
      for (std::string_view line : Lines(id)) add(line);
      more(id, add);
    }
    return out;
  }
  std::string Bytes() const {
    return Bytes([](Id, auto&&) {});
  }

 private:
  /// Marks the candidates and gives every record its governor; onCandidate(id, key) is called
  /// for each candidate in file order.
  template <typename OnCandidate>
  void MarkCandidates(bool withHeaders, OnCandidate&& onCandidate);
  Id AddRecordAtEnd(std::string_view head);
  /// `size` bytes of room in the blocks of kept text.
  char* Room(size_t size);
  /// Room for one more line of the record at the end of its place in the pool.
  void Grow(Id id);

  std::string source_;
  std::vector<Record> records_;
  Id back_ = 0;
  std::vector<std::string_view> pool_;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* free_ = nullptr;
  size_t left_ = 0;
  // The index's nodes come from a buffer that only grows, freed with the file.
  std::pmr::monotonic_buffer_resource memory_;
  CandidateIndex candidates_{&memory_};
};

/// The order key of a headword line: its bytes from the third on (the first headword byte is
/// implied by the file and takes no part in the order).
inline std::string_view HeadKey(std::string_view head) {
  return head.size() > 2 ? head.substr(2) : std::string_view();
}

}  // namespace ordvik
