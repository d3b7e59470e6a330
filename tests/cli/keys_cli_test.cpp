// keytable and keylookup as commands: their JSON, their exit codes and their messages.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/cli_runner.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

using testing::CliResult;
using testing::CrLf;
using testing::RunCli;
using testing::TempDir;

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

struct KeysCli : ::testing::Test {
  TempDir dir;
  std::string prog = dir.str() + "/prog";
  std::string lex = dir.str() + "/lex";
  KeysCli() {
    std::filesystem::create_directories(prog + "/Tillb");
    std::filesystem::create_directories(lex);
  }
};

TEST_F(KeysCli, KeyTablePrintsTheChosenFileAndTheThreeTables) {
  dir.Write("prog/mustecken.tab", CrLf({"065 program"}));
  dir.Write("lex/mustecken.tab", CrLf({"065 \xE6", ",200 Beskrivning \xE4r h\xE4r"}));
  dir.Write("prog/Tillb/musteck1.tab", CrLf({"065 meny"}));

  const CliResult r = RunCli({"keytable", prog, lex});
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out.rfind("{\"file\":\"" + lex + "/mustecken.tab\",\"char\":[", 0), 0u) << r.out;
  EXPECT_EQ(r.out.back(), '\n');
  const auto chars = ArrayTokens(r.out, "char");
  const auto info = ArrayTokens(r.out, "info");
  const auto cell = ArrayTokens(r.out, "cell");
  ASSERT_EQ(chars.size(), 256u);
  ASSERT_EQ(info.size(), 256u);
  ASSERT_EQ(cell.size(), 256u);
  // Bytes outside valid UTF-8 are escaped as their Latin-1 values.
  EXPECT_EQ(chars[65], "\"\\u00e6\"");
  EXPECT_EQ(chars[0], "\"\\u0000\"");
  EXPECT_EQ(chars[200], "\"\\u00c8\"");
  EXPECT_EQ(info[0], "\"\"");  // slot 0 is not reset by the load
  EXPECT_EQ(cell[0], "\"\"");
  EXPECT_EQ(info[200], "\"Beskrivning \\u00e4r h\\u00e4r\"");
  EXPECT_EQ(cell[200], info[200]);
  EXPECT_EQ(info[66], "\"B\"");

  const CliResult menu = RunCli({"keytable", "--keyboard", "102", prog, lex});
  EXPECT_EQ(ArrayTokens(menu.out, "char")[65], "\"meny\"");
  EXPECT_NE(menu.out.find("\"file\":\"" + prog + "/Tillb/musteck1.tab\""), std::string::npos);

  std::filesystem::remove_all(lex);
  std::filesystem::create_directories(lex);
  std::filesystem::remove(prog + "/mustecken.tab");
  const CliResult none = RunCli({"keytable", prog, lex});
  EXPECT_EQ(none.out.rfind("{\"file\":\"\",", 0), 0u) << none.out;
  EXPECT_EQ(ArrayTokens(none.out, "char")[65], "\"A\"");
}

TEST_F(KeysCli, KeyLookupPrintsKeyFullAndNumbered) {
  dir.Write("lex/mustecken.tab", CrLf({".ab X  anm", ".a007 Y  anm", ".N- tabell"}));
  struct Case {
    std::vector<std::string> options;
    std::string key, out;
  };
  const Case cases[] = {
      {{}, "ab", R"({"key":"X ","full":"X  anm","numbered":false})"},
      {{"--code", "7"}, "ax", R"({"key":"Y","full":"Y  anm","numbered":true})"},
      {{"--code", "8"}, "ax", R"({"key":"ax","full":"","numbered":false})"},
      {{"--two-byte"}, "\xC1\x02", R"({"key":"섂","full":"","numbered":false})"},
      {{"--two-byte", "--offset", "848"}, "\xC1\x02", R"({"key":"쑒","full":"","numbered":false})"},
      {{}, "\xC1", R"({"key":"\u00c1","full":"","numbered":false})"},
      {{"--two-byte", "--grid-tb2"}, "N-", R"({"key":"中","full":"","numbered":false})"},
      {{"--two-byte"}, "N-", R"({"key":"tabell","full":"tabell","numbered":false})"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"keylookup"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {prog, lex, c.key});
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.out, c.out + "\n") << c.key;
  }
}

TEST_F(KeysCli, BadNumbersAndMissingFoldersStopTheCommand) {
  const std::vector<std::string> usage[] = {
      {"keytable", "--keyboard", "x", prog, lex},
      {"keylookup", "--code", "256", prog, lex, "ab"},
      {"keylookup", "--code", "-1", prog, lex, "ab"},
      {"keylookup", "--offset", "7a", prog, lex, "ab"},
      {"keylookup", "--keyboard", "", prog, lex, "ab"},
      {"keylookup", prog, lex},
      {"keytable", prog},
  };
  for (const auto& args : usage) {
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.rc, 2) << args[1];
    EXPECT_EQ(r.out, "");
  }
  const CliResult missing = RunCli({"keytable", dir.str() + "/saknas", lex});
  EXPECT_EQ(missing.rc, 1);
  EXPECT_NE(missing.err.find("saknas"), std::string::npos);
}

TEST_F(KeysCli, AnUnreadableTableIsToldAndTheCommandStillAnswers) {
  const std::string fifo = lex + "/mustecken.tab";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const CliResult table = RunCli({"keytable", prog, lex});
  EXPECT_EQ(table.rc, 0);
  EXPECT_NE(table.err.find(fifo), std::string::npos) << table.err;
  EXPECT_EQ(ArrayTokens(table.out, "char")[65], "\"A\"");

  const CliResult lookup = RunCli({"keylookup", "--two-byte", prog, lex, "\xC1\x02"});
  EXPECT_EQ(lookup.rc, 0);
  EXPECT_NE(lookup.err.find(fifo), std::string::npos) << lookup.err;
  EXPECT_EQ(lookup.out, "{\"key\":\"섂\",\"full\":\"\",\"numbered\":false}\n");
}

}  // namespace
}  // namespace ordvik
