// Lexicon reversal: every (translation, headword) pair of the source becomes the record
// "." + translation with the content line headword in the target, merged with what is there.
// The pairs are gathered per target letter file first; each file is then read, merged and
// written once. A letter file the run creates is written once too, with its pairs already in:
// creating it empty first and rewriting it would only cost a second write.
#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <deque>
#include <set>

#include "base/line_reader.h"
#include "base/utf8.h"
#include "lexicon/file_letter.h"
#include "lexicon/lexicon_files.h"
#include "tools/entry_file_merger.h"
#include "tools/letter_file_batch.h"
#include "tools/lexicon_tools.h"
#include "tools/lexicon_write_lock.h"

namespace ordvik {

namespace fs = std::filesystem;

namespace {

void Report(const ToolProgress& progress, int percent) {
  if (progress && !progress(percent)) throw ToolStopped();
}

// Reads a source entry file, held in memory, record by record through a look-ahead line. The
// lines are views of the file's bytes, so the pairs gathered from it need no copies.
class RecordReader {
 public:
  explicit RecordReader(std::string_view bytes) : lines_(bytes) {}

  /// Skips to the first headword line; false when the file has none.
  bool Start() {
    std::string_view v;
    while (lines_.Next(v)) {
      if (!v.empty() && v[0] == '.') {
        lookAhead_ = v;
        return true;
      }
    }
    return false;
  }
  bool AtEnd() const { return !lines_.HasMore(); }
  std::string_view LookAhead() const { return lookAhead_; }

  /// ReadNextEntry: the headword line and its translations; blank lines and lines that begin
  /// with a blank or a control byte are skipped, trailing ones stripped.
  void ReadNextEntry(std::string_view& head, std::vector<std::string_view>& translations) {
    head = lookAhead_.substr(0, 255);
    translations.clear();
    do {
      ReadLookAhead();
      while ((lookAhead_.empty() || static_cast<unsigned char>(lookAhead_[0]) < 33) && !eof_)
        ReadLookAhead();
      while (!lookAhead_.empty() && static_cast<unsigned char>(lookAhead_.back()) < 33)
        lookAhead_.remove_suffix(1);
      lookAhead_ = lookAhead_.substr(0, 250);
      if (!lookAhead_.empty() && lookAhead_[0] == '.') break;
      if (!lookAhead_.empty() && translations.size() < kMaxListItems)
        translations.push_back(lookAhead_);
    } while (!eof_);
  }

