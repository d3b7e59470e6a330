#pragma once
// Pieces of a letter file merged side by side on a few threads and written in file order. The
// pieces are independent once each knows its entries; a piece is taken only while fewer than a
// fixed number of pieces wait to be written, so the memory of the work stays that of a few
// pieces whatever the file's size. The calling thread writes every result, in order; an error in
// any piece stops the others and is thrown on the calling thread.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace ordvik {

/// Runs work(k) for k = 0 .. count-1 and hands each result to out in the order of k.
void MergePiecesInOrder(size_t count, const std::function<std::string(size_t)>& work,
                        const std::function<void(std::string_view)>& out);

}  // namespace ordvik
