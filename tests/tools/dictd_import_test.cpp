/*
 * Tests the import of dictd dictionaries, from single index numbers up to looking the imported
 * words up. The first tests call the parsing functions directly. The later ones write an index and
 * a data file with DictdFixture, run the command through Import or RunCli, and read the result
 * with LookUp, which starts a program state on the lexicon folder and enters a word. A lookup must
 * use the encoding and offset the lexicon was imported with. Two tests also reverse the imported
 * lexicon, and the last two need installed FreeDict dictionaries and are skipped without them.
 */
#include "tools/dictd_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "base/codepage.h"
#include "base/line_reader.h"
#include "cli/cli.h"
#include "lexicon/file_letter.h"
#include "lexicon/lexicon_files.h"
#include "lexicon/lookup.h"
#include "support/started_program.h"
#include "support/temp_lexicon.h"
#include "tools/gzip_fixture.h"
#include "tools/import_error.h"
#include "tools/offset_text.h"

namespace ordvik {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// ---- dictd fixtures -------------------------------------------------------------------------

std::string EncodeDictdNumber(uint64_t v) {
  // The digit values are the positions in this string: A is 0, a is 26, 0 is 52 and / is 63.
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  do {
    // The remainder is the lowest digit, so each new digit goes in front. 5281 gives h (33), then
    // S (18), then B (1), thus "BSh": 1 * 4096 + 18 * 64 + 33. Zero still gives one digit, "A",
    // because the loop runs before it tests.
    out.insert(out.begin(), kDigits[v % 64]);
    v /= 64;
  } while (v > 0);
  return out;
}

struct Definition {
  std::string headword;  // as the index has it
  std::string text;      // as the data file has it
};

// A dictd dictionary in a temporary folder. The data file begins with a long metadata text,
// as the real ones do, so that the offsets take several digits.
struct DictdFixture {
  // Removes the folder with the fixture, so the paths below are good for as long as the fixture
  // lives.
  testing::TempDir dir;
  fs::path index, dict;

