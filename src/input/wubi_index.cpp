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
      largestHeaderUpTo_.push_back(largest);
      firstCandidate_.push_back(candidates_.size());
      count = 0;
      return;
    }
    if (count == kWubiSlots) return;  // a group keeps its first ten
    candidates_.push_back(line);
    withAtLeast_[count++].push_back(largestHeaderUpTo_.size() - 1);
  });
}

void WubiFileIndex::Lookup(std::string_view code, WubiSlots& slots) const {
  // The scan stops at the first header above the code: the first group whose largest header so
  // far is above it.
  const auto stop = std::upper_bound(largestHeaderUpTo_.begin(), largestHeaderUpTo_.end(), code,
                                     [](std::string_view c, std::string_view h) { return c < h; });
  const auto groupsRead = static_cast<size_t>(stop - largestHeaderUpTo_.begin());
  for (size_t n = 1; n <= kWubiSlots; ++n) {
    const std::vector<size_t>& groups = withAtLeast_[n - 1];
    const auto after = std::lower_bound(groups.begin(), groups.end(), groupsRead);
    if (after == groups.begin()) continue;
    const size_t group = *(after - 1);
    slots[n].assign(candidates_[firstCandidate_[group] + n - 1]);
  }
}

std::shared_ptr<const WubiFileIndex> WubiIndexFor(const std::filesystem::path& path,
                                                  const FileStamp& stamp) {
  static IndexCache<WubiFileIndex> cache;
  const std::string key = path.string();
  if (auto found = cache.Find(key, stamp)) return found;
  if (RecentlyChanged(stamp)) return nullptr;
  std::string bytes = ReadWholeFile(path);
  const size_t size = bytes.size();
  auto index = std::make_shared<const WubiFileIndex>(std::move(bytes));
  cache.Add(key, stamp, index, size * 3);
  return index;
}

}  // namespace ordvik
