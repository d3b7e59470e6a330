#include "media/media_folders.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "base/line_reader.h"
#include "base/program_paths.h"

namespace ordvik {
namespace {

struct FolderStamp {
  uint64_t device = 0, inode = 0;
  int64_t mtimeNs = 0, ctimeNs = 0;
  friend bool operator==(const FolderStamp&, const FolderStamp&) = default;
};

int64_t Nanoseconds(const timespec& t) {
  return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The stamp of an existing folder; nullopt for anything else.
std::optional<FolderStamp> FolderStampOf(const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  return FolderStamp{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                     Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

// A folder whose times moved within the last seconds may change again without them moving.
bool Settled(const FolderStamp& stamp) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  constexpr int64_t kSettleNs = int64_t{2} * 1'000'000'000;
  return Nanoseconds(now) - std::max(stamp.mtimeNs, stamp.ctimeNs) >= kSettleNs;
}

// The names of a folder: files are answered from here, links and entries of unknown type by
// asking for the file itself, and anything else in the folder is no file.
struct Listing {
  FolderStamp stamp;
  std::unordered_set<std::string> files, toAsk;
};

// A folder holding more entries than this is asked name by name rather than kept.
constexpr size_t kMaxNames = 20'000;
constexpr size_t kMaxFolders = 64;

std::shared_ptr<const Listing> ReadListing(const std::string& folder, const FolderStamp& stamp) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return nullptr;
  auto listing = std::make_shared<Listing>();
  listing->stamp = stamp;
  size_t count = 0;
  bool complete = true;
  while (const dirent* e = ::readdir(dir)) {
    if (++count > kMaxNames) {
      complete = false;
      break;
    }
    if (e->d_type == DT_DIR) continue;
    (e->d_type == DT_REG ? listing->files : listing->toAsk).emplace(e->d_name);
  }
  ::closedir(dir);
  // The folder may have changed while it was read: the listing only stands if it did not.
  if (!complete || FolderStampOf(folder) != stamp) return nullptr;
  return listing;
}

// The listings of the folders looked in lately, the most recently used first.
class Listings {
 public:
  static Listings& Get() {
    static Listings listings;
    return listings;
  }
  std::shared_ptr<const Listing> For(const std::string& folder, const FolderStamp& stamp) {
    {
      const std::lock_guard lock(mutex_);
      for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        if (it->first != folder) continue;
        if (it->second->stamp == stamp) {
          kept_.splice(kept_.begin(), kept_, it);
          return kept_.front().second;
        }
        kept_.erase(it);
        break;
      }
    }
    auto listing = ReadListing(folder, stamp);
    if (listing == nullptr) return nullptr;
    const std::lock_guard lock(mutex_);
    kept_.emplace_front(folder, listing);
    while (kept_.size() > kMaxFolders) kept_.pop_back();
    return listing;
  }
  size_t Count() {
    const std::lock_guard lock(mutex_);
    return kept_.size();
  }

 private:
  std::mutex mutex_;
  std::list<std::pair<std::string, std::shared_ptr<const Listing>>> kept_;
};

// What one pass learnt of a folder: that it is missing, its listing, or that it is to be asked
// name by name.
struct Looked {
  bool exists = false;
  std::shared_ptr<const Listing> listing;
};

struct Pass {
  int depth = 0;
  std::unordered_map<std::string, Looked> folders;
};
thread_local Pass pass;

Looked LookAt(const std::string& folder) {
  Looked looked;
  const auto stamp = FolderStampOf(folder);
  if (!stamp) return looked;
  looked.exists = true;
  if (Settled(*stamp)) looked.listing = Listings::Get().For(folder, *stamp);
  return looked;
}

}  // namespace

MediaFolderPass::MediaFolderPass() {
  ++pass.depth;
}

MediaFolderPass::~MediaFolderPass() {
  if (--pass.depth == 0) pass.folders.clear();
}

bool MediaFileExists(const std::string& path) {
  const size_t cut = path.rfind(kSeparator);
  if (path.empty() || cut == std::string::npos || cut == 0 || cut + 1 == path.size()) {
    return !path.empty() && FileExists(path);
  }
  const std::string folder = path.substr(0, cut);
  const std::string_view name = std::string_view(path).substr(cut + 1);
  if (name == "." || name == "..") return FileExists(path);
  Looked looked;
  if (pass.depth > 0) {
    const auto it = pass.folders.find(folder);
    looked = it != pass.folders.end() ? it->second : pass.folders[folder] = LookAt(folder);
  } else {
    looked = LookAt(folder);
  }
  if (!looked.exists) return false;
  if (looked.listing == nullptr) return FileExists(path);
  const std::string key(name);
  if (looked.listing->files.contains(key)) return true;
  return looked.listing->toAsk.contains(key) && FileExists(path);
}

size_t KeptMediaFolderCount() {
  return Listings::Get().Count();
}

}  // namespace ordvik
