#include "tools/piecewise_reversal.h"

#include <optional>
#include <string>

#include "base/line_reader.h"
#include "tools/entry_file_merger.h"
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

void MergeInPieces(std::string_view file, const std::function<bool(ReversalPair&)>& next,
                   const std::function<void(std::string_view)>& out, size_t pieceBytes) {
  ReversalPair pair;
  bool more = next(pair);
  LineCursor lines(file);
  std::string_view line, maxKey;
  bool anyKey = false;
  size_t from = 0, at = 0;
  // Merges the pairs that stop in the piece [from, to): those whose key is not above the
  // largest key so far, or every one left for the last piece.
  const auto piece = [&](size_t to, bool last) {
    const std::string_view bytes = file.substr(from, to - from);
    const auto stopsHere = [&] {
      return last ||
             (anyKey && pair.translation.size() >= 2 && pair.translation.substr(1) <= maxKey) ||
             pair.translation.size() < 2;
    };
    if (!more || !stopsHere()) {
      out(CrLfLines(bytes));
    } else {
      EntryFileMerger merger{std::string(bytes)};
      while (more && stopsHere()) {
        merger.AddInKeyOrder(pair.translation, pair.headword, pair.outcome);
        more = next(pair);
      }
      out(merger.Bytes());
    }
    from = to;
  };
  while (lines.Next(line)) {
    // Header records take no part in the order.
    if (IsHeadLine(line) && line.size() != 2) {
      if (at - from >= pieceBytes) piece(at, false);
      const std::string_view key = HeadKey(line);
      if (!anyKey || key > maxKey) maxKey = key;
      anyKey = true;
    }
    at = lines.Offset();
  }
  piece(file.size(), true);
}

}  // namespace ordvik
