#include "tools/piecewise_reversal.h"

#include <algorithm>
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
                   const std::function<void(std::string_view)>& out, size_t pieceBytes,
                   size_t piecePairs) {
  struct Piece {
    size_t from, to;               ///< bytes of the file the piece's merge reads
    size_t firstPair, endOfPairs;  ///< the pairs that stop in it
    /// Bytes of its result that the next piece writes: the record all its pairs go before and
    /// what follows it, when the pairs of that record were shared out among several pieces.
    size_t leaveToNext = 0;
  };
  std::vector<Piece> pieces;
  ReversalPair pair;
  size_t k = 0;
  if (count > 0) get(0, pair);
  LineCursor lines(file);
  std::string_view line, maxKey, maxBeforeLast;
  bool anyKey = false, anyBeforeLast = false, lastInPiece = false;
  size_t from = 0, at = 0, lastFrom = 0;
  const auto key = [](std::string_view t) { return t.size() < 2 ? t.substr(0, 0) : t.substr(1); };
  // A piece takes the pairs whose key is not above the largest key so far, or every one left
  // when it is the last.
  const auto cut = [&](size_t to, bool last) {
    const size_t first = k;
    const auto stopsHere = [&] {
      const std::string_view t = pair.translation;
      return last || t.size() < 2 || (anyKey && t.substr(1) <= maxKey);
    };
    // Too many pairs that all go before the piece's last record with a key, below its key (the
    // rest of a new or sparse file): they are shared out among pieces of their own. Each but the
    // last adds its new records before that record, which the next piece writes again.
    const bool allBeforeLast =
        lastInPiece && (!anyBeforeLast || key(pair.translation) > maxBeforeLast);
    const size_t lastEnd = std::min(file.find_first_of("\r\n", lastFrom), file.size());
    const std::string_view lastKey = HeadKey(file.substr(lastFrom, lastEnd - lastFrom));
    size_t shared = 0;
    size_t start = from;
    while (k < count && stopsHere()) {
      if (allBeforeLast && k - first - shared >= piecePairs && key(pair.translation) < lastKey) {
        ReversalPair before;
        get(k - 1, before);
        if (key(before.translation) != key(pair.translation)) {
          const size_t chunk = first + shared;
          pieces.push_back({start, to, chunk, k, to - lastFrom});
          shared = k - first;
          start = lastFrom;
        }
      }
      if (++k < count) get(k, pair);
    }
    pieces.push_back({start, to, first + shared, k, 0});
    from = to;
    lastInPiece = false;
  };
  while (lines.Next(line)) {
    // Header records take no part in the order.
    if (IsHeadLine(line) && line.size() != 2) {
      if (at - from >= pieceBytes) cut(at, false);
      const std::string_view head = HeadKey(line);
      if (!anyKey || head >= maxKey) {
        // A record the pairs can stop at: the last of the piece so far.
        anyBeforeLast = anyKey;
        maxBeforeLast = maxKey;
        lastFrom = at;
        lastInPiece = true;
        maxKey = head;
      }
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
        std::string merged = merger.Bytes();
        if (piece.leaveToNext > 0) {
          merged.resize(
              merged.size() -
              CrLfLines(file.substr(piece.to - piece.leaveToNext, piece.leaveToNext)).size());
        }
        return merged;
      },
      out);
}

}  // namespace ordvik
