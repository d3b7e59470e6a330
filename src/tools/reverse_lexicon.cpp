// Lexicon reversal: every (translation, headword) pair of the source becomes the record
// "." + translation with the content line headword in the target, merged with what is there.
// The pairs are gathered per target letter file first; each file is then read, merged and
// written once. A letter file the run creates is written once too, with its pairs already in:
// creating it empty first and rewriting it would only cost a second write.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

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

// Reads the source entry file record by record through a look-ahead line.
class RecordReader {
 public:
  explicit RecordReader(const fs::path& path) : reader_(path) {}

  /// Skips to the first headword line; false when the file has none.
  bool Start() {
    std::string_view v;
    while (reader_.Next(v)) {
      if (!v.empty() && v[0] == '.') {
        lookAhead_.assign(v);
        return true;
      }
    }
    return false;
  }
  bool AtEnd() { return !reader_.HasMore(); }
  const std::string& LookAhead() const { return lookAhead_; }

  /// ReadNextEntry: the headword line and its translations; blank lines and lines that begin
  /// with a blank or a control byte are skipped, trailing ones stripped.
  void ReadNextEntry(std::string& head, std::vector<std::string>& translations) {
    head = lookAhead_.substr(0, 255);
    translations.clear();
    do {
      ReadLookAhead();
      while ((lookAhead_.empty() || static_cast<unsigned char>(lookAhead_[0]) < 33) && !eof_)
        ReadLookAhead();
      while (!lookAhead_.empty() && static_cast<unsigned char>(lookAhead_.back()) < 33)
        lookAhead_.pop_back();
      if (lookAhead_.size() > 250) lookAhead_.resize(250);
      if (!lookAhead_.empty() && lookAhead_[0] == '.') break;
      if (!lookAhead_.empty() && translations.size() < kMaxListItems)
        translations.push_back(lookAhead_);
    } while (!eof_);
  }

 private:
  void ReadLookAhead() {
    std::string_view v;
    if (reader_.Next(v)) {
      lookAhead_.assign(v);
    } else {
      eof_ = true;
      lookAhead_.clear();
    }
  }
  LineReader reader_;
  std::string lookAhead_;
  bool eof_ = false;
};

struct Pair {
  std::string translation, headword;
  size_t seq;
};

}  // namespace

ReversalEffects ReverseLexicon(const std::string& source, const std::string& target,
                               const CharacterState& chars, ToolOutput& out,
                               const ToolProgress& progress, const LockWait& wait,
                               bool latin1Headwords) {
  const FolderLock lock = LockLexiconForWriting(target, wait);
  ReversalEffects effects;
  std::map<unsigned char, std::vector<Pair>> pairs;
  // Whether a letter names a file, asked once per letter rather than once per pair.
  std::array<signed char, 256> named{};
  size_t seq = 0;
  std::string head;
  std::vector<std::string> translations;
  for (auto it = kStandardLetters.begin() + 9; *it != '{'; ++it) {
    Report(progress, LetterProgress(*it) / 2);
    const fs::path path = LetterFilePath(source, *it, kEntrySuffix);
    if (!FileExists(path)) continue;
    RecordReader reader(path);
    if (!reader.Start()) {
      out.AddMessage("Filen: " + path.string() + "har inget uppslagsord");
      continue;
    }
    while (!reader.AtEnd()) {
      reader.ReadNextEntry(head, translations);
      std::string log = head + "      ";
      for (const auto& t : translations) {
        if (log.size() + 1 + t.size() >= 250) break;
        log.append("/").append(t);
      }
      if (head.size() > 1 && head[0] == '.') {
        const std::string h = latin1Headwords ? BytesToDisplayUtf8(head.substr(1)) : head.substr(1);
        for (const auto& t : translations) {
          effects.anyPair = true;
          effects.lastHeadword = h;
          // The last record of a file, normally its end record, is not reversed.
          const std::string& next = reader.LookAhead();
          if (next.empty() || next[0] != '.') continue;
          const unsigned char letter = FileLetterOf(t, LetterMode::Primary, chars);
          if (named[letter] == 0)
            named[letter] = LetterFileName(letter, kEntrySuffix).empty() ? -1 : 1;
          if (named[letter] < 0) {
            out.AddMessage("Ordet " + BytesToDisplayUtf8(t) +
                           " har ingen bokstavsfil och lades inte in");
            continue;
          }
          pairs[letter].push_back({t, h, seq++});
        }
      }
      out.AddLine(BytesToDisplayUtf8(log));
    }
  }

  // The missing letter files and the merged ones reach the disk together; a merged file that
  // is new replaces its empty one in the batch.
  LetterFileBatch batch;
  PrepareLetterFiles(target, batch);

  // Only the merge of the last pair read shows in the lookup area.
  size_t lastSeq = 0;
  for (const auto& [letter, list] : pairs)
    if (!list.empty()) lastSeq = std::max(lastSeq, list.back().seq);
  size_t done = 0;
  for (auto& [letter, list] : pairs) {
    Report(progress, 50 + static_cast<int>(done++ * 50 / pairs.size()));
    const fs::path path = LetterFilePath(target, letter, kEntrySuffix);
    const bool existed = FileExists(path);
    EntryFileMerger merger(existed ? ReadWholeFile(path) : HeaderAndEndRecords(letter));
    for (const auto& p : list) {
      if (p.seq == lastSeq) {
        effects.anyMerge = true;
        effects.lastMerge = merger.Add(p.translation, p.headword);
      } else {
        merger.Add(p.translation, p.headword, nullptr);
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
