// The indexes answer as reading the file from its start does: the plain sequential readers
// below are the reference, compared with the indexes on many generated files.
#include "lexicon/letter_file_index.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "base/line_reader.h"
#include "lexicon/lexicon_files.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

bool StartsWithDot(std::string_view l) {
  return !l.empty() && l[0] == '.';
}

// The entry scan as the rules state it: record after record from the file's start, and a
// one-letter word read from the header record.
std::string ReferenceScan(LookupState& L, const std::filesystem::path& path, std::string_view key) {
  LineReader in{path};
  std::string_view line;
  std::string cur;
  L.LineNo = 0;
  while (in.Next(line)) {
    ++L.LineNo;
    cur.assign(line);
    if (StartsWithDot(line)) break;
  }
  std::string prev = SortKey(cur);
  // A one-letter word has the header's key: its lines follow the header's letter line.
  if (in.HasMore() && cur.size() == 2 && prev == key) {
    const std::string header = cur;
    const int lineNo = L.LineNo;
    std::vector<std::string> lines;
    bool letterLine = true;
    while (in.Next(line)) {
      ++L.LineNo;
      cur.assign(line);
      if (StartsWithDot(line)) break;
      if (line.empty()) continue;
      if (!(letterLine && line == header.substr(1))) lines.push_back(cur);
      letterLine = false;
    }
    if (lines.empty()) {
      L.LineNo = lineNo;
      return header;
    }
    L.EntryBuffer[1] = header;
    for (size_t k = 0; k < lines.size(); ++k) {
      const int slot = L.AccBase + 2 + static_cast<int>(k);
      if (slot <= kMaxStoredSlot) L.EntryBuffer[slot] = lines[k];
    }
    L.EntryCount = std::min(L.AccBase + 1 + static_cast<int>(lines.size()), kMaxStoredSlot);
    L.ShownCount = std::min(L.EntryCount, 4);
    L.LastLineIndex = 1 + static_cast<int>(lines.size());
    return cur;
  }
  while (in.HasMore() && KeyLess(prev, key)) {
    L.EntryBuffer[1] = cur;
    int i = 2;
    while (in.Next(line)) {
      ++L.LineNo;
      if (StartsWithDot(line)) break;
      if (line.empty()) continue;
      if (L.AccBase + i < kMaxStoredSlot + 1) L.EntryBuffer[L.AccBase + i].assign(line);
      L.EntryCount = std::min(L.AccBase + i, kMaxStoredSlot);
      L.ShownCount = std::min(L.EntryCount, 4);
      L.LastLineIndex = i;
      ++i;
    }
    prev = SortKey(cur);
    cur.assign(line);
  }
  return cur;
}

// The comment display's reading as the rules state it.
std::vector<std::string> ReferenceComments(const std::filesystem::path& path,
                                           const std::string& key, const CharacterState& chars) {
  std::vector<std::string> out;
  LineReader in{path};
  std::string_view raw;
  std::string line;
  auto next = [&]() {
    if (!in.Next(raw)) return false;
    line = CodePageToUtf8(raw, chars);
    return true;
  };
  bool more = next();
  while (more) {
    if (line != key) {
      more = next();
      continue;
    }
    more = next();
    // A block ends at an empty line, a dotted line or the last line of the file, which is
    // therefore not returned. The line that ended the block is not skipped: the outer loop
    // compares it with the key, so two blocks of the same headword in a row both count.
    while (more && !line.empty() && line[0] != '.' && in.HasMore()) {
      out.push_back(line);
      more = next();
    }
  }
  return out;
}

std::string RandomLineEnd(std::mt19937& rng) {
  switch (rng() % 8) {
    case 0:
      return "\n";
    case 1:
      return "\r";
    default:
      return "\r\n";
  }
}

std::string RandomWord(std::mt19937& rng, size_t maxLen) {
  // The bytes 0xE4, 0xC3 and 0xA9 are drawn singly, so words mix one-byte letters with whole and
  // broken UTF-8 sequences.
  static const std::string letters = "abhx \xE4\xC3\xA9;";
  std::string w;
  const size_t len = rng() % (maxLen + 1);
  for (size_t i = 0; i < len; ++i) w.push_back(letters[rng() % letters.size()]);
  return w;
}

