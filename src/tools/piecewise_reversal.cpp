#include "tools/piecewise_reversal.h"

#include <string>
#include <vector>

#include "base/line_reader.h"
#include "tools/entry_file_merger.h"
#include "tools/ordered_pieces.h"
#include "tools/record_file.h"

namespace ordvik {

namespace {

bool IsHeadLine(std::string_view line) {
  return !line.empty() && line[0] == '.';
}

// Every line ended by CR LF, as every rewrite writes it.
std::string CrLfLines(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 16);
  std::string_view line;
  for (LineCursor lines(bytes); lines.Next(line);) out.append(line).append("\r\n");
  return out;
}

}  // namespace

void MergeInPieces(std::string_view file, size_t count,
                   const std::function<void(size_t, ReversalPair&)>& get,
                   const std::function<void(std::string_view)>& out, size_t pieceBytes) {
  struct Piece {
    size_t from, to;               ///< bytes of the file
    size_t firstPair, endOfPairs;  ///< the pairs that stop in it
  };
  std::vector<Piece> pieces;
  ReversalPair pair;
  size_t k = 0;
  if (count > 0) get(0, pair);
  LineCursor lines(file);
  std::string_view line, maxKey;
  bool anyKey = false;
  size_t from = 0, at = 0;
  // A piece takes the pairs whose key is not above the largest key so far, or every one left
  // when it is the last.
  const auto cut = [&](size_t to, bool last) {
    const size_t first = k;
    const auto stopsHere = [&] {
      const std::string_view t = pair.translation;
      return last || t.size() < 2 || (anyKey && t.substr(1) <= maxKey);
    };
    while (k < count && stopsHere())
      if (++k < count) get(k, pair);
    pieces.push_back({from, to, first, k});
    from = to;
  };
  while (lines.Next(line)) {
    // Header records take no part in the order.
    if (IsHeadLine(line) && line.size() != 2) {
      if (at - from >= pieceBytes) cut(at, false);
      const std::string_view key = HeadKey(line);
      if (!anyKey || key > maxKey) maxKey = key;
      anyKey = true;
    }
    at = lines.Offset();
  }
  cut(file.size(), true);

  MergePiecesInOrder(
      pieces.size(),
      [&](size_t p) {
        const Piece& piece = pieces[p];
        const std::string_view bytes = file.substr(piece.from, piece.to - piece.from);
        if (piece.firstPair == piece.endOfPairs) return CrLfLines(bytes);
        EntryFileMerger merger{std::string(bytes)};
        ReversalPair mine;
        for (size_t n = piece.firstPair; n < piece.endOfPairs; ++n) {
          get(n, mine);
          merger.AddInKeyOrder(mine.translation, mine.headword, mine.outcome);
        }
        return merger.Bytes();
      },
      out);
}

}  // namespace ordvik
