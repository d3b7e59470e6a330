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

// A letter's entries as the spill gave them back: where each begins in its bytes, for the entry
// file (every entry) and for the comment file (those with comment lines). An entry is read from
// its bytes when a merge needs it, so the letter's entries take no more than their bytes.
struct LetterEntries {
  std::string_view bytes;
  std::vector<size_t> entryFile, commentFile;

  explicit LetterEntries(std::string_view spilled) : bytes(spilled) {
    for (SpillCursor c(bytes); !c.AtEnd();) {
      const size_t at = bytes.size() - c.Rest();
      c.Text();
      for (size_t n = c.Count(); n > 0; --n) c.Text();
      const size_t comments = c.Count();
      for (size_t n = comments; n > 0; --n) c.Text();
      entryFile.push_back(at);
      if (comments > 0) commentFile.push_back(at);
    }
  }

  /// The entry at `at` with its translations (or its comment lines) as items, put in `room`.
  InsertionItems Read(size_t at, bool comments, std::vector<std::string_view>& room) const {
    SpillCursor c(bytes.substr(at));
    const std::string_view headword = c.Text();
    room.clear();
    const size_t translations = c.Count();
    for (size_t n = translations; n > 0; --n) {
      const std::string_view t = c.Text();
      if (!comments) room.push_back(t);
    }
    if (comments)
      for (size_t n = c.Count(); n > 0; --n) room.push_back(c.Text());
    return {headword, room, translations > 0};
  }
};

void MergeFile(const std::string& target, unsigned char letter, std::string_view suffix,
               const LetterEntries& entries, bool comments, LetterFileBatch& written) {
  const std::vector<size_t>& at = comments ? entries.commentFile : entries.entryFile;
  if (at.empty()) return;
  const fs::path path = LetterFilePath(target, letter, suffix);
  // A letter outside the standard ones may still lack its file.
  const bool existed = FileExists(path);
  const std::string file = existed ? ReadWholeFile(path) : HeaderAndEndRecords(letter);
  written.Begin(path, existed);
  InsertInPieces(
      file, at.size(),
      [&](size_t k, std::vector<std::string_view>& room) {
        return entries.Read(at[k], comments, room);
      },
      [&](std::string_view part) { written.Append(part); });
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
    MergeFile(target, l, kEntrySuffix, entries, false, written);
    MergeFile(target, l, kCommentSuffix, entries, true, written);
  }
  out.Flush();
  written.Commit();
  Report(progress, 100);
}

}  // namespace ordvik
