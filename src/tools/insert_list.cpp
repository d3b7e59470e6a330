// Insertion of a list into a lexicon folder. The entries are gathered per letter file first;
// each file is then read, merged and written once, with the result that inserting the entries
// one at a time would give.
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <memory_resource>
#include <span>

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

// The entries' texts for the whole run, side by side in large blocks rather than in a string
// each: the merged files take them as lines.
class EntryTexts {
 public:
  std::string_view Keep(std::string_view text) {
    if (text.empty()) return {};
    char* room = static_cast<char*>(memory_.allocate(text.size(), 1));
    std::memcpy(room, text.data(), text.size());
    return {room, text.size()};
  }
  std::span<const std::string_view> Keep(const std::vector<std::string_view>& texts) {
    if (texts.empty()) return {};
    auto* room = static_cast<std::string_view*>(
        memory_.allocate(texts.size() * sizeof(std::string_view), alignof(std::string_view)));
    for (size_t k = 0; k < texts.size(); ++k) std::construct_at(room + k, Keep(texts[k]));
    return {room, texts.size()};
  }

 private:
  std::pmr::monotonic_buffer_resource memory_;
};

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
  EntryTexts texts;
  Batches entryFiles, commentFiles;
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
    const bool hasTranslations = !entry.translations.empty();
    const std::string_view headword = texts.Keep(entry.headword);
    if (!entry.comments.empty())
      commentFiles[letter].push_back({headword, texts.Keep(entry.comments), hasTranslations});
    entryFiles[letter].push_back({headword, texts.Keep(entry.translations), hasTranslations});
  }
  MergeFiles(target, entryFiles, kEntrySuffix, written, progress, 50, 90);
  MergeFiles(target, commentFiles, kCommentSuffix, written, progress, 90, 100);
  out.Flush();
  written.Commit();
  Report(progress, 100);
}

}  // namespace ordvik
