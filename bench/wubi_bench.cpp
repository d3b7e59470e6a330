// The Wubi lookup that runs with every letter typed into the keyboard's box, on the real Wubi
// table, against its floor: reading the code's whole letter file with plain read() calls. The
// lookup and the floor take turns code by code and are timed in thread CPU time, so the ratio
// holds on a busy machine; absolute times depend on the machine and its load. The lookup keeps
// an index of a letter file only once the file is two seconds old: the bench measures a few
// rounds on the files just written, then waits, then the first lookup in each file (which
// builds its index) and the lookups after it.
//
//   ordvik_wubi_bench [TABLE [ROUNDS]]
//
// TABLE is a Wubi table in the Rime layout (Debian's rime-data-wubi by default).

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/startup.h"
#include "base/editor_buffer.h"
#include "base/line_reader.h"
#include "base/temp_files.h"
#include "editor/memory_editor.h"
#include "input/wubi.h"
#include "state/shared_state.h"
#include "tools/wubi_import.h"

namespace ordvik::bench {
namespace {

namespace fs = std::filesystem;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The floor: the letter file read whole, as plainly as the system allows.
size_t ReadWhole(const std::string& path, std::vector<char>& buffer) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  size_t total = 0;
  while (true) {
    const ssize_t r = ::read(fd, buffer.data(), buffer.size());
    if (r <= 0) break;
    total += static_cast<size_t>(r);
  }
  ::close(fd);
  return total;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct Code {
  std::string code;
  std::string file;
  const char* place;
};

}  // namespace
}  // namespace ordvik::bench

int main(int argc, char** argv) {
  using namespace ordvik;
  using namespace ordvik::bench;
  const std::string table = argc > 1 ? argv[1] : "/usr/share/rime-data/wubi86.dict.yaml";
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
  const fs::path root = FreshTempName(fs::temp_directory_path() / "ordvik-wubi-bench");
  const fs::path wubi = root / "lex" / "wubi";
  try {
    fs::create_directories(root / "lex");
    ImportWubi(table, wubi, {});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ordvik_wubi_bench: %s\n", e.what());
    return 1;
  }

  // Four-letter codes early, in the middle and late in every letter file.
  std::vector<Code> codes;
  for (const auto& entry : fs::directory_iterator(wubi)) {
    std::vector<std::string> headers;
    ForEachLine(ReadWholeFile(entry.path()), [&](std::string_view line) {
      if (line.size() == 5 && line[0] == '.') headers.emplace_back(line.substr(1));
    });
    if (headers.empty()) continue;
    const char* places[] = {"early", "middle", "late"};
    const size_t at[] = {headers.size() / 10, headers.size() / 2, headers.size() - 1};
    for (int p = 0; p < 3; ++p) codes.push_back({headers[at[p]], entry.path().string(), places[p]});
  }
  std::sort(codes.begin(), codes.end(),
            [](const Code& a, const Code& b) { return a.code < b.code; });

  // The program folder holds the Wubi lexicon folder as lexicon 1, chosen as the user does.
  SharedState s;
  StartProgram(s, {root.string(), (root / "lex").string(), {}, false});
  s.onScreen.WubiMode = true;
  s.onScreen.PanelTBTang1.Visible = true;
  MemoryEditor editor{""};
  std::vector<char> buffer(1 << 16);
  // Lookup and floor code by code, `rounds` times; the times of each code in its vectors.
  struct Times {
    std::vector<std::vector<double>> lookup, floor;
  };
  auto measure = [&](int roundsToRun) {
    Times t{std::vector<std::vector<double>>(codes.size()),
            std::vector<std::vector<double>>(codes.size())};
    for (int round = 0; round < roundsToRun; ++round) {
      for (size_t i = 0; i < codes.size(); ++i) {
        double t0 = ThreadSeconds();
        s.onScreen.EditTBTang.Text = codes[i].code;
        WubiLookup(s, editor);
        double t1 = ThreadSeconds();
        t.lookup[i].push_back(t1 - t0);
        t0 = ThreadSeconds();
        const size_t bytes = ReadWhole(codes[i].file, buffer);
        t1 = ThreadSeconds();
        t.floor[i].push_back(t1 - t0);
        if (bytes == 0)
          std::fprintf(stderr, "ordvik_wubi_bench: %s is empty\n", codes[i].file.c_str());
      }
    }
    return t;
  };
  // Ratio of the per-code medians, and of the medians over all codes.
  auto ratios = [&](const Times& t, const char* place) {
    std::vector<double> r, l, f;
    for (size_t i = 0; i < codes.size(); ++i) {
      if (place && std::string(codes[i].place) != place) continue;
      l.push_back(Median(t.lookup[i]));
      f.push_back(Median(t.floor[i]));
      r.push_back(l.back() / f.back());
    }
    return std::pair{Median(r), Median(l) / Median(f)};
  };

  // Files written within the last two seconds are read line by line up to the code at every
  // lookup; a few rounds stay within that time.
  for (const auto& entry : fs::directory_iterator(wubi)) {
    fs::last_write_time(entry.path(), fs::file_time_type::clock::now());
  }
  const Times fresh = measure(std::min(rounds, 5));
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  // The first lookup in each settled file reads it whole and builds its index.
  std::vector<double> firstRatios;
  {
    const Times first = measure(1);
    std::vector<std::string> seen;
    for (size_t i = 0; i < codes.size(); ++i) {
      if (std::find(seen.begin(), seen.end(), codes[i].file) != seen.end()) continue;
      seen.push_back(codes[i].file);
      firstRatios.push_back(first.lookup[i][0] / first.floor[i][0]);
    }
  }
  const Times settled = measure(rounds);
  size_t found = 0;
  for (const Code& c : codes) {
    s.onScreen.EditTBTang.Text = c.code;
    WubiLookup(s, editor);
    found += !s.onScreen.WubiCandidates[1].empty();
  }

  std::printf("%zu four-letter codes (%zu with candidates), %d rounds, thread CPU time\n",
              codes.size(), found, rounds);
  std::printf("%-8s %-7s %12s %12s %7s\n", "code", "place", "lookup us", "floor us", "ratio");
  for (size_t i = 0; i < codes.size(); ++i) {
    if (codes[i].code[0] != 'g' && codes[i].code[0] != 't') continue;
    const double l = Median(settled.lookup[i]), f = Median(settled.floor[i]);
    std::printf("%-8s %-7s %12.2f %12.2f %7.2f\n", codes[i].code.c_str(), codes[i].place, l * 1e6,
                f * 1e6, l / f);
  }
  for (const char* place : {"early", "middle", "late"}) {
    std::printf("median ratio lookup/floor, %s in the file: %.2f\n", place,
                ratios(settled, place).first);
  }
  const auto [median, ofMedians] = ratios(settled, nullptr);
  std::printf("median ratio lookup/floor over all codes: %.2f (goal: within 2)\n", median);
  std::printf("ratio of the medians: %.2f\n", ofMedians);
  std::printf("first lookup in each letter file (reads it, builds its index): median ratio %.2f\n",
              Median(firstRatios));
  const auto [freshMedian, freshOfMedians] = ratios(fresh, nullptr);
  std::printf(
      "files written within 2 s (read line by line, %d rounds): median ratio %.2f, ratio of the "
      "medians %.2f\n",
      std::min(rounds, 5), freshMedian, freshOfMedians);
  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}
