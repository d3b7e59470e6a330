// Lexicon reversal and insertion: the shipped one-pass tools against the one-at-a-time merges
// and against the floor of reading and writing the same files once, in one run.
//   ordvik_tools_bench [records] [reference records] [large records]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "base/line_reader.h"
#include "lexicon/lexicon_files.h"
#include "lexicon_generator.h"
#include "tools/letter_file_batch.h"
#include "tools/lexicon_tools.h"
#include "tools/reference_merge.h"

namespace fs = std::filesystem;
using namespace ordvik;

namespace {

double Seconds(const std::chrono::steady_clock::time_point& start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <typename Fn>
double Time(Fn&& fn) {
  const auto start = std::chrono::steady_clock::now();
  fn();
  return Seconds(start);
}

std::string Word(std::mt19937& rng, char first) {
  std::string w(1, first);
  const int len = 3 + static_cast<int>(rng() % 7);
  for (int k = 0; k < len; ++k) w.push_back(static_cast<char>('a' + rng() % 26));
  return w;
}

// A lexicon of `records` records over the letters a to z, two translations each, records in
// sort order; and a list of `records` entries with two translations each.
void WriteSource(const fs::path& dir, int records, uint64_t seed) {
  fs::create_directories(dir);
  std::mt19937 rng(static_cast<unsigned>(seed));
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    std::vector<std::string> words;
    for (int k = 0; k < records / 26 + (letter - 'a' < records % 26); ++k)
      words.push_back(Word(rng, letter));
    std::sort(words.begin(), words.end(),
              [](const auto& a, const auto& b) { return a.substr(1) < b.substr(1); });
    // Built by append: GCC 12 warns falsely on "." + std::string(...).
    std::string bytes;
    bytes.append(".").append(1, letter).append("\r\n").append(1, letter).append("\r\n");
    for (const auto& w : words) {
      bytes.append(".").append(w).append("\r\n");
      for (int k = 0; k < 2; ++k)
        bytes.append(Word(rng, static_cast<char>('a' + rng() % 26))).append("\r\n");
    }
    bytes.append(".").append(1, letter).append(kEndMark).append("\r\n");
    bytes.append(kEndContent).append("\r\n");
    std::ofstream(dir / (std::string(1, letter) + "alt.lex"), std::ios::binary) << bytes;
  }
}

void WriteList(const fs::path& file, int entries, uint64_t seed) {
  std::mt19937 rng(static_cast<unsigned>(seed));
  std::string bytes;
  for (int k = 0; k < entries; ++k) {
    bytes += Word(rng, static_cast<char>('a' + rng() % 26)) + " / " +
             Word(rng, static_cast<char>('a' + rng() % 26)) + " / " +
             Word(rng, static_cast<char>('a' + rng() % 26)) + "\r\n";
  }
  std::ofstream(file, std::ios::binary) << bytes;
}

// Reading every input file once and writing every result file once, as the tools write them.
double Floor(const std::vector<fs::path>& inputs, const fs::path& results, const fs::path& out) {
  std::vector<std::pair<std::string, std::string>> written;
  for (const auto& e : fs::directory_iterator(results))
    if (e.path().extension() == ".lex")
      written.emplace_back(e.path().filename().string(), ReadWholeFile(e.path()));
  fs::create_directories(out);
  return Time([&] {
    size_t bytes = 0;
    for (const auto& dir : inputs) {
      if (fs::is_regular_file(dir)) {
        bytes += ReadWholeFile(dir).size();
        continue;
      }
      for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".lex") bytes += ReadWholeFile(e.path()).size();
    }
    // Written as the tools write them: temporary files that reach the disk together, then
    // renamed into place.
    LetterFileBatch batch;
    for (const auto& [name, data] : written) batch.Add(out / name, data, false);
    batch.Commit();
    if (bytes == 0) std::abort();
  });
}

void CopyFolder(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  fs::copy(from, to, fs::copy_options::recursive);
}

