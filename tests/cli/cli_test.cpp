/*
 * Runs the commands letter, decode, encode, lookup and type through RunCli with an argument list,
 * plus input bytes for decode and encode, and compares status, output and error text. Lexicons and
 * side files are written to temporary folders first, and their paths go in as arguments. Status 0
 * covers a lookup that finds nothing, 1 a named folder that is missing, and 2 a command line or
 * script that cannot be parsed. Words of one lookup share state, so their order matters. A type
 * run prints the text, then the boxes as one JSON line, then a keyboard line if the script used
 * the Shift escape.
 */
#include "cli/cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "app/version.h"

#include "support/cli_runner.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

using Result = testing::CliResult;
using testing::RunCli;

// With --offset the number is subtracted from the code point before the letter is chosen: U+0430
// is 1072, and 1072 - 848 = 224, the byte E0, which files under a. The same word goes to p with
// --utf8. An empty word gives ? and still counts as success.
TEST(Cli, Letter) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"letter", "hund"}, "h\n"},
      {{"letter", "\xC3\xA4rta"}, "\xC3\xA4\n"},
      {{"letter",
        "\xC3\xA9"
        "clair"},
       "a\n"},
      {{"letter", "--fallback",
        "\xC3\xA9"
        "clair"},
       "e\n"},
      {{"letter", "--offset", "848", "\xD0\xB0"}, "a\n"},
      {{"letter", "--utf8", "\xD0\xB0"}, "p\n"},
      {{"letter", ""}, "?\n"},
  };
  for (const auto& [args, out] : cases) {
    const Result r = RunCli(args);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.out, out) << args.back();
  }
}

TEST(Cli, DecodeAndEncode) {
  EXPECT_EQ(RunCli({"decode"}, "K\xE4r").out, "K\xC3\xA4r");
  // The offset is added when decoding: E0 is 224, and 224 + 848 = 1072, U+0430, written as D0 B0.
  EXPECT_EQ(RunCli({"decode", "--offset", "848"}, "\xE0").out, "\xD0\xB0");
  // Two bytes form one code unit, high byte first: C4 E3 becomes U+C4E3, whose UTF-8 form is EC 93
  // A3.
  EXPECT_EQ(RunCli({"decode", "--two-byte"}, "\xC4\xE3").out, "\xEC\x93\xA3");
  EXPECT_EQ(RunCli({"decode", "--all-bytes"}, "A\x95").out, "A\xC2\x95");
  EXPECT_EQ(RunCli({"encode"}, "K\xC3\xA4r").out, "K\xE4r");
  // Encoding subtracts the offset: U+03B1 is 945, and 945 - 720 = 225, the byte E1.
  EXPECT_EQ(RunCli({"encode", "--offset", "720"}, "\xCE\xB1").out, "\xE1");
  // U+1F600 comes out as its low 16 bits, F600, high byte first. The explicit length 2 keeps the
  // zero byte, at which a plain string literal would end.
  EXPECT_EQ(RunCli({"encode"}, "\xF0\x9F\x98\x80").out, std::string("\xF6\x00", 2));
}

TEST(Cli, BadUsage) {
  // Covers no command, an unknown one, missing or extra operands, an option without its value or
  // with a non-number, and --version combined with a command in either order.
  const std::vector<std::string> cases[] = {
      {},
      {"nosuch"},
      {"letter"},
      {"letter", "--offset", "x", "a"},
      {"letter", "--offset"},
      {"letter", "--bogus", "a"},
      {"lookup", "dir"},
      {"decode", "extra"},
      {"--version", "letter"},
      {"letter", "--version", "a"},
  };
  for (const auto& args : cases) {
    const Result r = RunCli(args);
    EXPECT_EQ(r.rc, 2);
    EXPECT_FALSE(r.err.empty());
    EXPECT_TRUE(r.out.empty());
  }
}

TEST(Cli, VersionAloneReportsTheVersion) {
  const Result r = RunCli({"--version"});
  EXPECT_EQ(r.rc, 0);
  EXPECT_TRUE(r.err.empty());
  // regex_match must cover the whole output, so extra text before or after the one line fails. The
  // pattern needs at least two number groups, as in 1.2.
  EXPECT_TRUE(std::regex_match(r.out, std::regex("ordvik-lex [0-9]+(\\.[0-9]+)+\n"))) << r.out;
  EXPECT_EQ(r.out, "ordvik-lex " + std::string(ProgramVersion()) + "\n");
}

