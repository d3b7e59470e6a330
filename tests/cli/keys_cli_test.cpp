// keytable and keylookup as commands: their JSON, their exit codes and their messages.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>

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
  // An absent key and an empty array look alike to the caller: both give no tokens.
  if (i == std::string::npos) return tokens;
  // Steps past the quoted key, the colon and the bracket: for "char" that is 4 + 4 = 8 characters,
  // which lands on the first token's opening quote.
  i += key.size() + 4;
  while (i < json.size() && json[i] == '"') {
    // A backslash moves the scan two characters on, so an escaped quote does not end the token.
    size_t end = i + 1;
    while (json[end] != '"') end += json[end] == '\\' ? 2 : 1;
    tokens.push_back(json.substr(i, end + 1 - i));
    i = end + 1;
    // After the last token the closing bracket stands here instead of a comma, and that ends the
    // outer loop.
    if (json[i] == ',') ++i;
  }
  return tokens;
}

// The folders start without any key table, so a test that writes none sees the built-in
// characters. dir must stay declared first, because prog and lex are initialised from it.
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
  // Slot 65 gets a different value in each file, so the printed token tells which one was loaded.
  // The lexicon's own table must win over the program folder's.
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
  // These sizes are asserted, not just expected, because the lines below index the vectors
  // directly.
  ASSERT_EQ(chars.size(), 256u);
  ASSERT_EQ(info.size(), 256u);
  ASSERT_EQ(cell.size(), 256u);
  // Bytes outside valid UTF-8 are escaped as their Latin-1 values.
  EXPECT_EQ(chars[65], "\"\\u00e6\"");
  EXPECT_EQ(chars[0], "\"\\u0000\"");
  // The ",200" line fills the description only; the character of slot 200 stays its own byte,
  // 0xC8.
  EXPECT_EQ(chars[200], "\"\\u00c8\"");
  EXPECT_EQ(info[0], "\"\"");  // slot 0 is not reset by the load
  EXPECT_EQ(cell[0], "\"\"");
  EXPECT_EQ(info[200], "\"Beskrivning \\u00e4r h\\u00e4r\"");
  EXPECT_EQ(cell[200], info[200]);
  // A slot the table does not name describes itself: 66 is "B".
  EXPECT_EQ(info[66], "\"B\"");

  // Keyboard 102 takes the table from Tillb even though the lexicon has one of its own.
  const CliResult menu = RunCli({"keytable", "--keyboard", "102", prog, lex});
  EXPECT_EQ(ArrayTokens(menu.out, "char")[65], "\"meny\"");
  EXPECT_NE(menu.out.find("\"file\":\"" + prog + "/Tillb/musteck1.tab\""), std::string::npos);

  // With mustecken.tab gone from both folders the file name is empty and slot 65 falls back to
  // "A". The table left in Tillb is not picked up without --keyboard.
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
  // ".a007" matches on the first character and the code, so "ax" finds it with --code 7, while 8
  // finds nothing and the key comes back unchanged. In two-byte mode an unmatched pair is read as
  // high and low byte: C1 02 is U+C102, and offset 848 (0x350) makes it U+C452. "N-" is 4E 2D, so
  // --grid-tb2 gives U+4E2D where the plain lookup finds the table's ".N-" line.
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
  // A code of 256 or -1 lies just outside one byte, and "7a" shows that the whole argument must be
  // a number. The last two lines lack a positional argument.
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
  // A folder that does not exist is a failure of the run, code 1, not a usage error, and the
  // message names it.
  const CliResult missing = RunCli({"keytable", dir.str() + "/saknas", lex});
  EXPECT_EQ(missing.rc, 1);
  EXPECT_NE(missing.err.find("saknas"), std::string::npos);
}

TEST_F(KeysCli, AnUnreadableTableIsToldAndTheCommandStillAnswers) {
  // A named pipe has the table's name but no content to read, and a plain blocking open would wait
  // for a writer and hang the test. Unlike a file without read permission, it works the same when
  // the tests run as root.
  const std::string fifo = lex + "/mustecken.tab";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const CliResult table = RunCli({"keytable", prog, lex});
  EXPECT_EQ(table.rc, 0);
  EXPECT_NE(table.err.find(fifo), std::string::npos) << table.err;
  EXPECT_EQ(ArrayTokens(table.out, "char")[65], "\"A\"");

  // The two-byte reading needs no table, so the answer equals the one for an unmatched pair in the
  // lookup test.
  const CliResult lookup = RunCli({"keylookup", "--two-byte", prog, lex, "\xC1\x02"});
  EXPECT_EQ(lookup.rc, 0);
  EXPECT_NE(lookup.err.find(fifo), std::string::npos) << lookup.err;
  EXPECT_EQ(lookup.out, "{\"key\":\"섂\",\"full\":\"\",\"numbered\":false}\n");
}

