/*
 * Holds the command list, the dispatcher and the printed help to one another. The tests walk
 * cli::Commands() and run command lines through RunCli, then compare exit code, standard output
 * and standard error, so a command added to the list is checked without a new test. Help belongs
 * on standard output with code 0; misuse gives code 2, a message on standard error and nothing on
 * standard output.
 */
#include "cli/help.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/cli.h"

#include "support/cli_runner.h"

namespace ordvik {
namespace {

using testing::RunCli;

TEST(CliHelp, TheListNamesEveryCommandOnce) {
  std::vector<std::string> listed;
  for (const cli::CommandHelp& c : cli::Commands()) listed.emplace_back(c.name);
  std::vector<std::string> dispatched = cli::CommandNames();
  std::sort(listed.begin(), listed.end());
  std::sort(dispatched.begin(), dispatched.end());
  // Sorting has put equal names side by side, so adjacent_find sees any duplicate. The comparison
  // below would miss a name doubled in both lists.
  EXPECT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end());
  EXPECT_EQ(listed, dispatched);
}

TEST(CliHelp, ProgramHelpGoesToStandardOutputAndSucceeds) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"help"}, {"-h"}}) {
    const auto r = RunCli(args);
    EXPECT_EQ(r.rc, 0) << args[0];
    EXPECT_TRUE(r.err.empty()) << r.err;
    // rfind with position 0 can match only at the very start, so 0 means "begins with" and npos
    // means it does not.
    EXPECT_EQ(r.out.rfind("Användning: ordvik-lex KOMMANDO", 0), 0u) << r.out;
    for (const cli::CommandHelp& c : cli::Commands()) {
      // The line feed, indent and two trailing blanks tie the match to a list row, so a longer
      // command name or a mention in running text does not count.
      EXPECT_NE(r.out.find("\n  " + std::string(c.name) + "  "), std::string::npos) << c.name;
    }
  }
}

// The usage a command's --help shows is the one its own usage errors print, so the two cannot
// drift apart when an option is added.
TEST(CliHelp, EachCommandsHelpShowsTheUsageItsErrorsPrint) {
  for (const cli::CommandHelp& c : cli::Commands()) {
    const std::string name(c.name);
    const auto help = RunCli({name, "--help"});
    EXPECT_EQ(help.rc, 0) << name;
    EXPECT_TRUE(help.err.empty()) << name << ": " << help.err;
    const std::string usageLine = "Användning: ordvik-lex " + std::string(c.usage) + "\n";
    EXPECT_EQ(help.out.rfind(usageLine, 0), 0u) << help.out;
    EXPECT_EQ(RunCli({"help", name}).out, help.out) << name;
    for (const cli::OptionHelp& o : c.options) {
      // An option's name may carry its value after a blank: "--width N" would give "--width".
      // Without a blank, find returns npos and substr keeps the whole name.
      const std::string flag(o.name.substr(0, o.name.find(' ')));
      EXPECT_NE(c.usage.find(flag), std::string_view::npos) << name << " " << flag;
    }

    const auto misuse = RunCli({name, "--no-such-flag"});
    EXPECT_EQ(misuse.rc, 2) << name;
    EXPECT_TRUE(misuse.out.empty()) << name;
    EXPECT_NE(misuse.err.find(usageLine), std::string::npos) << name << ": " << misuse.err;
  }
}

TEST(CliHelp, UnknownCommandsAreUsageErrors) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"nosuch"}, {"help", "nosuch"}, {"nosuch", "--help"}}) {
    const auto r = RunCli(args);
    EXPECT_EQ(r.rc, 2) << args[0];
    EXPECT_TRUE(r.out.empty());
    // In the second and third case the message must name "nosuch", not "help" or "--help".
    EXPECT_NE(r.err.find("okänt kommando nosuch"), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace ordvik