TEST(Cli, LookupPrintsOneJsonLinePerWordInOneState) {
  testing::TempLexicon lex("sven");
  // The entry for .hund ends where the next headword starts, so .hundar and dogs stay out of the
  // buffer: entry_count is 3, and the third box is null.
  lex.Entry('h', {".hund", "dog", "hound", ".hundar", "dogs"});
  // The line starting with @@ becomes the note, not a comment. Both signs turn into spaces, which
  // with the space already there gives the three leading ones expected below.
  lex.Comment('h', {".hund", "@@ se katt", "furry", "x"});
  const Result r = RunCli({"lookup", lex.dir(), "hund", "zz", "\xC3\xA4"});
  EXPECT_EQ(r.rc, 0);
  std::istringstream lines(r.out);
  std::string l1, l2, l3;
  std::getline(lines, l1);
  std::getline(lines, l2);
  std::getline(lines, l3);
  EXPECT_EQ(
      l1,
      R"({"letter":"h","headword":".hund","headword_yellow":false,"boxes":["dog","hound",null],)"
      R"("more":false,"panel":"lex1","exact":true,"match":true,"entry_count":3,"shown_count":3,)"
      R"("last_line_index":3,"line_no":6,"buffer":[".hund","dog","hound"],"comments":["furry","x"],)"
      R"("note":"   se katt"})");
  // zz has no file: the boxes keep what the first lookup left; the comments and note go.
  EXPECT_EQ(
      l2,
      R"({"letter":"z","headword":".hund","headword_yellow":true,"boxes":["dog","hound",null],)"
      R"("more":false,"panel":"lex1","exact":false,"match":false,"entry_count":3,"shown_count":3,)"
      R"("last_line_index":3,"line_no":6,"buffer":[".hund","dog","hound"],"comments":[],)"
      R"("note":null})");
  // The run goes on after a word without a file, and the letter is printed as UTF-8.
  EXPECT_NE(l3.find(R"("letter":"ä")"), std::string::npos);
}

// Without --utf8 or --offset the lexicon is read as its teck.tab sets it, as after "Ja"; an
// option given wins.
TEST(Cli, LookupReadsTheLexiconAsItsTeckTabSays) {
  // Puts the code on the twelfth line, after the heading and ten empty lines. The lookup depends
  // on that position, so the count of the loop must stay.
  const auto teck = [](const std::string& code) {
    std::string t = "Kodtext\r\n";
    for (int i = 1; i <= 10; ++i) t += "\r\n";
    return t + code + "\r\nTangentbord:\r\n221\r\n";
  };
  testing::TempLexicon utf8("svru");
  utf8.Entry(0xF6, {".\xC3\xB6l", "пиво"});  // öl in UTF-8
  utf8.Raw("teck.tab", teck("UTF"));
  testing::TempLexicon cyrillic("ru");
  // The bytes lie 848 below the code points: the first letter is U+043F, 1087, and 1087 - 848 =
  // 239, the byte EF.
  cyrillic.Entry('p', {".\xEF\xE8\xE2\xEE", "\xC3\xB6l"});  // пиво in the Cyrillic code page
  cyrillic.Raw("teck.tab", teck("204"));
  // Each lexicon is looked up twice, first as its own table says and then with an option that
  // overrides it. The override must miss, which shows that the option took effect.
  const struct {
    std::vector<std::string> args;
    bool exact;
  } cases[] = {
      {{"lookup", utf8.dir(), "\xC3\xB6l"}, true},
      {{"lookup", "--offset", "848", utf8.dir(), "\xC3\xB6l"}, false},
      {{"lookup", cyrillic.dir(), "пиво"}, true},
      {{"lookup", "--utf8", cyrillic.dir(), "пиво"}, false},
  };
  for (const auto& c : cases) {
    const Result r = RunCli(c.args);
    // A word that is not found is still a successful run, so only the exact field tells the two
    // outcomes apart.
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.out.find(R"("exact":true)") != std::string::npos, c.exact) << r.out;
  }
}

TEST(Cli, ReadingLookupAndStartUpState) {
  testing::TempLexicon lex("ensv");
  lex.Entry('d', {".dog", "hund"});
  const Result r = RunCli({"lookup", "--reading", lex.dir(), "dog", "q"});
  EXPECT_EQ(r.rc, 0);
  EXPECT_NE(r.out.find(R"("panel":"lex2")"), std::string::npos);
  // A folder that is no lexicon leaves the start-up state as it was.
  testing::TempLexicon empty("tom");
  const Result e = RunCli({"lookup", empty.dir(), "ord"});
  // Compares the whole line because only the letter follows the word. The headword and boxes keep
  // their start-up texts, and the headword is not yellow, unlike after a miss in a real lexicon.
  EXPECT_EQ(e.out,
            R"({"letter":"o","headword":"Uppslagsord","headword_yellow":false,)"
            R"("boxes":["Utordruta","Utordruta","Utordruta"],"more":true,"panel":"lex1",)"
            R"("exact":false,"match":false,"entry_count":0,"shown_count":0,"last_line_index":0,)"
            R"("line_no":0,"buffer":[],"comments":[],"note":null})"
            "\n");
}