  explicit DictdFixture(const std::vector<Definition>& defs, bool compressed = false) {
    std::string data =
        "00-database-info\nEn ordbok till testerna.\n" + std::string(5000, '-') + "\n";
    std::string idx = "00databaseinfo\tA\t" + EncodeDictdNumber(data.size()) + "\n";
    for (const Definition& d : defs) {
      // Taken before the text is appended: the size of the data so far is the offset at which this
      // definition starts.
      idx += d.headword + "\t" + EncodeDictdNumber(data.size()) + "\t" +
             EncodeDictdNumber(d.text.size()) + "\n";
      data += d.text;
    }
    index = dir.Write("ordbok.index", idx);
    // The name goes with the content: the import expects a file ending in .dz to be gzip, as the
    // "not gzip" case shows.
    dict = dir.Write(compressed ? "ordbok.dict.dz" : "ordbok.dict",
                     compressed ? testing::Gzip(data) : data);
  }
  // Just a path. The folder is not created here, so the tests can also check that a failed import
  // did not create it.
  fs::path Dst() const { return dir.path() / "lex"; }
};

struct CliResult {
  int rc;
  std::string out, err;
};

// Runs the command inside the test process with an empty standard input. The exit code and both
// output streams are kept, since the tests check that reports go to err and out stays empty.
CliResult RunCli(const std::vector<std::string>& args) {
  std::istringstream in;
  std::ostringstream out, err;
  const int rc = cli::Run(args, {in, out, err});
  return {rc, out.str(), err.str()};
}

CliResult Import(const fs::path& index, const fs::path& dict, const fs::path& dst, bool utf8) {
  std::vector<std::string> args = {"import-dictd"};
  // Goes in before the paths: an option after the first path is a usage error.
  if (utf8) args.push_back("--utf8");
  for (const fs::path& p : {index, dict, dst}) args.push_back(p.string());
  return RunCli(args);
}

// ---- what the lookup shows ------------------------------------------------------------------

struct Shown {
  // The flag of an exact hit. A lookup may show a neighbouring headword without one, so tests that
  // need the word itself check this too.
  bool exact = false;
  // As displayed, with the "." that marks a headword line in the lexicon, for example ".hund".
  std::string headword;
  Lines boxes;  // the visible proposal boxes
  Lines comments;
};

Shown LookUp(const fs::path& lexicon, const std::string& word, bool utf8, int32_t offset = 0) {
  // An empty program folder of its own for each lookup, so no settings pass from one lookup to the
  // next.
  const testing::TempDir program;
  SharedState s = testing::StartedProgram(program.str(), lexicon.string());
  // Encoding and offsets are set after the start and before the word is entered, since entering it
  // is what runs the lookup.
  s.chars.Utf8Lex = utf8;
  // As the lexicon's character table sets them.
  s.chars.CodeOffset = s.chars.Lex1Offset = s.chars.Lex2Offset = offset;
  SetEdit1Text(s, word);
  // Copies the results after the lookup. The boxes are left empty here and filled below, where
  // hidden ones are passed over.
  Shown shown{s.lookup.ExactHit, s.Edit2.Text, {}, s.lookup.SynEdit3.Lines};
  for (const Control* box : {&s.lookup.EditPAlt1, &s.lookup.EditPAlt2, &s.lookup.EditPAlt3}) {
    if (box->Visible) shown.boxes.push_back(box->Text);
  }
  return shown;
}

// ---- reading the dictd files ----------------------------------------------------------------

TEST(DictdImport, NumbersAreBase64MostSignificantFirst) {
  // Leading A digits are zeros, so "AAB" is 1. Ten digits hold 60 bits; an eleventh leaves room
  // for four more, so a first digit up to P (15) fits in 64 bits. With Q (16) the number overflows
  // and is refused, as the next list shows.
  const std::pair<std::string, uint64_t> good[] = {
      {"A", 0},
      {"B", 1},
      {"Z", 25},
      {"a", 26},
      {"9", 61},
      {"+", 62},
      {"/", 63},
      {"BA", 64},
      {"AAB", 1},
      {"BSh", 5281},
      {"wbB", 198337},
      {"//////////", (1ull << 60) - 1},
      {"P//////////", ~uint64_t{0}},
  };
  for (const auto& [digits, value] : good) EXPECT_EQ(DecodeDictdNumber(digits), value) << digits;
  // An empty field, padding, a sign, blanks and bytes outside the alphabet all give no value,
  // rather than the value of the digits read so far.
  for (const std::string bad : {"", "A=", "B A", "-1", "\xC3\xA4", "QAAAAAAAAAA", "AB\t"}) {
    EXPECT_EQ(DecodeDictdNumber(bad), std::nullopt) << bad;
  }
}

TEST(DictdImport, IndexLinesAndTheirErrors) {
  const auto entries = ParseDictdIndex(
      "00databaseshort\tkG\tt\n00-database-url\tA\tB\r\n\nhund\tBSh\th\n"
      "adj\xC3\xB6 s\xC3\xA5 l\xC3\xA4nge \tBlp\tBE\textra\n");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].headword, "hund");
  EXPECT_EQ(entries[0].offset, 5281u);
  // "h" is 33, and below "BE" is 1 * 64 + 4 = 68.
  EXPECT_EQ(entries[0].length, 33u);
  EXPECT_EQ(entries[0].lineNo, 4u);
  EXPECT_EQ(entries[1].headword, "adj\xC3\xB6 s\xC3\xA5 l\xC3\xA4nge");
  EXPECT_EQ(entries[1].length, 68u);

  // A line with too few tab-separated fields is told apart from one with a bad number. Blanks do
  // not separate fields, so "katt A B" is one field, while an empty length is a bad number.
  const std::pair<std::string, std::string> bad[] = {
      {"hund\tA\tB\nkatt\tA\n", "Rad 2 i indexfilen saknar"},
      {"hund\tA\tB\nkatt A B\n", "Rad 2 i indexfilen saknar"},
      {"hund\tA=\tB\n", "Rad 1 i indexfilen har en felaktig position: \"A=\""},
      {"hund\tA\t\n", "Rad 1 i indexfilen har en felaktig l\xC3\xA4ngd"},
  };
  for (const auto& [bytes, message] : bad) {
    try {
      ParseDictdIndex(bytes);
      // Reached when nothing was thrown; without it a line wrongly accepted would pass unnoticed.
      ADD_FAILURE() << bytes;
    } catch (const ImportError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

TEST(DictdImport, DefinitionsGiveTranslationsAndComments) {
  // The first line gives what follows the headword as a comment. After it, a sense's first line is
  // split into translations at semicolons and at commas outside brackets, without its number: "1.
  // cheerful, gay, merry" gives three. "1,5 liter" stays whole, as no blank follows the comma, and
  // so does "10. time", whose number is not at the start of the line.
  const struct {
    std::string text;
    // The order is that of the text, and repeats are kept: "акт" stands twice in one case.
    // Dropping them is left to the later steps of the import.
    Lines translations, comments;
  } cases[] = {
      {"hundra /h\xCB\x88\xC9\xB5ndra/\nhundred, one hundred\n",
       {"hundred", "one hundred"},
       {"/h\xCB\x88\xC9\xB5ndra/"}},
      {"glad /x/\n1. cheerful, gay, merry\n2. happy, glad\n",
       {"cheerful", "gay", "merry", "happy", "glad"},
       {"/x/"}},
      {"lika ... som /l\xCB\x88i\xCB\x90ka s\xC9\x94m/\n1. as ... as\n2. so ... as\n",
       {"as ... as", "so ... as"},
       {"/l\xCB\x88i\xCB\x90ka s\xC9\x94m/"}},
      {"sedan /x/\n... ago\n", {"... ago"}, {"/x/"}},
      {"Hund /h\xCA\x8Ant/ <n, masc>\r\n  1) dog ;  hound \r\n\r\n   Note: used of males\r\n",
       {"dog", "hound"},
       {"/h\xCA\x8Ant/ <n, masc>", "Note: used of males"}},
      {"bank\nbank (of a river, a lake); shore; [a, b], c\n",
       {"bank (of a river, a lake)", "shore", "[a, b]", "c"},
       {}},
      // The lines after a sense's translations explain it in the headword's language.
      {"hund /h/ <n, ut>\nпёс, собака\nCanis lupus familiaris\n",
       {"пёс", "собака"},
       {"/h/ <n, ut>", "Canis lupus familiaris"}},
      {"adjunkt\n1. адъюнкт, преподаватель\n1.1. lärare, skola\n2. викарий\n2. präst\n"
       "3.\nслуга\nbiträde\n",
       {"адъюнкт", "преподаватель", "викарий", "präst", "слуга"},
       {"1.1. lärare, skola", "biträde"}},
      {"liter\n1,5 liter, 3.5 kg, 10. time\n", {"1,5 liter", "3.5 kg", "10. time"}, {}},
      {"x\n , a ,, b ,\n\t\n2. \n", {"a", "b"}, {}},
      {"lonely /p/\n", {}, {"/p/"}},
      {"USA\nSee also: America\nthe US: the States\n",
       {"the US: the States"},
       {"See also: America"}},
      // A number at a line's end, or alone on an indented line, numbers an explanation of the
      // sense before it; a number at the start of a line begins a sense.
      {"\xC3\xB6l /x/ <n>\nпиво 2.\ndryck (definition 1), \xC3\xB6lsort\n 3.\nm\xC3\xA4ngd "
       "\xC3\xB6l\n",
       {"пиво"},
       {"/x/ <n>", "dryck (definition 1), \xC3\xB6lsort", "m\xC3\xA4ngd \xC3\xB6l"}},
      {"akt\n1. акт, действие 2.\ndel av pj\xC3\xA4s\n 3.\nhandling\n2. акт\nshow\n3.\nдокумент\n",
       {"акт", "действие", "акт", "документ"},
       {"del av pj\xC3\xA4s", "handling", "show"}},
      {"kl.\nklockan 2.\n", {"klockan"}, {}},
      {"x\nNr. 12\n\t4.\n", {"Nr. 12"}, {}},
  };
  for (const auto& c : cases) {
    // The headword passed in is kept, whatever word the text itself begins with.
    const ImportedEntry e = ParseDictdDefinition("w", c.text);
    EXPECT_EQ(e.headword, "w");
    EXPECT_EQ(e.translations, c.translations) << c.text;
    EXPECT_EQ(e.comments, c.comments) << c.text;
  }
}

TEST(DictdImport, LowerCaseAndMarklessForms) {
  // The Greek sigma depends on its place: the last one of each word becomes ς, the others σ. Bytes
  // that are not valid UTF-8 pass through unchanged.
  const std::pair<std::string, std::string> lower[] = {
      {"CD-skiva", "cd-skiva"},
      {"\xC3\x96resund", "\xC3\xB6resund"},
      {"ŁÓDŹ", "łódź"},
      {"ΝΑΤΟ", "νατο"},
      {"ΟΔΟΣ ΣΟΦΙΑΣ", "οδος σοφιας"},
      {"Άαχεν Ώρα Ίος", "άαχεν ώρα ίος"},
      {"ЁЖ и Ель", "ёж и ель"},
      {"\xFFx\xC3", "\xFFx\xC3"},
  };
  for (const auto& [text, expected] : lower) EXPECT_EQ(LowerCaseUtf8(text), expected) << text;
  // Stress marks are combining characters of their own (U+0301, U+0300) and go, while ё written as
  // one character stays. A first byte with nothing after it is left as it is.
  EXPECT_EQ(WithoutCombiningMarks("соба\xCC\x81ка ло\xCC\x80шадь ёж"), "собака лошадь ёж");
  EXPECT_EQ(WithoutCombiningMarks("\xCC"), "\xCC");
}

// ---- the command, end to end ----------------------------------------------------------------

const std::vector<Definition> kSmall = {
    {"hund", "hund /h\xCB\x88\xC9\xB5nd/\ndog\n"},
    {"hundra", "hundra /h\xCB\x88\xC9\xB5ndra/\nhundred, one hundred\n"},
    {"h\xC3\xB6st", "h\xC3\xB6st /h\xC5\x93st/\n1. autumn\n2. fall, harvest\n"},
    {"hund", "hund /hund/\n1. hound, dog\n2. cur\n"},  // a second entry of the same word
    {"sedan", "sedan /x/\n... ago\n"},
    {"schal",
     "schal /\xCA\x83\xC9\x91\xCB\x90l/\nshawl, \xCA\x83"
     "awl\n"},  // ʃ is not Latin-1
    {"i", "i /i/\nin\n"},
    {"tom", "tom /t/\n"},
};

TEST(DictdImport, SmallDictionaryIsFoundByTheLookup) {
  for (const bool compressed : {false, true}) {
    for (const bool utf8 : {false, true}) {
      // Built anew for each of the four combinations, so each import finds its target folder
      // missing.
      const DictdFixture fx(kSmall, compressed);
      const CliResult r = Import(fx.index, fx.dict, fx.Dst(), utf8);
      ASSERT_EQ(r.rc, 0) << r.err;
      EXPECT_EQ(r.out, "");
      // "tom" has no translation: named on stderr, and in the balance of every headword and
      // every translation of the dictionary ("dog" stands twice under "hund").
      EXPECT_NE(r.err.find(": tom\n"), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("ordboken har 8 artiklar med 7 uppslagsord (s\xC3\xA5 som de skrivs); "
                           "lexikonet hittar 6 av dem i 6 uppslagsord och 0 till f\xC3\xB6r andra "
                           "skrivs\xC3\xA4tt och gemener; det saknar 1: tom\n"),
                std::string::npos)
          << r.err;
      // The 13 are 1 + 3 for the two "hund" entries, 2 for "hundra", 3 for "höst", 1 for "sedan",
      // 2 for "schal" and 1 for "i". The second "dog" is the repeated one, which leaves 12.
      EXPECT_NE(
          r.err.find("av ordbokens 13 \xC3\xB6vers\xC3\xA4ttningar st\xC3\xA5r 12 i lexikonet, 1 "
                     "upprepade en \xC3\xB6vers\xC3\xA4ttning av samma uppslagsord, 0 st\xC3\xA5r "
                     "bland kommentarerna"),
          std::string::npos)
          << r.err;

      // Both "hund" entries make one record, in index order. "... ago" gets a blank in front,
      // because a line that begins with "." would be read as a headword.
      const struct {
        std::string word;
        Lines boxes, comments;
      } expected[] = {
          {"hund", {"dog", "hound", "cur"}, {"/h\xCB\x88\xC9\xB5nd/", "/hund/"}},
          {"hundra", {"hundred", "one hundred"}, {"/h\xCB\x88\xC9\xB5ndra/"}},
          {"h\xC3\xB6st", {"autumn", "fall", "harvest"}, {"/h\xC5\x93st/"}},
          {"sedan", {" ... ago"}, {"/x/"}},
          {"schal",
           {"shawl",
            "\xCA\x83"
            "awl"},
           {"/\xCA\x83\xC9\x91\xCB\x90l/"}},
          // A one-letter word stands in the header record, after the letter (which the comment
          // display shows before its comments).
          {"i", {"in"}, {"i", "/i/"}},
      };
      // The same expectation holds for both encodings: the lexicon's bytes differ, but what the
      // lookup shows does not.
      for (const auto& e : expected) {
        const Shown shown = LookUp(fx.Dst(), e.word, utf8);
        EXPECT_TRUE(shown.exact) << e.word;
        EXPECT_EQ(shown.headword, "." + e.word);
        EXPECT_EQ(shown.boxes, e.boxes) << e.word << (utf8 ? " utf8" : " latin1");
        EXPECT_EQ(shown.comments, e.comments) << e.word;
      }
      EXPECT_FALSE(LookUp(fx.Dst(), "tom", utf8).exact);
    }
  }
}

TEST(DictdImport, EightBitAndUtf8LexiconsHoldDifferentBytes) {
  const DictdFixture fx(kSmall);
  ASSERT_EQ(Import(fx.index, fx.dict, fx.dir.path() / "latin1", false).rc, 0);
  ASSERT_EQ(Import(fx.index, fx.dict, fx.dir.path() / "utf8", true).rc, 0);
  // The letter files looked at here are halt.lex for words on h and, further down, salt.lex for
  // words on s.
  const std::string latin1 = ReadWholeFile(fx.dir.path() / "latin1" / "halt.lex");
  const std::string utf8 = ReadWholeFile(fx.dir.path() / "utf8" / "halt.lex");
  EXPECT_NE(latin1.find("\r\n.h\xF6st\r\nautumn\r\n"), std::string::npos);
  EXPECT_NE(utf8.find("\r\n.h\xC3\xB6st\r\nautumn\r\n"), std::string::npos);
  // "höst" is the last record in both, though in 8 bits its key sorts after the end key.
  const std::string tail =
      "\r\nautumn\r\nfall\r\nharvest\r\n.h\xC3\xBF\xC3\xBF\xC3\xBF\r\nFilslutsindikering\r\n";
  for (const std::string& file : {latin1, utf8}) {
    // Stops the test before the subtraction below, which is unsigned and would wrap round for a
    // file shorter than the tail.
    ASSERT_GE(file.size(), tail.size());
    EXPECT_EQ(file.substr(file.size() - tail.size()), tail);
  }
  // A character outside Latin-1 keeps its UTF-8 bytes among the 8-bit ones.
  EXPECT_NE(ReadWholeFile(fx.dir.path() / "latin1" / "salt.lex")
                .find("\r\n\xCA\x83"
                      "awl\r\n"),
            std::string::npos);
}

// The names must match exactly, so a file left over fails as surely as one that is missing.
// Subfolders are listed by name and not entered.
bool FolderHolds(const fs::path& dir, const std::set<std::string>& names) {
  std::set<std::string> found;
  for (const auto& e : fs::directory_iterator(dir)) found.insert(e.path().filename().string());
  return found == names;
}

TEST(DictdImport, BadInputStopsWithAMessageAndWritesNothing) {
  const DictdFixture fx(
      std::vector<Definition>{{"hund", "hund /h/\ndog\n"}, {"katt", "katt /k/\ncat\n"}});
  const std::string index = ReadWholeFile(fx.index);
  const std::string data = ReadWholeFile(fx.dict);
  const std::string gz = testing::Gzip(data);
  std::string badCrc = gz;
  // A gzip file ends with a four-byte checksum and a four-byte length, so the eighth byte from the
  // end belongs to the checksum. Flipping one bit there leaves the packed data intact but makes
  // the check fail.
  badCrc[gz.size() - 8] = static_cast<char>(badCrc[gz.size() - 8] ^ 1);
  // Starts three bytes before the end with length E, which is 4, so it reaches exactly one byte
  // too far. The index already has the metadata line and two words, hence "Rad 4".
  const std::string pastEnd = index + "ko\t" + EncodeDictdNumber(data.size() - 3) + "\tE\n";
  const struct {
    std::string name;
    std::string index, dict, dictName;
    std::string message;
  } cases[] = {
      {"past the end", pastEnd, data, "d.dict", "Rad 4 i indexfilen pekar f\xC3\xB6rbi slutet"},
      {"bad number", index + "ko\tA\tB-\n", data, "d.dict", "felaktig l\xC3\xA4ngd: \"B-\""},
      {"short line", index + "ko\n", data, "d.dict", "Rad 4 i indexfilen saknar"},
      {"truncated", index, gz.substr(0, gz.size() - 20), "d.dict.dz", "avkortad"},
      {"corrupt", index, badCrc, "d.dict.dz", "skadad"},
      {"not gzip", index, data, "d.dict.dz", "inte komprimerad"},
      {"metadata only", "00databaseinfo\tA\tB\n", data, "d.dict", "inga uppslagsord"},
      {"empty index", "", data, "d.dict", "inga uppslagsord"},
  };
  for (const auto& c : cases) {
    testing::TempDir dir;
    const fs::path idx = dir.Write("d.index", c.index);
    const fs::path dict = dir.Write(c.dictName, c.dict);
    // The target lies beside the two input files, so the listing below also shows that neither
    // "lex" nor a temporary folder was left.
    const CliResult r = Import(idx, dict, dir.path() / "lex", false);
    EXPECT_EQ(r.rc, 1) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    // rfind with position 0 finds the text just at the very start: the message must begin with the
    // program's name.
    EXPECT_EQ(r.err.rfind("ordvik-lex: ", 0), 0u) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    EXPECT_TRUE(FolderHolds(dir.path(), {"d.index", c.dictName})) << c.name;
  }

  // The index and the data file have messages of their own, so the user can tell which path is
  // wrong.
  const CliResult noIndex = Import(fx.dir.path() / "saknas.index", fx.dict, fx.Dst(), false);
  EXPECT_EQ(noIndex.rc, 1);
  EXPECT_NE(noIndex.err.find("Indexfilen finns inte"), std::string::npos) << noIndex.err;
  const CliResult noDict = Import(fx.index, fx.dir.path() / "saknas.dict.dz", fx.Dst(), false);
  EXPECT_EQ(noDict.rc, 1);
  EXPECT_NE(noDict.err.find("Ordboksfilen finns inte"), std::string::npos) << noDict.err;
  EXPECT_TRUE(FolderHolds(fx.dir.path(), {"ordbok.index", "ordbok.dict"}));
}

TEST(DictdImport, ExistingTargetIsNeverTouched) {
  const DictdFixture fx(std::vector<Definition>{{"hund", "hund /h/\ndog\n"}});
  // A target folder with anything in it is refused, even when the file there has a name the import
  // itself would write.
  fx.dir.Write("lex/halt.lex", "mitt eget lexikon");
  const CliResult full = Import(fx.index, fx.dict, fx.Dst(), false);
  EXPECT_EQ(full.rc, 1);
  EXPECT_NE(full.err.find("inte tom"), std::string::npos) << full.err;
  EXPECT_EQ(ReadWholeFile(fx.Dst() / "halt.lex"), "mitt eget lexikon");
  EXPECT_TRUE(FolderHolds(fx.Dst(), {"halt.lex"}));
  EXPECT_TRUE(FolderHolds(fx.dir.path(), {"ordbok.index", "ordbok.dict", "lex"}));

  fx.dir.Write("fil", "x");
  const CliResult file = Import(fx.index, fx.dict, fx.dir.path() / "fil", false);
  EXPECT_EQ(file.rc, 1);
  EXPECT_NE(file.err.find("ingen mapp"), std::string::npos) << file.err;

  // An existing folder is accepted as long as it is empty.
  fs::create_directory(fx.dir.path() / "tom");
  EXPECT_EQ(Import(fx.index, fx.dict, fx.dir.path() / "tom", false).rc, 0);
  EXPECT_TRUE(LookUp(fx.dir.path() / "tom", "hund", false).exact);
}

TEST(DictdImport, BadUsageExitsTwo) {
  // None of the named files exist, yet the exit code is 2 and not the 1 of unusable input: the
  // arguments are judged before a file is opened. Among the cases, --utf8 excludes --offset,
  // --script-headwords needs --offset, and 1114112 is 0x110000, one past the last Unicode
  // character.
  const std::vector<std::string> cases[] = {
      {"import-dictd"},
      {"import-dictd", "a.index", "a.dict"},
      {"import-dictd", "a.index", "a.dict", "lex", "mer"},
      {"import-dictd", "--latin1", "a.index", "a.dict", "lex"},
      {"import-dictd", "a.index", "--utf8", "a.dict", "lex"},  // options come first
      {"import-dictd", "--utf8", "--offset", "848", "a.index", "a.dict", "lex"},
      {"import-dictd", "--script-headwords", "a.index", "a.dict", "lex"},
      {"import-dictd", "--offset", "-1", "a.index", "a.dict", "lex"},
      {"import-dictd", "--offset", "8x", "a.index", "a.dict", "lex"},
      {"import-dictd", "--offset", "1114112", "a.index", "a.dict", "lex"},
  };
  for (const auto& args : cases) {
    const CliResult r = RunCli(args);
    // The number of arguments is printed on failure to help find the case.
    EXPECT_EQ(r.rc, 2) << args.size();
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("import-dictd [--utf8 | --offset N [--script-headwords]] [--for-reversal] "
                         "INDEX DICT DST"),
              std::string::npos)
        << r.err;
  }
}

TEST(DictdImport, CyrillicLexiconAndItsReversalAreFoundAtTheirOffset) {
  // Each entry has its own part: "hund" has ё and a stress mark, "bil" a sense in Swedish, and
  // "autopilot" a single translation with the letter і. That letter is U+0456, or 1110, and 1110 -
  // 848 = 262 does not fit in a byte.
  const DictdFixture fx(std::vector<Definition>{
      {"hund", "hund /h/ <n, ut>\nпёс, соба\xCC\x81ка\nCanis lupus familiaris\n"},
      {"katt", "katt /k/\nко\xCC\x81шка, кот\n"},
      {"autopilot", "autopilot /a/\nавтопілот\n"},
      {"bil", "bil /b/\n1. автомоби\xCC\x81ль\n2. fordon\n"},
      {"h\xC3\xA4st", "h\xC3\xA4st /h/\nло\xCC\x81шадь\n"},
  });
  const fs::path svru = fx.dir.path() / "svru";
  const CliResult r = RunCli(
      {"import-dictd", "--offset", "848", fx.index.string(), fx.dict.string(), svru.string()});
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("ordvik-lex: 1 \xC3\xB6vers\xC3\xA4ttningar har tecken som "
                       "f\xC3\xB6rskjutningen 848 inte rymmer och l\xC3\xA4mnades utanf\xC3\xB6r: "
                       "автопілот (autopilot)\n"),
            std::string::npos)
      << r.err;
  // Follows from the message before: with its one translation left out, "autopilot" has none and
  // is skipped as a headword.
  EXPECT_NE(r.err.find("1 uppslagsord saknar \xC3\xB6vers\xC3\xA4ttning och hoppades \xC3\xB6ver: "
                       "autopilot\n"),
            std::string::npos)
      << r.err;
  // "fordon" could not be shown at this offset, as its Latin letters are not in the script, so it
  // is kept as a comment and is expected as such below.
  EXPECT_NE(r.err.find("1 \xC3\xB6vers\xC3\xA4ttningar har ingen bokstav i skriften hos "
                       "f\xC3\xB6rskjutningen 848 och lades in som kommentarer: fordon (bil)\n"),
            std::string::npos)
      << r.err;
  // The Russian text is stored as Cyrillic code-page bytes, without stress marks and ё.
  EXPECT_NE(ReadWholeFile(svru / "halt.lex")
                .find("\r\n.hund\r\n\xEF\xE5\xF1\r\n\xF1\xEE\xE1\xE0\xEA\xE0\r\n"),
            std::string::npos);
  const Shown hund = LookUp(svru, "hund", false, 848);
  EXPECT_TRUE(hund.exact);
  // ё is U+0451, or 1105, and 1105 - 848 = 257 is just over a byte, so "пёс" is stored and shown
  // with е.
  EXPECT_EQ(hund.boxes, (Lines{"пес", "собака"}));
  EXPECT_EQ(hund.comments, (Lines{"/h/ <n, ut>", "Canis lupus familiaris"}));
  EXPECT_EQ(LookUp(svru, "bil", false, 848).comments, (Lines{"/b/", "fordon"}));

  // Reversed at the same offset, each Russian word lands in the letter file its lookup reads.
  const fs::path rusv = fx.dir.path() / "rusv";
  // The Swedish headwords are Latin-1 bytes, which 848 would show as Cyrillic ("hдst"); as
  // translations of the reversed lexicon they are written in UTF-8.
  EXPECT_EQ(LookUp(svru, "h\xC3\xA4st", false, 848).boxes, Lines{"лошадь"});
  // Reads the folder imported above. --latin1-headwords tells it that the Swedish headwords there
  // are not to be shifted by the offset, unlike the Russian translations.
  const CliResult rev =
      RunCli({"reverse", "--offset", "848", "--latin1-headwords", svru.string(), rusv.string()});
  ASSERT_EQ(rev.rc, 0) << rev.err;
  // "автомобиль" leads back to "bil", while "fordon" is no word here: it became a comment in the
  // import.
  const struct {
    std::string word;
    Lines boxes;
  } reversed[] = {
      {"собака", {"hund"}}, {"пес", {"hund"}},       {"кошка", {"katt"}},
      {"кот", {"katt"}},    {"автомобиль", {"bil"}}, {"лошадь", {"h\xC3\xA4st"}},
  };
  for (const auto& w : reversed) {
    const Shown shown = LookUp(rusv, w.word, false, 848);
    EXPECT_TRUE(shown.exact) << w.word;
    EXPECT_EQ(shown.boxes, w.boxes) << w.word;
  }
  // Without the offset the same lookup reads other letter files and finds nothing.
  EXPECT_FALSE(LookUp(rusv, "собака", false, 0).exact);
}

