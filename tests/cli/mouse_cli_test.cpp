// type with the mouse-writing escapes: what the grid writes and what the third line tells of it.
#include <gtest/gtest.h>

#include <sstream>

#include "support/cli_runner.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

using testing::CliResult;
using testing::CrLf;
using testing::RunCli;

// The JSON string tokens of the array under `key`, as written (quotes and escapes kept).
std::vector<std::string> ArrayTokens(const std::string& json, const std::string& key) {
  std::vector<std::string> tokens;
  size_t i = json.find("\"" + key + "\":[");
  if (i == std::string::npos) return tokens;
  i += key.size() + 4;
  while (i < json.size() && json[i] == '"') {
    size_t end = i + 1;
    while (json[end] != '"') end += json[end] == '\\' ? 2 : 1;
    tokens.push_back(json.substr(i, end + 1 - i));
    i = end + 1;
    if (json[i] == ',') ++i;
  }
  return tokens;
}

// A lexicon whose teck.tab (run by \t) makes it Russian: character set 204, keyboard 221.
struct TypeMouseCli : ::testing::Test {
  testing::TempLexicon lex{"svru"};
  TypeMouseCli() {
    lex.Entry('h', {".hund", "\xEF\xE5\xF1"});
    std::vector<std::string> teck = {"Ryska", "Kodtext"};
    for (int i = 1; i <= 10; ++i) teck.push_back("-");
    teck.insert(teck.end(), {"204", "-", "221"});
    lex.Raw("teck.tab", CrLf(teck));
  }
  std::vector<std::string> Lines(const std::string& script) {
    const CliResult r = RunCli({"type", lex.dir(), script});
    EXPECT_EQ(r.rc, 0) << script << r.err;
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The text written and the grid's part of the third line.
  std::pair<std::string, std::string> Run(const std::string& script) {
    const auto lines = Lines(script);
    if (lines.size() != 3) {
      ADD_FAILURE() << script << ": " << lines.size() << " lines";
      return {};
    }
    const size_t grid = lines[2].find(",\"grid\":");
    EXPECT_NE(grid, std::string::npos) << lines[2];
    return {lines[0], grid == std::string::npos ? "" : lines[2].substr(grid)};
  }
};

// The switches at the end of the third line, as the contract writes them.
std::string Switches(bool shift, bool hex, bool click, bool armed, bool tb2) {
  auto b = [](bool v) { return v ? "true" : "false"; };
  return std::string(",\"grid_shift\":") + b(shift) + ",\"hex_view\":" + b(hex) +
         ",\"click_mode\":" + b(click) + ",\"armed\":" + b(armed) + ",\"tb2\":" + b(tb2) + "}";
}

TEST_F(TypeMouseCli, AClosedGridIsNullAndTakesNothing) {
  const auto [text, grid] = Run("x\\g(34)\\v(34)\\u(4)\\e(LabelMusSh)");
  EXPECT_EQ(text, "x");
  EXPECT_EQ(grid, ",\"grid\":null" + Switches(false, false, true, false, false));
  // The menu item alone is an escape of the grid: the third line follows.
  EXPECT_EQ(Lines("\\M").size(), 3u);
}

TEST_F(TypeMouseCli, ScriptsWriteByClickAndByMove) {
  struct Case {
    std::string script, written, switches;
  };
  const Case cases[] = {
      {"\\M\\g(34)\\g(65)", "aÀ", Switches(false, false, true, false, false)},
      {"\\M\\v(34)", "", Switches(false, false, true, false, false)},
      // Move mode: out from column 8 to column 5 of row 3 (z r j b), back to column 6.
      {"\\M\\u(4)\\v(59)\\v(51)\\v(43)\\v(35)\\v(43)", "b",
       Switches(false, false, false, false, false)},
      {"\\M\\u(4)\\v(59)\\v(51)", "", Switches(false, false, false, true, false)},
      {"\\M\\u(4)\\v(59)\\v(51)\\e(LabelMusTv)", "r", Switches(false, false, false, false, false)},
      {"\\M\\u(4)\\v(65)\\v(73)\\e(LabelMusTh)", "È", Switches(false, false, false, false, false)},
      {"\\M\\u(4)\\v(65)\\v(128)\\e(ButtonMus1)\\v(120)", "",
       Switches(false, false, false, false, false)},
      {"\\M\\u(4)\\v(65)\\v(73)\\e(ButtonMus3)", "", Switches(false, false, false, false, false)},
      {"\\M\\u(4)\\g(34)", "", Switches(false, false, false, true, false)},
      {"\\M\\e(LabelMusSh2)\\g(34)", "!", Switches(true, false, true, false, false)},
      {"\\M\\u(3)\\g(34)", "a", Switches(false, true, true, false, false)},
      {"\\M\\u(5)\\g(15)\\e(LabelMusSh)\\g(46)", "中", Switches(true, false, true, false, true)},
      {"\\t\\M\\g(97)", "а", Switches(false, false, true, false, false)},
      {"\\M\\u(1)\\g(34)", "", ",\"grid\":null" + Switches(false, false, true, false, false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const auto [text, grid] = Run(c.script);
    EXPECT_EQ(text, c.written);
    ASSERT_GE(grid.size(), c.switches.size());
    EXPECT_EQ(grid.substr(grid.size() - c.switches.size()), c.switches);
  }
}

TEST_F(TypeMouseCli, TheGridListsTheCellTextsAndEscapesRawBytes) {
  const auto [text, grid] = Run("\\M\\e(LabelMusSh)");
  const auto cells = ArrayTokens(grid.substr(1), "grid");
  ASSERT_EQ(cells.size(), 128u) << grid;
  EXPECT_EQ(cells[0], "\"\\u0000\"");
  EXPECT_EQ(cells[33], "\"!\"");
  EXPECT_EQ(cells[64], "\"\\u0080\"");  // 128..191 stay raw bytes under the offset 0
  const auto hex = ArrayTokens(Run("\\M\\u(3)").second.substr(1), "grid");
  ASSERT_EQ(hex.size(), 128u);
  EXPECT_EQ(hex[0], "\"40\"");
  EXPECT_EQ(hex[127], "\"FF\"");
  const auto russian = ArrayTokens(Run("\\t\\M").second.substr(1), "grid");
  ASSERT_EQ(russian.size(), 128u);
  EXPECT_EQ(russian[96], "\"а\"");
  EXPECT_EQ(russian[127], "\"я\"");
}

TEST_F(TypeMouseCli, BadCellsButtonsAndNamesAreMalformed) {
  for (const char* script :
       {"\\g(0)", "\\g(129)", "\\v(0)", "\\v(129)", "\\u(2)", "\\u(6)", "\\u(0)", "\\e(LabelMus)",
        "\\e(ButtonMus4)", "\\e()", "\\e(LabelMusSh", "\\eLabelMusSh", "\\g(1,2)"}) {
    const CliResult r = RunCli({"type", lex.dir(), script});
    EXPECT_EQ(r.rc, 2) << script;
    EXPECT_TRUE(r.out.empty()) << script;
  }
}

}  // namespace
}  // namespace ordvik
