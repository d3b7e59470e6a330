// Memory kept by the letter file indexes: writes a large generated lexicon, waits until its files
// count as settled, then looks up one word in each letter file a to z (entry and comment file)
// and prints the resident memory before and after against the lexicon's size on disk.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "lexicon/letter_file_index.h"
#include "lexicon/lexicon_files.h"
#include "lexicon_generator.h"
#include "state/lookup_state.h"

namespace {

// The resident set in bytes, from the kernel's status of this process.
size_t ResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
  }
  return 0;
}

double MiB(size_t bytes) {
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace ordvik;
  bench::LexiconShape shape;
  shape.headwords = argc > 1 ? std::atoi(argv[1]) : 4'000'000;
  bench::ScratchFolder folder("ordvik-index-memory");
  const bench::WrittenLexicon lexicon = bench::WriteLexicon(folder.path(), shape);
  size_t onDisk = 0, aToZ = 0;
  for (const auto& f : lexicon.letters) {
    onDisk += f.entrySize + f.commentSize;
    if (f.letter >= 'a' && f.letter <= 'z') aToZ += f.entrySize + f.commentSize;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));  // indexes are kept once settled

  const size_t before = ResidentBytes();
  CharacterState chars;
  double entryFactor = 0, commentFactor = 0;  // the largest held bytes per byte of the file
  for (const auto& f : lexicon.letters) {
    if (f.letter < 'a' || f.letter > 'z' || f.records.size() < 3) continue;
    const std::string key = SortKey("." + f.records[f.records.size() / 2].headword);
    LookupState L;
    const auto entry = EntryIndexFor(f.entryPath, *StampOf(f.entryPath));
    entry->Scan(L, key);
    entryFactor = std::max(
        entryFactor, static_cast<double>(entry->HeldBytes()) / static_cast<double>(f.entrySize));
    if (const auto stamp = StampOf(f.commentPath)) {
      const auto comments = CommentIndexFor(f.commentPath, *stamp, chars);
      (void)comments->CommentsOf(key);
      commentFactor = std::max(commentFactor, static_cast<double>(comments->HeldBytes()) /
                                                  static_cast<double>(f.commentSize));
    }
  }
  const size_t after = ResidentBytes();
  std::printf("lexicon: %zu headwords, %.1f MiB on disk (letters a-z %.1f MiB)\n",
              lexicon.headwords, MiB(onDisk), MiB(aToZ));
  std::printf(
      "index-memory resident_before_mib=%.1f resident_after_mib=%.1f grown_mib=%.1f "
      "grown_per_lexicon=%.2f\n",
      MiB(before), MiB(after), MiB(after - before),
      static_cast<double>(after - before) / static_cast<double>(onDisk));
  std::printf(
      "kept_indexes=%zu kept_mib=%.1f cap_mib=%.1f held_per_file_byte entry=%.2f comment=%.2f\n",
      KeptIndexCount(), MiB(KeptIndexBytes()), MiB(IndexCacheLimitsNow().capBytes), entryFactor,
      commentFactor);
  return 0;
}
