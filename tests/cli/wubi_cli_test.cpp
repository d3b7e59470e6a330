// import-wubi and wubi as processes see them: the folder written from a table, and the codes
// typed against it.
#include <gtest/gtest.h>

#include "base/line_reader.h"
#include "support/cli_runner.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

using testing::RunCli;

std::vector<std::string> Lines(const std::string& out) {
  std::vector<std::string> lines;
  ForEachLine(out, [&](std::string_view l) { lines.emplace_back(l); });
  return lines;
}

TEST(CliWubi, ATableImportedAndItsCodesTyped) {
  testing::TempLexicon lex("svja");
  lex.Entry('h', {".hund", "犬"});
  std::string table = "---\nname: t\ncolumns:\n  - text\n  - code\n  - weight\n...\n";
  // Twelve candidates under a, the lightest first in the table.
  for (int n = 1; n <= 12; ++n)
    table += "a" + std::to_string(n) + "\ta\t" + std::to_string(n) + "\n";
  table += "式\taa\t5\n戈\tagnt\t3\n#x\tb\t1\nbad\tABCDE\t1\n";
  const auto tablePath = lex.root().Write("wubi86.dict.yaml", table);
  const std::string wubi = lex.dir() + "/wubi";

  const auto imported = RunCli({"import-wubi", tablePath.string(), wubi});
  ASSERT_EQ(imported.rc, 0) << imported.err;
  EXPECT_EQ(imported.out, "3 koder och 14 tecken skrivna i 1 filer\n");
  EXPECT_NE(imported.err.find("1 rader har en kod som inte är en till fyra bokstäver"),
            std::string::npos)
      << imported.err;

  const auto r = RunCli({"wubi", lex.dir(), "a", "a<2", "agn", "0", "A1"});
  ASSERT_EQ(r.rc, 0) << r.err;
  const std::vector<std::string> expected = {
      R"({"candidates":["a12","a11","a10","a9","a8","a7","a6","a5","a4","a3"],"inserted":null})",
      // a< has two; the keys after them offer nothing.
      R"({"candidates":["a2","a1","","","","","","","",""],"inserted":"a1"})",
      // agn is missing: no code's candidates stand in for it.
      R"({"candidates":["","","","","","","","","",""],"inserted":null})",
      // A digit alone writes from the last lookup's candidates, here none.
      R"({"candidates":["","","","","","","","","",""],"inserted":null})",
      // A capital code is read in small letters.
      R"({"candidates":["a12","a11","a10","a9","a8","a7","a6","a5","a4","a3"],"inserted":"a12"})"};
  EXPECT_EQ(Lines(r.out), expected);
  // A letter without a file is an error that says which file is missing.
  const auto missing = RunCli({"wubi", lex.dir(), "k"});
  EXPECT_EQ(missing.rc, 1);
  EXPECT_NE(missing.err.find("kalt.wub saknas"), std::string::npos) << missing.err;
}

TEST(CliWubi, UsageAndMissingFolders) {
  testing::TempLexicon lex("svja");
  lex.Entry('h', {".hund", "犬"});
  EXPECT_EQ(RunCli({"wubi", lex.dir()}).rc, 2);
  const auto missing = RunCli({"wubi", lex.dir() + "/none", "a"});
  EXPECT_EQ(missing.rc, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(RunCli({"import-wubi", "only-one"}).rc, 2);
  const auto noTable = RunCli({"import-wubi", lex.dir() + "/none.yaml", lex.dir() + "/wubi"});
  EXPECT_EQ(noTable.rc, 1);
  EXPECT_FALSE(std::filesystem::exists(lex.dir() + "/wubi"));
}

TEST(CliType, TheWubiButtonAndTheWubiKey) {
  testing::TempLexicon lex("svja");
  lex.Entry('h', {".hund", "犬"});
  lex.Raw("wubi/aalt.wub", testing::CrLf({".a", "工"}));
  lex.Raw("wubi/galt.wub", testing::CrLf({".g", "一", "王", ".ggll", "一"}));
  // The two-byte menu keyboard, Wubi on, a code and its second candidate.
  const auto r = RunCli({"type", lex.dir(), "\\o(2)\\w\\b(g)\\b(2)"});
  ASSERT_EQ(r.rc, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "王");
  EXPECT_NE(lines[2].find(R"("wubi":true)"), std::string::npos) << lines[2];
  EXPECT_NE(lines[2].find(R"("keys":["","一","王","","")"), std::string::npos) << lines[2];
  // Without the Wubi lexicon the button is not there to click.
  testing::TempLexicon plain("sven");
  plain.Entry('h', {".hund", "dog"});
  const auto none = RunCli({"type", plain.dir(), "\\o(2)\\w"});
  EXPECT_NE(none.out.find(R"("wubi":false)"), std::string::npos);
}

}  // namespace
}  // namespace ordvik
