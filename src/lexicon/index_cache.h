#pragma once
// What is kept of a file between lookups for speed: keyed by the file's stamp, so a rewrite, a
// rename over it or a change of size or times makes the next lookup read the file afresh.

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace ordvik {

/// What identifies a file's content for the cache: a rewrite, a rename over it or a change of
/// size or times gives another stamp.
struct FileStamp {
  uint64_t device = 0, inode = 0, size = 0;
  int64_t mtimeNs = 0, ctimeNs = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

/// The stamp of a file from what stat or fstat says of it.
FileStamp StampFromStat(const struct stat& st);
/// The stamp of an existing file that is not a folder; nullopt otherwise.
std::optional<FileStamp> StampOf(const std::filesystem::path& path);
std::optional<FileStamp> StampOf(const std::string& path);

/// A file changed within the last seconds may change again without its times moving (they tick
/// coarsely on some file systems): what is made of it is used once and not kept.
bool RecentlyChanged(const FileStamp& stamp);

/// How much memory the indexes kept between lookups may hold, all kinds together.
struct IndexCacheLimits {
  size_t capBytes = size_t{64} << 20;  ///< all kept indexes together
  /// One index may hold at most this many times its file's size; a larger one is used for the
  /// lookup that built it and not kept. In generated lexicons an entry index holds about 0.37
  /// times its file, a comment index 0.13 (they read their lines from the file), a Wubi index
  /// (short lines, the file's bytes among them) up to 12.5 times.
  size_t perFileFactor = 16;
};
/// The limits in force; setting them drops the least recently used indexes at once until the
/// rest fits.
IndexCacheLimits IndexCacheLimitsNow();
void SetIndexCacheLimits(const IndexCacheLimits& limits);
/// The bytes all kept indexes hold together, and how many there are.
size_t KeptIndexBytes();
size_t KeptIndexCount();

// What an index really holds on the heap, to account it against the limits. A heap block costs
// its bytes and the allocator's header.
inline constexpr size_t kHeapBlockOverhead = 16;
inline size_t HeapBytes(const std::string& s) {
  const auto* self = reinterpret_cast<const char*>(&s);
  const bool inPlace = s.data() >= self && s.data() < self + sizeof s;
  return inPlace ? 0 : s.capacity() + 1 + kHeapBlockOverhead;
}
template <typename T>
size_t HeapBytes(const std::vector<T>& v) {
  size_t bytes = v.capacity() == 0 ? 0 : v.capacity() * sizeof(T) + kHeapBlockOverhead;
  if constexpr (!std::is_trivially_destructible_v<T>) {
    for (const T& item : v) bytes += HeapBytes(item);
  }
  return bytes;
}
template <typename K, typename V>
size_t HeapBytes(const std::unordered_map<K, V>& m) {
  // A node holds the pair, the link to the next node and the cached hash.
  size_t bytes = m.bucket_count() * sizeof(void*) + kHeapBlockOverhead;
  bytes += m.size() * (sizeof(std::pair<const K, V>) + 2 * sizeof(void*) + kHeapBlockOverhead);
  if constexpr (!std::is_trivially_destructible_v<V>) {
    for (const auto& [key, value] : m) bytes += HeapBytes(value);
  }
  return bytes;
}

namespace detail {
// The one store of all kept indexes, whatever their kind, so the limits bound them together
// and the least recently used of any kind goes first.
class KeptIndexes {
 public:
  static KeptIndexes& Get();
  // `kind` tells the kinds of index apart: each kind passes its own lasting string.
  std::shared_ptr<const void> Find(const char* kind, const std::string& key,
                                   const FileStamp& stamp);
  void Add(const char* kind, const std::string& key, const FileStamp& stamp,
           std::shared_ptr<const void> index, size_t bytes);
  IndexCacheLimits Limits();
  void SetLimits(const IndexCacheLimits& limits);
  size_t Bytes();
  size_t Count();

 private:
  void DropUntilFits();
  static constexpr size_t kMaxEntries = 256;
  struct Entry {
    const char* kind;
    std::string key;
    FileStamp stamp;
    std::shared_ptr<const void> index;
    size_t bytes;
  };
  std::mutex mutex_;
  IndexCacheLimits limits_;
  std::list<Entry> entries_;  // the most recently used first
  size_t bytes_ = 0;
};
}  // namespace detail

// Indexes of one kind, kept in the common store under the limits. An index answers exactly what
// a fresh read of its file answers, so dropping one only costs the next lookup a rebuild.
template <typename Index>
class IndexCache {
 public:
  /// `kind` names the kind of index and outlives the cache (a literal).
  explicit IndexCache(const char* kind) : kind_(kind) {}
  std::shared_ptr<const Index> Find(const std::string& key, const FileStamp& stamp) {
    return std::static_pointer_cast<const Index>(
        detail::KeptIndexes::Get().Find(kind_, key, stamp));
  }
  /// Keeps the index unless it holds more than the limits allow.
  void Add(const std::string& key, const FileStamp& stamp, std::shared_ptr<const Index> index) {
    const size_t bytes = sizeof(Index) + kHeapBlockOverhead + index->HeldBytes();
    detail::KeptIndexes::Get().Add(kind_, key, stamp, std::move(index), bytes);
  }

 private:
  const char* kind_;
};

}  // namespace ordvik
