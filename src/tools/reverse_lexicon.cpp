// Lexicon reversal: every (translation, headword) pair of the source becomes the record
// "." + translation with the content line headword in the target, merged with what is there.
// The pairs are gathered per target letter file first, on disk once they outgrow the spill's
// budget; each file is then read, merged piece by piece and written once. A letter file the run
// creates is written once too, with its pairs already in: creating it empty first and rewriting
// it would only cost a second write. One source file, one target letter's pairs and one target
// file are in memory at a time, and the merge's own structures for one piece of it.
#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <set>
#include <utility>

#include "base/line_reader.h"
#include "base/utf8.h"
#include "lexicon/file_letter.h"
#include "lexicon/lexicon_files.h"
#include "tools/entry_file_merger.h"
#include "tools/letter_file_batch.h"
#include "tools/letter_spill.h"
#include "tools/lexicon_tools.h"
#include "tools/lexicon_write_lock.h"
#include "tools/piecewise_reversal.h"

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

// A pair in the bytes a letter's pairs were read back into: where its fields begin.
struct Pair {
  uint64_t prefix;  ///< of the translation's order key, which decides most comparisons
  size_t at;        ///< of the pair's record; the records lie in the order read
};

// A letter's pairs, read back from the spill, in the order of the target's keys and among pairs
// of one key in the order they were read.
class LetterPairs {
 public:
  explicit LetterPairs(std::string bytes) : bytes_(std::move(bytes)) {
    for (SpillCursor c(bytes_); !c.AtEnd();) {
      const size_t at = bytes_.size() - c.Rest();
      const std::string_view t = c.Text();
      c.Text();
      pairs_.push_back({OrderKey::PrefixOf(t.substr(std::min<size_t>(1, t.size()))), at});
    }
    SortByPrefix();
    // Pairs with the same first eight bytes of key, rare but for repeated words, are ordered
    // by the whole key; the sort by prefix left each key's pairs in the order read.
    const auto byKey = [&](const Pair& a, const Pair& b) { return Key(a) < Key(b); };
    for (auto run = pairs_.begin(); run != pairs_.end();) {
      auto end = run + 1;
      while (end != pairs_.end() && end->prefix == run->prefix) ++end;
      if (end - run > 1) std::stable_sort(run, end, byKey);
      run = end;
    }
  }
  size_t Size() const { return pairs_.size(); }
  /// The k-th pair in key order: its place among the records and its two texts.
  void Get(size_t k, size_t& at, std::string_view& t, std::string_view& h) const {
    at = pairs_[k].at;
    SpillCursor c(std::string_view(bytes_).substr(at));
    t = c.Text();
    h = c.Text();
  }
  /// The place of the pair read last.
  size_t Last() const {
    size_t last = 0;
    for (const Pair& p : pairs_) last = std::max(last, p.at);
    return last;
  }

 private:
  std::string_view Key(const Pair& p) const {
    const std::string_view t = SpillCursor(std::string_view(bytes_).substr(p.at)).Text();
    return t.substr(std::min<size_t>(1, t.size()));
  }
  // A radix sort of the prefixes, eleven bits a pass from the lowest: stable, so pairs of one
  // prefix keep the order they were read in, and without the comparisons of a sort that look
  // into the pairs' bytes.
  void SortByPrefix() {
    constexpr int kBits = 11;
    constexpr size_t kDigits = size_t{1} << kBits;
    std::vector<Pair> other(pairs_.size());
    std::vector<size_t> count(kDigits);
    for (int shift = 0; shift < 64; shift += kBits) {
      std::fill(count.begin(), count.end(), 0);
      for (const Pair& p : pairs_) ++count[(p.prefix >> shift) & (kDigits - 1)];
      // A pass where every pair has the same digit changes nothing.
      if (std::find(count.begin(), count.end(), pairs_.size()) != count.end()) continue;
      size_t sum = 0;
      for (size_t& c : count) sum += std::exchange(c, sum);
      for (const Pair& p : pairs_) other[count[(p.prefix >> shift) & (kDigits - 1)]++] = p;
      pairs_.swap(other);
    }
  }
  std::string bytes_;
  std::vector<Pair> pairs_;
};

}  // namespace

