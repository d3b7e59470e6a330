#include "tools/lexicon_builder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <set>

#include "base/line_reader.h"
#include "lexicon/lexicon_files.h"
#include "support/temp_lexicon.h"
#include "tools/import_error.h"

namespace ordvik {
namespace {

using Lines = std::vector<std::string>;

// Headword line of the end record for the letter h. The mark is the UTF-8 bytes C3 BF three times,
// even in an 8-bit lexicon, and the sorting cases below depend on those byte values.
const std::string kEndH = ".h" + std::string(kEndMark);

// The end record has to be last even when a headword's key is greater than its own, so sorting all
// records together by key would not be enough. In 8 bits ".höst" has 246 where the end record has
// 195, yet it must come before it.
TEST(LexiconBuilder, RecordsSortByKeyAndTheEndRecordStaysLast) {
  const std::vector<ImportedEntry> entries = {
      {"hund", {"dog"}, {}},
      {"h\xC3\xB6st", {"autumn"}, {}},  // "ö" is the byte 246: its key sorts after the end key
      {"Hund", {"Dog"}, {}},            // the same key as "hund": the bytes decide
      {"hal", {"slippery"}, {}},
      {"h-bomb", {"H-bomb"}, {}},
  };
  const LexiconPlan plan = PlanLexicon(entries, {});
  // "-" (45) is below "a" (97), so ".h-bomb" precedes ".hal". "Hund" and "hund" tie on the key,
  // and "H" (72) is below "h" (104), which fixes their order.
  EXPECT_EQ(plan.letters.at('h').entryLines,
            (Lines{".h", "h", ".h-bomb", "H-bomb", ".hal", "slippery", ".Hund", "Dog", ".hund",
                   "dog", ".h\xF6st", "autumn", kEndH, "Filslutsindikering"}));
  // Headwords that differ only in case are separate records and both count; the header and end
  // records do not.
  EXPECT_EQ(plan.headwords, 5u);

  // In UTF-8 "ö" sorts before the end key; a character of four bytes sorts after it.
  const LexiconPlan utf8 = PlanLexicon({{"h\xF0\x9F\x98\x80", {"smile"}, {}},
                                        {"h\xC3\xB6st", {"autumn"}, {}},
                                        {"hal", {"slippery"}, {}}},
                                       {true});
  // "ö" is C3 B6, below the mark's C3 BF, while the four-byte character starts with F0, above C3.
  // The end record closes the file in both cases.
  EXPECT_EQ(utf8.letters.at('h').entryLines,
            (Lines{".h", "h", ".hal", "slippery", ".h\xC3\xB6st", "autumn", ".h\xF0\x9F\x98\x80",
                   "smile", kEndH, "Filslutsindikering"}));
}

TEST(LexiconBuilder, RepeatedHeadwordsBecomeOneRecordWithoutRepeatedLines) {
  // Another headword stands between the two "sedan" entries, so merging cannot rely on repeats
  // being neighbours.
  const std::vector<ImportedEntry> entries = {
      {"sedan", {"... ago", "since"}, {"/s\xCB\x88\x65\xCB\x90\x64\x61n/"}},
      {"hund", {"dog"}, {}},
      {"sedan",
       {"afterwards", "since", "", ".NET"},
       {"/s\xCB\x88\x65\xCB\x90\x64\x61n/", "Note: also a car"}},
  };
  const LexiconPlan plan = PlanLexicon(entries, {});
  EXPECT_EQ(plan.headwords, 2u);
  // Translations keep the order in which they first appear; the second "since" and the empty one
  // are dropped. A line that starts with a dot is a headword line, so "... ago" and ".NET" get a
  // space in front to remain translations.
  EXPECT_EQ(plan.letters.at('s').entryLines,
            (Lines{".s", "s", ".sedan", " ... ago", "since", "afterwards", " .NET",
                   ".s" + std::string(kEndMark), "Filslutsindikering"}));
  // Comment records in the order of the entry records; a headword without comments has none.
  EXPECT_EQ(plan.letters.at('s').commentLines,
            (Lines{".s", "s", ".sedan", "/s\xCB\x88\x65\xCB\x90\x64\x61n/", "Note: also a car",
                   ".s" + std::string(kEndMark), "Filslutsindikering"}));
  // The comment file of h still has its header and end records, although "hund" has no comment.
  EXPECT_EQ(plan.letters.at('h').commentLines, (Lines{".h", "h", kEndH, "Filslutsindikering"}));
}

// One-letter words have the key of their letter's header record, where the lookup reads them:
// their lines follow the letter line there, as the insertion of a list puts them.
TEST(LexiconBuilder, OneLetterWordsJoinTheHeaderRecord) {
  const LexiconPlan plan = PlanLexicon(
      {{"i", {"in", "into"}, {"/i/"}}, {"is", {"ice"}, {}}, {"I", {"into", "on"}, {}}}, {});
  EXPECT_EQ(plan.headwords, 3u);
  EXPECT_EQ(plan.letters.at('i').entryLines,
            (Lines{".i", "i", "into", "on", "in", ".is", "ice", ".i" + std::string(kEndMark),
                   "Filslutsindikering"}));
  EXPECT_EQ(plan.letters.at('i').commentLines,
            (Lines{".i", "i", "/i/", ".i" + std::string(kEndMark), "Filslutsindikering"}));
}

// A further form gets a record of its own, with the record's lines, where the lookup would not
// find the record under it: another key, or another letter file.
TEST(LexiconBuilder, FurtherFormsTheLookupWouldMissGetRecords) {
  ImportedEntry usa{"USA", {"the United States"}, {"/u/"}};
  usa.alsoFoundAs = {"usa"};
  ImportedEntry afrika{"Afrika", {"Africa"}, {}};
  afrika.alsoFoundAs = {"afrika"};  // the same key: the lookup ignores the first letter
  ImportedEntry ar{"\xC3\x84r", {"Is"}, {}};
  ar.alsoFoundAs = {"\xC3\xA4r", "\xCA\x83r"};
  for (const bool utf8 : {false, true}) {
    const LexiconPlan plan = PlanLexicon({usa, afrika, ar}, {utf8});
    EXPECT_EQ(plan.headwords, 3u);
    const Lines& u = plan.letters.at('u').entryLines;
    EXPECT_EQ(Lines(u.begin() + 2, u.end() - 2),
              (Lines{".USA", "the United States", ".usa", "the United States"}));
    const Lines& uc = plan.letters.at('u').commentLines;
    EXPECT_EQ(Lines(uc.begin() + 2, uc.end() - 2), (Lines{".USA", "/u/", ".usa", "/u/"}));
    const Lines& a = plan.letters.at('a').entryLines;
    EXPECT_EQ(Lines(a.begin() + 2, a.end() - 2), (Lines{".Afrika", "Africa"}));
    const Lines& ae = plan.letters.at(0xE4).entryLines;
    // In 8 bits Ä and ä share a key; in UTF-8 their second bytes differ.
    EXPECT_EQ(Lines(ae.begin() + 2, ae.end() - 2),
              utf8 ? (Lines{".\xC3\x84r", "Is", ".\xC3\xA4r", "Is"}) : (Lines{".\xC4r", "Is"}));
    EXPECT_EQ(plan.counts.formRecords, utf8 ? 3u : 1u);
    // "ʃr" is no 8-bit word: the form is missed, and said so.
    EXPECT_EQ(plan.counts.formsMissed.size(), utf8 ? 0u : 1u);
  }
}

TEST(LexiconBuilder, HeadwordsTheLookupCannotReachAreSkipped) {
  const struct {
    std::string headword;
    std::vector<std::string> translations;
    bool utf8;
    std::optional<SkipReason> reason;
  } cases[] = {
      // A one-letter word joins its letter's header record.
      {"i", {"in"}, false, std::nullopt},
      {"i", {"in"}, true, std::nullopt},
      {"\xC3\xA5", {"river"}, false, std::nullopt},  // å is one byte in 8 bits
      {"\xC3\xA5", {"river"}, true, std::nullopt},   // and two in UTF-8
      {"h\xC3\xBF\xC3\xBF\xC3\xBF", {"x"}, true, SkipReason::ReservedLine},  // the end record
      {"h\xC3\xBF\xC3\xBF\xC3\xBF", {"x"}, false, std::nullopt},
      {"", {"nothing"}, false, SkipReason::NoFileLetter},
      {"<tag>", {"x"}, false, SkipReason::NoFileLetter},
      {"?", {"x"}, true, SkipReason::NoFileLetter},
      {"\xCA\x83"
       "ak",
       {"x"},
       false,
       SkipReason::NotTypeable},
      {"\xCA\x83"
       "ak",
       {"x"},
       true,
       std::nullopt},
      {"hus", {}, false, SkipReason::NoTranslation},
      {"hus", {"", ""}, true, SkipReason::NoTranslation},
  };
  for (const auto& c : cases) {
    const LexiconPlan plan =
        PlanLexicon({{c.headword, c.translations, {}}, {"ok", {"fine"}, {}}}, {c.utf8});
    if (c.reason) {
      ASSERT_EQ(plan.skipped.size(), 1u) << c.headword;
      EXPECT_EQ(plan.skipped[0].headword, c.headword);
      EXPECT_EQ(plan.skipped[0].reason, *c.reason) << c.headword;
      EXPECT_EQ(plan.headwords, 1u);
    } else {
      EXPECT_TRUE(plan.skipped.empty()) << c.headword;
      EXPECT_EQ(plan.headwords, 2u) << c.headword;
    }
  }
}

TEST(LexiconBuilder, EveryStandardLetterAndEveryUsedLetterHasItsFiles) {
  const LexiconPlan plan = PlanLexicon(
      {{"#etikett", {"hashtag"}, {}}, {"\xC3\xA4ta", {"eat"}, {"/\xCB\x88\xC9\x9B\xCB\x90ta/"}}},
      {});
  // Only "#" adds a letter here; "ä" is already among the standard ones.
  EXPECT_EQ(plan.letters.size(), kStandardLetters.size() + 1);
  // Letters are byte values: as unsigned char "ä" is 228, where a signed char would make it
  // negative.
  for (const unsigned char letter : kStandardLetters) {
    ASSERT_TRUE(plan.letters.count(letter)) << letter;
    const LetterFiles& files = plan.letters.at(letter);
    // Two header lines and two end lines are the least a file holds, also for a letter without
    // headwords.
    EXPECT_GE(files.entryLines.size(), 4u);
    EXPECT_EQ(files.entryLines.front(), "." + std::string(1, static_cast<char>(letter)));
    EXPECT_EQ(files.entryLines.back(), "Filslutsindikering");
    EXPECT_EQ(files.commentLines.back(), "Filslutsindikering");
  }
  EXPECT_EQ(plan.letters.at('#').entryLines,
            (Lines{".#", "#", ".#etikett", "hashtag", ".#" + std::string(kEndMark),
                   "Filslutsindikering"}));
  EXPECT_EQ(plan.letters.at(0xE4).entryLines[2], ".\xE4ta");
}

TEST(LexiconBuilder, WritesTheFolderWithCrLfAndUtf8FileNames) {
  testing::TempDir dir;
  const LexiconPlan plan =
      PlanLexicon({{"\xC3\xA4ta", {"eat"}, {"/e/"}}, {"hund", {"dog"}, {}}}, {});
  const auto dst = dir.path() / "lex" / "sven";  // the parent folder is made too
  WriteNewLexicon(plan, dst);
  // The file name has "ä" in UTF-8 while the lines inside have the single byte E4. The name
  // literal is split because the "a" of "alt" would otherwise be read as part of the hex escape.
  EXPECT_EQ(
      ReadWholeFile(dst / "\xC3\xA4"
                          "alt.lex"),
      ".\xE4\r\n\xE4\r\n.\xE4ta\r\neat\r\n.\xE4\xC3\xBF\xC3\xBF\xC3\xBF\r\nFilslutsindikering\r\n");
  EXPECT_EQ(
      ReadWholeFile(dst / "\xC3\xA4"
                          "com.lex"),
      ".\xE4\r\n\xE4\r\n.\xE4ta\r\n/e/\r\n.\xE4\xC3\xBF\xC3\xBF\xC3\xBF\r\nFilslutsindikering\r\n");
  EXPECT_EQ(ReadWholeFile(dst / "aalt.lex"), HeaderAndEndRecords('a'));
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dst)) ++files;
  EXPECT_EQ(files, 2 * kStandardLetters.size());
  // Only the lexicon is left beside it: the folder it was written in became the lexicon.
  size_t besides = 0;
  // Counts what lies in the parent folder, so a leftover working folder would make this 2.
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dst.parent_path()))
    ++besides;
  EXPECT_EQ(besides, 1u);
}