TEST(Cli, ListFormLexiconAndSingleListFile) {
  testing::TempLexicon lex("lista");
  lex.Raw("alist.lex", "");
  lex.Raw("klist.lex", "katt = cat, a long enough line\r\n");
  const Result r = RunCli({"lookup", lex.dir(), "katt"});
  // The list line is stored without a leading dot but reported with one, after two empty comments
  // and before a closing rule.
  EXPECT_NE(
      r.out.find(R"("comments":["","",".katt = cat, a long enough line","__________________"])"),
      std::string::npos)
      << r.out;
  // A path to a list file can stand where the lexicon folder does.
  const auto file = lex.Raw("ord.txt", "hund = dog and more text here\r\n");
  const Result f = RunCli({"lookup", file.string(), "hund"});
  EXPECT_NE(f.out.find(R"(".hund = dog and more text here")"), std::string::npos) << f.out;
}

}  // namespace
}  // namespace ordvik

namespace ordvik {
namespace {

TEST(CliType, ScriptWithEscapes) {
  testing::TempLexicon sven("sven");
  sven.Entry('h', {".hund", "dog", "hound"});
  testing::TempLexicon ensv("ensv");
  ensv.Entry('d', {".dog", "hund"});
  const Result r =
      RunCli({"type", "--lex2", ensv.dir(), sven.dir(), "I have a ,,hund1\\nmy dog\\d(20)"});
  EXPECT_EQ(r.rc, 0) << r.err;
  // The text, lines joined by LF, then the boxes after the double click on "dog".
  EXPECT_EQ(r.out.substr(0, r.out.find('\n', r.out.find('\n') + 1) + 1), "I have a dog \nmy dog\n");
  EXPECT_NE(r.out.find(R"("headword":".dog")"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(R"("panel":"lex2")"), std::string::npos) << r.out;

  const Result backslash = RunCli({"type", sven.dir(), "a\\\\b"});
  EXPECT_EQ(backslash.out.substr(0, 4), "a\\b\n");
}

// `type` takes the keys the way the window does: the form's handlers first, so the code
// conversion and phrase mode of lexicon 1's folder work in a script as they do in the window.
TEST(CliType, KeysTakeTheWindowsPath) {
  testing::TempLexicon sven("sven");
  sven.Entry('h', {".hund", "dog", "hound"});
  testing::TempLexicon ensv("ensv");
  ensv.Entry('d', {".dog", "hund", "byracka"});
  struct Case {
    const char* name;
    bool lex2;
    const char* script;
    const char* text;
  };
  // Positions in \s and \d follow the same count. In "ab\\ncd" the line feed is position 4, so
  // \s(4,0) moves on past it and x lands before c. In the undo case \z takes back the d and ends
  // the word, so the retyped d and the 1 stay as plain text.
  const Case cases[] = {
      {"code conversion of lexicon 1's folder", false, "kaka", "gaga"},
      {"Alt with the period key opens the phrase box", false, "x\\a.mvh\\ny",
       "xMed v\xC3\xA4nliga h\xC3\xA4lsningary"},
      {"Enter ends a word, which stays as typed", false, ",,\\n x", ",,\n x"},
      {"a double click on a line break types after it", false, "ab\\nc\\d(4)x", "ab\nxc"},
      {"a selection ending on a line feed ends after it", false, "ab\\ncd\\s(4,0)x", "ab\nxcd"},
      {"a selection after a replacement chooses its translation", true, "abcdef ,,hund1\\s(8,1)2",
       "abcdef dog "},
      {"a caret moved after a replacement types the digit", false, "abcdef ,,hund1\\s(1,0)2",
       "2abcdef dog "},
      {"Backspace corrects the word", false, "Hello world\\H,,hunx\\Bd1", "dog Hello world"},
      {"a caret moved out of the word ends it", false, "y ,,hund\\s(1,0)\\Eabc1", "y ,,hundabc1"},
      {"a double click ends the digit after a replacement", true, "I have a ,,hund1\\d(4)1",
       "I have a dog "},
      {"an undo ends the word", false, "a ,,hund\\zd1", "a ,,hund1"},
  };
  // The conversion row stands on the tenth line. 107 is the code of k, so kaka is typed as gaga;
  // other scripts here must avoid k unless they mean to test this.
  sven.Raw("KodOmv.tab", testing::CrLf({"KodOmv", "On", "", "", "", "", "", "", "", "107  g"}));
  sven.Raw("OrdFras2.tab", testing::CrLf({".mvh", "Med v\xC3\xA4nliga h\xC3\xA4lsningar"}));
  for (const Case& c : cases) {
    std::vector<std::string> args = {"type"};
    // The option pair has to come before the positional lexicon folder and script.
    if (c.lex2) args.insert(args.end(), {"--lex2", ensv.dir()});
    args.insert(args.end(), {sven.dir(), c.script});
    const Result r = RunCli(args);
    EXPECT_EQ(r.rc, 0) << c.name << r.err;
    // Cuts at the line break before the JSON line, not at the first one, since the expected text
    // may itself hold line breaks.
    EXPECT_EQ(r.out.substr(0, r.out.find("\n{")), c.text) << c.name;
  }
}

// Shift held by the script adds the keyboards' line; --program names the folder whose Tillb
// the run takes its side files from.
TEST(CliType, ShiftAndProgramFolder) {
  testing::TempLexicon sven("sven");
  testing::TempDir program;
  // 097 is the code of a, so ab comes out as xb. This table lies in the program folder, not in the
  // lexicon's.
  program.Write("Tillb/KodOmv.tab",
                testing::CrLf({"KodOmv", "On", "", "", "", "", "", "", "", "097  x"}));

  const Result r = RunCli({"type", "--program", program.str(), sven.dir(), "ab\\S(1)c\\S(0)"});
  EXPECT_EQ(r.rc, 0) << r.err;
  const size_t first = r.out.find('\n');
  const size_t second = r.out.find('\n', first + 1);
  // Without a second line break, second + 1 would wrap to 0 and the comparison below would run on
  // the whole output.
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(r.out.substr(0, first), "xbc");
  std::string keys;
  // Builds 45 empty key labels, with a comma before each but the first. The line appears although
  // the script released Shift before its end.
  for (int n = 0; n < 45; ++n) keys += n == 0 ? "\"\"" : ",\"\"";
  EXPECT_EQ(
      r.out.substr(second + 1),
      R"({"keyboard_number":0,"two_byte_mode":false,"heading":null,"keys":[)" + keys +
          R"(],"page_key":"","input":"","pending":null,"waiting":false,"current":"",)"
          R"("info":null,"info2":null,"candidates":[],"lead":"","wubi":false,"grid":null,)"
          R"("grid_shift":false,"hex_view":false,"click_mode":true,"armed":false,"tb2":false})"
          "\n");

  // Without a keyboard escape there is no third line, --program or not; without --program the
  // run's own empty folder holds no conversion.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"type", "--program", program.str(), sven.dir(), "abc"},
        std::vector<std::string>{"type", sven.dir(), "abc"}}) {
    const Result plain = RunCli(args);
    EXPECT_EQ(plain.rc, 0) << plain.err;
    EXPECT_EQ(std::count(plain.out.begin(), plain.out.end(), '\n'), 2);
    // Five arguments mean that --program was given, so a is converted to x; with three it stays.
    EXPECT_EQ(plain.out.substr(0, 4), args.size() == 5 ? "xbc\n" : "abc\n");
  }

  // A missing program folder is a failure with status 1 that names the path, not a usage error.
  const Result missing = RunCli({"type", "--program", program.str() + "/saknas", sven.dir(), "a"});
  EXPECT_EQ(missing.rc, 1);
  EXPECT_NE(missing.err.find("saknas"), std::string::npos);
}

TEST(CliType, MalformedEscapes) {
  testing::TempLexicon sven("sven");
  // \s and \c need two numbers and a closing bracket, \d one number, \a a key after it, and \S
  // takes only 0 or 1. The script ab\a starts with good keys, yet nothing is printed: one bad
  // escape rejects the whole script.
  for (const char* script : {"\\", "\\q", "\\s(1)", "\\s(1,x)", "\\d", "\\c(4)", "\\c(1", "ab\\a",
                             "\\S(2)", "\\S", "\\S(-1)"}) {
    const Result r = RunCli({"type", sven.dir(), script});
    EXPECT_EQ(r.rc, 2) << script;
    EXPECT_TRUE(r.out.empty()) << script;
  }
}

}  // namespace
}  // namespace ordvik
