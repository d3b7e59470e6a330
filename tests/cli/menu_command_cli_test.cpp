// type with \C(...): menu commands run by their item's caption, as a click in the window runs them.
#include <gtest/gtest.h>

#include "support/cli_runner.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

using testing::CliResult;
using testing::RunCli;

struct TypeMenuCli : ::testing::Test {
  testing::TempLexicon sven{"sven"};
  TypeMenuCli() { sven.Entry('h', {".hund", "dog", "hound"}); }
  CliResult Type(const std::string& script) { return RunCli({"type", sven.dir(), script}); }
  // The editor's text: the output up to the line of the boxes.
  static std::string Text(const CliResult& r) {
    const size_t boxes = r.out.find("\n{\"letter\"");
    return boxes == std::string::npos ? r.out : r.out.substr(0, boxes);
  }
};

TEST_F(TypeMenuCli, CommandsChangeTheTextAsTheirItemsDo) {
  struct Case {
    const char* script;
    const char* text;
  } cases[] = {
      // "Rensa" takes the introduction away, so only what is typed after it is left.
      {"\\C(Rensa)abc", "abc"},
      // Select all, copy, go to the end and paste; then cut everything and paste twice.
      {"\\C(Rensa)abc\\C(Markera allt)\\C(Kopiera)\\E\\C(Klistra in)", "abcabc"},
      {"\\C(Rensa)ab\\C(Markera allt)\\C(Klipp ut)x\\C(Klistra in)\\C(Klistra in)", "xabab"},
      // The context menu's caption and the item's own name reach the same command.
      {"\\C(MenuItem6)q", "q"},
      // "Ta bort Radslut" on the open word-wrap view joins the second row to the third; the
      // first and the last two rows stay.
      {"\\C(Rensa)a\\nb\\nc\\nd\\ne\\C(Öppna WordWrap)\\C(Options|Ta bort Radslut)", "a\nbc\nd\ne"},
      // While the view is closed the item is disabled and takes no click.
      {"\\C(Rensa)a\\nb\\nc\\nd\\ne\\C(Ta bort Radslut)", "a\nb\nc\nd\ne"},
      // The caption follows the state: after the view opened, the same item closes it.
      {"\\C(Rensa)a\\nb\\nc\\nd\\ne\\C(Öppna WordWrap)\\C(Stäng WordWrap)\\C(Ta bort Radslut)",
       "a\nb\nc\nd\ne"},
      // Undo takes the last typing back, as Ctrl+Z does.
      {"\\C(Rensa)ab\\C(Ångra)", ""},
  };
  for (const Case& c : cases) {
    const CliResult r = Type(c.script);
    EXPECT_EQ(r.rc, 0) << c.script << "\n" << r.err;
    EXPECT_EQ(Text(r), c.text) << c.script;
  }
}

// "Exit" with nothing unsaved ends the run there, as it closes the window; with unsaved text it
// asks first, and the keys go on reaching the editor.
TEST_F(TypeMenuCli, ExitEndsTheRunOnlyWhenNothingIsUnsaved) {
  const CliResult untouched = Type("");
  ASSERT_EQ(untouched.rc, 0) << untouched.err;
  ASSERT_FALSE(Text(untouched).empty());  // the introduction
  const CliResult ended = Type("\\C(Exit)cd");
  ASSERT_EQ(ended.rc, 0) << ended.err;
  EXPECT_EQ(Text(ended), Text(untouched));
  const CliResult asked = Type("\\C(Rensa)ab\\C(Arkiv|Exit)cd");
  ASSERT_EQ(asked.rc, 0) << asked.err;
  EXPECT_EQ(Text(asked), "abcd");
}

// The menu items the older escapes click give the same run through their captions.
TEST_F(TypeMenuCli, CaptionsRunWhatTheOwnEscapesRun) {
  struct Case {
    const char* byCaption;
    const char* byEscape;
  } cases[] = {
      {"\\C(Musskrift)\\g(5)", "\\M\\g(5)"},
      {"\\C(Enbytesbord)x", "\\o(1)x"},
      {"ab\\C(Tangentbord|Tvåbytesbord)", "ab\\o(2)"},
  };
  for (const Case& c : cases) {
    const CliResult byCaption = Type(c.byCaption);
    const CliResult byEscape = Type(c.byEscape);
    ASSERT_EQ(byCaption.rc, 0) << c.byCaption << byCaption.err;
    ASSERT_EQ(byEscape.rc, 0) << c.byEscape << byEscape.err;
    EXPECT_EQ(byCaption.out, byEscape.out) << c.byCaption;
    EXPECT_NE(byCaption.out.find("\"keyboard_number\""), std::string::npos) << byCaption.out;
  }
}

TEST_F(TypeMenuCli, AnUnknownAmbiguousOrWindowOnlyItemIsAUsageError) {
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"a\\C(Rensaa)", "inget menyval heter Rensaa"},
      // "ByToHex" is a help item and an item of the menu ByToHex.
      {"a\\C(ByToHex)", "flera menyval heter ByToHex"},
      {"a\\C(Arkiv)", "inget menyval heter Arkiv"},  // a menu that only opens
      {"a\\C(Gör om)", "menyvalet Gör om kräver fönstret"},
      {"a\\C(Skriv ut Utfil)", "menyvalet Skriv ut Utfil kräver fönstret"},
  };
  for (const Case& c : cases) {
    const CliResult r = Type(c.script);
    EXPECT_EQ(r.rc, 2) << c.script;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << ": " << r.err;
  }
  const CliResult unclosed = Type("a\\C(Rensa");
  EXPECT_EQ(unclosed.rc, 2);
  EXPECT_NE(unclosed.err.find("felaktig kod i skriptet: \\C"), std::string::npos) << unclosed.err;
}

// The help of type tells how to name an item, with an example of each way.
TEST(TypeMenuCliHelp, TheHelpTellsHowToNameAnItem) {
  const CliResult help = RunCli({"type", "--help"});
  EXPECT_EQ(help.rc, 0);
  for (const char* part : {"\\C(MENYVAL)", "(\"Rensa\")", "|", "(\"ByToHexbruk1\")"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part << "\n" << help.out;
  }
}

}  // namespace
}  // namespace ordvik