TEST(LexiconBuilder, TargetMustBeNewOrAnEmptyFolder) {
  testing::TempDir dir;
  const LexiconPlan plan = PlanLexicon({{"hund", {"dog"}, {}}}, {});
  std::filesystem::create_directory(dir.path() / "tom");
  WriteNewLexicon(plan, dir.str() + "/tom/");  // a trailing separator names the same folder
  EXPECT_TRUE(FileExists(dir.path() / "tom" / "halt.lex"));

  dir.Write("full/egen.txt", "min fil");
  dir.Write("fil", "x");
  // "tom" was accepted above while empty; now that it holds a lexicon it must be refused like the
  // others, so this loop has to come after that write.
  for (const std::string target : {"full", "fil", "tom"}) {
    try {
      WriteNewLexicon(plan, dir.path() / target);
      ADD_FAILURE() << target << " was overwritten";
    } catch (const ImportError& e) {
      EXPECT_NE(std::string(e.what()).find(target), std::string::npos) << e.what();
    }
  }
  // A refusal leaves the user's file untouched and adds no letter files beside it.
  EXPECT_EQ(ReadWholeFile(dir.path() / "full" / "egen.txt"), "min fil");
  EXPECT_FALSE(FileExists(dir.path() / "full" / "halt.lex"));
}