// The headword as the entry writes it, found so and typed in lower case; the definitions of one
// index key (what dictd gives for the word) make one record.
TEST(DictdImport, HeadwordsAreFoundAsTheEntriesWriteThem) {
  // The index keys are in lower case, and "cd skiva" lacks the hyphen its entry has. "Gud" and
  // "gud" share one key. The entry for "bar" begins with the character U+2010, which has to be
  // found as a plain "-".
  const DictdFixture fx(std::vector<Definition>{
      {"cd skiva", "CD-skiva /s/ <n>\nCD\n"},
      {"gud", "Gud /g/\nGod\n"},
      {"gud", "gud /g/\ngod, deity\n"},
      {"bar",
       "\xE2\x80\x90"
       "bar /b/ <affix>\n-able\n"},
      {"usa", "USA /u/ <n>\nthe United States\n"},
      {"\xC3\xB6resund", "\xC3\x96resund\nthe Sound\n"},
  });
  for (const bool utf8 : {false, true}) {
    // The fixture is just read and serves both rounds; each round needs a target folder of its
    // own.
    testing::TempDir dir;
    const CliResult r = Import(fx.index, fx.dict, dir.path() / "lex", utf8);
    ASSERT_EQ(r.rc, 0) << r.err;
    const struct {
      // Typing "Gud" shows ".gud" with the translations of both entries. The last case differs by
      // encoding: in 8 bits "öresund" leads to the record ".Öresund", while in UTF-8 the
      // lower-case form is shown as a headword.
      std::string word, headword;
      Lines boxes;
    } cases[] = {
        {"CD-skiva", ".CD-skiva", {"CD"}},
        {"cd-skiva", ".cd-skiva", {"CD"}},
        {"USA", ".USA", {"the United States"}},
        {"usa", ".usa", {"the United States"}},
        {"gud", ".gud", {"God", "god", "deity"}},
        {"Gud", ".gud", {"God", "god", "deity"}},
        {"-bar", ".-bar", {"-able"}},
        {"\xC3\x96resund", ".\xC3\x96resund", {"the Sound"}},
        {"\xC3\xB6resund", utf8 ? ".\xC3\xB6resund" : ".\xC3\x96resund", {"the Sound"}},
    };
    for (const auto& c : cases) {
      const Shown shown = LookUp(dir.path() / "lex", c.word, utf8);
      EXPECT_TRUE(shown.exact || shown.headword == c.headword) << c.word;
      EXPECT_EQ(shown.headword, c.headword) << c.word << (utf8 ? " utf8" : " latin1");
      EXPECT_EQ(shown.boxes, c.boxes) << c.word;
    }
    // The index's own form of a word the entry writes otherwise is no headword of its own.
    EXPECT_NE(LookUp(dir.path() / "lex", "cd skiva", utf8).headword, ".cd skiva");
    // Counts spellings as the entries write them: "Gud" and "gud" are two of the six, although a
    // lookup shows both under ".gud".
    EXPECT_NE(r.err.find("med 6 uppslagsord (s\xC3\xA5 som de skrivs); lexikonet hittar 6 av dem"),
              std::string::npos)
        << r.err;
  }
}

