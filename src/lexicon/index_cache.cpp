/*
 * Stamps files from their stat data and keeps built indexes in one store for the whole process. An
 * index is handed out only while its file's stamp equals the one it was added with. The list runs
 * from the most to the least recently used entry, and bytes_ is the sum of the entries' sizes, so
 * adding or removing an entry must adjust it under the mutex.
 */
#include "lexicon/index_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

namespace ordvik {

FileStamp StampFromStat(const struct stat& st) {
  FileStamp stamp;
  stamp.device = static_cast<uint64_t>(st.st_dev);
  stamp.inode = static_cast<uint64_t>(st.st_ino);
  stamp.size = static_cast<uint64_t>(st.st_size);
  stamp.mtimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  // The change time is kept as well because a program can set the modification time back, which
  // would hide a rewrite of equal size.
  stamp.ctimeNs = static_cast<int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
  return stamp;
}

std::optional<FileStamp> StampOf(const std::filesystem::path& path) {
  return StampOf(path.native());
}

std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links, so the stamp is that of the target.
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
  return StampFromStat(st);
}

bool RecentlyChanged(const FileStamp& stamp) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const int64_t nowNs = static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
  constexpr int64_t kSettleNs = int64_t{2} * 1'000'000'000;
  // Two changes close together can leave equal times, so a file must rest for two seconds. A
  // change 1.5 seconds ago is recent, and so is a time in the future, whose difference is
  // negative.
  return nowNs - std::max(stamp.mtimeNs, stamp.ctimeNs) < kSettleNs;
}

namespace detail {

KeptIndexes& KeptIndexes::Get() {
  static KeptIndexes store;
  return store;
}

std::shared_ptr<const void> KeptIndexes::Find(const char* kind, const std::string& key,
                                              const FileStamp& stamp) {
  const std::lock_guard lock(mutex_);
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->kind != kind || it->key != key) continue;
    if (it->stamp != stamp) {
      bytes_ -= it->bytes;
      entries_.erase(it);
      return nullptr;
    }
    // Moving the entry to the front keeps it away from the end, where DropUntilFits removes.
    entries_.splice(entries_.begin(), entries_, it);
    return entries_.front().index;
  }
  return nullptr;
}

void KeptIndexes::Add(const char* kind, const std::string& key, const FileStamp& stamp,
                      std::shared_ptr<const void> index, size_t bytes) {
  const std::lock_guard lock(mutex_);
  // Another lookup may have kept the same file meanwhile: the newer index replaces it.
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->kind == kind && it->key == key) {
      bytes_ -= it->bytes;
      entries_.erase(it);
      break;
    }
  }
  // With a factor of 4, a 1000-byte file may have an index of up to 4000 bytes. A refused index
  // still leaves the older entry removed.
  const uint64_t perFile = stamp.size * limits_.perFileFactor;
  if (bytes > limits_.capBytes || bytes > perFile) return;
  entries_.push_front({kind, key, stamp, std::move(index), bytes});
  bytes_ += bytes;
  DropUntilFits();
}

// Takes no lock itself: Add and SetLimits call it with the mutex held.
void KeptIndexes::DropUntilFits() {
  while (!entries_.empty() && (entries_.size() > kMaxEntries || bytes_ > limits_.capBytes)) {
    bytes_ -= entries_.back().bytes;
    entries_.pop_back();
  }
}

IndexCacheLimits KeptIndexes::Limits() {
  const std::lock_guard lock(mutex_);
  return limits_;
}

void KeptIndexes::SetLimits(const IndexCacheLimits& limits) {
  const std::lock_guard lock(mutex_);
  limits_ = limits;
  // What no longer fits its own file's bound goes too.
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->bytes > it->stamp.size * limits_.perFileFactor) {
      bytes_ -= it->bytes;
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  DropUntilFits();
}

size_t KeptIndexes::Bytes() {
  const std::lock_guard lock(mutex_);
  return bytes_;
}

size_t KeptIndexes::Count() {
  const std::lock_guard lock(mutex_);
  return entries_.size();
}

}  // namespace detail

IndexCacheLimits IndexCacheLimitsNow() {
  return detail::KeptIndexes::Get().Limits();
}
void SetIndexCacheLimits(const IndexCacheLimits& limits) {
  detail::KeptIndexes::Get().SetLimits(limits);
}
size_t KeptIndexBytes() {
  return detail::KeptIndexes::Get().Bytes();
}
size_t KeptIndexCount() {
  return detail::KeptIndexes::Get().Count();
}

}  // namespace ordvik