// `type` with the keyboard escapes: the text, the lookup line, and the keyboard line.
struct TypeKeyboardCli : KeysCli {
  testing::TempLexicon svru{"svru"};
  TypeKeyboardCli() {
    svru.Entry('h', {".hund", "\xEF\xE5\xF1"});  // пес
    std::vector<std::string> teck = {"Ryska", "Kodtext"};
    for (int i = 1; i <= 10; ++i) teck.push_back("-");
    teck.insert(teck.end(), {"204", "-", "221"});
    svru.Raw("teck.tab", CrLf(teck));
    // g, h and Shift-g as the Russian layout puts п and р there.
    svru.Raw("mustecken.tab", CrLf({"250 \xEF", "251 \xF0", "218 \xCF"}));
  }
  // The three lines of a run.
  std::vector<std::string> Lines(const std::string& script, const std::string& program = "") {
    std::vector<std::string> args = {"type"};
    if (!program.empty()) args.insert(args.end(), {"--program", program});
    args.insert(args.end(), {svru.dir(), script});
    const CliResult r = RunCli(args);
    // ASSERT_EQ would not compile here, since it returns without a value and this function returns
    // a vector.
    EXPECT_EQ(r.rc, 0) << script << r.err;
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    // Splitting is by line feed alone, so a text that itself holds a line feed takes up more than
    // one entry and moves the lookup and keyboard lines down.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(TypeKeyboardCli, TheThirdLineTellsWhatTheKeyboardShows) {
  // Step by step: g gives "п", g with Shift on gives "П", h with Shift off again gives "р". The
  // comma key and the typed comma then open the ",," word, and 1 takes "пес" with a blank after
  // it.
  const auto lines = Lines("\\t\\b(g)\\S(1)\\b(g)\\S(0)\\b(h)\\b(,),hund1", prog);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "пПрпес ");  // the proposal takes the place of ",,hund"
  const std::string& json = lines[2];
  EXPECT_EQ(
      json.rfind("{\"keyboard_number\":101,\"two_byte_mode\":false,\"heading\":\"Enbytestecken\","
                 "\"keys\":[",
                 0),
      0u)
      << json;
  const auto keys = ArrayTokens(json, "keys");
  // One token for each of the 45 keys. Shift was switched off before the end, so key 27 shows the
  // small "п".
  ASSERT_EQ(keys.size(), 45u);
  EXPECT_EQ(keys[1], "\"а\"");
  EXPECT_EQ(keys[27], "\"п\"");
  EXPECT_NE(json.find(",\"page_key\":\"0\",\"input\":\"\",\"pending\":null,\"waiting\":false,"
                      "\"current\":\"р\",\"info\":null,\"info2\":null,\"candidates\":[],"
                      "\"lead\":\"\""),
            std::string::npos)
      << json;
}

// Where the typing goes after a step is where the window sends it: back to the keyboard's box
// once a ",," word has taken its proposal, and to the editor once "Stäng spec-teck" is pressed.
TEST_F(TypeKeyboardCli, TheTypingGoesWhereTheWindowSendsIt) {
  // The letter q shows who received it: "л" when it went through the keyboard's box, a plain "q"
  // when it reached the editor. One \x(1) sends the typing to the editor, and a second one sends
  // it back, as the third script shows.
  const struct {
    std::string script, text;
  } cases[] = {
      {"x\\t,,hund1q", "xпес л"},
      {"x\\tq\\x(1)q", "xлq"},
      {"x\\tq\\x(1)q\\x(1)q", "xлqл"},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(c.script, prog)[0], c.text) << c.script;
}

TEST_F(TypeKeyboardCli, NoKeyboardEscapeNoThirdLine) {
  EXPECT_EQ(Lines("abc", prog).size(), 2u);
  // Shift alone is a keyboard escape; a closed keyboard shows nothing.
  const auto lines = Lines("\\S(1)a\\S(0)");
  // The third line is printed because the script used a keyboard escape, not because a keyboard is
  // open: its number is 0 and its heading null.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[2].find("\"keyboard_number\":0,\"two_byte_mode\":false,\"heading\":null"),
            std::string::npos)
      << lines[2];
}