ReversalEffects ReverseLexicon(const std::string& source, const std::string& target,
                               const CharacterState& chars, ToolOutput& out,
                               const ToolProgress& progress, const LockWait& wait,
                               bool latin1Headwords) {
  const FolderLock lock = LockLexiconForWriting(target, wait);
  ReversalEffects effects;
  LetterSpill spill(target);
  std::string converted;
  size_t lettersWithPairs = 0;
  // The letter of the pair read last: only its merge shows in the lookup area.
  int lastLetter = -1;
  // Whether a letter names a file, asked once per letter rather than once per pair.
  std::array<signed char, 256> named{};
  std::string_view head;
  std::string lastHeadword;
  std::vector<std::string_view> translations;
  std::string log, shown;
  size_t skipped = 0;
  std::set<unsigned char> skippedLetters;
  for (auto it = kStandardLetters.begin() + 9; *it != '{'; ++it) {
    Report(progress, LetterProgress(*it) / 2);
    const fs::path path = LetterFilePath(source, *it, kEntrySuffix);
    if (!FileExists(path)) continue;
    const std::string bytes = ReadWholeFile(path);
    RecordReader reader(bytes);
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
        if (latin1Headwords) converted = BytesToDisplayUtf8(head.substr(1));
        const std::string_view h = latin1Headwords ? std::string_view(converted) : head.substr(1);
        if (!translations.empty()) {
          effects.anyPair = true;
          lastHeadword.assign(h);
        }
        for (std::string_view t : translations) {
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
          if (!spill.Has(letter)) ++lettersWithPairs;
          std::string& record = spill.Open(letter);
          PutText(record, t);
          PutText(record, h);
          spill.Added(letter);
          lastLetter = letter;
        }
      }
      shown.clear();
      AppendDisplayUtf8(shown, log);
      out.AddLine(shown);
    }
  }
  effects.lastHeadword = std::move(lastHeadword);
  spill.Seal();
  if (skipped > 0) out.AddMessage(SkippedPairsMessage(skipped, skippedLetters));

  // The missing letter files and the merged ones reach the disk together; a merged file that
  // is new is written once, with its pairs in.
  LetterFileBatch batch;
  std::bitset<256> merged;
  for (size_t letter = 0; letter < 256; ++letter) merged[letter] = spill.Has(letter);
  PrepareLetterFiles(target, batch, merged);

  size_t done = 0;
  for (size_t letter = 0; letter < 256; ++letter) {
    if (!spill.Has(letter)) continue;
    Report(progress, 50 + static_cast<int>(done++ * 50 / lettersWithPairs));
    // Merged in key order, the pairs of each key in the order read: a pair's merge depends only
    // on the pairs of its own key before it, so the file comes out as merging them in the order
    // read gives, and the merger needs no ordered index.
    const LetterPairs pairs(spill.Take(static_cast<unsigned char>(letter)));
    const size_t shownAt = static_cast<int>(letter) == lastLetter ? pairs.Last() : SIZE_MAX;
    const fs::path path = LetterFilePath(target, static_cast<unsigned char>(letter), kEntrySuffix);
    const bool existed = FileExists(path);
    const std::string file =
        existed ? ReadWholeFile(path) : HeaderAndEndRecords(static_cast<unsigned char>(letter));
    batch.Begin(path, existed);
    MergeInPieces(
        file, pairs.Size(),
        [&](size_t k, ReversalPair& p) {
          size_t at = 0;
          pairs.Get(k, at, p.translation, p.headword);
          p.outcome = at == shownAt ? &effects.lastMerge : nullptr;
        },
        [&](std::string_view part) { batch.Append(part); });
    if (shownAt != SIZE_MAX) effects.anyMerge = true;
    batch.End();
  }
  out.Flush();
  batch.Commit();
  Report(progress, 100);
  return effects;
}

}  // namespace ordvik
