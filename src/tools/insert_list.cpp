// Insertion of a list into a lexicon folder. The entries are gathered per letter file first, on
// disk once they outgrow the spill's budget; each letter's files are then read, merged piece by
// piece and written once, with the result that inserting the entries one at a time would give.
// One letter's entries and one letter file are in memory at a time, and the merge's own
// structures for one piece of it.
#include <array>
#include <span>

#include "base/line_reader.h"
#include "base/utf8.h"
#include "lexicon/file_letter.h"
#include "lexicon/lexicon_files.h"
#include "tools/insertion_merger.h"
#include "tools/letter_file_batch.h"
#include "tools/letter_spill.h"
#include "tools/lexicon_tools.h"
#include "tools/lexicon_write_lock.h"
#include "tools/piecewise_insertion.h"

namespace ordvik {

namespace fs = std::filesystem;

namespace {

void Report(const ToolProgress& progress, int percent) {
  if (progress && !progress(percent)) throw ToolStopped();
}

// A list made from a lexicon carries each letter file's end record, in UTF-8 as the file holds
// it or as 8-bit bytes after "Spara som ANSI". Every letter file has its own end record, so
// the list's is no word to insert: placed before the file's own, the 8-bit one would end the
// file twice.
bool IsEndRecord(const ListEntryView& entry) {
  const std::string_view head = entry.headword;
  if (head.size() < 2 || entry.translations.size() != 1 || !entry.comments.empty()) return false;
  const std::string_view mark = head.substr(1);
  return (mark == kEndMark || mark == "\xFF\xFF\xFF") && entry.translations[0] == kEndContent;
}

bool EntryHoldsUtf8(const ListEntryView& entry) {
  const auto any = [](const std::vector<std::string_view>& items) {
    for (std::string_view item : items)
      if (HoldsMultiByteUtf8(item)) return true;
    return false;
  };
  return HoldsMultiByteUtf8(entry.headword) || any(entry.translations) || any(entry.comments);
}

// An entry as the spill keeps it: the headword, the translations, the comment lines.
void PutEntry(std::string& out, const ListEntryView& entry) {
  PutText(out, entry.headword);
  PutCount(out, entry.translations.size());
  for (std::string_view t : entry.translations) PutText(out, t);
  PutCount(out, entry.comments.size());
  for (std::string_view c : entry.comments) PutText(out, c);
}

// A letter's entries read back from the spill, as the mergers take them: views of its bytes.
struct LetterEntries {
  std::vector<InsertionItems> entryFile, commentFile;
  std::vector<std::string_view> texts;

  explicit LetterEntries(std::string_view bytes) {
    // Counted first: the texts must not move once the entries view them.
    size_t count = 0;
    for (SpillCursor c(bytes); !c.AtEnd();) {
      c.Text();
      for (int kind = 0; kind < 2; ++kind) {
        const size_t n = c.Count();
        count += n;
        for (size_t k = 0; k < n; ++k) c.Text();
      }
    }
    texts.reserve(count);
    for (SpillCursor c(bytes); !c.AtEnd();) {
      const std::string_view headword = c.Text();
      std::span<const std::string_view> items[2];
      for (auto& span : items) {
        const size_t n = c.Count();
        const size_t from = texts.size();
        for (size_t k = 0; k < n; ++k) texts.push_back(c.Text());
        span = std::span<const std::string_view>(texts.data() + from, n);
      }
      const bool hasTranslations = !items[0].empty();
      entryFile.push_back({headword, items[0], hasTranslations});
      if (!items[1].empty()) commentFile.push_back({headword, items[1], hasTranslations});
    }
  }
};

void MergeFile(const std::string& target, unsigned char letter, std::string_view suffix,
               const std::vector<InsertionItems>& entries, LetterFileBatch& written) {
  if (entries.empty()) return;
  const fs::path path = LetterFilePath(target, letter, suffix);
  // A letter outside the standard ones may still lack its file.
  const bool existed = FileExists(path);
  const std::string file = existed ? ReadWholeFile(path) : HeaderAndEndRecords(letter);
  written.Begin(path, existed);
  InsertInPieces(file, entries, [&](std::string_view part) { written.Append(part); });
  written.End();
}

}  // namespace

void InsertList(const fs::path& list, const std::string& target, const SeparatorTexts& typed,
                const CharacterState& chars, ToolOutput& out, const ToolProgress& progress,
                const LockWait& wait, bool acceptUtf8List) {
  // Another run merging into the same files between our read and our rename would lose its
  // entries: the folder is ours until the last rename.
  const FolderLock lock = LockLexiconForWriting(target, wait);
  const auto seps = ReaderSeparators(typed, chars);
  if (!seps) {
    out.AddMessage(kInsertSeparatorRefusal);
    out.refused = true;
  }
  // The missing letter files are written with the merged ones, or at once when the run is
  // refused: they are made either way.
  LetterFileBatch written;
  PrepareLetterFiles(target, written);
  if (!FileExists(list)) {
    out.AddMessage(kSourceMissing);
    out.refused = true;
  }
  if (out.refused) {
    written.Commit();
    return;
  }

  const size_t total = CountLines(list);
  LetterSpill spill(target);
  ListReader reader(list, *seps);
  ListEntryView entry;
  bool isEntry = false;
  size_t reported = 0;
  // Whether a letter names a file, asked once per letter rather than once per entry.
  std::array<signed char, 256> named{};
  while (reader.Next(entry, isEntry)) {
    if (total > 0 && reader.LinesRead() - reported >= 1000) {
      reported = reader.LinesRead();
      Report(progress, static_cast<int>(reported * 50 / total));
    }
    if (!isEntry || IsEndRecord(entry)) continue;
    // A UTF-8 list in an 8-bit lexicon would give every non-ASCII headword a second spelling
    // no lookup reaches. Nothing is written before the whole list is read, so the refusal
    // leaves the lexicon as it was.
    if (!chars.Utf8Lex && !acceptUtf8List && EntryHoldsUtf8(entry)) {
      out.AddMessage(kUtf8ListRefusal);
      out.refused = true;
      return;
    }
    if (entry.headword.empty()) {
      out.AddMessage("Raden utan uppslagsord lades inte in (rad " +
                     std::to_string(reader.LinesRead()) + ")");
      continue;
    }
    // Insertion places headwords where the lookup looks first: the primary letter.
    const unsigned char letter = FileLetterOf(entry.headword, LetterMode::Primary, chars);
    if (named[letter] == 0) named[letter] = LetterFileName(letter, kEntrySuffix).empty() ? -1 : 1;
    if (named[letter] < 0) {
      out.AddMessage("Ordet " + BytesToDisplayUtf8(entry.headword) +
                     " har ingen bokstavsfil och lades inte in");
      continue;
    }
    PutEntry(spill.Open(letter), entry);
    spill.Added(letter);
  }
  spill.Seal();
  size_t letters = 0, done = 0;
  for (int letter = 0; letter < 256; ++letter) letters += spill.Has(letter);
  for (int letter = 0; letter < 256; ++letter) {
    if (!spill.Has(letter)) continue;
    Report(progress, 50 + static_cast<int>(done++ * 50 / letters));
    const std::string bytes = spill.Take(letter);
    const LetterEntries entries(bytes);
    const auto l = static_cast<unsigned char>(letter);
    MergeFile(target, l, kEntrySuffix, entries.entryFile, written);
    MergeFile(target, l, kCommentSuffix, entries.commentFile, written);
  }
  out.Flush();
  written.Commit();
  Report(progress, 100);
}

}  // namespace ordvik