// Swedish-Russian as the set-up builds it: UTF-8, where "ägg" and "egg" are different words, the
// Swedish headwords show as written, ё and stress marks stay, and the reversal is made from an
// import without stress marks, whose Russian headwords are typed without them.
TEST(DictdImport, Utf8CyrillicLexiconAndItsReversal) {
  // "egg" and "ägg" have different translations, so a lookup that mixed the two words up would
  // show the wrong box. "möbel" and "öl" have numbers at line ends, which must not end up in a
  // translation.
  const DictdFixture fx(std::vector<Definition>{
      {"egg", "egg /e/\n1. лезвие\n"},
      {"hund", "hund /h/ <n, ut>\nпёс, соба\xCC\x81ка\nCanis lupus familiaris\n"},
      {"igelkott", "igelkott /i/\nёж, ежик\n"},
      {"i", "i /i/\nв, на\n"},
      {"möbel", "möbel /m/\nме\xCC\x81бель 2.\nf\xC3\xB6rem\xC3\xA5l\n"},
      {"\xC3\xA4gg", "\xC3\xA4gg /e/\nяйцо\n"},
      {"\xC3\xB6l", "\xC3\xB6l /x/ <n>\nпиво 2.\ndryck\n 3.\nm\xC3\xA4ngd \xC3\xB6l\n"},
  });
  // This import keeps the stress marks, which the boxes below expect; the one made for the
  // reversal goes to a folder of its own.
  const fs::path svru = fx.dir.path() / "svru";
  ASSERT_EQ(Import(fx.index, fx.dict, svru, true).rc, 0);
  const struct {
    std::string word;
    Lines boxes;
  } words[] = {
      {"\xC3\xB6l", {"пиво"}}, {"\xC3\xA4gg", {"яйцо"}},      {"egg", {"лезвие"}},
      {"i", {"в", "на"}},      {"möbel", {"ме\xCC\x81бель"}}, {"hund", {"пёс", "соба\xCC\x81ка"}},
  };
  for (const auto& w : words) {
    const Shown shown = LookUp(svru, w.word, true);
    EXPECT_TRUE(shown.exact) << w.word;
    EXPECT_EQ(shown.headword, "." + w.word);
    EXPECT_EQ(shown.boxes, w.boxes) << w.word;
  }
  EXPECT_EQ(LookUp(svru, "\xC3\xB6l", true).comments,
            (Lines{"/x/ <n>", "dryck", "m\xC3\xA4ngd \xC3\xB6l"}));

  const fs::path plain = fx.dir.path() / "plain", rusv = fx.dir.path() / "rusv";
  // With --for-reversal "соба́ка" is stored as "собака". The reversal turns it into a headword,
  // and a headword with a stress mark would not match what is typed.
  ASSERT_EQ(RunCli({"import-dictd", "--utf8", "--for-reversal", fx.index.string(), fx.dict.string(),
                    plain.string()})
                .rc,
            0);
  const CliResult rev = RunCli({"reverse", "--utf8", plain.string(), rusv.string()});
  ASSERT_EQ(rev.rc, 0) << rev.err;
  // The stress marks are gone but ё is not: "пёс" and "ёж" are headwords with ё here, unlike in
  // the 8-bit lexicon.
  const struct {
    std::string word;
    Lines boxes;
  } reversed[] = {
      {"собака", {"hund"}},    {"пёс", {"hund"}},     {"ёж", {"igelkott"}},
      {"пиво", {"\xC3\xB6l"}}, {"мебель", {"möbel"}}, {"яйцо", {"\xC3\xA4gg"}},
  };
  for (const auto& w : reversed) {
    const Shown shown = LookUp(rusv, w.word, true);
    EXPECT_TRUE(shown.exact) << w.word;
    EXPECT_EQ(shown.boxes, w.boxes) << w.word;
  }
  // A word typed with ё finds the dictionary's spelling with е.
  EXPECT_EQ(LookUp(rusv, "ёжик", true).boxes, Lines{"igelkott"});
}

