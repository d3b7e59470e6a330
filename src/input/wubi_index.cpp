#include "input/wubi_index.h"

#include <algorithm>

#include "base/line_reader.h"

namespace ordvik {

WubiFileIndex::WubiFileIndex(std::string bytes) : bytes_(std::move(bytes)) {
  // The groups as the scan reads them: the first line is a header whatever it holds, after it
  // a line starting with "." or an empty line starts the next group.
  std::string_view largest;
  size_t count = 0;
  ForEachLine(std::string_view(bytes_), [&](std::string_view line) {
    if (largestHeaderUpTo_.empty() || line.empty() || line.front() == '.') {
      if (largestHeaderUpTo_.empty() || line > largest) largest = line;
      groupsOf_[line].push_back(largestHeaderUpTo_.size());
      largestHeaderUpTo_.push_back(largest);
      firstCandidate_.push_back(candidates_.size());
      count = 0;
      return;
    }
    if (count == kWubiSlots) return;  // a group keeps its first ten
    candidates_.push_back(line);
    ++count;
  });
  firstCandidate_.push_back(candidates_.size());
}

void WubiFileIndex::Lookup(std::string_view code, WubiSlots& slots) const {
  // The scan stops at the first header above the code: the first group whose largest header so
  // far is above it.
  const auto stop = std::upper_bound(largestHeaderUpTo_.begin(), largestHeaderUpTo_.end(), code,
                                     [](std::string_view c, std::string_view h) { return c < h; });
  const auto groupsRead = static_cast<size_t>(stop - largestHeaderUpTo_.begin());
  const auto found = groupsOf_.find(code);
  if (found == groupsOf_.end()) return;
  const std::vector<size_t>& groups = found->second;
  const auto after = std::lower_bound(groups.begin(), groups.end(), groupsRead);
  if (after == groups.begin()) return;
  const size_t group = *(after - 1);
  const size_t first = firstCandidate_[group];
  const size_t count = firstCandidate_[group + 1] - first;
  for (size_t n = 1; n <= kWubiSlots; ++n) {
    if (n <= count) {
      slots[n].assign(candidates_[first + n - 1]);
    } else {
      slots[n].clear();
    }
  }
}

size_t WubiFileIndex::HeldBytes() const {
  return ordvik::HeapBytes(bytes_) + ordvik::HeapBytes(largestHeaderUpTo_) +
         ordvik::HeapBytes(candidates_) + ordvik::HeapBytes(firstCandidate_) +
         ordvik::HeapBytes(groupsOf_);
}

std::shared_ptr<const WubiFileIndex> WubiIndexFor(const std::filesystem::path& path,
                                                  const FileStamp& stamp) {
  static IndexCache<WubiFileIndex> cache{"wubi"};
  const std::string key = path.string();
  if (auto found = cache.Find(key, stamp)) return found;
  if (RecentlyChanged(stamp)) return nullptr;
  auto index = std::make_shared<const WubiFileIndex>(ReadWholeFile(path));
  cache.Add(key, stamp, index);
  return index;
}

}  // namespace ordvik
