// The media step reads each folder's listing once per change of the folder: what is added to a
// folder, taken from it or put in its place is seen at once and after the folder has settled.
#include "base/folder_listings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "lexicon/lookup.h"
#include "media/media_fixture.h"

namespace ordvik {
namespace {

using testing::MediaFixture;

void Settle() {
  // A folder changed within the last two seconds is asked name by name.
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
}

TEST(MediaFolders, AChangedFolderIsReadAgain) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    bool before;  // the picture katt.jpg is there at the start
    std::function<void(MediaFixture&)> change;
    bool after;
    bool folder = true;  // the picture folder is there at the start
  };
  const std::string picture = "lex/ensv/bild/katt.jpg";
  const Case cases[] = {
      {"a file added", false, [&](MediaFixture& f) { f.File(picture); }, true},
      {"a file removed", true, [&](MediaFixture& f) { fs::remove(f.Path(picture)); }, false},
      {"a file renamed away", true,
       [&](MediaFixture& f) { fs::rename(f.Path(picture), f.Path("lex/ensv/bild/hund.jpg")); },
       false},
      {"a link to a file added", false,
       [&](MediaFixture& f) { fs::create_symlink(f.File("annat/katt.jpg"), f.Path(picture)); },
       true},
      {"a link to nothing added", false,
       [&](MediaFixture& f) { fs::create_symlink(f.Path("annat/saknas.jpg"), f.Path(picture)); },
       false},
      {"a folder in the file's place", true,
       [&](MediaFixture& f) {
         fs::remove(f.Path(picture));
         fs::create_directories(f.Path(picture));
       },
       false},
      {"the folder replaced by another", false,
       [&](MediaFixture& f) {
         f.File("ny/bild/katt.jpg");
         fs::rename(f.Path("lex/ensv/bild"), f.Path("gammal"));
         fs::rename(f.Path("ny/bild"), f.Path("lex/ensv/bild"));
       },
       true},
      // A folder is looked for in its parent's listing.
      {"the folder made with the file", false, [&](MediaFixture& f) { f.File(picture); }, true,
       false},
      {"the folder made as a link", false,
       [&](MediaFixture& f) {
         f.File("annat/bild/katt.jpg");
         fs::create_directory_symlink(f.Path("annat/bild"), f.Path("lex/ensv/bild"));
       },
       true, false},
      {"the folder removed", true,
       [&](MediaFixture& f) { fs::remove_all(f.Path("lex/ensv/bild")); }, false},
  };
  std::vector<std::unique_ptr<MediaFixture>> fixtures;
  for (const Case& c : cases) {
    auto& f = *fixtures.emplace_back(std::make_unique<MediaFixture>());
    f.File(c.folder ? "lex/ensv/bild/mus.jpg" : "lex/ensv/ensv.txt");
    if (c.before) f.File(picture);
  }
  const auto shown = [&](size_t i) {
    MediaFixture& f = *fixtures[i];
    f.s.media = MediaState{};
    f.Step("katt");
    return f.s.media.ImagePBild1File == f.Path(picture);
  };
  Settle();
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(shown(i), cases[i].before) << cases[i].what;
  EXPECT_GT(KeptFolderListingCount(), 0U);  // the settled folders were listed
  for (size_t i = 0; i < std::size(cases); ++i) cases[i].change(*fixtures[i]);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(shown(i), cases[i].after) << cases[i].what << ", at once";
  }
  Settle();
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(shown(i), cases[i].after) << cases[i].what << ", settled";
    EXPECT_EQ(shown(i), cases[i].after) << cases[i].what << ", again";
  }
}

// An extension folder made beside a settled lexicon is seen by the next lookup, and after it has
// settled too; one taken away is missed again.
TEST(MediaFolders, AnExtensionFolderMadeBesideASettledLexiconIsSeen) {
  MediaFixture f;
  f.File("lex/sven/halt.lex", ".h\r\nh\r\n.hund\r\ndog\r\n");
  f.s.Lex1HasAlt = true;
  const auto look = [&] {
    SetEdit1Text(f.s, "hund");
    return f.s.lookup.ExtensionExists;
  };
  Settle();
  EXPECT_FALSE(look());
  f.File("lex/svenutv/halt.lex", ".h\r\nh\r\n");
  EXPECT_TRUE(look()) << "at once";
  Settle();
  EXPECT_TRUE(look()) << "settled";
  std::filesystem::remove_all(f.Path("lex/svenutv"));
  EXPECT_FALSE(look()) << "taken away";
  Settle();
  EXPECT_FALSE(look()) << "taken away, settled";
}

// Paths that are not a name in a folder are asked for as they stand.
TEST(MediaFolders, PathsOutsideAFolderListing) {
  testing::TempDir dir;
  const std::string file = dir.Write("a/b.wav", "").string();
  Settle();
  struct Case {
    std::string path;
    bool exists;
  };
  const Case cases[] = {
      {file, true},
      {dir.str() + "/a", false},  // a folder is no file
      {dir.str() + "/a/", false},
      {dir.str() + "/a/.", false},
      {dir.str() + "/a/..", false},
      {dir.str() + "/a/../a/b.wav", true},
      {dir.str() + "/a/b.wav/", false},
      {dir.str() + "/a/c.wav", false},
      {dir.str() + "/x/b.wav", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ListedFileExists(c.path), c.exists) << c.path;
    const FolderPass pass;
    EXPECT_EQ(ListedFileExists(c.path), c.exists) << c.path << " in a pass";
  }
}

}  // namespace
}  // namespace ordvik