std::string RandomEntryFile(std::mt19937& rng, std::vector<std::string>& headwords,
                            int maxRecords = 30) {
  std::string f;
  const int preamble = static_cast<int>(rng() % 3);
  for (int i = 0; i < preamble; ++i) f += RandomWord(rng, 5) + RandomLineEnd(rng);
  if (rng() % 4 != 0) f += ".h\r\nh\r\n";  // the header record, mostly
  std::vector<std::string> words;
  const int records = static_cast<int>(rng() % maxRecords);
  for (int i = 0; i < records; ++i) words.push_back("h" + RandomWord(rng, 6));
  std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
    return KeyLess(SortKey("." + a), SortKey("." + b));
  });
  if (!words.empty() && rng() % 4 == 0) std::swap(words[rng() % words.size()], words[0]);
  // Larger files have records out of order further in, too.
  for (size_t i = 8; maxRecords > 30 && i < words.size(); i += 8) {
    if (rng() % 2 == 0) std::swap(words[i], words[rng() % words.size()]);
  }
  for (const auto& w : words) {
    headwords.push_back(w);
    f += "." + w + RandomLineEnd(rng);
    int lines = static_cast<int>(rng() % 5);
    if (rng() % 15 == 0) lines = 95 + static_cast<int>(rng() % 30);
    for (int k = 0; k < lines; ++k) {
      f += (rng() % 6 == 0   ? std::string()
            : rng() % 9 == 0 ? "#?#"
                             : RandomWord(rng, 4) + "t") +
           RandomLineEnd(rng);
    }
  }
  if (rng() % 3 != 0) f += ".h" + std::string(kEndMark) + "\r\nFilslutsindikering";
  if (rng() % 2) f += RandomLineEnd(rng);
  if (rng() % 10 == 0) f += ".hz";  // a headword line that ends the file
  return f;
}

TEST(EntryFileIndex, ScansAsReadingFromTheStartDoes) {
  std::mt19937 rng(2024);
  testing::TempDir dir;
  for (int round = 0; round < 800; ++round) {
    std::vector<std::string> headwords;
    const std::string bytes = RandomEntryFile(rng, headwords);
    const auto path = dir.Write("halt.lex", bytes);
    const EntryFileIndex index{bytes};
    for (int q = 0; q < 6; ++q) {
      std::string word = !headwords.empty() && rng() % 3 != 0 ? headwords[rng() % headwords.size()]
                                                              : "h" + RandomWord(rng, 4);
      if (rng() % 3 == 0) word = word.substr(0, 1 + rng() % word.size());
      std::string key = "." + word;
      // SortKey puts an A in place of the first letter, and the key has to be in the same form.
      // word holds at least one byte, so key[1] exists.
      key[1] = 'A';

      LookupState before;  // what earlier lookups left in the buffer
      for (int slot = 1; slot <= kEntrySlots; ++slot) {
        if (rng() % 2) before.EntryBuffer[slot] = "old" + std::to_string(slot);
      }
      before.EntryCount = static_cast<int>(rng() % 102);
      before.ShownCount = std::min(before.EntryCount, 4);
      before.LastLineIndex = static_cast<int>(rng() % 50);
      // AccBase can reach 109, past the last slot that is stored, where a scan keeps no line but
      // still has to set the counts.
      before.AccBase = rng() % 4 == 0 ? static_cast<int>(rng() % 110) : 0;

      LookupState expected = before, actual = before;
      const std::string expectedLast = ReferenceScan(expected, path, key);
      const std::string actualLast = index.Scan(actual, key);
      ASSERT_EQ(actualLast, expectedLast) << "round " << round << " word " << word;
      ASSERT_EQ(actual.LineNo, expected.LineNo) << "round " << round << " word " << word;
      ASSERT_EQ(actual.EntryCount, expected.EntryCount) << "round " << round;
      ASSERT_EQ(actual.ShownCount, expected.ShownCount) << "round " << round;
      ASSERT_EQ(actual.LastLineIndex, expected.LastLineIndex) << "round " << round;
      // Comparing the whole buffer also shows that slots the scan had no line for keep their old
      // text.
      ASSERT_EQ(actual.EntryBuffer, expected.EntryBuffer) << "round " << round << " word " << word;
    }
  }
}