// ---- the real dictionaries ------------------------------------------------------------------

struct Expected {
  Lines translations, comments;
};

// What a record must hold: the entries of a headword in index order, each line once; a line
// that would begin with "." begins with a blank.
std::map<std::string, Expected> ExpectedRecords(const std::vector<ImportedEntry>& entries) {
  std::map<std::string, Expected> records;
  const auto add = [](Lines& lines, std::string line) {
    if (line.empty()) return;
    // Done before the search for repeats, so that the line is compared in the form in which it was
    // stored.
    if (line[0] == '.') line.insert(0, " ");
    // A repeat is dropped and the first occurrence keeps its place, which matters because the
    // boxes show the first three.
    if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
  };
  for (const ImportedEntry& e : entries) {
    // Creates an empty record at the first entry of a headword; later entries with the same
    // headword add to it.
    Expected& r = records[e.headword];
    for (const std::string& t : e.translations) add(r.translations, t);
    for (const std::string& c : e.comments) add(r.comments, c);
  }
  return records;
}

const char* const kDictdDir = "/usr/share/dictd/";

// Every headword of the shipped dictionaries, as the entries write it, is found with the
// translations of its index key, in UTF-8 and, for the Swedish-English pair, in Latin-1.
TEST(DictdImport, EveryHeadwordOfTheFreeDictDictionariesIsFound) {
  // The pairs with Russian, Greek or Japanese are run in UTF-8 alone; the Swedish-English ones are
  // run both ways.
  const struct {
    std::string pair;
    bool utf8;
  } cases[] = {
      {"swe-eng", false}, {"swe-eng", true}, {"eng-swe", false}, {"eng-swe", true},
      {"swe-rus", true},  {"swe-ell", true}, {"ell-swe", true},  {"swe-jpn", true},
  };
  for (const auto& c : cases) {
    const fs::path index = kDictdDir + ("freedict-" + c.pair + ".index");
    const fs::path dict = kDictdDir + ("freedict-" + c.pair + ".dict.dz");
    // Leaves the whole test, so one missing dictionary also skips the pairs after it.
    if (!fs::exists(index) || !fs::exists(dict)) GTEST_SKIP() << "no " << index;
    const DictdDictionary dictionary = ReadDictdDictionary(index, dict);
    // Guards the checks below, which would all pass for a dictionary read as empty.
    ASSERT_GT(dictionary.entries.size(), 4000u);
    std::map<std::string, Expected> records;
    for (const ImportedEntry& e : dictionary.entries) {
      // One record for each entry, so the expectation comes from the parsed dictionary and not
      // from the lexicon under test.
      records[e.headword] = ExpectedRecords({e}).at(e.headword);
    }
    testing::TempDir dir;
    const DictdImportSummary summary = ImportDictd(index, dict, dir.path() / c.pair, {c.utf8});
    std::set<std::string> skipped;
    for (const SkippedHeadword& s : summary.skipped) skipped.insert(s.headword);
    // Only entries without a translation are left out, and the balance names them all.
    for (const SkippedHeadword& s : summary.skipped)
      EXPECT_EQ(s.reason, SkipReason::NoTranslation) << c.pair << " " << s.headword;
    // Every entry is either written or skipped, so none can get lost without being reported.
    EXPECT_EQ(summary.headwords + summary.skipped.size(), dictionary.entries.size()) << c.pair;
    // The same balance for translations: each is held, a repeat, part of a skipped headword or
    // left out, and the four together must give the total.
    EXPECT_EQ(summary.counts.translationsHeld + summary.counts.repeated + summary.counts.ofSkipped +
                  summary.leftOut.size(),
              summary.translations)
        << c.pair;
    CharacterState chars;
    chars.Utf8Lex = c.utf8;
    size_t found = 0, forms = 0, formsFound = 0;
    for (const ImportedEntry& e : dictionary.entries) {
      if (skipped.count(e.headword)) continue;
      const Expected& expected = records.at(e.headword);
      // The lookup has three boxes, so the expected list is cut to three. The minimum keeps the
      // end iterator inside lists that are shorter.
      const Lines first(
          expected.translations.begin(),
          expected.translations.begin() + std::min<size_t>(3, expected.translations.size()));
      const Shown shown = LookUp(dir.path() / c.pair, e.headword, c.utf8);
      EXPECT_TRUE(shown.exact) << c.pair << " " << e.headword;
      EXPECT_EQ(shown.boxes, first) << c.pair << " " << e.headword;
      // Adds 1 for an exact hit with the right boxes. The total is compared with the summary's own
      // figure after the loop.
      found += shown.exact && shown.boxes == first;
      // A one-letter word is read from the header record, whose letter line the comment
      // display shows too.
      if (Utf8ToCodePage(e.headword, chars).size() == 1 && (!c.utf8 || e.headword.size() == 1))
        continue;
      EXPECT_EQ(shown.headword, "." + e.headword);
      // The comment display reads a UTF-8 lexicon's header ".\xE5" as ".å": the words "å" and
      // "ö" get their letter line in front of their pronunciation.
      Lines comments = expected.comments;
      // True when the headword is just the letter of its file: for "å" the file letter is the byte
      // 0xE5, which turns back into "å".
      if (c.utf8 &&
          Latin1ByteToUtf8(FileLetterOf(e.headword, LetterMode::Primary, chars)) == e.headword) {
        comments.insert(comments.begin(), e.headword);
      }
      EXPECT_EQ(shown.comments, comments) << c.pair << " " << e.headword;
      for (const std::string& form : e.alsoFoundAs) {
        ++forms;
        // The other forms must show the same boxes but need not be exact hits. They are counted,
        // so one comparison after the loop covers them all.
        formsFound += LookUp(dir.path() / c.pair, form, c.utf8).boxes == first;
      }
    }
    EXPECT_EQ(found, summary.headwords) << c.pair << (c.utf8 ? " utf8" : " latin1");
    EXPECT_EQ(formsFound, forms) << c.pair;
  }
}