TEST(LexiconBuilder, FoldersOfKilledImportsGoThoseOfLivingOnesStay) {
  testing::TempDir dir;
  const LexiconPlan plan = PlanLexicon({{"hund", {"dog"}, {}}}, {});
  dir.Write(".sven.ny-12345/halt.lex", "half");  // an import killed while writing
  dir.Write(".ensv.ny-777/halt.lex", "another lexicon's");
  dir.Write(".sven.ny-999/halt.lex", "an import still writing");
  // Plays the part of an import still running. An flock belongs to the open file description, so
  // it conflicts with a separate open of the folder even within one process. The descriptor must
  // stay open until WriteNewLexicon returns, as closing it releases the lock.
  const int living =
      ::open((dir.path() / ".sven.ny-999").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(living, 0);
  ASSERT_EQ(::flock(living, LOCK_EX | LOCK_NB), 0);
  WriteNewLexicon(plan, dir.path() / "sven");
  ::close(living);
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    names.insert(e.path().filename().string());
  // Only ".sven.ny-12345" goes: it bears the target's name and nobody holds its lock. The "ensv"
  // folder is unlocked too, but belongs to another lexicon.
  EXPECT_EQ(names, (std::set<std::string>{".ensv.ny-777", ".sven.ny-999", "sven"}));
}

}  // namespace
}  // namespace ordvik