TEST(CommentFileIndex, FindsWhatReadingFromTheStartFinds) {
  std::mt19937 rng(77);
  testing::TempDir dir;
  const std::string pieces[] = {".a",  ".b",      ".\xE4", ".\xC3\xA4",   "",   "x",
                                "y z", "@@ note", "\xE4t", "Uppslagsord", ".a "};
  for (int round = 0; round < 1500; ++round) {
    std::string bytes;
    const int lines = static_cast<int>(rng() % 25);
    for (int i = 0; i < lines; ++i) bytes += pieces[rng() % std::size(pieces)] + RandomLineEnd(rng);
    if (rng() % 3 == 0 && !bytes.empty()) bytes.pop_back();
    const auto path = dir.Write("hcom.lex", bytes);
    CharacterState chars;
    // With the offset 848 the byte 0xE4 (228) becomes 1076, code point U+0434, which is D0 B4 in
    // UTF-8 and the last key below. With the offset 0 it is U+00E4, or C3 A4.
    chars.CodeOffset = rng() % 3 == 0 ? 848 : 0;
    chars.ConvertAllBytes = rng() % 5 == 0;
    const CommentFileIndex index{bytes, chars};
    for (const std::string key : {".a", ".b", ".\xC3\xA4", "Uppslagsord", "", "x", ".\xD0\xB4"}) {
      const auto found = index.CommentsOf(key);
      const std::vector<std::string> actual(found.begin(), found.end());
      ASSERT_EQ(actual, ReferenceComments(path, key, chars)) << "round " << round << " key " << key;
    }
  }
}

// The kept indexes read their lines from the file they were built from: larger files, whose
// records span many of the index's strides, with long records and lines, answer as a fresh read.
TEST(EntryFileIndex, AKeptIndexReadsFromItsFileAsAFreshReadDoes) {
  std::mt19937 rng(4711);
  testing::TempDir dir;
  struct File {
    std::filesystem::path entry, comments;
    std::vector<std::string> headwords;
  };
  std::vector<File> files;
  for (int i = 0; i < 24; ++i) {
    File f;
    f.entry = dir.Write("h" + std::to_string(i) + "alt.lex",
                        RandomEntryFile(rng, f.headwords, i % 3 == 0 ? 40 : 400));
    std::string comments;
    for (size_t k = 0; k < f.headwords.size(); ++k) {
      if (rng() % 3 == 0) continue;
      comments += "." + f.headwords[rng() % f.headwords.size()] + RandomLineEnd(rng);
      const int lines = rng() % 20 == 0 ? 300 : static_cast<int>(rng() % 4);
      for (int l = 0; l < lines; ++l) {
        comments += (rng() % 10 == 0 ? std::string(rng() % 5000, 'x') : RandomWord(rng, 8)) +
                    RandomLineEnd(rng);
      }
      if (rng() % 2) comments += RandomLineEnd(rng);
    }
    f.comments = dir.Write("h" + std::to_string(i) + "com.lex", comments);
    files.push_back(std::move(f));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));  // the files written settle
  CharacterState chars;
  for (const File& f : files) {
    const auto entry = EntryIndexFor(f.entry, *StampOf(f.entry));
    const auto comments = CommentIndexFor(f.comments, *StampOf(f.comments), chars);
    for (int q = 0; q < 40; ++q) {
      std::string word = !f.headwords.empty() && rng() % 4 != 0
                             ? f.headwords[rng() % f.headwords.size()]
                             : "h" + RandomWord(rng, 4);
      if (rng() % 3 == 0) word = word.substr(0, 1 + rng() % word.size());
      std::string key = "." + word;
      key[1] = 'A';
      LookupState expected, actual;
      expected.AccBase = actual.AccBase = rng() % 5 == 0 ? static_cast<int>(rng() % 110) : 0;
      const std::string expectedLast = ReferenceScan(expected, f.entry, key);
      ASSERT_EQ(entry->Scan(actual, key), expectedLast) << f.entry << " word " << word;
      ASSERT_EQ(actual.LineNo, expected.LineNo) << f.entry << " word " << word;
      ASSERT_EQ(actual.EntryCount, expected.EntryCount) << f.entry << " word " << word;
      ASSERT_EQ(actual.LastLineIndex, expected.LastLineIndex) << f.entry << " word " << word;
      ASSERT_EQ(actual.EntryBuffer, expected.EntryBuffer) << f.entry << " word " << word;
      const std::string dotted = "." + word;
      const auto found = comments->CommentsOf(dotted);
      ASSERT_EQ(std::vector<std::string>(found.begin(), found.end()),
                ReferenceComments(f.comments, dotted, chars))
          << f.comments << " word " << word;
    }
  }
  EXPECT_GT(KeptIndexCount(), 0U);  // the indexes above were kept ones
}

