#include "tools/piecewise_insertion.h"

#include <algorithm>
#include <cstdint>
#include <memory_resource>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/line_reader.h"
#include "lexicon/file_letter.h"
#include "tools/list_format.h"
#include "tools/record_file.h"

namespace ordvik {

namespace {

constexpr uint32_t kNoPiece = UINT32_MAX;

bool IsHeadLine(std::string_view line) {
  return !line.empty() && line[0] == '.';
}

unsigned char Lowered(char c) {
  return LowerLatin1(static_cast<unsigned char>(c));
}

struct LoweredHash {
  size_t operator()(std::string_view text) const {
    size_t hash = 14695981039346656037ull;
    for (char c : text) hash = (hash ^ Lowered(c)) * 1099511628211ull;
    return hash;
  }
};

struct LoweredEqual {
  bool operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k)
      if (Lowered(a[k]) != Lowered(b[k])) return false;
    return true;
  }
};

struct Piece {
  size_t from = 0, to = 0;  ///< bytes of the file
  std::string_view maxKey;  ///< the largest key of a headword line up to the piece's end
  std::vector<uint32_t> entries;
};

// Where each entry's insertion stops, piece by piece: the lower-case texts of the headword
// lines (the first piece holding each), the pieces' largest keys so far, the first piece with
// a header record.
class Router {
 public:
  Router(std::string_view file, size_t pieceBytes) {
    LineCursor lines(file);
    std::string_view line, lastHead, maxKey;
    pieces_.push_back({});
    size_t at = 0;
    while (lines.Next(line)) {
      if (IsHeadLine(line)) {
        Piece& current = pieces_.back();
        if (at - current.from >= pieceBytes && line != lastHead) {
          current.to = at;
          pieces_.push_back({at, 0, maxKey, {}});
        }
        const std::string_view key = HeadKey(line);
        maxKey = std::max(maxKey, key);
        pieces_.back().maxKey = maxKey;
        lastHead = line;
        const auto piece = static_cast<uint32_t>(pieces_.size() - 1);
        if (line.size() == 2 && headerPiece_ == kNoPiece) headerPiece_ = piece;
        equal_.emplace(TrimPunct(line), piece);
      }
      at = lines.Offset();
    }
    pieces_.back().to = file.size();
  }

  std::vector<Piece>& Pieces() { return pieces_; }

  uint32_t Route(const InsertionItems& entry) {
    const std::string_view h = entry.headword;
    uint32_t piece = kNoPiece;
    if (h.size() == 1) {
      piece = headerPiece_;
    } else if (h.size() >= 2) {
      piece = ByKey(h.substr(1));
    }
    const auto eq = equal_.find(h);
    if (eq != equal_.end()) piece = std::min(piece, eq->second);
    const auto last = static_cast<uint32_t>(pieces_.size() - 1);
    if (piece == kNoPiece) piece = last;
    if (entry.hasTranslations) {
      // A new record, if the insertion makes one, is equal to later headwords in its piece.
      // The leading "." of its headword line goes with the trimming.
      const auto [at, made] = equal_.emplace(TrimPunct(h), piece);
      if (!made) at->second = std::min(at->second, piece);
      if (h.size() == 1 && headerPiece_ == kNoPiece) headerPiece_ = piece;
    }
    return piece;
  }

 private:
  // The first piece whose keys so far reach the key; the largest keys grow piece by piece.
  uint32_t ByKey(std::string_view key) const {
    const auto found = std::partition_point(pieces_.begin(), pieces_.end(),
                                            [&](const Piece& p) { return p.maxKey < key; });
    if (found == pieces_.end()) return kNoPiece;
    return static_cast<uint32_t>(found - pieces_.begin());
  }

  std::vector<Piece> pieces_;
  uint32_t headerPiece_ = kNoPiece;
  std::pmr::monotonic_buffer_resource memory_;
  std::pmr::unordered_map<std::string_view, uint32_t, LoweredHash, LoweredEqual> equal_{&memory_};
};

}  // namespace

std::string CleanedLines(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 16);
  std::string_view line, last;
  bool any = false;
  for (LineCursor lines(bytes); lines.Next(line);) {
    if (line.empty() || (any && line == last)) continue;
    out.append(line).append("\r\n");
    last = line;
    any = true;
  }
  return out;
}

void InsertInPieces(std::string_view file, std::span<const InsertionItems> entries,
                    const std::function<void(std::string_view)>& out, size_t pieceBytes) {
  if (entries.empty()) {
    out(file);
    return;
  }
  Router router(file, pieceBytes);
  std::vector<Piece>& pieces = router.Pieces();
  uint32_t firstPiece = kNoPiece;
  for (size_t k = 0; k < entries.size(); ++k) {
    const uint32_t piece = router.Route(entries[k]);
    if (k == 0) firstPiece = piece;
    pieces[piece].entries.push_back(static_cast<uint32_t>(k));
  }
  const auto lastEntry = static_cast<uint32_t>(entries.size() - 1);
  for (size_t k = 0; k < pieces.size(); ++k) {
    Piece& piece = pieces[k];
    const std::string_view bytes = file.substr(piece.from, piece.to - piece.from);
    if (piece.entries.empty()) {
      // The first insertion's rewrite cleans every piece it does not merge into.
      out(CleanedLines(bytes));
      continue;
    }
    // A piece the first insertion does not go into was cleaned by it already.
    InsertionMerger merger(k == firstPiece ? std::string(bytes) : CleanedLines(bytes));
    uint32_t previous = kNoPiece;
    for (const uint32_t e : piece.entries) {
      if (previous != kNoPiece && e != previous + 1) merger.Interrupt();
      merger.Add(entries[e]);
      previous = e;
    }
    if (previous != lastEntry) merger.Interrupt();
    out(merger.Bytes());
    std::vector<uint32_t>().swap(piece.entries);
  }
}

}  // namespace ordvik
