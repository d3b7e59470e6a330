// The Wubi lookup that runs with every letter typed into the keyboard's box, on the real Wubi
// table, against its floor: reading the code's whole letter file with plain read() calls. The
// lookup and the floor take turns code by code and are timed in thread CPU time, so the ratio
// holds on a busy machine; absolute times depend on the machine and its load.
//
//   ordvik_wubi_bench [TABLE [ROUNDS]]
//
// TABLE is a Wubi table in the Rime layout (Debian's rime-data-wubi by default).

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/shared_state.h"
#include "base/line_reader.h"
#include "base/temp_files.h"
#include "editor/editor_buffer.h"
#include "input/wubi.h"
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

  SharedState s = MakeStartupState();
  s.Lex1Dir = (root / "lex").string();
  s.onScreen.WubiMode = true;
  s.onScreen.PanelTBTang1.Visible = true;
  MemoryEditor editor{""};
  std::vector<char> buffer(1 << 16);
  std::vector<std::vector<double>> lookup(codes.size()), floor(codes.size());
  size_t found = 0;
  for (int round = 0; round < rounds; ++round) {
    for (size_t i = 0; i < codes.size(); ++i) {
      double t0 = ThreadSeconds();
      s.onScreen.EditTBTang.Text = codes[i].code;
      WubiLookup(s, editor);
      double t1 = ThreadSeconds();
      lookup[i].push_back(t1 - t0);
      if (round == 0) found += !s.onScreen.WubiCandidates[1].empty();
      t0 = ThreadSeconds();
      const size_t bytes = ReadWhole(codes[i].file, buffer);
      t1 = ThreadSeconds();
      floor[i].push_back(t1 - t0);
      if (bytes == 0)
        std::fprintf(stderr, "ordvik_wubi_bench: %s is empty\n", codes[i].file.c_str());
    }
  }

  std::printf("%zu four-letter codes (%zu with candidates), %d rounds, thread CPU time\n",
              codes.size(), found, rounds);
  std::printf("%-8s %-7s %12s %12s %7s\n", "code", "place", "lookup us", "floor us", "ratio");
  std::vector<double> ratios, lookupMedians, floorMedians;
  for (const char* place : {"early", "middle", "late"}) {
    std::vector<double> placeRatios;
    for (size_t i = 0; i < codes.size(); ++i) {
      if (std::string(codes[i].place) != place) continue;
      const double l = Median(lookup[i]), f = Median(floor[i]);
      placeRatios.push_back(l / f);
      ratios.push_back(l / f);
      lookupMedians.push_back(l);
      floorMedians.push_back(f);
      if (codes[i].code[0] == 'g' || codes[i].code[0] == 't') {
        std::printf("%-8s %-7s %12.1f %12.1f %7.2f\n", codes[i].code.c_str(), place, l * 1e6,
                    f * 1e6, l / f);
      }
    }
    std::printf("median ratio lookup/floor, %s in the file: %.2f\n", place, Median(placeRatios));
  }
  std::printf("median ratio lookup/floor over all codes: %.2f (goal: within 2)\n", Median(ratios));
  std::printf("ratio of the medians: %.2f\n", Median(lookupMedians) / Median(floorMedians));
  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}
