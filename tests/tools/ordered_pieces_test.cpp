// Pieces merged on several threads reach the writer in their order, and a failure anywhere
// reaches the caller.
#include "tools/ordered_pieces.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace ordvik {
namespace {

// Later pieces finish first: the writer must still get them in order.
TEST(OrderedPieces, ResultsComeInTheOrderOfThePieces) {
  for (const size_t count : {size_t{0}, size_t{1}, size_t{3}, size_t{40}}) {
    std::string written;
    MergePiecesInOrder(
        count,
        [&](size_t k) {
          std::this_thread::sleep_for(std::chrono::microseconds(50 * ((count - k) % 7)));
          return std::to_string(k) + ",";
        },
        [&](std::string_view part) { written.append(part); });
    std::string expected;
    for (size_t k = 0; k < count; ++k) expected += std::to_string(k) + ",";
    EXPECT_EQ(written, expected) << count << " pieces";
  }
}

TEST(OrderedPieces, AFailureInAPieceOrInTheWriterIsThrownToTheCaller) {
  struct Case {
    size_t failingPiece, failingWrite;
  };
  for (const Case c : {Case{5, 99}, Case{0, 99}, Case{99, 3}}) {
    size_t writes = 0;
    EXPECT_THROW(MergePiecesInOrder(
                     60,
                     [&](size_t k) {
                       if (k == c.failingPiece) throw std::runtime_error("piece");
                       return std::string(1, 'x');
                     },
                     [&](std::string_view) {
                       if (writes == c.failingWrite) throw std::runtime_error("write");
                       ++writes;
                     }),
                 std::runtime_error);
    // Nothing after the failing piece is written.
    EXPECT_LE(writes, std::min(c.failingPiece, c.failingWrite));
  }
}

}  // namespace
}  // namespace ordvik
