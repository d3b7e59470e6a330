/*
 * Reads a file's identity, size and times from the system, and judges from those times whether an
 * index built from it may be kept.
 */
#include "lexicon/index_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

namespace ordvik {

std::optional<FileStamp> StampOf(const std::filesystem::path& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
  FileStamp stamp;
  stamp.device = static_cast<uint64_t>(st.st_dev);
  stamp.inode = static_cast<uint64_t>(st.st_ino);
  stamp.size = static_cast<uint64_t>(st.st_size);
  stamp.mtimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  stamp.ctimeNs = static_cast<int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
  return stamp;
}

bool RecentlyChanged(const FileStamp& stamp) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const int64_t nowNs = static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
  constexpr int64_t kSettleNs = int64_t{2} * 1'000'000'000;
  // The later time counts, as a tool can set mtime back while ctime moves on. A time in the future
  // gives a negative age and also counts as recent.
  return nowNs - std::max(stamp.mtimeNs, stamp.ctimeNs) < kSettleNs;
}

}  // namespace ordvik
