// Lexicon to list, list reversal, list merge and word count: tools that read files and write
// only into the output box.
#include <cmath>
#include <map>

#include "base/line_reader.h"
#include "base/utf8.h"
#include "lexicon/file_letter.h"
#include "lexicon/lexicon_files.h"
#include "tools/lexicon_tools.h"

namespace ordvik {

namespace fs = std::filesystem;

// Maps 'a' to 0 and 'z' to 100, four percent a letter, so 'm' gives 48. Bytes outside that range
// are clamped: a digit gives 0, and 0xE4 gives 100.
int LetterProgress(unsigned char letter) {
  const double p = std::round((static_cast<int>(letter) - 'a') * 100.0 / 25.0);
  return p < 0 ? 0 : p > 100 ? 100 : static_cast<int>(p);
}

namespace {

// A false answer from the callback stops the tool by exception, which unwinds it from inside its
// loops; lines already added to the output are not taken back. An empty callback means no
// reporting.
void Report(const ToolProgress& progress, int percent) {
  if (progress && !progress(percent)) throw ToolStopped();
}

bool StartsWithDot(std::string_view line) {
  return !line.empty() && line[0] == '.';
}

std::string Cut(std::string_view text, size_t n) {
  return std::string(text.substr(0, n));
}

// Comment lines of every headword line of a comment file, read once per letter. A headword
// found twice gets the lines of both places; an empty comment line counts as one blank, and
// the last line of the file is never taken.
std::map<std::string, std::vector<std::string>> ReadCommentRecords(const fs::path& path) {
  std::vector<std::string> lines;
  LineReader reader(path);
  // The view is valid only until the reader reads on, so the lines are copied before the
  // look-ahead below.
  std::string_view v;
  while (reader.Next(v)) lines.emplace_back(v);
  std::map<std::string, std::vector<std::string>> records;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!StartsWithDot(lines[i])) continue;
    // The key keeps its leading dot, as does the headword that LexiconToList looks up with.
    auto& taken = records[lines[i]];
    // With the lines ".ab", "x", "y", the loop takes "x" and stops at "y", since k + 1 then equals
    // the line count.
    for (size_t k = i + 1; k + 1 < lines.size() && !StartsWithDot(lines[k]); ++k)
      taken.push_back(lines[k].empty() ? " " : lines[k]);
  }
  return records;
}

}  // namespace

// Streams each letter file with one record in hand: `head` is its headword line, `next` the
// headword line that ended it. A record becomes one logical line, translations before comments,
// broken into physical lines by `append`.
void LexiconToList(const std::string& folder, const SeparatorTexts& typed, bool withComments,
                   bool toUtf8, const CharacterState& chars, ToolOutput& out,
                   const ToolProgress& progress) {
  const SeparatorTexts seps = WriterSeparators(typed);
  const auto convert = [&](std::string_view text) {
    return toUtf8 ? CodePageToUtf8(text, chars) : std::string(text);
  };
  const auto emit = [&](std::string_view line) { out.AddLine(BytesToDisplayUtf8(line)); };

  for (unsigned char letter : kStandardLetters) {
    if (letter == '{') break;
    Report(progress, LetterProgress(letter));
    const fs::path path = LetterFilePath(folder, letter, kEntrySuffix);
    if (!FileExists(path)) continue;
    std::map<std::string, std::vector<std::string>> comments;
    const fs::path commentPath = LetterFilePath(folder, letter, kCommentSuffix);
    if (withComments && FileExists(commentPath)) comments = ReadCommentRecords(commentPath);

    LineReader reader(path);
    std::string_view v;
    std::string head;
    if (reader.Next(v)) head.assign(v);
    while (reader.HasMore()) {
      std::string line = Cut(convert(head), 250);
      const auto append = [&](const std::string& sep, std::string_view item) {
        // An item is not split over two lines: if it does not fit, the line is closed with the
        // continuation mark and the item opens the next one behind its separator. With 240 bytes
        // in the line and a separator of 3, an item of 5 still fits (248) and one of 6 does not.
        if (line.size() + sep.size() + item.size() > 248) {
          line.append(seps.continuation);
          emit(line);
          line.clear();
        }
        line.append(sep).append(item);
        // Even a fresh line can be too short for a long item, whose tail past 250 bytes is lost.
        if (line.size() > 250) line.resize(250);
      };
      std::string next;
      while (reader.Next(v)) {
        if (StartsWithDot(v)) {
          // Copied because `v` dies at the next read, while this headword is needed for the whole
          // next round.
          next.assign(v);
          break;
        }
        if (!v.empty()) append(seps.translation, convert(v));
      }
      // The comment file is in lexicon bytes, so it is searched with the headword as read.
      if (const auto it = comments.find(head); it != comments.end())
        for (const auto& c : it->second) append(seps.comment, convert(c));
      emit(line);
      head = next;
    }
  }
}

