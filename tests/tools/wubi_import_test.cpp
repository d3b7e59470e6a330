#include "tools/wubi_import.h"

#include <gtest/gtest.h>

#include "base/editor_buffer.h"
#include "base/line_reader.h"
#include "editor/memory_editor.h"
#include "input/keyboard_opening.h"
#include "input/keystroke_path.h"
#include "support/started_program.h"
#include "support/temp_lexicon.h"
#include "tools/import_error.h"

namespace ordvik {
namespace {

using testing::CrLf;
using testing::TempDir;

// A table in the Rime dictionary layout: a head naming the columns, then tab-separated rows.
std::string Table(const std::vector<std::string>& rows, const std::string& columns = "text, code") {
  std::string out = "# remark\n---\nname: test\ncolumns:\n";
  size_t start = 0;
  while (start < columns.size()) {
    size_t comma = columns.find(", ", start);
    if (comma == std::string::npos) comma = columns.size();
    out += "  - " + columns.substr(start, comma - start) + "\n";
    start = comma + 2;
  }
  out += "sort: by_weight\n...\n\n";
  for (const std::string& row : rows) out += row + "\n";
  return out;
}

// A character of the Basic Multilingual Plane as UTF-8.
std::string Utf8Of(int cp) {
  return {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
          static_cast<char>(0x80 | (cp & 0x3F))};
}

TEST(WubiTable, RowsAreReadByTheHeadsColumnsAndBadOnesLeftOut) {
  const WubiTable t =
      ParseWubiTable(Table({"工\ta\t99", "#了\tb\t5", "式\taa", "\tab\t1", ".\tab\t1", "x\tABC\t1",
                            "y\tabcde\t1", "z\tb\tmany", "bara text", "戈\tagnt\t2.5%\tstem"},
                           "text, code, weight, stem"));
  ASSERT_EQ(t.rows.size(), 3u);
  EXPECT_EQ(t.rows[0].text, "工");
  EXPECT_EQ(t.rows[0].weight, 99);
  EXPECT_EQ(t.rows[1].code, "aa");
  EXPECT_EQ(t.rows[1].weight, 0);  // no weight: the least frequent
  EXPECT_EQ(t.rows[2].weight, 2.5);
  std::vector<WubiLeftOutReason> reasons;
  for (const WubiLeftOut& l : t.leftOut) reasons.push_back(l.reason);
  EXPECT_EQ(reasons, (std::vector<WubiLeftOutReason>{
                         WubiLeftOutReason::BadText, WubiLeftOutReason::BadText,
                         WubiLeftOutReason::BadCode, WubiLeftOutReason::BadCode,
                         WubiLeftOutReason::BadWeight, WubiLeftOutReason::NoCode}));
  EXPECT_EQ(t.leftOut[0].lineNo, 15u);  // lines count from the top of the file

  // Columns in another order, and a table without a head.
  const WubiTable swapped = ParseWubiTable(Table({"a\t工\t3"}, "code, text, weight"));
  ASSERT_EQ(swapped.rows.size(), 1u);
  EXPECT_EQ(swapped.rows[0].text, "工");
  const WubiTable bare = ParseWubiTable("工\ta\t1\r\n式\taa\t2\r\n");
  EXPECT_EQ(bare.rows.size(), 2u);
}

TEST(WubiTable, CodesGetTheirCandidatesByWeightTenUnderTheCodeAndTenUnderLess) {
  std::vector<WubiTableRow> rows;
  // 25 candidates for "g" with rising weights, two of them equal; codes of one to four letters.
  for (int n = 1; n <= 25; ++n) rows.push_back({"g" + std::to_string(n), "g", double(n % 24)});
  rows.push_back({"一", "ggll", 5});
  rows.push_back({"王", "gggg", 7});
  rows.push_back({"五", "gg", 1});
  rows.push_back({"天", "gd", 1});
  rows.push_back({"一", "ggll", 1});  // the same again, lighter
  rows.push_back({"于", "gf", 3});
  rows.push_back({"工", "a", 1});
  const WubiLexiconPlan plan = PlanWubiLexicon(rows);

  ASSERT_EQ(plan.files.size(), 2u);
  const std::vector<std::string>& g = plan.files.at('g');
  // g23 weighs 23; g24 weighs 0 and ties with g1..., which keep the table's order.
  const std::vector<std::string> expected = {
      ".g",  "g23", "g22", "g21", "g20", "g19", "g18",   "g17", "g16",   "g15", "g14",
      ".g<", "g13", "g12", "g11", "g10", "g9",  "g8",    "g7",  "g6",    "g5",  "g4",
      ".gd", "天",  ".gf", "于",  ".gg", "五",  ".gggg", "王",  ".ggll", "一"};
  EXPECT_EQ(g, expected);
  EXPECT_EQ(plan.files.at('a'), (std::vector<std::string>{".a", "工"}));
  EXPECT_EQ(plan.codes, 7u);
  EXPECT_EQ(plan.candidates, 20u + 6u);
  // Five past the twentieth, and the repeated 一.
  size_t beyond = 0, duplicates = 0;
  for (const WubiLeftOut& l : plan.leftOut) {
    beyond += l.reason == WubiLeftOutReason::BeyondTwenty;
    duplicates += l.reason == WubiLeftOutReason::Duplicate;
  }
  EXPECT_EQ(beyond, 5u);
  EXPECT_EQ(duplicates, 1u);
}

TEST(WubiImport, WritesTheFolderWithCrLfAndRefusesAFullOne) {
  TempDir dir;
  const auto table = dir.Write(
      "wubi86.dict.yaml",
      Table({"工\ta\t3", "式\taa\t1", "戈\tag\t2", "了\tb\t1", "好\tvb\t4"}, "text, code, weight"));
  const WubiImportSummary summary = ImportWubi(table, dir.path() / "lex" / "wubi", {});
  EXPECT_EQ(summary.codes, 5u);
  EXPECT_EQ(summary.candidates, 5u);
  EXPECT_EQ(summary.files, 3u);
  EXPECT_EQ(testing::FolderNames(dir.path() / "lex" / "wubi"),
            (std::set<std::string>{"aalt.wub", "balt.wub", "valt.wub"}));
  EXPECT_EQ(ReadWholeFile(dir.path() / "lex" / "wubi" / "aalt.wub"),
            CrLf({".a", "工", ".aa", "式", ".ag", "戈"}));

  EXPECT_THROW(ImportWubi(table, dir.path() / "lex" / "wubi", {}), ImportError);
  EXPECT_THROW(ImportWubi(dir.path() / "none.yaml", dir.path() / "new", {}), ImportError);
  const auto empty = dir.Write("empty.yaml", Table({"# nothing"}));
  EXPECT_THROW(ImportWubi(empty, dir.path() / "new", {}), ImportError);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "new"));
}