TEST(DictdImport, DefaultLexiconsTranslateHundAndDog) {
  const struct {
    std::string pair, word, translation, pronunciation;
  } cases[] = {
      {"swe-eng", "hund", "dog", "/h\xCB\x88\xC9\xB5nd/"},
      {"eng-swe", "dog", "hund", "/d\xC9\x94g/"},
  };
  for (const auto& c : cases) {
    const fs::path index = kDictdDir + ("freedict-" + c.pair + ".index");
    const fs::path dict = kDictdDir + ("freedict-" + c.pair + ".dict.dz");
    if (!fs::exists(index) || !fs::exists(dict)) GTEST_SKIP() << "no " << index;
    testing::TempDir dir;
    // Without --utf8, so this is the 8-bit lexicon, and the lookup below is told the same.
    ASSERT_EQ(Import(index, dict, dir.path() / c.pair, false).rc, 0);
    const Shown shown = LookUp(dir.path() / c.pair, c.word, false);
    EXPECT_TRUE(shown.exact);
    // An assertion, because the next line reads the first box and must not run on an empty list.
    ASSERT_FALSE(shown.boxes.empty());
    EXPECT_EQ(shown.boxes[0], c.translation);
    // The whole list is compared: the pronunciation must be there unharmed, and nothing else may
    // stand beside it.
    EXPECT_EQ(shown.comments, Lines{c.pronunciation});
  }
}

}  // namespace
}  // namespace ordvik
