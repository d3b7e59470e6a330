#include "base/program_paths.h"

#include <gtest/gtest.h>

#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

TEST(ProgramPaths, StoredBackslashesBecomeThisPlatformsSeparator) {
  EXPECT_EQ(NativeSeparators("lex\\sven\\aalt.lex"), "lex/sven/aalt.lex");
  EXPECT_EQ(NativeSeparators("lex/ensv\\aalt.lex"), "lex/ensv/aalt.lex");
}

TEST(ProgramPaths, LexiconFolderOfAChosenPath) {
  struct Case {
    const char* path;
    const char* folder;
  };
  const Case cases[] = {
      {"/p/lex/sven/aalt.lex", "/p/lex/sven"},
      {"/p/lex/sven/halt.lex", "/p/lex/sven"},
      {"/p/lex/sven", "/p/lex/sven"},                    // a folder is taken whole
      {"/p/lex/sven/", "/p/lex/sven/"},                  // as typed, separator and all
      {"/p/ord.txt", "/p/ord.txt"},                      // a single list file
      {"/p/lex/sven/aalt.LEX", "/p/lex/sven/aalt.LEX"},  // exactly ".lex" only
      {"/p/lex/sven/aalt.lexx", "/p/lex/sven/aalt.lexx"},
      {"/p/x.lex/sven", "/p/x.lex/sven"},  // a dot in a folder name is no extension
      {"aalt.lex", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LexiconFolderOf(c.path), c.folder) << c.path;
}

TEST(ProgramPaths, FolderPartHasNoTrailingSeparator) {
  EXPECT_EQ(FolderPart("/p/lex/ensv/aalt.lex"), "/p/lex/ensv");
  EXPECT_EQ(FolderPart("/p/lex/ensv"), "/p/lex");
  EXPECT_EQ(FolderPart("ensv"), "");
}

TEST(ProgramPaths, AnEmptyFolderNamesNoFile) {
  EXPECT_TRUE(InFolder("", "aalt.lex").empty());
  EXPECT_EQ(InFolder("/p/sven", "aalt.lex"), "/p/sven/aalt.lex");
}

TEST(ProgramPaths, FileExistsIgnoringCase) {
  testing::TempDir dir;
  dir.Write("sven/aalt.lex", "x");
  dir.Write("sven/Alist.lex/inner", "x");  // a folder by that name is not the file
  const std::string sven = dir.str() + "/sven";
  EXPECT_TRUE(FileExistsIgnoringCase(sven, "Aalt.lex"));
  EXPECT_TRUE(FileExistsIgnoringCase(sven, "AALT.LEX"));
  EXPECT_FALSE(FileExistsIgnoringCase(sven, "alist.lex"));
  EXPECT_FALSE(FileExistsIgnoringCase(dir.str() + "/missing", "aalt.lex"));
  EXPECT_FALSE(FileExistsIgnoringCase("", "aalt.lex"));
}

// Where a path read from a file of a folder may lead: below the folder, by its name.
TEST(ProgramPaths, LiesInsideTakesDotsAwayFirst) {
  struct Case {
    const char* path;
    bool inside;
  };
  for (const Case& c : {Case{"/p/lex/ljud/a.wav", true}, Case{"/p/lex/ljud/./a.wav", true},
                        Case{"/p/lex/ljud/x/../a.wav", true}, Case{"/p/lex/ljud/../a.wav", false},
                        Case{"/p/lex/ljud", false}, Case{"/p/lex/ljud/", false},
                        Case{"/p/lex/ljudfiler/a.wav", false}, Case{"/etc/passwd", false},
                        Case{"/p/lex/ljud/../../../etc/passwd", false}, Case{"", false}}) {
    EXPECT_EQ(LiesInside(c.path, "/p/lex/ljud"), c.inside) << c.path;
    EXPECT_EQ(LiesInside(c.path, "/p/lex/ljud/"), c.inside) << c.path;
  }
}

}  // namespace
}  // namespace ordvik
