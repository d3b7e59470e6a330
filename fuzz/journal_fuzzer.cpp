// Commit journals made of arbitrary bytes, as a crash or a full disk may leave them. The reader
// is compared with a plain reading of the format (lines ended by LF, a first and a last line,
// three tab-separated fields with %XX escapes); and renames of arbitrary file names, written as a
// journal and read back, must give the same renames.
//
// Input: a flag byte, then the journal's bytes. The same bytes, cut at NUL bytes and slashes,
// give the file names of the renames written and read back.

#include <fuzzer/FuzzedDataProvider.h>

#include "base/commit_journal.h"
#include "fuzz_support.h"

namespace ordvik {
namespace {

namespace fs = std::filesystem;
constexpr const char* kName = "journal_fuzzer";

enum Flag : uint8_t {
  kOutsideTarget = 1 << 0,  // one target lies outside the folder, by its absolute path
  kNoBackups = 1 << 1,
};

std::optional<std::string> PlainUnescaped(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    int value = 0;
    for (const char c : text.substr(i + 1, 2)) {
      const bool digit = c >= '0' && c <= '9', letter = c >= 'A' && c <= 'F';
      if (!digit && !letter) return std::nullopt;
      value = value * 16 + (digit ? c - '0' : c - 'A' + 10);
    }
    out.push_back(static_cast<char>(value));
    i += 2;
  }
  return out;
}

fs::path PlainPath(const fs::path& folder, const std::string& stored) {
  if (stored.empty()) return {};
  return stored[0] == '/' ? fs::path(stored) : folder / stored;
}

std::optional<std::vector<PendingRename>> PlainJournal(const fs::path& folder,
                                                       std::string_view bytes) {
  if (!bytes.empty() && bytes.back() != '\n') return std::nullopt;
  std::vector<std::string> lines;
  std::string line;
  for (const char c : bytes) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  if (lines.size() < 2 || lines.front() != "ordvik-journal 1" || lines.back() != "slut") {
    return std::nullopt;
  }
  std::vector<PendingRename> renames;
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    std::vector<std::optional<std::string>> fields;
    size_t start = 0;
    for (size_t tab; (tab = lines[i].find('\t', start)) != std::string::npos; start = tab + 1) {
      fields.push_back(PlainUnescaped(std::string_view(lines[i]).substr(start, tab - start)));
    }
    fields.push_back(PlainUnescaped(std::string_view(lines[i]).substr(start)));
    if (fields.size() != 3 || !fields[0] || !fields[1] || !fields[2]) return std::nullopt;
    if (fields[0]->empty() || fields[1]->empty()) return std::nullopt;
    renames.push_back({PlainPath(folder, *fields[0]), PlainPath(folder, *fields[1]),
                       PlainPath(folder, *fields[2])});
  }
  return renames;
}

bool Same(const std::vector<PendingRename>& a, const std::vector<PendingRename>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].from != b[i].from || a[i].to != b[i].to || a[i].backup != b[i].backup) return false;
  }
  return true;
}

// File names as a lexicon folder may hold them: any bytes but NUL and "/", never "." or "..".
std::vector<std::string> Names(std::string_view bytes) {
  std::vector<std::string> names;
  std::string name;
  for (const char c : bytes) {
    if (c != '\0' && c != '/') {
      name.push_back(c);
      continue;
    }
    if (!name.empty() && name != "." && name != "..") names.push_back(name);
    name.clear();
  }
  if (!name.empty() && name != "." && name != "..") names.push_back(name);
  return names;
}

}  // namespace
}  // namespace ordvik

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ordvik;
  // Only read, never applied: a fuzzed journal must not rename anything on this machine.
  static const fs::path folder = fs::temp_directory_path() / "ordvik-journal-fuzz" / "lex";

  FuzzedDataProvider in(data, size);
  const uint8_t flags = in.ConsumeIntegral<uint8_t>();
  const std::string bytes = in.ConsumeRemainingBytesAsString();

  const auto got = ParseJournal(folder, bytes);
  const auto want = PlainJournal(folder, bytes);
  if (got.has_value() != want.has_value()) {
    fuzz::Finding(kName, want ? "a whole journal refused" : "a broken journal accepted");
  }
  if (got && !Same(*got, *want)) fuzz::Finding(kName, "the renames differ from the reference");

  std::vector<PendingRename> renames;
  const std::vector<std::string> names = Names(bytes);
  for (size_t i = 0; i + 1 < names.size(); i += 2) {
    PendingRename r{folder / names[i], folder / names[i + 1], {}};
    if (!(flags & kNoBackups)) r.backup = folder / (names[i + 1] + ".bak");
    renames.push_back(r);
  }
  if ((flags & kOutsideTarget) && !renames.empty()) {
    renames.back().to = folder.parent_path() / "annan" / names.front();
  }
  const std::string journal = JournalBytes(folder, renames);
  const auto back = ParseJournal(folder, journal);
  if (!back || !Same(*back, renames)) {
    fuzz::Finding(kName, "renames do not read back from their journal \"" +
                             fuzz::Show(journal.substr(0, 300)) + "\"");
  }
  return 0;
}