namespace ordvik {
namespace {

TEST(LexiconBuilder, OffsetLexiconHoldsItsScriptInEightBitsAndTheRestAsShown) {
  // Swedish-Russian: the translations in Cyrillic bytes, the Swedish headwords as the lookup
  // converts a typed word (Latin-1 bytes), comments and notes in UTF-8.
  const std::vector<ImportedEntry> entries = {
      {"hund", {"пёс", "соба\xCC\x81ка", "Canis"}, {"/h\xCB\x88\xC9\xB5nd/"}},
      {"\xC3\xA4ta", {"есть", "автопілот"}, {}},
      {"akta", {"бере\xCC\x81чь", "hantera f\xC3\xB6rsiktigt"}, {}},
      {"autopilot", {"автопілот"}, {}},
  };
  // A letter's byte is its code point less 848: "п" is 1087, giving 239 (EF). "ё" is 1105 and
  // would give 257, so it is stored as "е" (E5), and the combining stress accent is dropped. "і"
  // is 1110, giving 262, and has no such replacement, so "автопілот" is not held.
  const LexiconEncoding cyrillic{false, 848, false};
  const LexiconPlan plan = PlanLexicon(entries, cyrillic);
  EXPECT_EQ(plan.letters.at('h').entryLines,
            (Lines{".h", "h", ".hund", "\xEF\xE5\xF1", "\xF1\xEE\xE1\xE0\xEA\xE0", kEndH,
                   "Filslutsindikering"}));
  // Under 848 the file letter of a word that starts with ä (228) is 228 - 127: "e".
  EXPECT_EQ(plan.letters.at('e').entryLines[2], ".\xE4ta");
  EXPECT_EQ(plan.letters.at('e').entryLines[3], "\xE5\xF1\xF2\xFC");
  // A translation in Latin script moves to the comment file, after the entry's own comments.
  EXPECT_EQ(plan.letters.at('h').commentLines, (Lines{".h", "h", ".hund", "/h\xCB\x88\xC9\xB5nd/",
                                                      "Canis", kEndH, "Filslutsindikering"}));
  EXPECT_EQ(plan.letters.at('a').commentLines[3], "hantera f\xC3\xB6rsiktigt");
  // Left-out translations are listed in the order of the imported entries, not sorted by headword.
  ASSERT_EQ(plan.leftOut.size(), 4u);
  const LeftOutTranslation expected[] = {
      {"hund", "Canis", LeftOutReason::KeptAsComment},
      {"\xC3\xA4ta", "автопілот", LeftOutReason::NotHeld},
      {"akta", "hantera f\xC3\xB6rsiktigt", LeftOutReason::KeptAsComment},
      {"autopilot", "автопілот", LeftOutReason::NotHeld},
  };
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(plan.leftOut[i].headword, expected[i].headword) << i;
    EXPECT_EQ(plan.leftOut[i].text, expected[i].text) << i;
    EXPECT_EQ(plan.leftOut[i].reason, expected[i].reason) << i;
  }
  // A headword whose every translation was left out has none.
  ASSERT_EQ(plan.skipped.size(), 1u);
  EXPECT_EQ(plan.skipped[0].headword, "autopilot");
  EXPECT_EQ(plan.skipped[0].reason, SkipReason::NoTranslation);
  // "äta" still counts, because "есть" remains after its other translation is left out.
  EXPECT_EQ(plan.headwords, 3u);
}

TEST(LexiconBuilder, ScriptHeadwordsAreEightBitAndTheirSwedishStaysUtf8) {
  // Greek-Swedish: the Greek headwords as the lookup converts them under 720, the Swedish
  // translations in UTF-8, which 720 would otherwise read as Greek letters.
  const std::vector<ImportedEntry> entries = {
      {"σκύλος", {"hund"}, {}},
      {"κορίτσι", {"flicka", "j\xC3\xA4nta", "κοπέλα"}, {}},
      {"Άαχεν", {"Aachen"}, {}},
  };
  const LexiconPlan plan = PlanLexicon(entries, LexiconEncoding{false, 720, true});
  // σ (243) has the file letter 243 - 128: "s"; κ (234) gives "j".
  EXPECT_EQ(plan.letters.at('s').entryLines[2], ".\xF3\xEA\xFD\xEB\xEF\xF2");
  EXPECT_EQ(plan.letters.at('s').entryLines[3], "hund");
  // "κοπέλα" is a translation, so it stays in UTF-8 although the script could hold it; only the
  // headword is converted.
  EXPECT_EQ(plan.letters.at('j').entryLines,
            (Lines{".j", "j", ".\xEA\xEF\xF1\xDF\xF4\xF3\xE9", "flicka", "j\xC3\xA4nta", "κοπέλα",
                   ".j" + std::string(kEndMark), "Filslutsindikering"}));
  EXPECT_TRUE(plan.leftOut.empty());
  ASSERT_EQ(plan.skipped.size(), 1u);
  EXPECT_EQ(plan.skipped[0].headword, "Άαχεν");
  // Fitting in a byte is not enough: "Ά" is 902, and 902 - 720 = 182, yet the headword is refused.
  EXPECT_EQ(plan.skipped[0].reason, SkipReason::NotInScript);
  EXPECT_EQ(plan.headwords, 2u);
}

}  // namespace
}  // namespace ordvik
