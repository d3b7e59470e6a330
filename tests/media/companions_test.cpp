/*
 * Checks the settings files handed to two helper programs, the sound player and the page viewer,
 * and what happens when one is started. The text of each file is first tested as a pure function
 * of the state and the old content; then whole starts run in a temporary program folder with a
 * starter that launches nothing. A failed start must return false and put its reason in Edit5. The
 * last tests cover the question asked when the viewer's file still counts open windows, and how it
 * takes turns with the recovery question.
 */
#include "media/companions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/program_folder.h"
#include "base/editor_buffer.h"
#include "base/line_reader.h"
#include "editor/memory_editor.h"
#include "state/shared_state.h"
#include "text/recovery.h"

namespace ordvik {
namespace {

using testing::CrLf;
using testing::ProgramFolder;
using Lines = std::vector<std::string>;

// Stands in for the real process starter. A call is recorded before the result is given, so a
// start that fails through succeed = false still shows up in calls.
class RecordingStarter : public ProcessStarter {
 public:
  bool StartDetached(const std::string& program) override {
    calls.push_back(program);
    return succeed;
  }
  Lines calls;
  bool succeed = true;
};

struct Companions : ::testing::Test {
  ProgramFolder pf;
  SharedState s = MakeStartupState();
  RecordingStarter starter;

