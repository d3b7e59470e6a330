// Lexicon reversal and insertion against the floor of reading and writing the same files once,
// and the growth of both on one crowded record.
//   ordvik_tools_bench [records] [rounds] [crowded] [large records]
//   ordvik_tools_bench --write FOLDER records
// records: the generated lexicon and list (20,000); rounds: how often the tools and the floor
// run, in turn (5); crowded: n of the crowded cases, run for n and 2n (20,000; 0 skips them);
// large: a lexicon and list the tools run on once, alone (0, skipped). --write only writes the
// lexicon (FOLDER/src) and the list (FOLDER/list.txt) of the large run, for timing and measuring
// whole ordvik-lex commands beside their floor.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "base/line_reader.h"
#include "lexicon/lexicon_files.h"
#include "lexicon_generator.h"
#include "tools/letter_file_batch.h"
#include "tools/lexicon_tools.h"

namespace fs = std::filesystem;
using namespace ordvik;

namespace {

struct Timing {
  double wall = 0;
  double cpu = 0;  // of the process: the tools run on this thread alone
};

double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

template <typename Fn>
Timing Time(Fn&& fn) {
  const auto start = std::chrono::steady_clock::now();
  const double cpu = CpuSeconds();
  fn();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
          CpuSeconds() - cpu};
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The medians of several timings, wall and CPU apart.
Timing Median(const std::vector<Timing>& runs) {
  std::vector<double> wall, cpu;
  for (const auto& r : runs) {
    wall.push_back(r.wall);
    cpu.push_back(r.cpu);
  }
  return {Median(wall), Median(cpu)};
}

std::string Word(std::mt19937& rng, char first) {
  std::string w(1, first);
  const int len = 3 + static_cast<int>(rng() % 7);
  for (int k = 0; k < len; ++k) w.push_back(static_cast<char>('a' + rng() % 26));
  return w;
}

// The k-th of a run of distinct words that begin with `first`.
std::string NumberedWord(char first, int k) {
  std::string w(1, first);
  for (int d = 0; d < 4; ++d, k /= 26) w.push_back(static_cast<char>('a' + k % 26));
  return w;
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Writes a letter file of the given records (headword, translations), sorted as the tools sort.
void WriteLetterFile(const fs::path& dir, char letter,
                     std::vector<std::pair<std::string, std::vector<std::string>>> records) {
  std::sort(records.begin(), records.end(),
            [](const auto& a, const auto& b) { return a.first.substr(1) < b.first.substr(1); });
  // Built by append: GCC 12 warns falsely on "." + std::string(...).
  std::string bytes;
  bytes.append(".").append(1, letter).append("\r\n").append(1, letter).append("\r\n");
  for (const auto& [head, lines] : records) {
    bytes.append(".").append(head).append("\r\n");
    for (const auto& l : lines) bytes.append(l).append("\r\n");
  }
  bytes.append(".").append(1, letter).append(kEndMark).append("\r\n");
  bytes.append(kEndContent).append("\r\n");
  WriteFile(dir / (std::string(1, letter) + "alt.lex"), bytes);
}

// A lexicon of `records` records over the letters a to z, two translations each; and a list of
// `records` entries with two translations each.
void WriteSource(const fs::path& dir, int records, uint64_t seed) {
  fs::create_directories(dir);
  std::mt19937 rng(static_cast<unsigned>(seed));
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    std::vector<std::pair<std::string, std::vector<std::string>>> file;
    for (int k = 0; k < records / 26 + (letter - 'a' < records % 26); ++k) {
      std::string head = Word(rng, letter);
      std::vector<std::string> lines;
      for (int t = 0; t < 2; ++t) lines.push_back(Word(rng, static_cast<char>('a' + rng() % 26)));
      file.emplace_back(std::move(head), std::move(lines));
    }
    WriteLetterFile(dir, letter, std::move(file));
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
  WriteFile(file, bytes);
}

// Reading every input file once and writing every result file once, as the tools write them.
Timing Floor(const std::vector<fs::path>& inputs, const fs::path& results, const fs::path& out) {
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

void PrintAgainstFloor(const char* name, const Timing& tool, const Timing& floor) {
  std::printf("%-9s: tool %.3f s, floor %.3f s, tool/floor %.2f (CPU: %.3f s, %.3f s, %.2f)\n",
              name, tool.wall, floor.wall, tool.wall / floor.wall, tool.cpu, floor.cpu,
              tool.cpu / floor.cpu);
}

// Both tools against the floor, in turn, `rounds` times; each round into fresh folders.
void AgainstFloor(const fs::path& root, int records, int rounds) {
  const CharacterState chars;
  std::printf("lexicon of %d records (%d pairs), list of %d entries, %d rounds, medians\n", records,
              2 * records, records, rounds);
  WriteSource(root / "src", records, 1);
  WriteList(root / "list.txt", records, 2);
  std::vector<Timing> rev, revFloor, ins, insFloor;
  bool same = true;
  for (int r = 0; r < rounds; ++r) {
    const std::string n = std::to_string(r);
    ToolOutput out;
    rev.push_back(Time([&] {
      ReverseLexicon((root / "src").string(), (root / ("rev" + n)).string(), chars, out);
    }));
    revFloor.push_back(Floor({root / "src"}, root / ("rev" + n), root / ("revfloor" + n)));
    CopyFolder(root / "src", root / ("ins" + n));
    ins.push_back(Time(
        [&] { InsertList(root / "list.txt", (root / ("ins" + n)).string(), {}, chars, out); }));
    insFloor.push_back(
        Floor({root / "src", root / "list.txt"}, root / ("ins" + n), root / ("insfloor" + n)));
    // Every round gives the same files.
    same = same && SameLexFiles(root / "rev0", root / ("rev" + n)) &&
           SameLexFiles(root / "ins0", root / ("ins" + n));
  }
  PrintAgainstFloor("reversal", Median(rev), Median(revFloor));
  PrintAgainstFloor("insertion", Median(ins), Median(insFloor));
  if (!same) std::printf("ROUNDS GAVE DIFFERENT FILES\n");
}

// Insertion of n translations under one headword: a list of n entries "hus / word".
Timing CrowdedInsertion(const fs::path& root, int n) {
  const fs::path dir = root / ("crowded-ins" + std::to_string(n));
  fs::create_directories(dir);
  std::string list;
  for (int k = 0; k < n; ++k) list.append("hus / ").append(NumberedWord('w', k)).append("\r\n");
  WriteFile(dir / "list.txt", list);
  ToolOutput out;
  return Time([&] { InsertList(dir / "list.txt", (dir / "lex").string(), {}, {}, out); });
}

// Reversal of n headwords that share one translation: n records over the letters a to z, each
// with the translation "house", which the target gathers under one headword.
Timing CrowdedReversal(const fs::path& root, int n) {
  const fs::path dir = root / ("crowded-rev" + std::to_string(n));
  fs::create_directories(dir / "src");
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    std::vector<std::pair<std::string, std::vector<std::string>>> file;
    for (int k = letter - 'a'; k < n; k += 26) file.push_back({NumberedWord(letter, k), {"house"}});
    WriteLetterFile(dir / "src", letter, std::move(file));
  }
  ToolOutput out;
  return Time([&] {
    ReverseLexicon((dir / "src").string(), (dir / "rev").string(), CharacterState{}, out);
  });
}

// Linear time doubles with n; quadratic time grows four times.
void Crowded(const fs::path& root, int n) {
  std::printf("one crowded record, n = %d and %d:\n", n, 2 * n);
  const Timing ins1 = CrowdedInsertion(root, n), ins2 = CrowdedInsertion(root, 2 * n);
  std::printf("insertion: %.3f s, %.3f s, growth %.2f (CPU: %.3f s, %.3f s, %.2f)\n", ins1.wall,
              ins2.wall, ins2.wall / ins1.wall, ins1.cpu, ins2.cpu, ins2.cpu / ins1.cpu);
  const Timing rev1 = CrowdedReversal(root, n), rev2 = CrowdedReversal(root, 2 * n);
  std::printf("reversal : %.3f s, %.3f s, growth %.2f (CPU: %.3f s, %.3f s, %.2f)\n", rev1.wall,
              rev2.wall, rev2.wall / rev1.wall, rev1.cpu, rev2.cpu, rev2.cpu / rev1.cpu);
}

void Large(const fs::path& root, int records) {
  const CharacterState chars;
  WriteSource(root / "lsrc", records, 3);
  WriteList(root / "llist.txt", records, 4);
  ToolOutput out;
  const Timing rev =
      Time([&] { ReverseLexicon((root / "lsrc").string(), (root / "lrev").string(), chars, out); });
  CopyFolder(root / "lsrc", root / "lins");
  const Timing ins =
      Time([&] { InsertList(root / "llist.txt", (root / "lins").string(), {}, chars, out); });
  std::printf("%d records / entries, tools alone: reversal %.2f s, insertion %.2f s\n", records,
              rev.wall, ins.wall);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "--write") {
    const fs::path folder = argv[2];
    const int records = std::atoi(argv[3]);
    WriteSource(folder / "src", records, 3);
    WriteList(folder / "list.txt", records, 4);
    return 0;
  }
  const int records = argc > 1 ? std::atoi(argv[1]) : 20'000;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const int crowded = argc > 3 ? std::atoi(argv[3]) : 20'000;
  const int large = argc > 4 ? std::atoi(argv[4]) : 0;
  bench::ScratchFolder scratch("ordvik-tools-bench");
  if (records > 0) AgainstFloor(scratch.path(), records, rounds);
  if (crowded > 0) Crowded(scratch.path(), crowded);
  if (large > 0) Large(scratch.path(), large);
  return 0;
}
