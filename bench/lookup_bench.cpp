// The lookup that runs with every keystroke in Edit1, measured against the floor: reading, with
// plain read() calls, exactly the bytes that lookup has to look at. The ratio of the two is the
// figure to watch; absolute times depend on the machine and its load.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include <chrono>
#include <thread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup.h"
#include "lexicon/index_cache.h"
#include "lexicon/letter_file_index.h"
#include "lexicon/lexicon_files.h"
#include "lexicon/lookup.h"
#include "lexicon_generator.h"
#include "state/shared_state.h"

namespace ordvik::bench {
namespace {

// Set from the command line before the workload is made.
int headwordCount = 200'000;
bool mediaFolders = false;  ///< the lexicons hold media folders, and lexicon 2 is set

enum class WordKind { Prefix, Headword, Missing };
enum class Place { Early, Middle, Late };

struct TypedWord {
  std::string utf8;   ///< Edit1's text
  std::string bytes;  ///< the word in lexicon bytes
  const WrittenLetterFiles* files = nullptr;
  size_t entryBytes = 0;  ///< what the lookup must read of the entry file
  WordKind kind = WordKind::Prefix;
  Place place = Place::Early;
};

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) out += Latin1ByteToUtf8(static_cast<unsigned char>(c));
  return out;
}