TEST(IndexCache, AFileReplacedByRenameIsReadAfresh) {
  testing::TempDir dir;
  const auto path = dir.Write("halt.lex", ".h\r\nh\r\n.hund\r\ndog\r\n");
  // This call lets the cache take in the old file. "dog" and "cat" are equally long, so the file
  // size alone cannot reveal the replacement.
  const auto first = EntryIndexFor(path, *StampOf(path));
  // The tools write a new file and rename it over the old one.
  const auto fresh = dir.Write("halt.tmp", ".h\r\nh\r\n.hund\r\ncat\r\n");
  std::filesystem::rename(fresh, path);
  LookupState L;
  EntryIndexFor(path, *StampOf(path))->Scan(L, ".Aund");
  EXPECT_EQ(L.EntryBuffer[2], "cat");
  EXPECT_FALSE(StampOf(dir.path()).has_value());  // a folder has no stamp
  EXPECT_FALSE(StampOf(dir.path() / "missing").has_value());
}

// Sets the limits of the kept indexes for one test, starting with none kept, and puts the
// program's limits back after it.
class IndexLimits {
 public:
  explicit IndexLimits(IndexCacheLimits limits) : saved_(IndexCacheLimitsNow()) {
    SetIndexCacheLimits({0, saved_.perFileFactor});  // drops whatever earlier tests kept
    SetIndexCacheLimits(limits);
  }
  ~IndexLimits() { SetIndexCacheLimits(saved_); }
  IndexLimits(const IndexLimits&) = delete;
  IndexLimits& operator=(const IndexLimits&) = delete;

 private:
  IndexCacheLimits saved_;
};

// Letter files whose indexes together hold far more than the cap: the kept ones stay under it,
// the least recently used goes first, and every lookup answers as reading the file does.
TEST(IndexCache, KeepsIndexesUnderTheCapDroppingTheLeastRecentlyUsedFirst) {
  std::mt19937 rng(77);
  testing::TempDir dir;
  struct File {
    std::filesystem::path path;
    std::vector<std::string> headwords;
  };
  std::vector<File> files;
  size_t largest = 0;
  for (int i = 0; i < 12; ++i) {
    File f;
    std::string bytes;
    while (bytes.size() < 2000) bytes = RandomEntryFile(rng, f.headwords);
    f.path = dir.Write("h" + std::to_string(i) + ".lex", bytes);
    largest = std::max(largest, EntryFileIndex{bytes}.HeldBytes());
    files.push_back(std::move(f));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));  // the files written settle
  // Room for three of the largest index, whatever the sizes of the others.
  const IndexLimits limits({3 * largest + 3 * 256, 100});

  const auto lookUp = [&](size_t i) {
    const File& f = files[i];
    const auto index = EntryIndexFor(f.path, *StampOf(f.path));
    for (int q = 0; q < 4; ++q) {
      std::string key =
          "." + (f.headwords.empty() || q == 0 ? "h" + RandomWord(rng, 4)
                                               : f.headwords[rng() % f.headwords.size()]);
      key[1] = 'A';
      LookupState expected, actual;
      const std::string expectedLast = ReferenceScan(expected, f.path, key);
      EXPECT_EQ(index->Scan(actual, key), expectedLast) << f.path << " key " << key;
      EXPECT_EQ(actual.LineNo, expected.LineNo) << f.path << " key " << key;
      EXPECT_EQ(actual.EntryBuffer, expected.EntryBuffer) << f.path << " key " << key;
    }
    EXPECT_LE(KeptIndexBytes(), IndexCacheLimitsNow().capBytes);
    return index;
  };
  // The same object again means the index was kept; another one means it was built afresh.
  const auto kept = [&](size_t i, const std::shared_ptr<const EntryFileIndex>& before) {
    return lookUp(i) == before;
  };

  std::vector<std::shared_ptr<const EntryFileIndex>> first;
  for (size_t i = 0; i < files.size(); ++i) first.push_back(lookUp(i));
  EXPECT_GE(KeptIndexCount(), 3U);
  EXPECT_LT(KeptIndexCount(), files.size());
  EXPECT_TRUE(kept(files.size() - 1, first.back()));  // the latest used is kept
  EXPECT_FALSE(kept(0, first[0]));                    // the first used went long ago

  // Files of one content hold the same bytes each: room for three of them.
  std::vector<std::string> unused;
  std::string same;
  while (same.size() < 2000) same = RandomEntryFile(rng, unused);
  const size_t one = sizeof(EntryFileIndex) + kHeapBlockOverhead + EntryFileIndex{same}.HeldBytes();
  std::vector<File> alike;
  for (int i = 0; i < 4; ++i)
    alike.push_back({dir.Write("s" + std::to_string(i) + ".lex", same), {}});
  files.insert(files.end(), alike.begin(), alike.end());
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  const IndexLimits three({3 * one + one / 2, 100});
  const size_t s0 = files.size() - 4;
  std::vector<std::shared_ptr<const EntryFileIndex>> seen;
  for (size_t i = s0; i < s0 + 3; ++i) seen.push_back(lookUp(i));
  EXPECT_EQ(KeptIndexCount(), 3U);
  EXPECT_TRUE(kept(s0, seen[0]));  // used again, the first is now the latest
  lookUp(s0 + 3);                  // makes room by dropping the second, the least recently used
  EXPECT_EQ(KeptIndexCount(), 3U);
  EXPECT_TRUE(kept(s0, seen[0]));
  EXPECT_TRUE(kept(s0 + 2, seen[2]));
  EXPECT_FALSE(kept(s0 + 1, seen[1]));
}

