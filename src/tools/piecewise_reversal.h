#pragma once
// The reversal's merge of many pairs into one large entry file, a piece of the file at a time,
// so that the work's memory follows the size of a piece and not that of the file. A pair's merge
// stops at the first record, headers aside, whose key is not below the pair's: the pairs, in key
// order, go to the first piece whose keys so far reach theirs, or to the last piece when none
// does; each piece is merged as a file of its own, and the result is byte for byte that of
// merging the pairs one at a time into the whole file.

#include <cstddef>
#include <functional>
#include <string_view>

#include "tools/letter_file_update.h"

namespace ordvik {

/// The bytes of file a piece holds at least, unless the file ends first.
inline constexpr size_t kReversalPieceBytes = size_t{256} << 10;
/// The pairs a piece takes at most when they all go before one record, as they do in a new file:
/// the rest go to pieces of their own, so that a new file is merged on several threads too.
inline constexpr size_t kReversalPiecePairs = size_t{16} << 10;

struct ReversalPair {
  std::string_view translation;     ///< T, the new headword
  std::string_view headword;        ///< A, the translation to add under it
  MergeOutcome* outcome = nullptr;  ///< where the merge's texts go, when someone shows them
};

/// Merges `count` pairs, in key order (their translations' bytes from the second on, a key's
/// pairs in the order read), into the entry file `file`; `out` receives the new file in order,
/// in parts. get(k, pair) gives the k-th pair; it is called from several threads at once.
void MergeInPieces(std::string_view file, size_t count,
                   const std::function<void(size_t, ReversalPair&)>& get,
                   const std::function<void(std::string_view)>& out,
                   size_t pieceBytes = kReversalPieceBytes,
                   size_t piecePairs = kReversalPiecePairs);

}  // namespace ordvik