// Owns a file descriptor so an early return cannot leak it.
class Descriptor {
 public:
  explicit Descriptor(const char* path) : fd_(::open(path, O_RDONLY | O_CLOEXEC)) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

size_t ReadExactly(const std::string& path, size_t n, std::vector<char>& buffer) {
  Descriptor fd(path.c_str());
  size_t got = 0;
  while (got < n) {
    const ssize_t r = ::read(fd.get(), buffer.data() + got, n - got);
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  return got;
}

/// The lexicon and the words typed into Edit1, made once for the whole run.
class Workload {
 public:
  static Workload& Get() {
    static Workload workload;
    return workload;
  }

  const std::vector<TypedWord>& Words() const { return words_; }
  const WrittenLexicon& Lexicon() const { return lex_; }

  /// One lookup, as a keystroke runs it.
  void Lookup(const TypedWord& w) { SetEdit1Text(state_, w.utf8); }

  /// The floor of the same lookup: the bytes it must read, each file opened anew.
  size_t Floor(const TypedWord& w) {
    size_t got = ReadExactly(w.files->entryPath, w.entryBytes, buffer_);
    got += ReadExactly(w.files->commentPath, w.files->commentSize, buffer_);
    benchmark::DoNotOptimize(buffer_.data());
    return got;
  }

 private:
  Workload() : folder_("ordvik-bench-") {
    const auto lexDir = folder_.path() / "sven";
    std::filesystem::create_directory(lexDir);
    LexiconShape shape;
    shape.headwords = headwordCount;
    lex_ = WriteLexicon(lexDir, shape);
    StartupChoices choices{folder_.path().string(), lexDir.string(), {}, false};
    if (mediaFolders) {
      // Folders of pictures, sounds and comment documents beside the lexicons, none of them for
      // the words looked up.
      const auto lex2 = folder_.path() / "ensv";
      for (const auto& dir : {lexDir / "bild", lexDir / "web", lex2 / "ljud", lex2 / "bild",
                              lex2 / "kom", folder_.path() / "text" / "bild"}) {
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "0zzzz.bmp").put('x');
      }
      choices.lex2 = lex2.string();
    }
    StartProgram(state_, choices);
    if (mediaFolders) state_.output.OutputFileDir = (folder_.path() / "text").string();

    size_t largest = 0;
    for (const auto& f : lex_.letters) largest = std::max({largest, f.entrySize, f.commentSize});
    buffer_.resize(largest);
    PickWords();
    for (const TypedWord& w : words_) Check(w);
    // The lookup keeps no index of a file written in the last seconds (its times may not have
    // moved yet); a lexicon in use was written long before, so the timing starts after that.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  }

  void Add(const WrittenLetterFiles& files, const std::string& bytes, WordKind kind) {
    for (const TypedWord& w : words_) {
      if (w.bytes == bytes) return;
    }
    TypedWord w;
    w.bytes = bytes;
    w.utf8 = Latin1ToUtf8(bytes);
    w.files = &files;
    w.entryBytes = EntryBytesToScan(files, bytes);
    w.kind = kind;
    const double share = static_cast<double>(StopRecord(files, bytes)) / files.records.size();
    w.place = share < 1.0 / 3 ? Place::Early : share < 2.0 / 3 ? Place::Middle : Place::Late;
    words_.push_back(std::move(w));
  }

  // Words typed letter by letter, at the start, the middle and the end of their letter file,
  // and near each a word the lexicon lacks. The letter '{' is left out: a miss there reads the
  // letter file of '1' too, which the floor would not count.
  void PickWords() {
    const unsigned char letters[] = {'a', 'f', 'h', 'k', 'm', 's', 't', 0xE4, 0xF6};
    const double shares[] = {0.03, 0.5, 0.97};
    for (const unsigned char letter : letters) {
      const auto& files = *std::find_if(lex_.letters.begin(), lex_.letters.end(),
                                        [&](const auto& f) { return f.letter == letter; });
      for (const double share : shares) {
        const auto& rec =
            files.records[1 + static_cast<size_t>(share * (files.records.size() - 3))];
        for (size_t n = 1; n <= rec.headword.size(); ++n) {
          Add(files, rec.headword.substr(0, n),
              n == rec.headword.size() ? WordKind::Headword : WordKind::Prefix);
        }
        std::string missing = rec.headword + "zq";
        while (Present(files, missing)) missing += "z";
        Add(files, missing, WordKind::Missing);
      }
    }
  }

  static bool Present(const WrittenLetterFiles& files, std::string_view word) {
    return std::any_of(files.records.begin(), files.records.end(),
                       [&](const WrittenRecord& r) { return r.headword == word; });
  }

  // The floor is only a floor if it reads what the lookup reads: the lookup must stop on the
  // line where the byte count ends, and find what the generator wrote.
  void Check(const TypedWord& w) {
    SharedState s = state_;
    SetEdit1Text(s, w.utf8);
    const LookupState& L = s.lookup;
    const std::string entry = ReadPrefix(w.files->entryPath, w.entryBytes);
    int lines = 0;
    for (size_t k = 0; k + 1 < entry.size(); ++k) lines += entry[k] == '\r' && entry[k + 1] == '\n';
    const auto fail = [&](const std::string& what) {
      throw std::logic_error("word \"" + w.utf8 + "\": " + what);
    };
    if (L.SearchWord != w.bytes) fail("converted to other bytes");
    if (L.FileLetter != w.files->letter) fail("looked up in another letter file");
    if (L.LookupPass != 2) fail("looked up twice");
    if (lines != L.LineNo) {
      fail("the lookup read " + std::to_string(L.LineNo) + " lines, the floor " +
           std::to_string(lines));
    }
    if (w.kind == WordKind::Headword && (!L.ExactHit || s.Edit2.Text != "." + w.utf8)) {
      fail("headword not found");
    }
    if (w.kind == WordKind::Missing && L.ExactHit) fail("missing word found");
  }

  std::string ReadPrefix(const std::string& path, size_t n) {
    const size_t got = ReadExactly(path, n, buffer_);
    return std::string(buffer_.data(), got);
  }

  ScratchFolder folder_;
  WrittenLexicon lex_;
  SharedState state_;
  std::vector<TypedWord> words_;
  std::vector<char> buffer_;
};

void BM_Edit1Change(benchmark::State& state) {
  Workload& work = Workload::Get();
  const auto& words = work.Words();
  size_t i = 0;
  for (auto _ : state) {
    work.Lookup(words[i]);
    i = (i + 1) % words.size();
  }
  state.counters["words"] = static_cast<double>(words.size());
}
BENCHMARK(BM_Edit1Change)->Unit(benchmark::kMicrosecond);

void BM_FloorRead(benchmark::State& state) {
  Workload& work = Workload::Get();
  const auto& words = work.Words();
  size_t i = 0;
  size_t bytes = 0;
  for (auto _ : state) {
    bytes += work.Floor(words[i]);
    i = (i + 1) % words.size();
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_FloorRead)->Unit(benchmark::kMicrosecond);

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// The machine is shared: time taken from this thread by other processes would land on whichever
// side was running. The thread's CPU time (user and system, the read() copies included) leaves
// it out; wall time is kept beside it for comparison.
double ThreadCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double WallMicros() {
  return std::chrono::duration<double, std::micro>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

/// Medians over the rounds of one word, in microseconds.
struct PerWord {
  double lookup = 0, floor = 0;          ///< thread CPU time
  double lookupWall = 0, floorWall = 0;  ///< wall time
};

struct Summary {
  std::vector<PerWord> words;
  std::vector<const TypedWord*> typed;
  int rounds = 0;
};
std::optional<Summary> summary;

struct Samples {
  std::vector<double> cpu, wall;
};

// Lookup and floor of one word alternate, and which goes first alternates by round, so a change
// in the machine's load or a warm cache hits both alike.
void BM_PerWordMedians(benchmark::State& state) {
  Workload& work = Workload::Get();
  const auto& words = work.Words();
  const int rounds = static_cast<int>(state.range(0));
  std::vector<Samples> lookups(words.size()), floors(words.size());
  for (auto _ : state) {
    for (int r = 0; r < rounds; ++r) {
      for (size_t i = 0; i < words.size(); ++i) {
        for (int half = 0; half < 2; ++half) {
          const bool lookup = (half == 0) == (r % 2 == 0);
          const double wall0 = WallMicros();
          const double cpu0 = ThreadCpuMicros();
          if (lookup) {
            work.Lookup(words[i]);
          } else {
            work.Floor(words[i]);
          }
          Samples& samples = (lookup ? lookups : floors)[i];
          samples.cpu.push_back(ThreadCpuMicros() - cpu0);
          samples.wall.push_back(WallMicros() - wall0);
        }
      }
    }
  }
  Summary s;
  s.rounds = rounds;
  std::vector<double> l, f, lw, fw, ratios;
  for (size_t i = 0; i < words.size(); ++i) {
    const PerWord w{Median(lookups[i].cpu), Median(floors[i].cpu), Median(lookups[i].wall),
                    Median(floors[i].wall)};
    s.words.push_back(w);
    s.typed.push_back(&words[i]);
    l.push_back(w.lookup);
    f.push_back(w.floor);
    lw.push_back(w.lookupWall);
    fw.push_back(w.floorWall);
    ratios.push_back(w.lookup / w.floor);
  }
  state.counters["lookup_us"] = Median(l);
  state.counters["floor_us"] = Median(f);
  state.counters["ratio"] = Median(l) / Median(f);
  state.counters["word_ratio_med"] = Median(ratios);
  state.counters["wall_ratio"] = Median(lw) / Median(fw);
  summary = std::move(s);
}
BENCHMARK(BM_PerWordMedians)->Arg(15)->Iterations(1)->Unit(benchmark::kMillisecond);

struct FirstLookups {
  std::vector<double> lookup, floor;  ///< per letter file, medians over the rounds
  int rounds = 0;
};
std::optional<FirstLookups> firstLookups;

// The first lookup in a letter file, with no index of it kept: every kept index is dropped, then
// one word of each letter file is looked up (another word of the file each round) and its floor
// read, in turns.
void BM_FirstLookups(benchmark::State& state) {
  Workload& work = Workload::Get();
  const auto& words = work.Words();
  std::vector<std::vector<size_t>> byFile;  // the words of each letter file
  for (size_t i = 0; i < words.size(); ++i) {
    auto it = std::find_if(byFile.begin(), byFile.end(),
                           [&](const auto& f) { return words[f[0]].files == words[i].files; });
    if (it == byFile.end()) {
      byFile.push_back({i});
    } else {
      it->push_back(i);
    }
  }
  const int rounds = static_cast<int>(state.range(0));
  std::vector<Samples> lookups(byFile.size()), floors(byFile.size());
  const IndexCacheLimits limits = IndexCacheLimitsNow();
  for (auto _ : state) {
    for (int r = 0; r < rounds; ++r) {
      SetIndexCacheLimits({0, limits.perFileFactor});
      SetIndexCacheLimits(limits);
      ForgetFirstUses();
      for (size_t f = 0; f < byFile.size(); ++f) {
        const TypedWord& w = words[byFile[f][static_cast<size_t>(r) % byFile[f].size()]];
        for (int half = 0; half < 2; ++half) {
          const bool lookup = (half == 0) == (r % 2 == 0);
          const double cpu0 = ThreadCpuMicros();
          if (lookup) {
            work.Lookup(w);
          } else {
            work.Floor(w);
          }
          (lookup ? lookups : floors)[f].cpu.push_back(ThreadCpuMicros() - cpu0);
        }
      }
    }
  }
  FirstLookups result;
  result.rounds = rounds;
  for (size_t f = 0; f < byFile.size(); ++f) {
    result.lookup.push_back(Median(lookups[f].cpu));
    result.floor.push_back(Median(floors[f].cpu));
  }
  state.counters["ratio"] = Median(result.lookup) / Median(result.floor);
  firstLookups = std::move(result);
}
BENCHMARK(BM_FirstLookups)->Arg(9)->Iterations(1)->Unit(benchmark::kMillisecond);

const char* PlaceName(Place p) {
  return p == Place::Early ? "early" : p == Place::Middle ? "middle" : "late";
}

const char* KindName(WordKind k) {
  return k == WordKind::Prefix ? "prefix" : k == WordKind::Headword ? "headword" : "missing";
}

void PrintRow(const char* name, const std::vector<PerWord>& rows, bool wall = false) {
  std::vector<double> l, f, r;
  for (const PerWord& w : rows) {
    l.push_back(wall ? w.lookupWall : w.lookup);
    f.push_back(wall ? w.floorWall : w.floor);
    r.push_back(l.back() / f.back());
  }
  std::sort(r.begin(), r.end());
  std::printf("%-12s %6zu %12.1f %12.1f %8.2f %10.2f %8.2f\n", name, rows.size(), Median(l),
              Median(f), Median(l) / Median(f), r.empty() ? 0.0 : r[r.size() / 10],
              r.empty() ? 0.0 : r[r.size() * 9 / 10]);
}

void PrintSummary(const Summary& s) {
  const WrittenLexicon& lex = Workload::Get().Lexicon();
  size_t entryBytes = 0, commentBytes = 0;
  for (const auto& f : lex.letters) {
    entryBytes += f.entrySize;
    commentBytes += f.commentSize;
  }
  std::printf(
      "\nLexicon: %zu headwords in %zu letter files (%zu KiB), %zu comment records (%zu KiB)\n",
      lex.headwords, lex.letters.size(), entryBytes / 1024, lex.commentRecords,
      commentBytes / 1024);
  std::printf(
      "Per-word medians over %d rounds of thread CPU time, in microseconds; ratio = median "
      "lookup / median floor\n",
      s.rounds);
  std::printf("%-12s %6s %12s %12s %8s %10s %8s\n", "words", "count", "lookup", "floor", "ratio",
              "ratio p10", "p90");
  PrintRow("all", s.words);
  for (const Place p : {Place::Early, Place::Middle, Place::Late}) {
    std::vector<PerWord> rows;
    for (size_t i = 0; i < s.words.size(); ++i) {
      if (s.typed[i]->place == p) rows.push_back(s.words[i]);
    }
    PrintRow(PlaceName(p), rows);
  }
  for (const WordKind k : {WordKind::Prefix, WordKind::Headword, WordKind::Missing}) {
    std::vector<PerWord> rows;
    for (size_t i = 0; i < s.words.size(); ++i) {
      if (s.typed[i]->kind == k) rows.push_back(s.words[i]);
    }
    PrintRow(KindName(k), rows);
  }
  PrintRow("all (wall)", s.words, true);
  std::vector<double> l, f;
  for (const PerWord& w : s.words) {
    l.push_back(w.lookup);
    f.push_back(w.floor);
  }
  const double ratio = Median(l) / Median(f);
  std::printf("later-lookup headwords=%zu lookup_us=%.1f floor_us=%.1f ratio=%.2f goal=1.2 %s\n",
              lex.headwords, Median(l), Median(f), ratio, ratio <= 1.2 ? "met" : "not met");
}

void PrintFirstLookups(const FirstLookups& s) {
  const double ratio = Median(s.lookup) / Median(s.floor);
  std::printf(
      "first-lookup headwords=%zu files=%zu rounds=%d lookup_us=%.1f floor_us=%.1f ratio=%.2f "
      "goal=2 %s\n",
      Workload::Get().Lexicon().headwords, s.lookup.size(), s.rounds, Median(s.lookup),
      Median(s.floor), ratio, ratio <= 2.0 ? "met" : "not met");
}

// Lookups between two marks a trace can find (`strace -e trace=%file`): an access() of a name
// that is nowhere, before and after.
void MarkedLookups(int count) {
  Workload& work = Workload::Get();
  const auto& words = work.Words();
  for (const TypedWord& w : words) work.Lookup(w);  // every file indexed
  ::access("ordvik-bench-marked-lookups-begin", F_OK);
  for (int i = 0; i < count; ++i) work.Lookup(words[static_cast<size_t>(i) % words.size()]);
  ::access("ordvik-bench-marked-lookups-end", F_OK);
  std::printf("%d lookups between the marks\n", count);
}

}  // namespace
}  // namespace ordvik::bench

int main(int argc, char** argv) {
  // Our own flags go before Google Benchmark sees the rest.
  int marked = 0;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--headwords=")) {
      ordvik::bench::headwordCount = std::atoi(argv[i] + 12);
    } else if (arg == "--media-folders") {
      ordvik::bench::mediaFolders = true;
    } else if (arg.starts_with("--marked-lookups=")) {
      marked = std::atoi(argv[i] + 17);
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  if (marked > 0) {
    ordvik::bench::MarkedLookups(marked);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  try {
    benchmark::RunSpecifiedBenchmarks();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lookup bench: %s\n", e.what());
    return 1;
  }
  benchmark::Shutdown();
  if (ordvik::bench::summary) ordvik::bench::PrintSummary(*ordvik::bench::summary);
  if (ordvik::bench::firstLookups) ordvik::bench::PrintFirstLookups(*ordvik::bench::firstLookups);
  return 0;
}