// The key table: each Wubi letter a lead key showing the letter, its characters by weight.
TEST(WubiImport, TheKeyTableOffersEachLettersCharactersOnTheTwoByteKeyboard) {
  std::vector<WubiTableRow> rows;
  for (int n = 0; n < 70; ++n) {
    // 70 distinct characters under g, U+4E01 丁 on, lighter and lighter.
    rows.push_back({Utf8Of(0x4E01 + n), "gabc", 100.0 - n});
  }
  rows.push_back({"一", "ggll", 1000});
  rows.push_back({"一", "g", 2000});      // its greater weight gives its code
  rows.push_back({"一二", "gfg", 5000});  // a word is not offered
  rows.push_back({"经", "xca", 10});
  rows.push_back({"工", "a", 10});

  testing::TempLexicon lex("svja");
  lex.Entry('h', {".hund", "犬"});
  std::string table;
  for (const std::string& line : WubiKeyTableLines(rows)) table += line + "\r\n";
  lex.Raw("mustecken.tab", table);
  SharedState s = testing::StartedWith(lex);
  s.editor.EditorInUse = true;
  s.KeyboardNumber = kLexiconTwoByteKeyboard;
  OpenKeyboardOfNumber(s);
  const auto& keys = s.onScreen.EditTBTangT;
  EXPECT_EQ(keys[13].Text, "q");  // each lead key shows its letter
  EXPECT_EQ(keys[28].Text, "g");
  EXPECT_EQ(keys[2].Text, "x");  // x, c, v, b, n, m on the digit keys 1..6
  EXPECT_EQ(keys[7].Text, "m");

  MemoryEditor editor{""};
  auto type = [&](std::string_view c) { KeyPress(s, editor, KeyTarget::KeyboardBox, c); };
  type("g");
  EXPECT_EQ(s.keys.LeadBytes.size(), 1u);
  // The second stage lists the lead's 64 characters: 一 first with its code, then 丁 ...
  ASSERT_FALSE(s.SynEditKinteck.Lines.empty());
  EXPECT_EQ(s.SynEditKinteck.Lines[0], "1 一 g");
  EXPECT_EQ(s.SynEditKinteck.Lines[1], "2 丁 gabc");
  EXPECT_EQ(keys[3].Text, "丁");
  type("2");
  EXPECT_EQ(editor.Text(), "丁");
  type("1");  // the lead of x
  type("1");
  EXPECT_EQ(editor.Text(), "丁经");

  size_t numberedG = 0;
  for (const std::string& line : WubiKeyTableLines(rows)) {
    numberedG += line.size() > 5 && line[0] == '.' && line[1] == char(WubiLeadCode('g'));
  }
  EXPECT_EQ(numberedG, 64u);
}

}  // namespace
}  // namespace ordvik
