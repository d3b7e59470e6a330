// Insertion of a list into a lexicon folder. The entries are gathered per letter file first;
// each file is then read, merged and written once, with the result that inserting the entries
// one at a time would give.
#include <map>

#include "base/line_reader.h"
#include "base/utf8.h"
#include "lexicon/file_letter.h"
#include "lexicon/lexicon_files.h"
#include "tools/insertion_merger.h"
#include "tools/letter_file_batch.h"
#include "tools/lexicon_tools.h"
#include "tools/lexicon_write_lock.h"

namespace ordvik {

namespace fs = std::filesystem;

namespace {

void Report(const ToolProgress& progress, int percent) {
  if (progress && !progress(percent)) throw ToolStopped();
}

using Batches = std::map<unsigned char, std::vector<InsertionItems>>;

void MergeFiles(const std::string& target, const Batches& batches, std::string_view suffix,
                LetterFileBatch& written, const ToolProgress& progress, int from, int to) {
  size_t done = 0;
  for (const auto& [letter, entries] : batches) {
    Report(progress, from + static_cast<int>(done++ * (to - from) / batches.size()));
    const fs::path path = LetterFilePath(target, letter, suffix);
    // A letter outside the standard ones may still lack its file.
    const bool existed = FileExists(path);
    InsertionMerger merger(existed ? ReadWholeFile(path) : HeaderAndEndRecords(letter));
    for (const auto& e : entries) merger.Add(e);
    written.Add(path, merger.Bytes(), existed);
  }
}

}  // namespace

void InsertList(const fs::path& list, const std::string& target, const SeparatorTexts& typed,
                const CharacterState& chars, ToolOutput& out, const ToolProgress& progress,
                const LockWait& wait) {
  // Another run merging into the same files between our read and our rename would lose its
  // entries: the folder is ours until the last rename.
  const FolderLock lock = LockLexiconForWriting(target, wait);
  const auto seps = ReaderSeparators(typed, chars);
  if (!seps) {
    out.messages.emplace_back(kInsertSeparatorRefusal);
    out.refused = true;
  }
  // The missing letter files are written with the merged ones, or at once when the run is
  // refused: they are made either way.
  LetterFileBatch written;
  PrepareLetterFiles(target, written);
  if (!FileExists(list)) {
    out.messages.emplace_back(kSourceMissing);
    out.refused = true;
  }
  if (out.refused) {
    written.Commit();
    return;
  }

  const size_t total = CountLines(list);
  Batches entryFiles, commentFiles;
  ListReader reader(list, *seps);
  std::optional<ListEntry> entry;
  size_t reported = 0;
  while (reader.Next(entry)) {
    if (total > 0 && reader.LinesRead() - reported >= 1000) {
      reported = reader.LinesRead();
      Report(progress, static_cast<int>(reported * 50 / total));
    }
    if (!entry) continue;
    if (entry->headword.empty()) {
      out.messages.push_back("Raden utan uppslagsord lades inte in (rad " +
                             std::to_string(reader.LinesRead()) + ")");
      continue;
    }
    // Insertion places headwords where the lookup looks first: the primary letter.
    const unsigned char letter = FileLetterOf(entry->headword, LetterMode::Primary, chars);
    if (LetterFileName(letter, kEntrySuffix).empty()) {
      out.messages.push_back("Ordet " + BytesToDisplayUtf8(entry->headword) +
                             " har ingen bokstavsfil och lades inte in");
      continue;
    }
    const bool hasTranslations = !entry->translations.empty();
    if (!entry->comments.empty())
      commentFiles[letter].push_back({entry->headword, entry->comments, hasTranslations});
    entryFiles[letter].push_back(
        {std::move(entry->headword), std::move(entry->translations), hasTranslations});
  }
  MergeFiles(target, entryFiles, kEntrySuffix, written, progress, 50, 90);
  MergeFiles(target, commentFiles, kCommentSuffix, written, progress, 90, 100);
  written.Commit();
  Report(progress, 100);
}

}  // namespace ordvik