// An index that holds more than its file's bound or the whole cap is used once and not kept;
// comment indexes share the cap with entry indexes.
TEST(IndexCache, AnIndexAboveTheBoundsIsNotKept) {
  testing::TempDir dir;
  const auto entry = dir.Write("halt.lex", ".h\r\nh\r\n.hund\r\ndog\r\n.hus\r\nhouse\r\n");
  const auto comments = dir.Write("hcom.lex", ".hund\r\nen hund\r\n\r\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));  // the files written settle
  const CharacterState chars;
  const auto lookUp = [&] {
    LookupState L;
    EntryIndexFor(entry, *StampOf(entry))->Scan(L, ".Aund");
    EXPECT_EQ(L.EntryBuffer[2], "dog");
    const auto index =
        CommentIndexFor(comments, *StampOf(comments), chars);  // the lines live in it
    const auto found = index->CommentsOf(".hund");
    EXPECT_EQ(std::vector<std::string>(found.begin(), found.end()),
              std::vector<std::string>{"en hund"});
  };
  {
    const IndexLimits limits({size_t{1} << 20, 1});  // no index is as small as its file
    lookUp();
    EXPECT_EQ(KeptIndexCount(), 0U);
    EXPECT_EQ(KeptIndexBytes(), 0U);
  }
  {
    const IndexLimits limits({100, 1000});  // a cap below any index
    lookUp();
    EXPECT_EQ(KeptIndexCount(), 0U);
  }
  {
    const IndexLimits limits({size_t{1} << 20, 1000});
    lookUp();
    EXPECT_EQ(KeptIndexCount(), 2U);
    const size_t both = KeptIndexBytes();
    EXPECT_GT(both, std::filesystem::file_size(entry) + std::filesystem::file_size(comments));
    // Lowering the cap below both drops the least recently used, the entry index.
    SetIndexCacheLimits({both - 1, 1000});
    EXPECT_EQ(KeptIndexCount(), 1U);
    EXPECT_LT(KeptIndexBytes(), both);
    const auto kept = CommentIndexFor(comments, *StampOf(comments), chars);
    EXPECT_EQ(kept, CommentIndexFor(comments, *StampOf(comments), chars));
  }
}

}  // namespace
}  // namespace ordvik