TEST_F(TypeKeyboardCli, TheTwoByteKeyboardShowsItsLeadAndRawBytesEscaped) {
  // Both rows share the lead byte 0xC0, so pressing key 1 cannot settle on a character yet. The
  // keyboard waits and offers both rows as numbered candidates.
  dir.Write("prog/Tillb/musteck2.tab", CrLf({".\xC0\x01 A  first", ".\xC0\x02 B  second", "end"}));
  const auto lines = Lines("\\o(2)\\b(1)", prog);
  ASSERT_EQ(lines.size(), 3u);
  const std::string& json = lines[2];
  EXPECT_NE(json.find("\"keyboard_number\":2002,\"two_byte_mode\":true,\"heading\":\"Fel "
                      "tangentbord\""),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"waiting\":true"), std::string::npos) << json;
  EXPECT_NE(json.find("\"candidates\":[\"1 A first\",\"2 B second\"]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"lead\":\"\\u00c0\""), std::string::npos) << json;
  // Without a two-byte font the pending character's box stays hidden.
  EXPECT_NE(json.find("\"pending\":null"), std::string::npos) << json;

  // Going on to \h(2) takes the second candidate: its key "B " lands in the text and the waiting
  // ends.
  const auto second = Lines("\\o(2)\\b(1)\\k(3)\\h(2)", prog);
  ASSERT_EQ(second.size(), 3u);
  EXPECT_EQ(second[0], "B ");
  EXPECT_NE(second[2].find("\"waiting\":false"), std::string::npos) << second[2];
}

TEST_F(TypeKeyboardCli, HiddenControlsTakeNothingAndBadNumbersAreMalformed) {
  // No keyboard has been opened, so these well-formed escapes are passed over without an error and
  // only the typed "x" remains.
  EXPECT_EQ(Lines("x\\b(g)\\k(2)\\x(2)", prog)[0], "x");
  // Key numbers run from 1 to 45, the number of keys shown, so 0 and 46 are refused. \o(2) and
  // \S(1) are valid elsewhere, which makes 3 and 2 the first values too high. \b wants exactly one
  // character and a closing parenthesis.
  for (const char* script : {"\\k(0)", "\\k(46)", "\\h(46)", "\\x(4)", "\\o(3)", "\\S(2)",
                             "\\b(ab)", "\\b()", "\\b(g"}) {
    const CliResult r = RunCli({"type", svru.dir(), script});
    EXPECT_EQ(r.rc, 2) << script;
    EXPECT_TRUE(r.out.empty()) << script;
  }
  // ")" picks the 9 key, code 232 without a table; a line feed is Enter.
  EXPECT_EQ(Lines("\\o(1)\\b())")[0], "è");
  // The text is "x" and a line feed, which makes two entries; the lookup and keyboard lines bring
  // the count to four.
  const auto enter = Lines("x\\o(1)\\b(\n)");
  ASSERT_EQ(enter.size(), 4u);
  EXPECT_EQ(enter[0], "x");
  EXPECT_EQ(enter[1], "");
}

}  // namespace
}  // namespace ordvik

namespace ordvik {
namespace {

// A step's message reaches standard error once, as the window's message box shows it, and the
// script goes on.
TEST(TypeMessages, AKeyboardNumberThatIsNoIntegerIsTold) {
  testing::TempLexicon ru{"ru"};
  ru.Entry('h', {".hund", "dog"});
  std::vector<std::string> teck = {"Ryska", "Kodtext"};
  for (int i = 1; i <= 10; ++i) teck.push_back("-");
  teck.insert(teck.end(), {"204", "-", "xyz"});
  ru.Raw("teck.tab", testing::CrLf(teck));
  const testing::CliResult r = testing::RunCli({"type", ru.dir(), "\\t,,hund1"});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_NE(r.err.find("\"xyz\" är inte ett giltigt heltal (tangentbordsnummer i "),
            std::string::npos)
      << r.err;
  // One line feed means one message, although more keys follow \t in the script. The run still
  // ends with code 0 and the proposal "dog " is taken as usual.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "dog ");
}

}  // namespace
}  // namespace ordvik
