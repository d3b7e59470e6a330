#include "lexicon/lookup.h"

#include <gtest/gtest.h>

#include "base/line_reader.h"
#include "lexicon/alternatives.h"
#include "lookup_fixture.h"
#include "state/shared_state.h"

namespace ordvik {
namespace {

using testing::Lines;
using testing::LookupFixture;

const std::string kEnd = "\xC3\xBF\xC3\xBF\xC3\xBF";

TEST(Lookup, FindsTheRecordAndShowsItsProposals) {
  LookupFixture f;
  f.lex.Entry('h', {".hund", "dog", "hound", ".hundar", "dogs", ".hus", "house"});
  f.Look("hund");
  EXPECT_EQ(f.s.Edit2.Text, ".hund");
  EXPECT_EQ(f.s.Edit2.Color, colours::kWindow);
  EXPECT_EQ(f.Boxes(), (Lines{"dog", "hound", "-"}));
  EXPECT_FALSE(f.s.lookup.LabelPAlt2.Visible);
  EXPECT_EQ(f.s.PanelAlt1.Color, colours::kActiveCaptionGradient);
  EXPECT_TRUE(f.s.lookup.ExactHit);
  EXPECT_EQ(f.s.lookup.EntryCount, 3);
  EXPECT_EQ(f.s.lookup.ShownCount, 3);
  EXPECT_EQ(f.s.lookup.LastLineIndex, 3);
  // header (2 lines) + .hund dog hound + .hundar (the line that ended the record)
  EXPECT_EQ(f.s.lookup.LineNo, 6);
  EXPECT_EQ(f.s.lookup.FileLetter, 'h');
}

// A lookup that changes proposal box 1 brings up "Visa lexikon"; one that leaves the box as it
// was does not, and paging with "Fler Alternativ" moves box 1 and shows it too.
TEST(Lookup, ChangedFirstProposalShowsVisaLexikon) {
  LookupFixture f;
  f.lex.Entry('h', {".hund", "dog", "hound", "cur", "mutt", ".hus", "house"});
  struct Step {
    const char* word;  // nullptr: "Fler Alternativ"
    bool shown;
  };
  f.Look("xyz");  // nothing in the letter file: box 1 stays as it starts
  EXPECT_FALSE(f.s.VisaLex1.Visible);
  for (const Step& step : {Step{"hund", true}, Step{"hus", true}, Step{nullptr, false},
                           Step{"hund", true}, Step{nullptr, true}}) {
    f.s.VisaLex1.Visible = false;  // as the editor's key down leaves it
    if (step.word) {
      f.Look(step.word);
    } else {
      LabelPAlt2Click(f.s);
    }
    EXPECT_EQ(f.s.VisaLex1.Visible, step.shown) << (step.word ? step.word : "Fler Alternativ");
  }
  EXPECT_EQ(f.s.lookup.EditPAlt1.Text, "hound");
}

TEST(Lookup, NextHeadwordWithABlankTurnsThePanelYellow) {
  LookupFixture f;
  f.lex.Entry('h', {".hund", "dog", ".hund i koppel", "dog on a leash"});
  f.Look("hund");
  EXPECT_EQ(f.s.PanelAlt1.Color, colours::kYellow);
  // The next lookup that reads no phrase after its result gives the panel its colour back.
  f.lex.Entry('k', {".katt", "cat", ".ko", "cow"});
  f.Look("katt");
  EXPECT_EQ(f.s.PanelAlt1.Color, colours::kActiveCaptionGradient);
}

TEST(Lookup, CapitalisedWordFindsTheHeadwordButShowsItYellow) {
  LookupFixture f;
  f.lex.Entry('h', {".hund", "dog"});
  f.Look("Hund");
  EXPECT_EQ(f.s.Edit2.Text, ".hund");
  EXPECT_EQ(f.s.Edit2.Color, colours::kYellow);
  EXPECT_TRUE(f.s.lookup.ExactHit);
  EXPECT_TRUE(f.s.lookup.HeadwordMatch);
}

TEST(Lookup, NearestFollowingHeadwordAndTheEndRecord) {
  LookupFixture f;
  f.lex.Entry('h', {".hatt", "hat", ".hund", "dog"});
  f.Look("hu");  // between the two: the next headword, in yellow
  EXPECT_EQ(f.s.Edit2.Text, ".hund");
  EXPECT_EQ(f.s.Edit2.Color, colours::kYellow);
  EXPECT_FALSE(f.s.lookup.ExactHit);
  f.Look("hz");  // beyond the last real headword: the end record
  EXPECT_EQ(f.s.Edit2.Text, ".h" + kEnd);
  EXPECT_EQ(f.Boxes(), (Lines{"Filslutsindikering", "-", "-"}));
  EXPECT_EQ(f.s.Edit2.Color, colours::kYellow);
  f.Look("ha");  // before the first real headword: the second record of the file
  EXPECT_EQ(f.s.Edit2.Text, ".hatt");
}

TEST(Lookup, AFileWithOnlyHeaderAndEndRecordYieldsTheEndRecord) {
  LookupFixture f;
  f.lex.Entry('q', {});
  f.Look("qu");
  EXPECT_EQ(f.s.Edit2.Text, ".q" + kEnd);
  EXPECT_EQ(f.Boxes()[0], "Filslutsindikering");
}

TEST(Lookup, CancelMarkers) {
  struct Case {
    std::vector<std::string> content;
    Lines boxes;
  };
  const Case cases[] = {
      {{"a", "b", "#?#", "c"}, {"a", "c", "-"}},
      {{"a", "#?#", "b"}, {"b", "-", "-"}},  // three lines: the marker and a go, b is shown
      {{"#?#", "a"}, {"#?#", "a", "-"}},     // in the first line it stays
      {{"a", "#?#"}, {"a", "#?#", "-"}},     // fewer than three lines: it stays
      {{"a", "b", "#?#", "#?#", "c"}, {"a", "#?#", "c"}},  // the moved-in slot is not looked at
  };
  for (const auto& c : cases) {
    LookupFixture f;
    std::string body = ".ord\r\n";
    for (const auto& l : c.content) body += l + "\r\n";
    f.lex.Raw("oalt.lex", ".o\r\no\r\n" + body + ".o" + kEnd + "\r\nFilslutsindikering\r\n");
    f.Look("ord");
    EXPECT_EQ(f.Boxes(), c.boxes) << "first line " << c.content[0];
  }
}

TEST(Lookup, CancellationNeverShowsALineLeftByAnEarlierLookup) {
  LookupFixture f;
  f.lex.Entry('o', {".ord", "p", "q", "r", "s", ".ost", "x", "#?#", "y"});
  f.Look("ord");
  EXPECT_EQ(f.Boxes(), (Lines{"p", "q", "r"}));
  f.Look("ost");
  EXPECT_EQ(f.Boxes(), (Lines{"y", "-", "-"}));
  EXPECT_EQ(f.s.lookup.EntryCount, 2);
  EXPECT_EQ(f.s.lookup.LastLineIndex, 2);
}

TEST(Lookup, MoreAlternativesAndTheHundredLineLimit) {
  LookupFixture f;
  f.lex.Entry('s', {".sex", "1", "2", "3", "4", "5", "6"});
  f.Look("sex");
  EXPECT_EQ(f.Boxes(), (Lines{"1", "2", "3"}));
  EXPECT_TRUE(f.s.lookup.LabelPAlt2.Visible);
  EXPECT_FALSE(f.s.lookup.LabelPAlt1.Visible);

  std::string body = ".m\r\nm\r\n.mycket\r\n";
  for (int i = 1; i <= 120; ++i) body += "line" + std::to_string(i) + "\r\n";
  f.lex.Raw("malt.lex", body + ".m" + kEnd + "\r\nFilslutsindikering\r\n");
  f.Look("mycket");
  EXPECT_EQ(f.s.lookup.EntryCount, 101);
  EXPECT_EQ(f.s.lookup.EntryBuffer[101], "line100");
  EXPECT_EQ(f.s.lookup.LastLineIndex, 121);  // no wrap at 256 or anywhere else
}

TEST(Lookup, RecordWithoutContentKeepsTheProposalsBeforeIt) {
  LookupFixture f;
  f.lex.Entry('b', {".bil", "car", "automobile", ".bild", ".bok", "book"});
  f.Look("bild");
  EXPECT_EQ(f.s.Edit2.Text, ".bild");
  EXPECT_EQ(f.Boxes(), (Lines{"car", "automobile", "-"}));
}

TEST(Lookup, EmptyLinesInsideARecordAreSkipped) {
  LookupFixture f;
  f.lex.Entry('b', {".bok", "", "book", "", "volume"});
  f.Look("bok");
  EXPECT_EQ(f.Boxes(), (Lines{"book", "volume", "-"}));
}

TEST(Lookup, FallbackPassLooksInTheLetterFileOfTheBaseLetter) {
  LookupFixture f;
  f.lex.Entry('a', {".apa", "monkey"});
  f.lex.Entry('e', {".\xE9"
                    "clair",
                    "eclair", ".ecu", "shield"});
  f.Look(
      "\xC3\xA9"
      "clair");  // éclair, typed as UTF-8
  EXPECT_EQ(f.s.lookup.FileLetter, 'e');
  EXPECT_EQ(f.s.Edit2.Text,
            ".\xC3\xA9"
            "clair");
  EXPECT_TRUE(f.s.lookup.ExactHit);
  EXPECT_EQ(f.Boxes()[0], "eclair");
  EXPECT_EQ(f.s.lookup.LookupPass, 3);

  f.Look("zebra");  // an ASCII first letter is never looked up again
  EXPECT_EQ(f.s.lookup.FileLetter, 'z');
  EXPECT_EQ(f.s.lookup.LookupPass, 2);
}

TEST(Lookup, EightBitLexiconShowsUtf8) {
  LookupFixture f;
  f.lex.Entry(0xE4, {".\xE4rta", "pea", ".\xE4ta", "eat", "\xE4ter"});
  f.Look("\xC3\xA4ta");  // äta
  EXPECT_EQ(f.s.Edit2.Text, ".\xC3\xA4ta");
  EXPECT_EQ(f.s.Edit2.Color, colours::kWindow);
  EXPECT_EQ(f.Boxes(), (Lines{"eat", "\xC3\xA4ter", "-"}));
  EXPECT_TRUE(std::filesystem::exists(f.lex.dir() + "/\xC3\xA4"
                                                    "alt.lex"));
}

TEST(Lookup, Utf8LexiconTakesTheWordAsItIs) {
  LookupFixture f;
  f.s.chars.Utf8Lex = true;
  f.lex.Entry('a', {".\xC3\xA9t\xC3\xA9", "summer", "\xC3\xA9t\xC3\xA9 indien"});
  f.Look("\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(f.s.lookup.FileLetter, 'a');
  EXPECT_EQ(f.s.Edit2.Text, ".\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(f.Boxes(), (Lines{"summer", "\xC3\xA9t\xC3\xA9 indien", "-"}));
}

TEST(Lookup, CyrillicLexiconWithOffset) {
  LookupFixture f;
  f.s.chars.Lex1Offset = 848;
  f.s.chars.CodeOffset = 848;
  f.lex.Entry('a', {".\xE0\xE1", "ab"});  // а б in the Cyrillic code page
  f.Look("\xD0\xB0\xD0\xB1");
  EXPECT_EQ(f.s.lookup.FileLetter, 'a');
  EXPECT_EQ(f.s.Edit2.Text, ".\xD0\xB0\xD0\xB1");
  EXPECT_TRUE(f.s.lookup.ExactHit);
}

// A one-letter word has the key of its file's header record: its lines follow the header's
// letter line, and the word is read from there. A header of its letter alone leaves the boxes.
TEST(Lookup, OneLetterWordIsReadFromTheHeaderRecord) {
  LookupFixture f;
  f.lex.Raw("ialt.lex", ".i\r\ni\r\na\r\nin\r\ninto\r\non\r\n.i dag\r\ntoday\r\n.is\r\nice\r\n.i" +
                            kEnd + "\r\nFilslutsindikering\r\n");
  f.lex.Entry('x', {".xylofon", "xylophone"});
  for (const std::string word : {"i", "I"}) {
    f.Look(word);
    EXPECT_EQ(f.s.Edit2.Text, ".i") << word;
    EXPECT_EQ(f.Boxes(), (Lines{"a", "in", "into"})) << word;
    EXPECT_EQ(f.Buffer(), (Lines{".i", "a", "in", "into", "on"})) << word;
    EXPECT_TRUE(f.s.lookup.LabelPAlt2.Visible);
    EXPECT_TRUE(f.s.lookup.ExactHit) << word;
    // The phrase after it ("i dag") turns the panel yellow, as after any record.
    EXPECT_EQ(f.s.PanelAlt1.Color, colours::kYellow);
  }
  // Longer words pass the header record by as before.
  f.Look("is");
  EXPECT_EQ(f.Buffer(), (Lines{".is", "ice"}));
  // "x" has only its letter in the header: nothing is read, the boxes stay.
  f.Look("x");
  EXPECT_EQ(f.s.Edit2.Text, ".is");
  EXPECT_EQ(f.Boxes(), (Lines{"ice", "-", "-"}));
}

// Russian is mostly printed with е where ё is said: a word typed with ё that the lexicon does
// not hold is looked up again with е, in 8 bits as in UTF-8; one the lexicon holds is found.
TEST(Lookup, AWordWithYoFindsItsSpellingWithYe) {
  LookupFixture f;
  f.s.chars.Utf8Lex = true;
  // ёж and ёлка take the file letters of ё (D1 91: "q") and е (D0 B5: "u").
  f.lex.Entry('q', {".\xD1\x91\xD0\xB6", "igelkott"});
  f.lex.Entry('u', {".\xD0\xB5\xD0\xBB\xD0\xBA\xD0\xB0", "gran"});
  f.Look("\xD1\x91\xD0\xB6");
  EXPECT_EQ(f.Boxes(), (Lines{"igelkott", "-", "-"}));
  f.Look("\xD1\x91\xD0\xBB\xD0\xBA\xD0\xB0");  // ёлка
  EXPECT_EQ(f.s.Edit2.Text, ".\xD0\xB5\xD0\xBB\xD0\xBA\xD0\xB0");
  EXPECT_EQ(f.Boxes(), (Lines{"gran", "-", "-"}));
  EXPECT_TRUE(f.s.lookup.ExactHit);
  EXPECT_EQ(f.s.lookup.FileLetter, 'u');

  LookupFixture eight;
  eight.s.chars.Lex1Offset = eight.s.chars.CodeOffset = 848;
  // елка in the Cyrillic code page, in the letter file of е (229 - 127 is "f")
  eight.lex.Entry('f', {".\xE5\xEB\xEA\xE0", "gran"});
  eight.Look("\xD1\x91\xD0\xBB\xD0\xBA\xD0\xB0");
  EXPECT_EQ(eight.Boxes(), (Lines{"gran", "-", "-"}));
  EXPECT_TRUE(eight.s.lookup.ExactHit);
}

// The panel's colour tells the lexicon; "Återgå" and "Fler Alternativ" on it stay readable.
TEST(Lookup, ReadingLookupPaintsThePanelBlue) {
  struct Case {
    bool reading;
    Colour panel, labels;
  };
  for (const Case& c : {Case{true, colours::kBlue, colours::kWhite},
                        Case{false, colours::kActiveCaptionGradient, colours::kBlack}}) {
    LookupFixture f;
    f.lex.Entry('d', {".dog", "hund"});
    // The same folder for both: the later rule, blue, wins.
    if (c.reading) f.s.Lex2Dir = f.s.Lex1Dir;
    f.Look("dog");
    EXPECT_EQ(f.s.PanelAlt1.Color, c.panel);
    EXPECT_EQ(f.s.lookup.LabelPAlt1.FontColor, c.labels);
    EXPECT_EQ(f.s.lookup.LabelPAlt2.FontColor, c.labels);
  }
}

TEST(Lookup, MissingFilesKeepTheBoxes) {
  LookupFixture f;
  f.Look("hund");  // no halt.lex at all
  EXPECT_EQ(f.Boxes(), (Lines{"Utordruta", "Utordruta", "Utordruta"}));
  EXPECT_EQ(f.s.Edit2.Text, "Uppslagsord");
  EXPECT_EQ(f.s.Edit2.Color, colours::kYellow);
  EXPECT_EQ(f.s.lookup.FileLetter, 'h');

  f.s = testing::StartedProgram(f.lex.root().str(), f.lex.dir() + "/missing-folder");
  f.Look("katt");
  EXPECT_EQ(f.s.Edit2.Text, "Uppslagsord");
}

TEST(Lookup, EmptyWordAndQuestionMarkLetterSearchNothing) {
  LookupFixture f;
  f.lex.Entry('h', {".hund", "dog"});
  f.Look("hund");
  f.Look("");
  EXPECT_EQ(f.s.Edit2.Text, ".hund");
  EXPECT_EQ(f.s.lookup.FileLetter, '?');
  f.Look("<a");
  EXPECT_EQ(f.s.lookup.FileLetter, '?');
  EXPECT_EQ(f.s.Edit2.Text, ".hund");
}

TEST(Lookup, ExtensionFolderAppendsTheFallbackPass) {
  LookupFixture f;
  f.lex.Entry('1', {".\xE0lb", "first1", "first2"});  // àlb: à has the primary letter 1
  f.lex.Entry('a', {".\xE0la", "eel"});
  f.lex.root().Write("svenutv/1alt.lex", ".1\r\n1\r\n");
  f.Look("\xC3\xA0la");  // àla: not in 1alt.lex, so the a file is searched too
  const auto& L = f.s.lookup;
  EXPECT_TRUE(L.ExtensionExists);
  EXPECT_EQ(L.FileLetter, 'a');
  EXPECT_TRUE(L.ExactHit);
  // The second pass appends behind the first: slot 4 keeps what it held.
  EXPECT_EQ(f.Buffer(), (Lines{".\xE0la", "first1", "first2", "", "eel"}));
  EXPECT_EQ(L.AccBase, 5);
  EXPECT_EQ(f.Boxes(), (Lines{"first1", "first2", "-"}));
  EXPECT_TRUE(f.s.lookup.LabelPAlt2.Visible);

  // Without the extension folder the fallback pass starts again at slot 2.
  std::filesystem::remove_all(f.lex.root().path() / "svenutv");
  f.Look("\xC3\xA0la");
  EXPECT_FALSE(L.ExtensionExists);
  EXPECT_EQ(L.AccBase, 0);
  EXPECT_EQ(f.Boxes(), (Lines{"eel", "-", "-"}));
}

TEST(Lookup, BadBytesNeverCrash) {
  const std::string garbage[] = {
      std::string("\0\xFF\x80.\r\r\n\x01", 8),
      std::string(100000, '.'),
      std::string(2'000'000, 'x'),  // one long line without a line end
      ".h\r.hx\r.hy\rfoo\r",        // CR-only
      "no headword line at all\r\n",
      "",
  };
  for (const auto& g : garbage) {
    LookupFixture f;
    f.lex.Raw("halt.lex", g);
    f.lex.Raw("hcom.lex", g);
    EXPECT_NO_THROW(f.Look("hx"));
    EXPECT_NO_THROW(f.Look(".h"));
    EXPECT_NO_THROW(f.Look("h"));
  }
}

TEST(Lookup, AFileEndingOnTheReadersChunkBoundaryKeepsItsLastLine) {
  // The reader takes 64 KiB at a time; a file of exactly that size ends on the boundary.
  for (const size_t size : {size_t{65535}, size_t{65536}, size_t{65537}}) {
    LookupFixture f;
    const std::string head = ".h\r\nh\r\n.ha\r\n";
    const std::string tail = ".h" + kEnd + "\r\nend of file\r\n";
    const std::string filler(size - head.size() - tail.size() - 2, 'x');
    f.lex.Raw("halt.lex", head + filler + "\r\n" + tail);
    f.Look("hz");  // past every headword: the scan reads to the end, whose last line has a blank
    EXPECT_EQ(f.s.PanelAlt1.Color, colours::kYellow) << size << " bytes";
  }
}

TEST(Lookup, UnreadableFileIsAnError) {
  LookupFixture f;
  f.lex.Entry('h', {".hund", "dog"});
  std::filesystem::permissions(f.lex.dir() + "/halt.lex", std::filesystem::perms::none);
  if (std::FILE* probe = std::fopen((f.lex.dir() + "/halt.lex").c_str(), "rb")) {
    std::fclose(probe);
    GTEST_SKIP() << "running with rights that read any file";
  }
  EXPECT_THROW(f.Look("hund"), FileReadError);
}

}  // namespace
}  // namespace ordvik
