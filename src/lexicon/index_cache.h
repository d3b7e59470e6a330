#pragma once
// What is kept of a file between lookups for speed: keyed by the file's stamp, so a rewrite, a
// rename over it or a change of size or times makes the next lookup read the file afresh.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <string>

namespace ordvik {

/// What identifies a file's content for the cache: a rewrite, a rename over it or a change of
/// size or times gives another stamp.
struct FileStamp {
  uint64_t device = 0, inode = 0, size = 0;
  int64_t mtimeNs = 0, ctimeNs = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

/// The stamp of an existing file that is not a folder; nullopt otherwise.
std::optional<FileStamp> StampOf(const std::filesystem::path& path);

/// A file changed within the last seconds may change again without its times moving (they tick
/// coarsely on some file systems): what is made of it is used once and not kept.
bool RecentlyChanged(const FileStamp& stamp);

// Indexes kept between lookups, the least recently used dropped first. A few hundred letter
// files of a real lexicon fit easily; the byte bound keeps huge lexicons from filling memory.
template <typename Index>
class IndexCache {
 public:
  std::shared_ptr<const Index> Find(const std::string& key, const FileStamp& stamp) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->key != key) continue;
      if (it->stamp != stamp) {
        bytes_ -= it->bytes;
        entries_.erase(it);
        return nullptr;
      }
      entries_.splice(entries_.begin(), entries_, it);
      return entries_.front().index;
    }
    return nullptr;
  }
  void Add(std::string key, const FileStamp& stamp, std::shared_ptr<const Index> index,
           size_t bytes) {
    entries_.push_front({std::move(key), stamp, std::move(index), bytes});
    bytes_ += bytes;
    while (entries_.size() > kMaxEntries || (bytes_ > kMaxBytes && entries_.size() > 1)) {
      bytes_ -= entries_.back().bytes;
      entries_.pop_back();
    }
  }

 private:
  static constexpr size_t kMaxEntries = 256;
  static constexpr size_t kMaxBytes = size_t{512} << 20;
  struct Entry {
    std::string key;
    FileStamp stamp;
    std::shared_ptr<const Index> index;
    size_t bytes;
  };
  std::list<Entry> entries_;
  size_t bytes_ = 0;
};

}  // namespace ordvik
