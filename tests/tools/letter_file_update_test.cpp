#include "tools/letter_file_update.h"

#include <gtest/gtest.h>

#include "base/line_reader.h"
#include "lexicon/lexicon_files.h"
#include "state/shared_state.h"
#include "support/temp_lexicon.h"
#include "tools/entry_file_merger.h"

namespace ordvik {
namespace {

using testing::CrLf;

const std::string kEndH = ".h" + std::string(kEndMark);

// The merge of one pair into a file given as lines: the file's lines afterwards.
std::string Merge(std::initializer_list<std::string_view> lines, std::string_view t,
                  std::string_view a, MergeOutcome* outcome = nullptr) {
  EntryFileMerger merger(CrLf(lines));
  const MergeOutcome o = merger.Add(t, a);
  if (outcome) *outcome = o;
  return merger.Bytes();
}

TEST(MergeEntry, RecordsAndContentLines) {
  struct Case {
    std::initializer_list<std::string_view> before;
    const char *t, *a;
    std::initializer_list<std::string_view> after;
  };
  const std::string_view end = kEndH;
  const Case cases[] = {
      // A new record between the header and end records.
      {{".h", "h", end, "Filslutsindikering"},
       "hus",
       "house",
       {".h", "h", ".hus", "house", end, "Filslutsindikering"}},
      // Already there: nothing changes.
      {{".h", "h", ".hus", "house", end, "x"},
       "hus",
       "house",
       {".h", "h", ".hus", "house", end, "x"}},
      {{".hus", "house", "home", end}, "hus", "home", {".hus", "house", "home", end}},
      // Appended after the last content line.
      {{".hus", "house", end}, "hus", "home", {".hus", "house", "home", end}},
      // A position code places the word and drops its older line.
      {{".hus", "house", "home", "dwelling", end},
       "hus",
       "2abode",
       {".hus", "house", "abode", "home", "dwelling", end}},
      {{".hus", "house", "home", "dwelling", end},
       "hus",
       "3house",
       {".hus", "home", "dwelling", "house", end}},
      {{".hus", "house", end}, "hus", "12abode", {".hus", "house", "abode", end}},
      // The code 0 removes the word; a record without translations keeps "Ingen övers.".
      {{".x", "a", end}, "x", "0a", {".x", "a", end}},
      {{".hx", "a", end}, "hx", "0a", {".hx", std::string_view(kNoTranslation), end}},
      {{".hx", "a", "b", end}, "hx", "0b", {".hx", "a", end}},
      // "¤" + A counts as A; "Ingen övers." goes when the record gets a translation.
      {{".hus", "\xC2\xA4house", end}, "hus", "house", {".hus", "\xC2\xA4house", end}},
      {{".hus", std::string_view(kNoTranslation), end}, "hus", "house", {".hus", "house", end}},
      // Two-byte headword lines are never compared; a one-byte T is not placed.
      {{".h", "h", ".hb", "b", end}, "ha", "A", {".h", "h", ".ha", "A", ".hb", "b", end}},
      {{".h", "h", end}, "h", "x", {".h", "h", end}},
      // Sorting after the end record: just before it; without an end record: at the end.
      {{".h", "h", end, "F"},
       "h\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF",
       "y",
       {".h", "h", ".h\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF", "y", end, "F"}},
      {{".h", "h", ".hus", "house"}, "h\xF6", "y", {".h", "h", ".hus", "house", ".h\xF6", "y"}},
      // The first bytes take no part in the order, and only an equal line is the same record.
      {{".Hus", "House", end}, "hus", "house", {".hus", "house", ".Hus", "House", end}},
      // The last record of a file ends at the end of the file; each line is written once.
      {{".h", "h", ".hus", "house"}, "hus", "home", {".h", "h", ".hus", "house", "home"}},
      {{".h", "h", ".hus"}, "hus", "2home", {".h", "h", ".hus", "home"}},
      {{".h", "h", ".hus", "a", "b"}, "hus", "1b", {".h", "h", ".hus", "b", "a"}},
      // Empty lines stay where the merge only copies.
      {{".h", "", "h", ".hus", "", "house", end},
       "hus",
       "home",
       {".h", "", "h", ".hus", "", "house", "home", end}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Merge(c.before, c.t, c.a), CrLf(c.after)) << c.t << " " << c.a;
  }
}

TEST(MergeEntry, OutOfOrderRecordsPlaceBeforeTheFirstThatIsNotBelow) {
  // .hz sits too early: the scan stops at the first record not below the word, so "hy" goes
  // before .hz, and a word above every record goes to the end.
  EXPECT_EQ(Merge({".hz", "z", ".ha", "a", ".hb", "b"}, "hy", "y"),
            CrLf({".hy", "y", ".hz", "z", ".ha", "a", ".hb", "b"}));
  EXPECT_EQ(Merge({".hz", "z", ".ha", "a", ".hb", "b"}, "hzz", "y"),
            CrLf({".hz", "z", ".ha", "a", ".hb", "b", ".hzz", "y"}));
}

TEST(MergeEntry, MessagesInTheLookupArea) {
  const std::string_view end = kEndH;
  struct Case {
    std::initializer_list<std::string_view> before;
    const char *t, *a, *message, *alt1;
  };
  const Case cases[] = {
      {{".h", "h", end}, "hus", "house", "Nytt uppslagsord .hus", ""},
      {{".hus", "house", end}, "hus", "house", "Uppslagsordet och ordet fanns", ""},
      {{".hus", "house", "home", end}, "hus", "home", "Uppslagsordet och ordet fanns.", "home"},
      {{".hus", "house", end}, "hus", "home", "Uppslagsordet fanns. Tillagt: home", "home"},
      {{".hus", "house", "home", end},
       "hus",
       "2abode",
       "Uppslagsordet fanns. Placerat: abode",
       "abode"},
      {{".hus", "house", "home", end}, "hus", "0home", "Borttaget: home", "home"},
      {{".hus", "house", end}, "hus", "0zz", "Borttaget:  ??? ", "zz"},
  };
  for (const auto& c : cases) {
    SharedState s = MakeStartupState();
    MergeOutcome o;
    Merge(c.before, c.t, c.a, &o);
    ApplyMergeOutcome(s, o);
    EXPECT_TRUE(s.lookup.Edit5.Visible) << c.a;
    EXPECT_EQ(s.lookup.Edit5.Text, c.message) << c.a;
    if (o.kind == MergeOutcome::Kind::Existing) {
      EXPECT_EQ(s.lookup.EditPAlt1.Text, c.alt1) << c.a;
      EXPECT_FALSE(s.lookup.EditPAlt2.Visible);
    } else {
      EXPECT_EQ(s.Edit2.Text, ".hus");
    }
  }
  SharedState s = MakeStartupState();
  MergeOutcome o;
  Merge({".h", "h", end}, "h", "x", &o);
  ApplyMergeOutcome(s, o);
  EXPECT_FALSE(s.lookup.Edit5.Visible);
}

TEST(LetterFiles, PrepareCreatesMissingFilesAndLeavesOthers) {
  testing::TempDir dir;
  const auto folder = dir.path() / "ny";
  dir.Write("ny/halt.lex", "mine\r\n");
  PrepareLetterFiles(folder);
  EXPECT_EQ(ReadWholeFile(folder / "halt.lex"), "mine\r\n");
  EXPECT_EQ(ReadWholeFile(folder / "acom.lex"),
            CrLf({".a", "a", ".a\xC3\xBF\xC3\xBF\xC3\xBF", "Filslutsindikering"}));
  EXPECT_EQ(ReadWholeFile(folder / "\xC3\xA4"
                                   "alt.lex"),
            CrLf({".\xE4", "\xE4", ".\xE4\xC3\xBF\xC3\xBF\xC3\xBF", "Filslutsindikering"}));
  EXPECT_TRUE(FileExists(folder / "{alt.lex"));
  EXPECT_TRUE(FileExists(folder / "1com.lex"));
}

TEST(LetterFiles, RewriteKeepsTheOldFileAsBackup) {
  testing::TempDir dir;
  const auto p = dir.Write("aalt.lex", "old\n");
  dir.Write("aalt.bak", "older\n");
  RewriteLetterFile(p, "new\r\n");
  EXPECT_EQ(ReadWholeFile(p), "new\r\n");
  EXPECT_EQ(ReadWholeFile(dir.path() / "aalt.bak"), "old\n");
  EXPECT_EQ(BackupPath(dir.path() / "acom.lex").filename(), "acom.bak");
}

TEST(LetterFiles, SingleMergeWritesFromTheBackup) {
  testing::TempDir dir;
  const auto p = dir.Write("halt.lex", CrLf({".h", "h", kEndH, "F"}));
  SharedState s = MakeStartupState();
  ASSERT_TRUE(LetterFileBackup(p));
  EXPECT_FALSE(FileExists(p));
  MergeEntryIntoLetterFile(s, p, BackupPath(p), "hus", "house");
  EXPECT_EQ(ReadWholeFile(p), CrLf({".h", "h", ".hus", "house", kEndH, "F"}));
  EXPECT_EQ(ReadWholeFile(BackupPath(p)), CrLf({".h", "h", kEndH, "F"}));
  EXPECT_EQ(s.lookup.Edit5.Text, "Nytt uppslagsord .hus");
  // Without the backup nothing is written.
  std::filesystem::remove(p);
  MergeEntryIntoLetterFile(s, p, dir.path() / "none.bak", "hus", "house");
  EXPECT_FALSE(FileExists(p));
}

}  // namespace
}  // namespace ordvik