// Turns each translation into a line of its own with the headword behind it: "hus / house /
// building" gives "house / hus" and "building / hus". Comments are left out, and the typed
// separators affect reading only.
void ReverseList(const fs::path& list, const SeparatorTexts& typed, const CharacterState& chars,
                 ToolOutput& out, const ToolProgress& progress) {
  const auto seps = ReaderSeparators(typed, chars);
  if (!seps) {
    out.AddMessage(kListSeparatorRefusal);
    out.refused = true;
  }
  // Checked even after a separator refusal, so that one run can show both messages.
  if (!FileExists(list)) {
    out.AddMessage(kSourceMissing);
    out.refused = true;
  }
  if (out.refused) return;
  const size_t total = CountLines(list);
  ListReader reader(list, *seps);
  std::optional<ListEntry> entry;
  size_t reported = 0;
  while (reader.Next(entry)) {
    if (entry) {
      for (const auto& t : entry->translations)
        out.AddLine(BytesToDisplayUtf8(t + " / " + entry->headword));
    }
    // One entry may span several physical lines, so the count can jump past a multiple of 1000;
    // the distance from the last report is tested instead. The test of `total` guards the
    // division.
    if (total > 0 && reader.LinesRead() - reported >= 1000) {
      reported = reader.LinesRead();
      Report(progress, static_cast<int>(std::lround(reported * 100.0 / total)));
    }
  }
  Report(progress, 100);
}

void MergeLists(const fs::path& first, const fs::path& second, const std::string& widthText,
                const std::string& separator, ToolOutput& out) {
  int width = 0;
  try {
    size_t used = 0;
    width = std::stoi(widthText, &used);
    // std::stoi stops quietly at the first character it can't use: "12x" gives 12 with `used` at
    // 2, and the width falls back to 0. Text without a number, or a number too large for int,
    // throws and also ends as 0.
    if (used != widthText.size()) width = 0;
  } catch (const std::exception&) {
    width = 0;
  }
  if (width > kMaxMergeWidth) {
    out.AddMessage(kMergeWidthRefusal);
    out.refused = true;
    return;
  }
  if (!FileExists(first) || !FileExists(second)) {
    out.AddMessage(kSourceMissing);
    out.refused = true;
    return;
  }
  LineReader a(first), b(second);
  std::string_view va, vb;
  std::string line;
  // Pairs the lines by position and stops with the shorter file; what remains of the longer one is
  // not written.
  while (a.HasMore() && b.HasMore()) {
    a.Next(va);
    line.assign(va);
    b.Next(vb);
    // Pads to one more than the width: at width 10, lines of 3 and of 10 bytes both grow to 11,
    // while longer ones stay as they are and push the second column right. The comparison is
    // signed, so a negative width pads nothing.
    if (static_cast<long>(line.size()) <= width) line.resize(static_cast<size_t>(width) + 1, ' ');
    out.AddLine(BytesToDisplayUtf8(line.append(separator).append(vb)));
  }
}

// Writes a row for each letter, with zeros where the file is missing, then the sums. Lines that
// don't start with a dot are counted in the second number, empty ones included.
void WordCount(const std::string& folder, const CharacterState& chars, ToolOutput& out) {
  std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789";
  letters.append({'\xE4', '\xE5', '\xF6', '\xFC', '&'});
  long totalHeads = 0, totalLines = 0;
  for (char shown : letters) {
    // The file is found by the lowercase letter, while the row shows the letter as listed above.
    const auto letter = static_cast<unsigned char>(LowerLatin1(static_cast<unsigned char>(shown)));
    const fs::path path = LetterFilePath(folder, letter, kEntrySuffix);
    long heads = 0, lines = 0;
    bool emptyLine = false, pendingEmpty = false;
    if (FileExists(path)) {
      LineReader reader(path);
      std::string_view v;
      while (reader.Next(v)) {
        if (StartsWithDot(v)) {
          ++heads;
        } else {
          ++lines;
        }
        // An empty line is flagged only once a non-empty line follows it, so empty lines at the
        // end of a file don't count. The test must come before `pendingEmpty` is updated, as it
        // asks about the previous line.
        if (!v.empty() && pendingEmpty) emptyLine = true;
        pendingEmpty = v.empty();
      }
    }
    totalHeads += heads;
    totalLines += lines;
    std::string report(1, shown);
    report.append("  Uppslagsord     ").append(std::to_string(heads));
    report.append("   Utord    ").append(std::to_string(lines));
    if (emptyLine) report.append("  Inneh\xE5ller tomrad");
    // The report is the program's own text, with the letter as its Latin-1 byte.
    CharacterState latin1 = chars;
    latin1.CodeOffset = 0;
    out.AddLine(CodePageToUtf8(Cut(report, 250), latin1));
  }
  out.AddLine("Summa  Uppslagsord     " + std::to_string(totalHeads) + "   Utord    " +
              std::to_string(totalLines));
}

}  // namespace ordvik