 private:
  void ReadLookAhead() {
    if (!lines_.Next(lookAhead_)) {
      eof_ = true;
      lookAhead_ = {};
    }
  }
  LineCursor lines_;
  std::string_view lookAhead_;
  bool eof_ = false;
};

// Whether a pair of the letter goes into the target. A letter file the target has takes it (the
// standard letters' files are made by the run); a new one is made for any other letter but a
// blank, a dot or a control byte, which the reader never takes a translation to begin with and
// which would only name a hidden or unreadable file: " alt.lex", ".alt.lex".
bool TakesPairs(const std::string& target, unsigned char letter) {
  if (std::find(kStandardLetters.begin(), kStandardLetters.end(), letter) !=
      kStandardLetters.end()) {
    return true;
  }
  const fs::path path = LetterFilePath(target, letter, kEntrySuffix);
  if (path.empty()) return false;
  if (FileExists(path)) return true;
  const bool blankOrControl = letter <= ' ' || (letter >= 0x7F && letter <= 0xA0);
  return !blankOrControl && letter != '.';
}

std::string SkippedPairsMessage(size_t skipped, const std::set<unsigned char>& letters) {
  std::string names;
  for (const unsigned char letter : letters) {
    if (!names.empty()) names += " ";
    // A blank or a control byte would not show: those are named by their value.
    if (letter > 32 && letter < 127) {
      names.push_back(static_cast<char>(letter));
    } else if (letter >= 0xA0) {
      names += Latin1ByteToUtf8(letter);
    } else {
      names += "(byte " + std::to_string(letter) + ")";
    }
  }
  return std::to_string(skipped) +
         " par lades inte in: deras bokstav är ett blanktecken, en punkt eller ett styrtecken, "
         "som inte får ge en ny bokstavsfil: " +
         names;
}

// Views of the source files, which the run keeps in memory to its end.
struct Pair {
  std::string_view translation, headword;
  size_t seq;
  uint64_t prefix;  ///< of the translation's order key, which decides most comparisons
};

// The order of the target's keys, and among pairs of one key the order they were read in.
bool InKeyOrder(const Pair& a, const Pair& b) {
  if (a.prefix != b.prefix) return a.prefix < b.prefix;
  const int c = a.translation.substr(1).compare(b.translation.substr(1));
  return c != 0 ? c < 0 : a.seq < b.seq;
}

}  // namespace

ReversalEffects ReverseLexicon(const std::string& source, const std::string& target,
                               const CharacterState& chars, ToolOutput& out,
                               const ToolProgress& progress, const LockWait& wait,
                               bool latin1Headwords) {
  const FolderLock lock = LockLexiconForWriting(target, wait);
  ReversalEffects effects;
  // The source files, whose bytes the pairs view; a deque never moves them.
  std::deque<std::string> sources;
  // Headwords converted from Latin-1, for the same reason.
  std::deque<std::string> converted;
  std::array<std::vector<Pair>, 256> pairs;
  size_t lettersWithPairs = 0;
  // Whether a letter names a file, asked once per letter rather than once per pair.
  std::array<signed char, 256> named{};
  size_t seq = 0;
  std::string_view head, lastHeadword;
  std::vector<std::string_view> translations;
  std::string log, shown;
  size_t skipped = 0;
  std::set<unsigned char> skippedLetters;
  for (auto it = kStandardLetters.begin() + 9; *it != '{'; ++it) {
    Report(progress, LetterProgress(*it) / 2);
    const fs::path path = LetterFilePath(source, *it, kEntrySuffix);
    if (!FileExists(path)) continue;
    RecordReader reader(sources.emplace_back(ReadWholeFile(path)));
    if (!reader.Start()) {
      out.AddMessage("Filen: " + path.string() + "har inget uppslagsord");
      continue;
    }
    while (!reader.AtEnd()) {
      reader.ReadNextEntry(head, translations);
      log.assign(head).append("      ");
      for (std::string_view t : translations) {
        if (log.size() + 1 + t.size() >= 250) break;
        log.append("/").append(t);
      }
      if (head.size() > 1 && head[0] == '.') {
        const std::string_view h = latin1Headwords
                                       ? converted.emplace_back(BytesToDisplayUtf8(head.substr(1)))
                                       : head.substr(1);
        for (std::string_view t : translations) {
          effects.anyPair = true;
          lastHeadword = h;
          // The last record of a file, normally its end record, is not reversed.
          const std::string_view next = reader.LookAhead();
          if (next.empty() || next[0] != '.') continue;
          const unsigned char letter = FileLetterOf(t, LetterMode::Primary, chars);
          if (named[letter] == 0) named[letter] = TakesPairs(target, letter) ? 1 : -1;
          if (named[letter] < 0) {
            ++skipped;
            skippedLetters.insert(letter);
            continue;
          }
          if (pairs[letter].empty()) ++lettersWithPairs;
          pairs[letter].push_back({t, h, seq++, OrderKey::PrefixOf(t.substr(1))});
        }
      }
      shown.clear();
      AppendDisplayUtf8(shown, log);
      out.AddLine(shown);
    }
  }
  effects.lastHeadword.assign(lastHeadword);
  if (skipped > 0) out.AddMessage(SkippedPairsMessage(skipped, skippedLetters));

  // The missing letter files and the merged ones reach the disk together; a merged file that
  // is new is written once, with its pairs in.
  LetterFileBatch batch;
  std::bitset<256> merged;
  for (size_t letter = 0; letter < pairs.size(); ++letter) merged[letter] = !pairs[letter].empty();
  PrepareLetterFiles(target, batch, merged);

  // Only the merge of the last pair read shows in the lookup area.
  size_t lastSeq = 0;
  for (const auto& list : pairs)
    if (!list.empty()) lastSeq = std::max(lastSeq, list.back().seq);
  size_t done = 0;
  for (size_t letter = 0; letter < pairs.size(); ++letter) {
    std::vector<Pair>& list = pairs[letter];
    if (list.empty()) continue;
    // Merged in key order, the pairs of each key in the order read: a pair's merge depends only
    // on the pairs of its own key before it, so the file comes out as merging them in the order
    // read gives, and the merger needs no ordered index.
    std::sort(list.begin(), list.end(), InKeyOrder);
    Report(progress, 50 + static_cast<int>(done++ * 50 / lettersWithPairs));
    const fs::path path = LetterFilePath(target, static_cast<unsigned char>(letter), kEntrySuffix);
    const bool existed = FileExists(path);
    EntryFileMerger merger(existed ? ReadWholeFile(path)
                                   : HeaderAndEndRecords(static_cast<unsigned char>(letter)));
    for (const auto& p : list) {
      if (p.seq == lastSeq) {
        effects.anyMerge = true;
        merger.AddInKeyOrder(p.translation, p.headword, &effects.lastMerge);
      } else {
        merger.AddInKeyOrder(p.translation, p.headword, nullptr);
      }
    }
    batch.Add(path, merger.Bytes(), existed);
  }
  out.Flush();
  batch.Commit();
  Report(progress, 100);
  return effects;
}

}  // namespace ordvik
