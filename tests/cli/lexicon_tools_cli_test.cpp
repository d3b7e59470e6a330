// The lexicon tools from ordvik-lex: output lines on stdout ended by LF, files with CR LF,
// refusals on stderr with status 1, bad usage with status 2.
#include <gtest/gtest.h>

#include <sstream>

#include "base/line_reader.h"
#include "cli/cli.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

using testing::CrLf;

struct Result {
  int rc;
  std::string out, err;
};

// Runs the command inside the test process with empty input. The arguments start at the command
// name, without a program name before it.
Result RunTool(const std::vector<std::string>& args) {
  std::istringstream in;
  std::ostringstream out, err;
  const int rc = cli::Run(args, {in, out, err});
  return {rc, out.str(), err.str()};
}

TEST(CliTools, ListReversalAndListMerge) {
  testing::TempDir dir;
  // Two translations give two reversed lines, the comment after the backslash is dropped, and a
  // word without a translation gives nothing. In the reversed line "e.g." loses both dots, but
  // "t.ex." only its last.
  const auto list = dir.Write(
      "l.txt", CrLf({"hus / house / home \\ neuter", "e.g. / t.ex.", "hus", "k\xF6k / kitchen"}));
  EXPECT_EQ(RunTool({"reverse-list", list.string()}).out,
            "house / hus\nhome / hus\nt.ex / eg\nkitchen / k\xC3\xB6k\n");
  // A separator box "a;" reads as ";" only after blanks go; two characters refuse the run.
  const Result bad = RunTool({"reverse-list", "--sep", " // ", list.string()});
  EXPECT_EQ(bad.rc, 1);
  EXPECT_EQ(bad.out, "");
  EXPECT_NE(bad.err.find("Vid listomvändning"), std::string::npos);
  const Result missing = RunTool({"reverse-list", (dir.path() / "no.txt").string()});
  EXPECT_EQ(missing.rc, 1);
  EXPECT_EQ(missing.err,
            "ordvik-lex: filen finns inte: " + (dir.path() / "no.txt").string() + "\n");

  const auto a = dir.Write("a.txt", CrLf({"hus", "a-very-long-line-that-is-wide", "x"}));
  const auto b = dir.Write("b.txt", CrLf({"house", "wide", "y", "z", "w"}));
  // The left column is padded to 41 characters: 3 + 38, 29 + 12 and 1 + 40. The merge ends with
  // the shorter list, so z and w are not printed.
  EXPECT_EQ(RunTool({"merge-lists", a.string(), b.string()}).out,
            "hus" + std::string(38, ' ') + " /house\n" + "a-very-long-line-that-is-wide" +
                std::string(12, ' ') + " /wide\n" + "x" + std::string(40, ' ') + " /y\n");
  // Width 3 pads to 4 characters. The longer line is neither cut nor given a blank before the
  // separator.
  EXPECT_EQ(RunTool({"merge-lists", "--width", "3", "--sep", "|", a.string(), b.string()}).out,
            "hus |house\na-very-long-line-that-is-wide|wide\nx   |y\n");
}

TEST(CliTools, ReverseInsertListCount) {
  testing::TempLexicon src("sven");
  src.Entry('h', {".hus", "house", "home", ".hund", "dog"});
  testing::TempDir dir;
  const std::string dst = (dir.path() / "ensv").string();
  const Result r = RunTool({"reverse", src.dir(), dst});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_NE(r.out.find(".hus      /house/home\n"), std::string::npos) << r.out;
  // Both translations of hus come out as headwords in sorted order, between the opening record of
  // the letter and its end record; dog belongs to another letter file.
  EXPECT_EQ(ReadWholeFile(dir.path() / "ensv" / "halt.lex"),
            CrLf({".h", "h", ".home", "hus", ".house", "hus", ".h\xC3\xBF\xC3\xBF\xC3\xBF",
                  "Filslutsindikering"}));

  // Two lines with the same headword become one entry with both translations, and the comment goes
  // to hcom.lex instead of halt.lex.
  const auto list = dir.Write("l.txt", CrLf({"hus / house \\ neuter", "hus / dwelling"}));
  EXPECT_EQ(RunTool({"insert", list.string(), dst}).rc, 0);
  EXPECT_EQ(ReadWholeFile(dir.path() / "ensv" / "halt.lex"),
            CrLf({".h", "h", ".home", "hus", ".house", "hus", ".hus", "house", "dwelling",
                  ".h\xC3\xBF\xC3\xBF\xC3\xBF", "Filslutsindikering"}));
  EXPECT_EQ(
      ReadWholeFile(dir.path() / "ensv" / "hcom.lex"),
      CrLf({".h", "h", ".hus", "neuter", ".h\xC3\xBF\xC3\xBF\xC3\xBF", "Filslutsindikering"}));

  const Result list2 = RunTool({"to-list", dst});
  EXPECT_NE(list2.out.find("\n.hus / house / dwelling\n"), std::string::npos) << list2.out;
  const Result count = RunTool({"count", dst});
  // The opening and end records count too: h, home, house, hus and the end record make 5
  // headwords, and since hus has two translations there are 6 words in all.
  EXPECT_NE(count.out.find("H  Uppslagsord     5   Utord    6\n"), std::string::npos) << count.out;
}

TEST(CliTools, TextCheckListsUnknownWords) {
  testing::TempLexicon lex("sven");
  lex.Entry('h', {".hund", "dog"});
  testing::TempDir dir;
  // Hunden is listed although hund is known, so the ending is not stripped. The number, the
  // two-letter word and the word in parentheses are not listed.
  const auto text = dir.Write("t.txt", "Hunden 123 \xE5t katt (mat). katt &#1234; hund\r\n");
  EXPECT_EQ(RunTool({"check", lex.dir(), text.string()}).out, "Hunden\nkatt\nkatt\n&#1234\n");
  // With --once the second katt goes, and the order of first appearance stays.
  EXPECT_EQ(RunTool({"check", "--once", lex.dir(), text.string()}).out, "Hunden\nkatt\n&#1234\n");
}

TEST(CliTools, BadUsage) {
  // Too few arguments, an unknown option, an offset that is no number and an option without its
  // value. The names a and b need not exist, because usage is refused first.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"reverse", "a"},
                                             {"insert", "--bogus", "a", "b"},
                                             {"count"},
                                             {"check", "--offset", "x", "a", "b"},
                                             {"merge-lists", "a"},
                                             {"to-list", "--sep"}}) {
    const Result r = RunTool(args);
    EXPECT_EQ(r.rc, 2) << args[0];
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
}  // namespace ordvik
