// List files, the lexicon tools' exchange format, made of arbitrary bytes and read with
// arbitrary one-byte separators. Every entry the reader gives is compared with a straightforward
// reading over the file's physical lines, all split and cut to 255 bytes first, so a slip of the
// buffered line reader or of the buffers the reader reuses between entries shows.
//
// Input: a flag byte, the three separators (translation, comment, continuation), then the
// file's bytes. A filler line may put the list's bytes across the line reader's chunk boundary.

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz_support.h"
#include "tools/list_format.h"

namespace ordvik {
namespace {

constexpr const char* kName = "list_reader_fuzzer";
constexpr size_t kChunk = 1 << 16;

enum Flag : uint8_t {
  kDefaultSeparators = 1 << 0,
  kReferenceMark = 1 << 1,  // "#" as the continuation mark, as the writer's empty box gives it
  kStretch = 1 << 2,
};

class ReferenceList {
 public:
  ReferenceList(std::string_view bytes, ListSeparators seps) : seps_(seps) {
    for (std::string& line : fuzz::PlainLines(bytes)) {
      if (line.size() > kMaxPhysicalLine) line.resize(kMaxPhysicalLine);
      lines_.push_back(std::move(line));
    }
  }
  size_t LinesRead() const { return next_; }
  size_t Lines() const { return lines_.size(); }

  // The next logical line, as the list format reads it.
  bool Next(std::optional<ListEntry>& entry) {
    entry.reset();
    std::string line;
    if (!NextNonEmpty(line)) return false;
    if (line.size() <= 3) return true;
    ListEntry e;
    const size_t firstT = line.find(seps_.t);
    std::string head;
    for (const char ch : line.substr(0, firstT)) {
      if (ch != '.') head.push_back(ch);
    }
    e.headword = std::string(TrimPunct(head)).substr(0, kMaxHeadwordBytes);
    if (firstT == std::string::npos) {
      entry = std::move(e);
      return true;
    }
    bool comment = false;
    size_t i = firstT;
    bool more = true;
    while (more) {
      while (i < line.size() && IsSeparator(line[i])) ++i;
      if (i >= line.size()) break;
      std::string item;
      char ender = 0;
      for (;;) {
        if (i >= line.size()) {
          more = false;
          break;
        }
        if (IsSeparator(line[i])) {
          ender = line[i];
          break;
        }
        const char taken = line[i++];
        item.push_back(taken);
        const bool reference = seps_.m == '#' && taken == '&';
        if (i < line.size() && line[i] == seps_.m && !reference) {
          // The rest of this physical line goes; the item goes on in the next non-empty one.
          if (!NextNonEmpty(line)) {
            more = false;
            break;
          }
          i = 0;
        }
      }
      const std::string trimmed(TrimPunct(item));
      auto& items = comment ? e.comments : e.translations;
      if (!trimmed.empty() && items.size() < kMaxListItems) items.push_back(trimmed);
      comment = ender == seps_.c;
    }
    entry = std::move(e);
    return true;
  }

 private:
  bool IsSeparator(char ch) const { return ch == seps_.t || ch == seps_.c; }
  bool NextNonEmpty(std::string& line) {
    while (next_ < lines_.size()) {
      const std::string& l = lines_[next_++];
      if (!l.empty()) {
        line = l;
        return true;
      }
    }
    return false;
  }

  ListSeparators seps_;
  std::vector<std::string> lines_;
  size_t next_ = 0;
};

std::string Describe(const std::optional<ListEntry>& e) {
  if (!e) return "no entry";
  std::string s = "\"" + fuzz::Show(e->headword) + "\"";
  for (const auto& t : e->translations) s += " / \"" + fuzz::Show(t) + "\"";
  for (const auto& c : e->comments) s += " \\ \"" + fuzz::Show(c) + "\"";
  return s;
}

bool Same(const std::optional<ListEntry>& a, const std::optional<ListEntry>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->headword == b->headword && a->translations == b->translations &&
                a->comments == b->comments);
}

}  // namespace
}  // namespace ordvik

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ordvik;
  static const fuzz::TempFolder folder;

  FuzzedDataProvider in(data, size);
  const uint8_t flags = in.ConsumeIntegral<uint8_t>();
  ListSeparators seps;
  seps.t = static_cast<char>(in.ConsumeIntegral<uint8_t>());
  seps.c = static_cast<char>(in.ConsumeIntegral<uint8_t>());
  seps.m = static_cast<char>(in.ConsumeIntegral<uint8_t>());
  if (flags & kDefaultSeparators) seps = ListSeparators{};
  if (flags & kReferenceMark) seps.m = '#';
  std::string file = in.ConsumeRemainingBytesAsString();
  if (flags & kStretch) file = std::string(kChunk - 3 - file.size() % 97, 'x') + "\r\n" + file;

  const auto path = folder.Write("lista.txt", file);
  ReferenceList want(file, seps);
  ListReader reader(path, seps);
  std::optional<ListEntry> got, expected;
  for (size_t n = 1;; ++n) {
    const bool more = reader.Next(got);
    if (more != want.Next(expected)) {
      fuzz::Finding(kName, "entry " + std::to_string(n) + ": the list ends " +
                               (more ? "later" : "earlier") + " than the reference");
    }
    if (!more) break;
    if (!Same(got, expected)) {
      fuzz::Finding(kName, "entry " + std::to_string(n) + " " + Describe(got) + ", reference " +
                               Describe(expected));
    }
    if (reader.LinesRead() != want.LinesRead()) {
      fuzz::Finding(kName, "entry " + std::to_string(n) + ": " +
                               std::to_string(reader.LinesRead()) + " lines read, reference " +
                               std::to_string(want.LinesRead()));
    }
  }
  if (CountLines(path) != want.Lines())
    fuzz::Finding(kName, "CountLines differs from the reference");
  folder.Empty();
  return 0;
}
