// A lexicon's web files (web.txt and weblista.txt) made of arbitrary bytes, read by the media
// step and by the web list, and every proposal and list link they give opened. The tables stay
// within their limits, each proposal and link is a line of its file, and every list address is
// compared with a straightforward template scan written here; a ">" file that leads out of the
// lexicon folder is not opened.
//
// Input: the looked-up word, the text of the lookup box, web.txt (random-length strings), then
// weblista.txt (the rest).

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/codepage.h"
#include "fuzz_support.h"
#include "media/entry_media.h"
#include "media/web_links.h"
#include "state/media_state.h"
#include "state/shared_state.h"

namespace ordvik {
namespace {

constexpr const char* kName = "web_file_fuzzer";

// The template as a reader of the format would scan it: outside any quoted part, inside one, or
// just after one closed, where the next quote puts the word in and opens the next part.
std::string PlainAddress(std::string_view line, std::string_view word) {
  enum class At { Outside, Inside, Closed } at = At::Outside;
  std::string out;
  for (const char c : line) {
    if (c != '"') {
      if (at == At::Inside) out.push_back(c);
      continue;
    }
    if (at == At::Outside) {
      at = At::Inside;
    } else if (at == At::Inside) {
      at = At::Closed;
    } else {
      out.append(word);
      at = At::Inside;
    }
  }
  return out;
}

// Each byte of the word replaced by the texts of all the entry's first `count` codes equal to
// it, in order; a byte no code names stays.
// Whether the file `name` of the folder stays below the folder when its "." and ".." are walked
// one component at a time from the folder's own components.
bool PlainStaysInside(const std::string& folder, std::string_view name) {
  const auto components = [](std::string_view path) {
    std::vector<std::string> out;
    for (size_t start = 0; start <= path.size();) {
      const size_t slash = std::min(path.find('/', start), path.size());
      out.emplace_back(path.substr(start, slash - start));
      start = slash + 1;
    }
    return out;
  };
  std::vector<std::string> base;
  for (auto& c : components(folder))
    if (!c.empty() && c != ".") base.push_back(c);
  std::vector<std::string> walked = base;
  for (auto& c : components(name)) {
    if (c.empty() || c == ".") continue;
    if (c == "..") {
      if (!walked.empty()) walked.pop_back();
    } else {
      walked.push_back(c);
    }
  }
  return walked.size() > base.size() && std::equal(base.begin(), base.end(), walked.begin());
}

std::string PlainRecode(std::string_view word, const WebEntry& e, int count) {
  count = std::clamp(count, 0, kWebReplacements);
  std::string out;
  for (const char byte : word) {
    std::string texts;
    bool named = false;
    for (int k = 1; k <= count; ++k) {
      if (e.Code[static_cast<size_t>(k)] != byte) continue;
      texts += e.Text[static_cast<size_t>(k)];
      named = true;
    }
    out += named ? texts : std::string(1, byte);
  }
  return out;
}

std::set<std::string> LinesOf(std::string_view bytes) {
  const std::vector<std::string> lines = fuzz::PlainLines(bytes);
  return {lines.begin(), lines.end()};
}

}  // namespace
}  // namespace ordvik

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ordvik;
  static const fuzz::TempFolder folder;

  FuzzedDataProvider in(data, size);
  const std::string word = in.ConsumeRandomLengthString(24);
  const std::string typed = in.ConsumeRandomLengthString(24);
  const std::string web = in.ConsumeRandomLengthString(4000);
  const std::string list = in.ConsumeRemainingBytesAsString();

  folder.Empty();
  std::filesystem::create_directories(folder.Root() / "lex/sven/web");
  folder.Write("lex/sven/web/web.txt", web);
  folder.Write("lex/sven/web/weblista.txt", list);

  SharedState s = MakeStartupState();
  s.ProgramDir = folder.Root().string();
  s.TillbDir = (folder.Root() / "Tillb").string();
  s.Lex1Dir = s.ActiveLexDir = (folder.Root() / "lex/sven").string();
  s.Lex2Dir = (folder.Root() / "lex/ensv").string();
  s.lookup.MediaWord = word;
  s.lookup.Edit1.Text = typed;
  MediaStep(s);

  MediaState& m = s.media;
  if (m.WebCount < 0 || m.WebCount > kWebEntries) {
    fuzz::Finding(kName, "web count " + std::to_string(m.WebCount));
  }
  const std::set<std::string> webLines = LinesOf(web);
  for (int k = 1; k <= m.WebCount; ++k) {
    const std::string& line = m.WebTable[static_cast<size_t>(k)].Line;
    if (line.size() < 4 || !webLines.contains(line)) {
      fuzz::Finding(
          kName, "proposal " + std::to_string(k) + " is no line of the file: " + fuzz::Show(line));
    }
  }
  // Each proposal opened as its box would open it; the last may show the web list.
  const int proposals = m.WebCount;
  for (int k = 1; k <= proposals; ++k) {
    m.WebCount = k;
    OpenWebLink(s, CodePageToUtf8(m.WebTable[static_cast<size_t>(k)].Line, s.chars));
  }

  LoadWebList(s);
  const std::vector<std::string>& items = m.ListBoxWebLista.Items;
  if (items.size() > static_cast<size_t>(kWebListEntries) ||
      m.WebListIndex != static_cast<int>(items.size())) {
    fuzz::Finding(kName, std::to_string(items.size()) + " list items, index " +
                             std::to_string(m.WebListIndex));
  }
  const std::set<std::string> listLines = LinesOf(list);
  s.lookup.Edit1.Text = typed;
  for (size_t i = 0; i < items.size(); ++i) {
    const WebEntry& e = m.WebListTable[i + 1];
    if (e.Line.size() < 4 || (e.Line[0] != '<' && e.Line[0] != '>') ||
        !listLines.contains(e.Line)) {
      fuzz::Finding(kName, "list link " + std::to_string(i + 1) + ": " + fuzz::Show(e.Line));
    }
    const std::string line = CodePageToUtf8(e.Line, s.chars);
    std::string want = PlainAddress(line, PlainRecode(typed, e, e.EntryReplCount));
    if (!want.empty() && line[0] == '>') {
      want = PlainStaysInside(s.ActiveLexDir, want) ? s.ActiveLexDir + "/" + want : std::string();
    }
    const std::string before = "(ingen adress)";
    s.ViewerUrl = before;
    m.ListBoxWebLista.ItemIndex = static_cast<int>(i);
    OpenWebListItem(s);
    const std::string& got = s.ViewerUrl;
    if (got != (want.empty() ? before : want)) {
      fuzz::Finding(kName, "link " + fuzz::Show(line) + " with " + fuzz::Show(typed) + " gave " +
                               fuzz::Show(got) + ", not " + fuzz::Show(want));
    }
  }
  return 0;
}
