#include "lexicon/list_search.h"

#include "base/line_reader.h"
#include "media/entry_media.h"
#include "state/shared_state.h"

namespace ordvik {
namespace {

// Whether the word occurs in "." + line: a word that begins with "." matches only at the start.
bool OccursInDotted(std::string_view line, std::string_view word) {
  if (line.find(word) != std::string_view::npos) return true;
  return !word.empty() && word[0] == '.' && line.substr(0, word.size() - 1) == word.substr(1);
}

std::string WithoutBlanksAndDots(std::string_view word) {
  std::string out;
  for (const char c : word) {
    if (c != ' ' && c != '.') out.push_back(c);
  }
  return out;
}

}  // namespace

void ListSearch(SharedState& s) {
  LookupState& L = s.lookup;
  if (L.ListPath.empty() || !FileExists(L.ListPath)) return;
  s.Button2.Visible = false;
  s.lookup.SynEdit3.Color = colours::kWindow;

  const std::filesystem::path path(L.ListPath);
  LineReader in{path};
  L.CallMedia = false;
  const std::string_view word = L.SearchWord;
  auto& out = s.lookup.SynEdit3.Lines;
  std::string l1, l2, l3;  // the last three lines read by the scan, l1 the newest
  std::string_view line;
  auto readAppend = [&]() {
    in.Next(line);
    out.emplace_back(line);
  };

  while (in.Next(line)) {
    l3 = std::move(l2);
    l2 = std::move(l1);
    l1.assign(line);
    if (!OccursInDotted(l1, word)) continue;

    out.push_back(l3);
    out.push_back(l2);
    out.push_back("." + l1);
    while (!out.back().empty() && out.back().back() == '#' && in.HasMore()) readAppend();
    for (int k = 0; k < 2; ++k) {
      if (in.HasMore()) readAppend();
    }
    L.ListFileDir = path.parent_path().string();
    L.MediaWord = WithoutBlanksAndDots(word);
    L.MediaWordCopy = L.MediaWord;
    if (word[0] == '.') {
      L.MediaTimerInterval = 2000;
      MediaStep(s);
    }
    if (out.back().size() < word.size() + 10) {
      // A short hit line: show the paragraph after it, up to its end or 29 lines. Reading past
      // the end of the file gives an empty line, which ends the paragraph.
      for (int k = 0; k < 29; ++k) {
        if (!in.Next(line)) line = {};
        out.emplace_back(line);
        if (line.empty()) break;
      }
    }
    out.emplace_back(kListHitSeparator);
  }
}

}  // namespace ordvik
