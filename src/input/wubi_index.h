#pragma once
// The index of a Wubi letter file, kept between lookups while the file stays the same. Every
// letter typed into the keyboard's box looks its code up; the index answers with a binary
// search and a table of headers what reading the file from its start up to the code gives.

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "input/wubi.h"
#include "lexicon/index_cache.h"

namespace ordvik {

class WubiFileIndex {
 public:
  explicit WubiFileIndex(std::string bytes);
  // The views point into bytes_, which stays where it is.
  WubiFileIndex(const WubiFileIndex&) = delete;
  WubiFileIndex& operator=(const WubiFileIndex&) = delete;

  /// Fills the slots as WubiGroupScan does over the file's lines for `code`: the groups read
  /// are those before the first header above the code, and the last of them whose header is
  /// the code gives the slots its candidates, the others empty. Without such a group the slots
  /// are left as they are.
  void Lookup(std::string_view code, WubiSlots& slots) const;
  /// The heap bytes the index holds, the file's own bytes among them.
  size_t HeldBytes() const;

 private:
  std::string bytes_;
  std::vector<std::string_view> largestHeaderUpTo_;  ///< [g]: the largest header of groups 0..g
  std::vector<std::string_view> candidates_;         ///< the groups' first ten, group after group
  std::vector<size_t> firstCandidate_;               ///< [g]: group g's first in candidates_
  /// The groups of each header, ascending.
  std::unordered_map<std::string_view, std::vector<size_t>> groupsOf_;
};

/// The index of a Wubi letter file, built when the file is first looked in and again whenever
/// it changes. Null for a file changed within the last seconds, which is read afresh each
/// time. Throws FileReadError when the file exists but cannot be read.
std::shared_ptr<const WubiFileIndex> WubiIndexFor(const std::filesystem::path& path,
                                                  const FileStamp& stamp);

}  // namespace ordvik
