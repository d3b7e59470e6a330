#include "tools/piecewise_insertion.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/line_reader.h"
#include "lexicon/file_letter.h"
#include "tools/list_format.h"
#include "tools/ordered_pieces.h"
#include "tools/record_file.h"

namespace ordvik {

namespace {

constexpr uint32_t kNoPiece = UINT32_MAX;

bool IsHeadLine(std::string_view line) {
  return !line.empty() && line[0] == '.';
}

// LowerLatin1 as a table: the hashing below runs over every headword.
constexpr std::array<unsigned char, 256> kLowered = [] {
  std::array<unsigned char, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = LowerLatin1(static_cast<unsigned char>(b));
  return table;
}();

unsigned char Lowered(char c) {
  return kLowered[static_cast<unsigned char>(c)];
}

uint32_t LoweredHash(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : text) hash = (hash ^ Lowered(c)) * 1099511628211ull;
  return static_cast<uint32_t>(hash ^ (hash >> 32));
}

bool SameLowered(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k)
    if (Lowered(a[k]) != Lowered(b[k])) return false;
  return true;
}

// Texts equal in lower case, each with the first piece that holds one: open addressing over a
// table of places in `keys_`, kept at most half full.
class LoweredIndex {
 public:
  explicit LoweredIndex(size_t expected) {
    size_t size = 16;
    while (size < 2 * expected) size *= 2;
    slots_.assign(size, 0);
    keys_.reserve(expected);
  }
  /// The piece of the text, or kNoPiece.
  uint32_t Find(std::string_view text) const {
    const uint32_t hash = LoweredHash(text);
    for (size_t at = hash & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
      const uint32_t slot = slots_[at];
      if (slot == 0) return kNoPiece;
      const Key& key = keys_[slot - 1];
      if (key.hash == hash && SameLowered(key.text, text)) return key.piece;
    }
  }
  /// The text is in the piece, unless an earlier piece holds it already.
  void Put(std::string_view text, uint32_t piece) {
    const uint32_t hash = LoweredHash(text);
    for (size_t at = hash & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
      uint32_t& slot = slots_[at];
      if (slot == 0) {
        keys_.push_back({text, piece, hash});
        slot = static_cast<uint32_t>(keys_.size());
        if (2 * keys_.size() > slots_.size()) Grow();
        return;
      }
      Key& key = keys_[slot - 1];
      if (key.hash == hash && SameLowered(key.text, text)) {
        key.piece = std::min(key.piece, piece);
        return;
      }
    }
  }

 private:
  struct Key {
    std::string_view text;
    uint32_t piece, hash;
  };
  void Grow() {
    slots_.assign(2 * slots_.size(), 0);
    for (size_t k = 0; k < keys_.size(); ++k) {
      size_t at = keys_[k].hash & (slots_.size() - 1);
      while (slots_[at] != 0) at = (at + 1) & (slots_.size() - 1);
      slots_[at] = static_cast<uint32_t>(k + 1);
    }
  }
  std::vector<Key> keys_;
  std::vector<uint32_t> slots_;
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
  Router(std::string_view file, size_t pieceBytes, size_t entries)
      : equal_(static_cast<size_t>(std::count(file.begin(), file.end(), '\n')) / 2 + entries) {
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
        equal_.Put(TrimPunct(line), piece);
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
    piece = std::min(piece, equal_.Find(h));
    const auto last = static_cast<uint32_t>(pieces_.size() - 1);
    if (piece == kNoPiece) piece = last;
    if (entry.hasTranslations) {
      // A new record, if the insertion makes one, is equal to later headwords in its piece.
      // The leading "." of its headword line goes with the trimming.
      equal_.Put(TrimPunct(h), piece);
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
  LoweredIndex equal_;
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

void InsertInPieces(std::string_view file, size_t count, const InsertionSource& get,
                    const std::function<void(std::string_view)>& out, size_t pieceBytes) {
  if (count == 0) {
    out(file);
    return;
  }
  Router router(file, pieceBytes, count);
  std::vector<Piece>& pieces = router.Pieces();
  uint32_t firstPiece = kNoPiece;
  std::vector<std::string_view> room;
  for (size_t k = 0; k < count; ++k) {
    const uint32_t piece = router.Route(get(k, room));
    if (k == 0) firstPiece = piece;
    pieces[piece].entries.push_back(static_cast<uint32_t>(k));
  }
  const auto lastEntry = static_cast<uint32_t>(count - 1);
  MergePiecesInOrder(
      pieces.size(),
      [&](size_t k) {
        Piece& piece = pieces[k];
        const std::string_view bytes = file.substr(piece.from, piece.to - piece.from);
        // The first insertion's rewrite cleans every piece it does not merge into.
        if (piece.entries.empty()) return CleanedLines(bytes);
        // A piece the first insertion does not go into was cleaned by it already.
        InsertionMerger merger(k == firstPiece ? std::string(bytes) : CleanedLines(bytes));
        std::vector<std::string_view> items;
        uint32_t previous = kNoPiece;
        for (const uint32_t e : piece.entries) {
          if (previous != kNoPiece && e != previous + 1) merger.Interrupt();
          merger.Add(get(e, items));
          previous = e;
        }
        if (previous != lastEntry) merger.Interrupt();
        std::vector<uint32_t>().swap(piece.entries);
        return merger.Bytes();
      },
      out);
}

void InsertInPieces(std::string_view file, std::span<const InsertionItems> entries,
                    const std::function<void(std::string_view)>& out, size_t pieceBytes) {
  InsertInPieces(
      file, entries.size(), [&](size_t k, std::vector<std::string_view>&) { return entries[k]; },
      out, pieceBytes);
}

}  // namespace ordvik
