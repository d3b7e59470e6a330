#pragma once
// What a tool run gathers for each letter file, kept on disk once it outgrows a fixed budget, so
// that a run's memory does not grow with its input. Records are appended per letter; when the
// records held pass the budget they are written out as one run, grouped by letter in the order
// added, into an unnamed file in the lexicon folder (the kernel frees it when the run ends, even
// by a kill, so nothing is left behind). A letter's records are read back whole, in the order
// they were added, when its files are merged.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ordvik {

/// The records a run holds in memory before it writes them out.
inline constexpr size_t kSpillBudget = size_t{32} << 20;

/// A record's fields: lengths and counts as variable-length numbers, texts as their bytes.
void PutCount(std::string& out, size_t n);
void PutText(std::string& out, std::string_view text);

/// Reads the fields back in the order they were put.
class SpillCursor {
 public:
  explicit SpillCursor(std::string_view bytes) : rest_(bytes) {}
  bool AtEnd() const { return rest_.empty(); }
  /// The bytes not read yet.
  size_t Rest() const { return rest_.size(); }
  size_t Count();
  std::string_view Text();

 private:
  std::string_view rest_;
};

class LetterSpill {
 public:
  /// Runs go into unnamed files in `folder`, which must exist by the first one.
  explicit LetterSpill(std::filesystem::path folder, size_t budget = kSpillBudget);
  ~LetterSpill();
  LetterSpill(const LetterSpill&) = delete;
  LetterSpill& operator=(const LetterSpill&) = delete;

  /// The buffer the letter's next record is put into; call Added after putting it.
  std::string& Open(unsigned char letter) {
    opened_ = held_[letter].size();
    return held_[letter];
  }
  /// Counts the record just put and writes a run when the budget is passed. Throws
  /// FileReadError when the run cannot be written.
  void Added(unsigned char letter);

  /// Ends the adding. Once a run was written, the records still held go out too and their
  /// room is given back: reading back must not find the budget still taken.
  void Seal();

  /// Whether any record of the letter was added.
  bool Has(unsigned char letter) const { return any_[letter]; }
  /// Every record of the letter in the order added, side by side. Throws FileReadError.
  std::string Take(unsigned char letter);

 private:
  struct Piece {
    uint64_t offset = 0, size = 0;
  };
  void WriteRun();

  std::filesystem::path folder_;
  size_t budget_;
  size_t heldBytes_ = 0;
  size_t opened_ = 0;
  std::array<std::string, 256> held_;
  std::array<bool, 256> any_{};
  int fd_ = -1;
  uint64_t end_ = 0;
  /// Per letter, where its records of each run lie in the file.
  std::array<std::vector<Piece>, 256> pieces_;
};

}  // namespace ordvik