namespace ordvik {
namespace {

// A lookup reads a file from its start the first time, builds the file's index the second time
// and uses the kept index after: each answers as reading the file from its start does, for
// files just written (always read from the start) and settled ones.
TEST(EntryFileIndex, ALookupReadsFromTheStartThenBuildsTheIndex) {
  std::mt19937 rng(99);
  testing::TempDir dir;
  const IndexLimits limits({size_t{64} << 20, 100});
  struct File {
    std::string entry, comments;
    std::vector<std::string> headwords;
    std::string lastCommented;  // the headword of the comment file's last record
  };
  std::vector<File> files;
  for (int i = 0; i < 30; ++i) {
    File f;
    f.entry = dir.Write("h" + std::to_string(i) + "alt.lex",
                        RandomEntryFile(rng, f.headwords, i % 2 ? 30 : 200))
                  .string();
    std::string comments;
    const std::string pieces[] = {"", "x", "@@ not", "\xE4t", ".a"};
    for (size_t k = 0; k < f.headwords.size(); ++k) {
      f.lastCommented = f.headwords[rng() % f.headwords.size()];
      comments += "." + f.lastCommented + RandomLineEnd(rng);
      for (int l = static_cast<int>(rng() % 4); l > 0; --l) {
        comments += pieces[rng() % std::size(pieces)] + RandomLineEnd(rng);
      }
    }
    if (rng() % 2 && !comments.empty()) comments.pop_back();
    f.comments = dir.Write("h" + std::to_string(i) + "com.lex", comments).string();
    files.push_back(std::move(f));
  }
  const auto check = [&](const File& f, const std::string& what) {
    CharacterState chars;
    chars.CodeOffset = rng() % 3 == 0 ? 848 : 0;
    chars.ConvertAllBytes = rng() % 5 == 0;
    std::string word = !f.headwords.empty() && rng() % 4 != 0
                           ? f.headwords[rng() % f.headwords.size()]
                           : "h" + RandomWord(rng, 4);
    if (rng() % 3 == 0) word = word.substr(0, 1 + rng() % word.size());
    if (rng() % 4 == 0 && !f.lastCommented.empty()) word = f.lastCommented;
    std::string key = "." + word;
    key[1] = 'A';
    LookupState expected, actual;
    expected.AccBase = actual.AccBase = rng() % 5 == 0 ? static_cast<int>(rng() % 110) : 0;
    const std::string expectedLast = ReferenceScan(expected, f.entry, key);
    ASSERT_EQ(ScanEntryFile(f.entry, *StampOf(f.entry), actual, key), expectedLast)
        << what << " " << f.entry << " word " << word;
    ASSERT_EQ(actual.LineNo, expected.LineNo) << what << " " << f.entry << " word " << word;
    ASSERT_EQ(actual.EntryCount, expected.EntryCount) << what << " " << f.entry;
    ASSERT_EQ(actual.ShownCount, expected.ShownCount) << what << " " << f.entry;
    ASSERT_EQ(actual.LastLineIndex, expected.LastLineIndex) << what << " " << f.entry;
    ASSERT_EQ(actual.EntryBuffer, expected.EntryBuffer) << what << " " << f.entry;
    // The headword as shown, in UTF-8, and as the lexicon's bytes.
    const std::string shown = CodePageToUtf8("." + word, chars);
    const std::string comment = rng() % 2 ? shown : "." + word;
    ASSERT_EQ(CommentsInFile(f.comments, *StampOf(f.comments), chars, comment),
              ReferenceComments(f.comments, comment, chars))
        << what << " " << f.comments << " key " << comment;
  };
  for (const File& f : files) {
    for (int q = 0; q < 3; ++q) check(f, "just written");
  }
  EXPECT_EQ(KeptIndexCount(), 0U);  // a file just written is read, never indexed
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));  // the files written settle
  for (const File& f : files) {
    const size_t kept = KeptIndexCount();
    check(f, "first");
    EXPECT_EQ(KeptIndexCount(), kept) << "the first lookup builds no index";
    check(f, "second");
    EXPECT_GT(KeptIndexCount(), kept) << "the second lookup keeps an index";
    for (int q = 0; q < 4; ++q) check(f, "indexed");
  }
}

}  // namespace
}  // namespace ordvik