bool SameLexFiles(const fs::path& a, const fs::path& b) {
  for (const auto& e : fs::directory_iterator(a)) {
    if (e.path().extension() != ".lex") continue;
    if (ReadWholeFile(e.path()) != ReadWholeFile(b / e.path().filename())) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int records = argc > 1 ? std::atoi(argv[1]) : 20'000;
  const int refRecords = argc > 2 ? std::atoi(argv[2]) : records;
  const int large = argc > 3 ? std::atoi(argv[3]) : 1'000'000;
  bench::ScratchFolder scratch("ordvik-tools-bench");
  const fs::path root = scratch.path();
  CharacterState chars;

  std::printf("lexicon of %d records (%d pairs), list of %d entries; reference on %d\n", records,
              2 * records, records, refRecords);
  WriteSource(root / "src", records, 1);
  WriteList(root / "list.txt", records, 2);

  // Reversal into an empty folder.
  ToolOutput out;
  const double revFast =
      Time([&] { ReverseLexicon((root / "src").string(), (root / "rev").string(), chars, out); });
  const double revFloor = Floor({root / "src"}, root / "rev", root / "revfloor");
  // Insertion of the list into a copy of the source lexicon.
  CopyFolder(root / "src", root / "ins");
  const double insFast =
      Time([&] { InsertList(root / "list.txt", (root / "ins").string(), {}, chars, out); });
  const double insFloor = Floor({root / "src", root / "list.txt"}, root / "ins", root / "insfloor");

  // The references, on the same inputs or on a smaller prefix of them.
  if (refRecords != records) {
    WriteSource(root / "rsrc", refRecords, 1);
    WriteList(root / "rlist.txt", refRecords, 2);
  } else {
    fs::create_directory_symlink(root / "src", root / "rsrc");
    fs::copy_file(root / "list.txt", root / "rlist.txt");
  }
  const double revRef = Time([&] {
    reference::ReverseLexicon((root / "rsrc").string(), (root / "rrev").string(), chars);
  });
  CopyFolder(root / "rsrc", root / "rins");
  const double insRef = Time([&] {
    reference::InsertList((root / "rlist.txt").string(), (root / "rins").string(), {}, chars);
  });
  const bool same = refRecords == records && SameLexFiles(root / "rev", root / "rrev") &&
                    SameLexFiles(root / "ins", root / "rins");

  std::printf("reversal : shipped %.3f s, floor %.3f s (shipped/floor %.2f)\n", revFast, revFloor,
              revFast / revFloor);
  std::printf("insertion: shipped %.3f s, floor %.3f s (shipped/floor %.2f)\n", insFast, insFloor,
              insFast / insFloor);
  if (refRecords == records) {
    std::printf("reference: reversal %.1f s (%.0fx the shipped), insertion %.1f s (%.0fx)\n",
                revRef, revRef / revFast, insRef / 1.0, insRef / insFast);
    std::printf("results identical to the reference: %s\n", same ? "yes" : "NO");
  } else {
    // The reference's cost grows with pairs x file length, so a smaller run scales by the
    // square of the size ratio.
    const double f = static_cast<double>(records) / refRecords;
    std::printf("reference on %d records: reversal %.1f s, insertion %.1f s\n", refRecords, revRef,
                insRef);
    std::printf(
        "EXTRAPOLATED to %d (x%.0f): reversal %.0f s (%.0fx the shipped), insertion %.0f s "
        "(%.0fx)\n",
        records, f * f, revRef * f * f, revRef * f * f / revFast, insRef * f * f,
        insRef * f * f / insFast);
  }

  if (large > 0) {
    WriteSource(root / "lsrc", large, 3);
    WriteList(root / "llist.txt", large, 4);
    const double lrev = Time(
        [&] { ReverseLexicon((root / "lsrc").string(), (root / "lrev").string(), chars, out); });
    CopyFolder(root / "lsrc", root / "lins");
    const double lins =
        Time([&] { InsertList(root / "llist.txt", (root / "lins").string(), {}, chars, out); });
    std::printf("%d records / entries, shipped alone: reversal %.2f s, insertion %.2f s\n", large,
                lrev, lins);
  }
  return 0;
}
