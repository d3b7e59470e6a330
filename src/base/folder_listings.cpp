#include "base/folder_listings.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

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
// Names are looked up as views, without making a string of each.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using Names = std::unordered_set<std::string, NameHash, std::equal_to<>>;

struct Listing {
  FolderStamp stamp;
  Names files, toAsk, folders;
  bool Holds(std::string_view name) const {
    return files.contains(name) || toAsk.contains(name) || folders.contains(name);
  }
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
    auto& names = e->d_type == DT_REG   ? listing->files
                  : e->d_type == DT_DIR ? listing->folders
                                        : listing->toAsk;
    names.emplace(e->d_name);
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
  std::vector<std::pair<std::string, Looked>> folders;  // a lookup looks in a few
};
thread_local Pass pass;

Looked LookAt(std::string_view folder, bool inParent);

// The pass's memory of a folder, looked at on first use in the pass; `inParent` looks for it in
// its parent's listing first.
Looked Remembered(std::string_view folder, bool inParent) {
  if (pass.depth == 0) return LookAt(folder, inParent);
  for (const auto& [name, looked] : pass.folders) {
    if (name == folder) return looked;
  }
  Looked looked = LookAt(folder, inParent);
  pass.folders.emplace_back(std::string(folder), looked);
  return looked;
}

// Splits a path into its folder and its last name; false where there is no such split.
bool Split(std::string_view path, std::string_view& folder, std::string_view& name) {
  const size_t cut = path.rfind(kSeparator);
  if (cut == std::string::npos || cut == 0 || cut + 1 == path.size()) return false;
  name = path.substr(cut + 1);
  if (name == "." || name == ".." || path.find_last_not_of(kSeparator, cut) + 1 != cut) {
    return false;  // "a/./x", "a//x": not looked for in a listing
  }
  folder = path.substr(0, cut);
  return true;
}

Looked LookAt(std::string_view folder, bool inParent) {
  Looked looked;
  // A folder its parent's settled listing does not hold is missing, without asking for it. The
  // parent itself is asked for directly.
  std::string_view parent, name;
  if (inParent && Split(folder, parent, name)) {
    const Looked above = Remembered(parent, false);
    if (!above.exists) return looked;
    if (above.listing != nullptr && !above.listing->Holds(name)) return looked;
  }
  const std::string path(folder);
  const auto stamp = FolderStampOf(path);
  if (!stamp) return looked;
  looked.exists = true;
  if (Settled(*stamp)) looked.listing = Listings::Get().For(path, *stamp);
  return looked;
}

}  // namespace

FolderPass::FolderPass() {
  ++pass.depth;
}

FolderPass::~FolderPass() {
  if (--pass.depth == 0) pass.folders.clear();
}

bool ListedFileExists(const std::string& path) {
  std::string_view folder, name;
  if (!Split(path, folder, name)) return !path.empty() && FileExists(path);
  const Looked looked = Remembered(folder, true);
  if (!looked.exists) return false;
  if (looked.listing == nullptr) return FileExists(path);
  if (looked.listing->files.contains(name)) return true;
  return looked.listing->toAsk.contains(name) && FileExists(path);
}

size_t KeptFolderListingCount() {
  return Listings::Get().Count();
}

}  // namespace ordvik