  Companions() {
    s.ProgramDir = pf.root.str();
    s.TillbDir = pf.Path("Tillb");
    // The places expected below follow from these numbers. The player goes at top 20 and left 50 +
    // 950 + 10 = 1010. The viewer goes at top 20 + 500 + 30 = 550 and left 50, with width 950 - 10
    // = 940.
    s.Form1 = {50, 20, 950, 500};  // left, top, width, height
    s.ScreenHeight = 1080;
  }
  std::string Read(const std::string& name) const { return ReadWholeFile(pf.Path(name)); }
  Lines FolderContents() const {
    Lines names;
    for (const auto& e : std::filesystem::directory_iterator(pf.root.path())) {
      names.push_back(e.path().filename().string());
    }
    // A directory iterator gives names in no particular order, so they are sorted before being
    // compared. Subfolders are listed by name but not entered.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(Companions, KlangboxKeepsThePlayersSettingsByPosition) {
  struct Case {
    const char* what;
    std::string old;
    std::string mode;
    Lines expected;
  };
  const std::string six = CrLf({"3000", "gammal.wav", "7", "8", "volym=5", "upprepa=0"});
  const Case cases[] = {
      {"a word's sound", six, "3000", {"3000", "ny.wav", "20", "1010", "volym=5", "upprepa=0"}},
      // Two queued files push top and left down and take the old lines 5 and 6 with them.
      {"a queue", six, "B", {"B", "ny.wav", "#b.wav", "#c.wav", "20", "1010", "", ""}},
      {"our own leftovers",
       CrLf({"B", "x.wav", "#q.wav", "", "7", "8", "volym=5"}),
       "A",
       {"A", "ny.wav", "20", "1010", "volym=5"}},
      {"no file yet", "", "3000", {"3000", "ny.wav", "20", "1010"}},
      {"a short file", CrLf({"A"}), "3000", {"3000", "ny.wav", "20", "1010"}},
      {"LF line ends", "A\nx.wav\n7\n8\nvolym=5\n", "A", {"A", "ny.wav", "20", "1010", "volym=5"}},
  };
  // Entry 1 is the sound being played, which the call names itself, so the queue lines start from
  // entry 2 and a.wav appears in none of the results.
  s.Playlist[1] = "a.wav";
  s.Playlist[2] = "b.wav";
  s.Playlist[3] = "c.wav";
  for (const Case& c : cases) {
    EXPECT_EQ(KlangboxIni(s, c.old, c.mode, "ny.wav"), CrLf(c.expected)) << c.what;
  }
}

TEST_F(Companions, KlangboxQueueEndsAtTheFirstEntryShorterThanTwoBytes) {
  s.Playlist[2] = "b.wav";
  s.Playlist[3] = "c";
  // This entry is long enough, but it lies behind the one-byte "c" and is never reached.
  s.Playlist[4] = "d.wav";
  EXPECT_EQ(KlangboxIni(s, "", "B", "a.wav"), CrLf({"B", "a.wav", "#b.wav", "20", "1010"}));
  // Only mode "B" hands the queue over.
  EXPECT_EQ(KlangboxIni(s, "", "A", "a.wav"), CrLf({"A", "a.wav", "20", "1010"}));
}

TEST_F(Companions, KlangboxPlacesThePlayerBesideTheWindowAsItIsNow) {
  // Set after the fixture's own window, so a place remembered from earlier would show: top 100,
  // and left 5 + 600 + 10 = 615.
  s.Form1 = {5, 100, 600, 400};
  EXPECT_EQ(KlangboxIni(s, "", "3000", "a.wav"), CrLf({"3000", "a.wav", "100", "615"}));
}

TEST(CompanionPlace, AWindowIsKeptWholeOnTheScreen) {
  const Bounds screen{0, 0, 1280, 800};
  struct Case {
    const char* what;
    Bounds asked, shown;
  };
  // A window that sticks out is moved, not shrunk: 1010 + 280 = 1290 passes 1280 by 10, so left
  // becomes 1000. The size is cut just where it exceeds the screen, and the window then starts at
  // the screen's own corner.
  const Case cases[] = {
      {"inside: as asked", {20, 10, 280, 60}, {20, 10, 280, 60}},
      {"past the right edge: moved left", {1010, 20, 280, 60}, {1000, 20, 280, 60}},
      {"past the bottom: moved up", {100, 780, 280, 60}, {100, 740, 280, 60}},
      {"left of and above the screen", {-50, -10, 280, 60}, {0, 0, 280, 60}},
      {"larger than the screen", {300, 300, 2000, 900}, {0, 0, 1280, 800}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeptWithin(c.asked, screen), c.shown) << c.what;
  // A screen that does not start at 0 (a second monitor, a panel on top).
  EXPECT_EQ(KeptWithin({1200, 10, 280, 60}, {1280, 30, 1024, 768}), (Bounds{1280, 30, 280, 60}));
}

TEST_F(Companions, PlayingWritesTheFileAndStartsThePlayer) {
  pf.Write("Klangbox.ini", CrLf({"A", "x.wav", "7", "8", "volym=5"}));
  EXPECT_TRUE(PlayWithKlangbox(s, "3000", pf.Path("lex/sven/ljud/hund.wav"), starter));
  EXPECT_EQ(Read("Klangbox.ini"),
            CrLf({"3000", pf.Path("lex/sven/ljud/hund.wav"), "20", "1010", "volym=5"}));
  EXPECT_EQ(starter.calls, Lines{pf.Path("Tillb/Klangbox")});
  EXPECT_EQ(FolderContents(), Lines{"Klangbox.ini"});  // nothing left beside it
  EXPECT_FALSE(s.lookup.Edit5.Visible);
}

// The player's settings file comes with the program folder; without it nothing plays, and no
// file is made up in its place.
TEST_F(Companions, AMissingKlangboxIniFailsTheCallAndStartsNothing) {
  // The dangling link has the right name but no file behind it. Writing through it would create
  // borta.ini, so both names are checked afterwards.
  for (const bool dangling : {false, true}) {
    SCOPED_TRACE(dangling ? "a link to nothing" : "no file");
    if (dangling) std::filesystem::create_symlink(pf.Path("borta.ini"), pf.Path("Klangbox.ini"));
    s.lookup.Edit5.Visible = false;
    EXPECT_FALSE(PlayWithKlangbox(s, "3000", "hund.wav", starter));
    EXPECT_TRUE(starter.calls.empty());
    EXPECT_TRUE(s.lookup.Edit5.Visible);
    EXPECT_EQ(s.lookup.Edit5.Text,
              "Hittar inte mediaspelarens inställningsfil " + pf.Path("Klangbox.ini") +
                  ": inget spelas. ordvik-start --prepare lägger dit den igen.");
    EXPECT_FALSE(FileExists(pf.Path("Klangbox.ini")));
    EXPECT_FALSE(FileExists(pf.Path("borta.ini")));
    // This removes the link itself, not its target, and does nothing in the round where no file
    // exists.
    std::filesystem::remove(pf.Path("Klangbox.ini"));
  }
  // The file a new program folder starts with plays.
  pf.ShipKlangboxIni();
  s.lookup.Edit5.Visible = false;
  EXPECT_TRUE(PlayWithKlangbox(s, "3000", "hund.wav", starter));
  EXPECT_EQ(Read("Klangbox.ini"), CrLf({"3000", "hund.wav", "20", "1010"}));
  EXPECT_EQ(starter.calls.size(), 1u);
  EXPECT_FALSE(s.lookup.Edit5.Visible);
}

TEST_F(Companions, APlayerThatCannotStartIsReported) {
  pf.ShipKlangboxIni();
  // The starter refuses both times. The message depends on whether the program file exists: first
  // it is missing, then an empty file is put in its place and the text changes from not found to
  // could not start.
  starter.succeed = false;
  EXPECT_FALSE(PlayWithKlangbox(s, "3000", "hund.wav", starter));
  EXPECT_TRUE(s.lookup.Edit5.Visible);
  EXPECT_EQ(s.lookup.Edit5.Text,
            "Hittar inte hjälpprogrammet Klangbox (" + pf.Path("Tillb/Klangbox") + ").");
  // The settings file is written all the same, ready for the next try.
  EXPECT_EQ(Read("Klangbox.ini"), CrLf({"3000", "hund.wav", "20", "1010"}));

  pf.Write("Tillb/Klangbox", "");
  EXPECT_FALSE(PlayWithKlangbox(s, "3000", "hund.wav", starter));
  EXPECT_EQ(s.lookup.Edit5.Text,
            "Kunde inte starta hjälpprogrammet Klangbox (" + pf.Path("Tillb/Klangbox") + ").");
}

TEST_F(Companions, ASettingsFileThatCannotBeWrittenStartsNothing) {
  s.ProgramDir = pf.Path("saknas");
  EXPECT_FALSE(PlayWithKlangbox(s, "3000", "hund.wav", starter));
  EXPECT_FALSE(StartPageViewer(s, starter));
  EXPECT_TRUE(starter.calls.empty());
  EXPECT_TRUE(s.lookup.Edit5.Visible);
  // rfind with position 0 tests for a prefix, since the reason after the file name is left open
  // here. The viewer was tried last, so its file is the one named and not Klangbox.ini.
  EXPECT_EQ(
      s.lookup.Edit5.Text.rfind("Kan inte skriva filen " + pf.Path("saknas/Sidvisare.ini"), 0), 0u)
      << s.lookup.Edit5.Text;
  EXPECT_FALSE(std::filesystem::exists(pf.Path("saknas")));
}

TEST_F(Companions, AFolderInTheSettingsFilesPlaceIsReportedAndLeftAsItWas) {
  // Writing a file below that name makes Klangbox.ini itself a folder, which must keep its content
  // when the settings cannot be written.
  pf.Write("Klangbox.ini/inne", "x");
  EXPECT_FALSE(PlayWithKlangbox(s, "3000", "hund.wav", starter));
  EXPECT_TRUE(starter.calls.empty());
  EXPECT_EQ(s.lookup.Edit5.Text.rfind("Kan inte skriva filen " + pf.Path("Klangbox.ini"), 0), 0u)
      << s.lookup.Edit5.Text;
  EXPECT_EQ(Read("Klangbox.ini/inne"), "x");
  EXPECT_EQ(FolderContents(), Lines{"Klangbox.ini"});  // no temporary file left behind
  // The whole message, short enough for the message box: what and why, once.
  EXPECT_EQ(s.lookup.Edit5.Text, "Kan inte skriva filen " + pf.Path("Klangbox.ini") +
                                     ": namnet är en mapp, inte en fil.");
}

TEST_F(Companions, SidvisareIniCarriesTheAddressAndThePlaceBelowTheWindow) {
  struct Case {
    const char* what;
    std::string old;
    Bounds window;
    std::string url;
    Lines expected;
  };
  const Bounds normal{50, 20, 950, 500};
  // The lines are count, address, top, left, height and width, and from the seventh on the old
  // ones are kept. Empty lines are left out of the result, so a missing count or address moves the
  // rest up, and the empty line between eget7 and eget9 disappears. Near the bottom of the screen
  // the top is 1000, not 500 + 520 + 30 = 1050.
  const Case cases[] = {
      // Without a file the empty count is left out and the address comes first.
      {"no file",
       "",
       normal,
       "http://ordvik.invalid/",
       {"http://ordvik.invalid/", "550", "50", "480", "940"}},
      {"the viewer's own lines stay",
       CrLf({"2", "gammal", "1", "2", "3", "4", "eget7", "", "eget9"}),
       normal,
       "sida.htm",
       {"2", "sida.htm", "550", "50", "480", "940", "eget7", "eget9"}},
      {"near the bottom of the screen",
       CrLf({"0"}),
       Bounds{10, 500, 800, 520},
       "sida.htm",
       {"0", "sida.htm", "1000", "10", "-20", "790"}},
      {"no address", CrLf({"1", "gammal"}), normal, "", {"1", "550", "50", "480", "940"}},
  };
  for (const Case& c : cases) {
    s.Form1 = c.window;
    s.ViewerUrl = c.url;
    EXPECT_EQ(SidvisareIni(s, c.old), CrLf(c.expected)) << c.what;
  }
}

TEST_F(Companions, SidvisareIniKeepsAtMostAHundredLines) {
  Lines old;
  for (int i = 1; i <= 120; ++i) old.push_back("rad" + std::to_string(i));
  s.ViewerUrl = "sida.htm";
  Lines expected = {"rad1", "sida.htm", "550", "50", "480", "940"};
  for (int i = 7; i <= 100; ++i) expected.push_back("rad" + std::to_string(i));
  EXPECT_EQ(SidvisareIni(s, CrLf(old)), CrLf(expected));
}

TEST_F(Companions, StartingThePageViewer) {
  s.ViewerUrl = "http://ordvik.invalid/";
  EXPECT_TRUE(StartPageViewer(s, starter));
  EXPECT_EQ(Read("Sidvisare.ini"), CrLf({"http://ordvik.invalid/", "550", "50", "480", "940"}));
  EXPECT_EQ(starter.calls, Lines{pf.Path("Tillb/Sidvisare")});
  EXPECT_EQ(FolderContents(), Lines{"Sidvisare.ini"});
}

// One start-up question at a time: the viewer-count question waits for the recovery question's
// answer, whichever it is, and then comes.
TEST_F(Companions, TheViewerCountQuestionWaitsForTheRecoveryQuestion) {
  for (const bool yes : {true, false}) {
    // Both files are written anew in each round, so the second answer meets the same situation as
    // the first.
    pf.Write("Sidvisare.ini", "2\r\nsida.htm\r\n");
    pf.Write("rec/recovery.txt", "återställd text");
    s.recovery.Folder = pf.Path("rec");
    s.recovery.PanelRecover.Visible = true;
    s.PanelBrN.Visible = false;
    CheckViewerCount(s);
    EXPECT_FALSE(s.PanelBrN.Visible) << "two questions at once";
    MemoryEditor editor("text");
    if (yes) {
      ButtonPRecover1Click(s, editor);
      EXPECT_EQ(editor.Text(), "återställd text");
    } else {
      ButtonPRecover2Click(s);
    }
    EXPECT_FALSE(s.recovery.PanelRecover.Visible);
    EXPECT_TRUE(s.PanelBrN.Visible) << yes;
    // Answered once, it does not come back with a later recovery answer.
    s.PanelBrN.Visible = false;
    // The file still counts two windows here, so it is the waiting question that has been used up,
    // not the reason for it.
    ButtonPRecover2Click(s);
    EXPECT_FALSE(s.PanelBrN.Visible);
  }
}

TEST_F(Companions, CheckViewerCountAsksOnlyWhenWindowsAreCounted) {
  struct Case {
    const char* what;
    const char* content;  // nullptr: no file
    bool asks;
  };
  const Case cases[] = {
      {"two open", "2\r\nsida.htm\r\n", true},
      {"none open", "0\r\nsida.htm\r\n", false},
      {"empty file", "", false},
      {"no file", nullptr, false},
      {"count without line end", "1", true},
  };
  for (const Case& c : cases) {
    // Clears away the file of the case before; without this the case with no file would read an
    // old count.
    std::filesystem::remove(pf.Path("Sidvisare.ini"));
    if (c.content) pf.Write("Sidvisare.ini", c.content);
    s.PanelBrN.Visible = false;
    CheckViewerCount(s);
    EXPECT_EQ(s.PanelBrN.Visible, c.asks) << c.what;
  }
}

TEST_F(Companions, YesResetsTheCountAndNoLeavesIt) {
  const std::string before = CrLf({"2", "sida.htm", "", "550", "eget"});
  pf.Write("Sidvisare.ini", before);
  CheckViewerCount(s);
  // This is the No button. The file must stay byte for byte as it was, including its empty line.
  ButtonPBrN2Click(s);
  EXPECT_FALSE(s.PanelBrN.Visible);
  EXPECT_EQ(Read("Sidvisare.ini"), before);

  CheckViewerCount(s);
  ASSERT_TRUE(s.PanelBrN.Visible);
  ButtonPBrN1Click(s);
  EXPECT_FALSE(s.PanelBrN.Visible);
  // Only the count changes in meaning, but the file is written out again and loses its empty line
  // on the way, as it does when the viewer is started.
  EXPECT_EQ(Read("Sidvisare.ini"), CrLf({"0", "sida.htm", "550", "eget"}));
  CheckViewerCount(s);
  EXPECT_FALSE(s.PanelBrN.Visible);
}

}  // namespace
}  // namespace ordvik
