// The count of characters an 8-bit save would garble, asked before every 8-bit save, timed on
// texts of about 1 MB against the conversion the save itself makes (EditorTextToAnsiFile) on the
// same text: ASCII prose, Swedish prose under offset 0, Russian under offset 848 (all storable),
// and Russian under offset 0 (every letter lost, the slow path on every line). The two take
// turns, in thread CPU time; it prints medians and the ratio count/save. Nothing here is a test.

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "text/ansi_check.h"
#include "text/output_file.h"

namespace ordvik::bench {
namespace {

double ThreadCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Lines of about 70 bytes drawn from the words, until the text holds about `bytes` bytes.
std::string Prose(const std::vector<std::string>& words, size_t bytes) {
  std::string text;
  size_t line = 0, k = 0;
  while (text.size() < bytes) {
    const std::string& word = words[(k * 7 + k / 3) % words.size()];
    ++k;
    text += word;
    line += word.size() + 1;
    if (line > 70) {
      text += "\r\n";
      line = 0;
    } else {
      text += ' ';
    }
  }
  return text;
}

struct Case {
  const char* name;
  std::string text;
  int offset;
};

}  // namespace
}  // namespace ordvik::bench

int main() {
  using namespace ordvik;
  using namespace ordvik::bench;
  const size_t size = 1 << 20;
  const std::vector<Case> cases = {
      {"ASCII, offset 0",
       Prose({"the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog,"}, size), 0},
      {"Swedish, offset 0",
       Prose({"här", "är", "en", "text", "på", "svenska", "med", "ö", "och", "å"}, size), 0},
      {"Russian, offset 848",
       Prose({"Это", "текст", "на", "русском", "языке", "для", "проверки"}, size), 848},
      {"Russian, offset 0",
       Prose({"Это", "текст", "на", "русском", "языке", "для", "проверки"}, size), 0},
  };
  std::printf("%-22s %10s %12s %12s %8s\n", "text", "lost", "count (us)", "save (us)", "ratio");
  for (const Case& c : cases) {
    CharacterState chars;
    chars.CodeOffset = c.offset;
    std::vector<double> count, save;
    size_t lost = 0, written = 0;
    for (int round = 0; round < 15; ++round) {
      double t0 = ThreadCpuMicros();
      lost = UnstorableInAnsi(c.text, chars);
      double t1 = ThreadCpuMicros();
      written += EditorTextToAnsiFile(c.text, chars).size();
      double t2 = ThreadCpuMicros();
      count.push_back(t1 - t0);
      save.push_back(t2 - t1);
    }
    const double mc = Median(count), ms = Median(save);
    std::printf("%-22s %10zu %12.0f %12.0f %8.2f\n", c.name, lost, mc, ms, mc / ms);
    if (written == 0) return 1;
  }
  return 0;
}
