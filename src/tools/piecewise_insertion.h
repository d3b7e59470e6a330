#pragma once
// The insertion of many list entries into one large letter file, a piece of the file at a time,
// so that the work's memory follows the size of a piece and not that of the file. Each entry is
// sent to the piece that holds the record its one-at-a-time insertion would stop at: the first
// piece with a key not below the headword's, or an earlier one with a record equal to it in
// lower case. Pieces begin at a headword line that differs from the headword line before it, so
// no rewrite joins two pieces' records; a piece is merged as a file of its own, with the
// repeats a later insertion elsewhere would drop dropped, and the result is byte for byte that
// of inserting the entries one at a time into the whole file.

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "tools/insertion_merger.h"

namespace ordvik {

/// The bytes of file a piece holds at least, unless the file ends first.
inline constexpr size_t kInsertionPieceBytes = size_t{256} << 10;

/// Gives the k-th entry, its items in `room`, which stays the caller's until the next call with
/// it. Called from several threads at once, each with a room of its own.
using InsertionSource =
    std::function<InsertionItems(size_t k, std::vector<std::string_view>& room)>;

/// Inserts `count` entries, in list order, into the letter file `file`; `out` receives the new
/// file in order, in parts. The file and the entries' texts must stay valid until it returns.
void InsertInPieces(std::string_view file, size_t count, const InsertionSource& get,
                    const std::function<void(std::string_view)>& out,
                    size_t pieceBytes = kInsertionPieceBytes);
/// The same for entries at hand.
void InsertInPieces(std::string_view file, std::span<const InsertionItems> entries,
                    const std::function<void(std::string_view)>& out,
                    size_t pieceBytes = kInsertionPieceBytes);

/// The file rewritten without inserting anything: empty lines dropped, and every line equal to
/// the line kept before it; each line ended by CR LF.
std::string CleanedLines(std::string_view bytes);

}  // namespace ordvik
