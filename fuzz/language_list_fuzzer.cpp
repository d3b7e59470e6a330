// Language lists (lexlista.tab) made of arbitrary bytes. Every pair read is compared with a
// straightforward split of the file's lines, and the pair picked by its number with the pair at
// that place in the whole list.
//
// Input: a flag byte, the number of the pair to pick (one byte), then the file's bytes.

#include <fuzzer/FuzzedDataProvider.h>

#include "base/utf8.h"
#include "fuzz_support.h"
#include "lexicon/language_list.h"

namespace ordvik {
namespace {

constexpr const char* kName = "language_list_fuzzer";

enum Flag : uint8_t { kNoFile = 1 << 0 };

std::string Display(std::string_view bytes) {
  const std::string shown = BytesToDisplayUtf8(bytes);
  fuzz::CheckDisplayText(kName, bytes, shown);
  return shown;
}

// name "path 1" anything "path 2": the text before the first quote, then the quoted texts; a
// quote left open runs to the end of the line.
LanguagePair ReferencePair(std::string_view line) {
  LanguagePair p;
  const size_t q1 = line.find('"');
  if (q1 == line.npos) {
    p.Name = Display(line.substr(0, line.empty() ? 0 : line.size() - 1));
    return p;
  }
  p.Name = Display(line.substr(0, q1));
  const size_t q2 = line.find('"', q1 + 1);
  if (q2 == line.npos) {
    p.Path1 = Display(line.substr(q1 + 1));
    return p;
  }
  p.Path1 = Display(line.substr(q1 + 1, q2 - q1 - 1));
  const size_t q3 = line.find('"', q2 + 1);
  if (q3 == line.npos) return p;
  const size_t q4 = line.find('"', q3 + 1);
  p.Path2 = Display(q4 == line.npos ? line.substr(q3 + 1) : line.substr(q3 + 1, q4 - q3 - 1));
  return p;
}

std::vector<LanguagePair> ReferenceList(std::string_view bytes) {
  std::vector<LanguagePair> pairs;
  bool preamble = true;
  for (const std::string& line : fuzz::PlainLines(bytes)) {
    if (preamble) {
      preamble = line != "Lista";
    } else if (line.size() > 2) {
      pairs.push_back(ReferencePair(line));
    }
  }
  return pairs;
}

bool Same(const LanguagePair& a, const LanguagePair& b) {
  return a.Name == b.Name && a.Path1 == b.Path1 && a.Path2 == b.Path2;
}

std::string Describe(const LanguagePair& p) {
  return "{\"" + fuzz::Show(p.Name) + "\", \"" + fuzz::Show(p.Path1) + "\", \"" +
         fuzz::Show(p.Path2) + "\"}";
}

}  // namespace
}  // namespace ordvik

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ordvik;
  static const fuzz::TempFolder folder;

  FuzzedDataProvider in(data, size);
  const uint8_t flags = in.ConsumeIntegral<uint8_t>();
  const int n = in.ConsumeIntegral<uint8_t>();
  const std::string file = in.ConsumeRemainingBytesAsString();
  const bool exists = !(flags & kNoFile);
  const auto path = folder.Root() / "lexlista.tab";
  if (exists) folder.Write("lexlista.tab", file);

  const std::vector<LanguagePair> want = exists ? ReferenceList(file) : std::vector<LanguagePair>{};
  const std::vector<LanguagePair> got = ReadLanguageList(path);
  if (got.size() != want.size()) {
    fuzz::Finding(kName,
                  std::to_string(got.size()) + " pairs, reference " + std::to_string(want.size()));
  }
  for (size_t i = 0; i < want.size(); ++i) {
    if (!Same(got[i], want[i])) {
      fuzz::Finding(kName, "pair " + std::to_string(i + 1) + " " + Describe(got[i]) +
                               ", reference " + Describe(want[i]));
    }
  }
  const std::optional<LanguagePair> picked = LanguagePairAt(path, n);
  const bool listed = n >= 1 && static_cast<size_t>(n) <= want.size();
  if (picked.has_value() != listed || (listed && !Same(*picked, want[n - 1]))) {
    fuzz::Finding(kName, "pair number " + std::to_string(n) + " is not the list's pair");
  }
  folder.Empty();
  return 0;
}
