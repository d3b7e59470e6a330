/*
 * Checks how the viewer's settings text is read and how its leading count is changed, first on
 * strings and then on disk. ReadViewerSettings and WithCountChanged run over tables of whole file
 * texts, with the case's description printed on failure. ChangeViewerCount then works on one file
 * in a temporary folder, each call starting from what the last one left there.
 */
#include "viewer_settings.h"

#include <gtest/gtest.h>

#include "base/line_reader.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

using testing::CrLf;

TEST(ViewerSettings, WhatTheViewerReads) {
  struct Case {
    const char* what;
    std::string file;
    int count;
    std::string address;
    // Lines three and six of a file with a count line; nullopt, not 0, when the line is missing or
    // holds no number, like the y below.
    std::optional<int> top, width;
  };
  const Case cases[] = {
      {"as the program writes it", CrLf({"2", "/sidor/a.htm", "550", "50", "130", "940", "egen"}),
       2, "/sidor/a.htm", 550, 940},
      // Written without an earlier file, the count line is left out: the address comes first.
      {"no count line yet",
       CrLf({"https://sv.wiktionary.org/wiki/hund", "550", "50", "130", "940"}), 0,
       "https://sv.wiktionary.org/wiki/hund", 550, 940},
      {"a count that is no number", CrLf({"x", "a.htm", "y"}), 0, "a.htm", std::nullopt,
       std::nullopt},
      {"an empty file", "", 0, "", std::nullopt, std::nullopt},
      {"a negative count", CrLf({"-3", "a.htm"}), 0, "a.htm", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const ViewerSettings v = ReadViewerSettings(c.file);
    EXPECT_EQ(v.count, c.count) << c.what;
    EXPECT_EQ(v.address, c.address) << c.what;
    EXPECT_EQ(v.top, c.top) << c.what;
    EXPECT_EQ(v.width, c.width) << c.what;
  }
}

TEST(ViewerSettings, TheCountChangesAndTheOtherLinesStay) {
  struct Case {
    const char* what;
    std::string file;
    int delta;
    std::string after;
  };
  // Results end their lines in CRLF even when the input has bare LF. A first line of x is
  // overwritten as a bad count, while an address there is kept and pushed down.
  const Case cases[] = {
      {"one more", CrLf({"0", "a.htm", "1", "2", "3", "4", "egen=5"}), +1,
       CrLf({"1", "a.htm", "1", "2", "3", "4", "egen=5"})},
      {"one fewer", CrLf({"2", "a.htm"}), -1, CrLf({"1", "a.htm"})},
      {"never below nothing", CrLf({"0", "a.htm"}), -1, CrLf({"0", "a.htm"})},
      {"a count line is put first", CrLf({"https://a.example/", "550", "50"}), +1,
       CrLf({"1", "https://a.example/", "550", "50"})},
      {"a bad count counts as 0", "x\na.htm\ny\n", +1, CrLf({"1", "a.htm", "y"})},
      {"no file", "", +1, CrLf({"1"})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithCountChanged(c.file, c.delta), c.after) << c.what;
  }
}

TEST(ViewerSettings, TheFileIsReplacedWhole) {
  testing::TempDir dir;
  const auto ini = dir.Write("Sidvisare.ini", CrLf({"1", "a.htm", "7", "8", "9", "10", "egen"}));
  ASSERT_TRUE(ChangeViewerCount(ini, +1));
  EXPECT_EQ(ReadWholeFile(ini), CrLf({"2", "a.htm", "7", "8", "9", "10", "egen"}));
  // 2 goes to 1 and then 0, and the extra seventh line survives every rewrite.
  ASSERT_TRUE(ChangeViewerCount(ini, -1));
  ASSERT_TRUE(ChangeViewerCount(ini, -1));
  EXPECT_EQ(ReadWholeFile(ini), CrLf({"0", "a.htm", "7", "8", "9", "10", "egen"}));
  // No temporary file may stay beside the replaced one.
  EXPECT_EQ(testing::FolderNames(dir.path()), std::set<std::string>{"Sidvisare.ini"});

  // A folder that takes no file: nothing is written, and the viewer is told.
  EXPECT_FALSE(ChangeViewerCount(dir.path() / "saknas" / "Sidvisare.ini", +1));
}

}  // namespace
}  // namespace ordvik
