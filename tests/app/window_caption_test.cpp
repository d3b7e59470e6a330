/*
 * Checks the window caption, made of the program's name, a star for unsaved text and the last part
 * of OutputFileName. WindowCaption works it out from the state on each call, so the tests change
 * the state and ask again.
 */
#include "app/window_caption.h"

#include <gtest/gtest.h>

#include "support/temp_lexicon.h"
#include "text/output_commands.h"
#include "text/output_file.h"

namespace ordvik {
namespace {

TEST(WindowCaption, ShowsTheFileNameAndMarksUnsavedText) {
  struct Case {
    std::string name;
    bool changed;
    std::string caption;
  };
  // Both kinds of slash separate folders, so lex\ru\ord.txt shows as ord.txt. With an empty name
  // the star stands alone.
  const Case cases[] = {
      {"OrdvikTrans2Zevaziru.htm", false, "Ordvik – OrdvikTrans2Zevaziru.htm"},
      {"/home/anna/texter/brev.txt", false, "Ordvik – brev.txt"},
      {"/home/anna/texter/brev.txt", true, "Ordvik – *brev.txt"},
      {"lex\\ru\\ord.txt", true, "Ordvik – *ord.txt"},
      {"/tmp/bokstäver å.txt", false, "Ordvik – bokstäver å.txt"},
      {"", true, "Ordvik – *"},
  };
  SharedState s = MakeStartupState();
  for (const Case& k : cases) {
    s.OutputFileName = k.name;
    s.output.TextChanged = k.changed;
    EXPECT_EQ(WindowCaption(s), k.caption) << k.name;
  }
}

TEST(WindowCaption, MarkComesWithAnEditAndGoesWithTheSave) {
  testing::TempDir dir;
  SharedState s = MakeStartupState();
  EXPECT_EQ(WindowCaption(s), "Ordvik – OrdvikTrans2Zevaziru.htm");
  SynEdit2Change(s);
  EXPECT_EQ(WindowCaption(s), "Ordvik – *OrdvikTrans2Zevaziru.htm");
  const auto target = dir.path() / "brev.txt";
  ASSERT_TRUE(SaveUtf8(target, "Hej", s.output).ok);
  // SaveUtf8 gets only s.output, where it clears the mark; the new name has to be set here.
  s.OutputFileName = target.string();
  EXPECT_EQ(WindowCaption(s), "Ordvik – brev.txt");
}

}  // namespace
}  // namespace ordvik
