#include "app/startup.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/program_folder.h"
#include "base/line_reader.h"
#include "base/temp_files.h"
#include "input/lexicon_selection.h"
#include "lexicon/lookup.h"
#include "state/shared_state.h"

namespace ordvik {
namespace {

using testing::CrLf;
using testing::ProgramFolder;

// The program folder the set-up prepares: the default pair, with a teck.tab beside sven.
struct Startup : ::testing::Test {
  ProgramFolder pf;
  SharedState s;

  // Each lexicon gets one letter file with a single entry: the headword after a dot, then its
  // translations. The letter has to match the headword, h for hund and d for dog, or the lookups
  // below would search another file.
  Startup() {
    pf.FullLexicon("sven", 'h', {".hund", "dog", "hound"});
    pf.FullLexicon("ensv", 'd', {".dog", "hund"});
    pf.Write("lex/sven/teck.tab", "0\r\n");
  }
};

TEST_F(Startup, ChoosesTheDefaultPairInTheProgramFolder) {
  FormCreate(s, pf.root.str());
  EXPECT_EQ(s.ProgramDir, pf.root.str());
  EXPECT_EQ(s.TillbDir, pf.Path("Tillb"));
  EXPECT_EQ(s.Lex1Dir, pf.Path("lex/sven"));
  EXPECT_EQ(s.ActiveLexDir, s.Lex1Dir);
  EXPECT_EQ(s.Lex2Dir, pf.Path("lex/ensv"));
  EXPECT_EQ(s.Label2.Text, s.Lex1Dir);
  EXPECT_EQ(s.Label14.Text, s.Lex2Dir);
  EXPECT_EQ(s.Label2.FontColor, colours::kBlack);
  EXPECT_EQ(s.Label14.FontColor, colours::kBlack);
  EXPECT_TRUE(s.Lex1HasAlt);
  EXPECT_FALSE(s.Lex1HasList);
  EXPECT_TRUE(s.Lex2Enabled);
  EXPECT_TRUE(s.Label13.Visible && s.Label14.Visible);
  // The teck.tab is noted but not asked about before the window is shown.
  EXPECT_EQ(s.TeckTabPath, pf.Path("lex/sven/teck.tab"));
  EXPECT_FALSE(s.PanelTab1.Visible);
  EXPECT_FALSE(s.PanelLex1.Visible || s.PanelLex2.Visible);
  EXPECT_EQ(s.phrase.PhraseTablePath, pf.Path("Tillb/OrdFras2.tab"));
  EXPECT_EQ(s.Label15.Text, "OrdvikTrans2Zevaziru.htm");
  EXPECT_TRUE(s.FirstActivation);
  EXPECT_EQ(s.EditorFocusRequests, 0);

  // Both lexicons answer at once.
  SetEdit1Text(s, "hund");
  EXPECT_EQ(s.lookup.EditPAlt1.Text, "dog");
  s.ActiveLexDir = s.Lex2Dir;
  SetEdit1Text(s, "dog");
  EXPECT_EQ(s.lookup.EditPAlt1.Text, "hund");
}

// A save killed in an earlier run left its temporary file in the program folder and in a
// folder that run noted: the window's creation clears both, and nothing else.
TEST_F(Startup, CreationClearsWhatKilledRunsLeft) {
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  const std::string tag = ".ordvik-tmp-" + std::to_string(dead) + "-Ab12Cd";
  testing::TempDir docs;
  docs.Write("brev.txt", "the user's");
  docs.Write("brev.txt" + tag, "half");
  pf.Write("OrdvikTrans2Zevaziru.htm" + tag, "half");
  pf.Write(std::string(kTemporaryFoldersName),
           std::to_string(dead) + "\t" + docs.path().string() + "\n");
  FormCreate(s, pf.root.str());
  EXPECT_FALSE(FileExists(docs.path() / ("brev.txt" + tag)));
  EXPECT_FALSE(FileExists(pf.Path("OrdvikTrans2Zevaziru.htm" + tag)));
  EXPECT_EQ(ReadWholeFile(docs.path() / "brev.txt"), "the user's");
  EXPECT_EQ(ReadWholeFile(pf.Path(std::string(kTemporaryFoldersName))), "");
}

TEST_F(Startup, CaptionsAndGeometryOfTheNewWindow) {
  FormCreate(s, pf.root.str());
  EXPECT_EQ(s.Label1.Text, "Lex1:");
  EXPECT_EQ(s.Label13.Text, "Lex2:");
  EXPECT_EQ(s.Label22.Text, "");
  EXPECT_EQ(s.LabelPLex1.Text, "Öppna filen aalt.lex i den mapp som innehåller lexikon1");
  EXPECT_EQ(s.LabelP2Lex1.Text, "Öppna filen aalt.lex i den mapp som innehåller lexikon2");
  EXPECT_EQ(s.LabelPLex2.Text, "Filnamn:");
  EXPECT_EQ(s.LabelP2Lex3.Text, "eller klicka på ett språk i nedanstående lista");
  EXPECT_EQ(s.Lex2off.Caption, "Stäng Lexikon2");
  EXPECT_FALSE(s.Kodomv1.Enabled);
  EXPECT_EQ(s.Form1.Top, 20);
  EXPECT_EQ(s.Form1.Left, 50);
  EXPECT_EQ(s.Form1.Width, 950);
  EXPECT_EQ(s.Form1.Height, 500);
  EXPECT_EQ(s.SynEdit2.Top, 129);
  EXPECT_EQ(s.SynEdit2.Height, 320);
  // With the start height this is 500 - 35 = 465, below the editor, which ends at 129 + 320 = 449.
  EXPECT_EQ(s.EditUppdatTop, s.Form1.Height - 35);
  EXPECT_EQ(s.PanelTBTang1Height, 1);
}

TEST_F(Startup, AnotherProgramFolderGetsItsOwnDefaults) {
  ProgramFolder other;
  other.ListLexicon("sven");
  FormCreate(s, other.root.str() + "/");
  EXPECT_EQ(s.ProgramDir, other.root.str());
  EXPECT_EQ(s.Lex1Dir, other.Path("lex/sven"));
  EXPECT_EQ(s.Lex2Dir, other.Path("lex/ensv"));
  EXPECT_EQ(s.TillbDir, other.Path("Tillb"));
  EXPECT_FALSE(s.Lex1HasAlt);
  EXPECT_TRUE(s.Lex1HasList);
  EXPECT_EQ(s.Label2.FontColor, colours::kFuchsia);
  EXPECT_EQ(s.Label14.FontColor, colours::kRed);  // missing, as lexicon 1's would be
  EXPECT_TRUE(s.TeckTabPath.empty());
}

TEST_F(Startup, CreationStartsFromAFreshState) {
  s.Lex2Enabled = false;
  s.chars.TwoByteMode = true;
  s.phrase.PhraseMode = true;
  s.ListBoxPLex1.Items = {"gammal"};
  FormCreate(s, pf.root.str());
  EXPECT_TRUE(s.Lex2Enabled);
  EXPECT_FALSE(s.chars.TwoByteMode);
  EXPECT_FALSE(s.phrase.PhraseMode);
  EXPECT_TRUE(s.ListBoxPLex1.Items.empty());
  EXPECT_EQ(s.chars.CodeConvTable['a'], "a");
}

TEST_F(Startup, FirstActivationFillsTheListsOnce) {
  // Both folders hold a list, and the pair names tell which one was read: lex goes before Tillb.
  pf.Write("lex/lexlista.tab", CrLf({"Lista", R"(I lex "lex\sven\aalt.lex" "xxx")"}));
  pf.Write("Tillb/lexlista.tab", CrLf({"Lista", R"(I Tillb "lex\ensv\aalt.lex" "xxx")"}));
  FormCreate(s, pf.root.str());
  FormActivate(s);
  EXPECT_FALSE(s.FirstActivation);
  EXPECT_EQ(s.LanguageListPath, pf.Path("lex/lexlista.tab"));
  EXPECT_EQ(s.ListBoxPLex1.Items, (std::vector<std::string>{"I lex "}));
  EXPECT_EQ(s.ListBoxP2Lex1.Items, s.ListBoxPLex1.Items);
  // One listed pair gives a height of 20; without a list the height is 0.
  EXPECT_EQ(s.ListBoxPLex1.Height, 20);
  EXPECT_EQ(s.EditorFocusRequests, 1);

  // Coming back to the window later reads nothing again.
  pf.Write("lex/lexlista.tab", CrLf({"Lista", R"(Ny "a\aalt.lex" "xxx")", R"(Två "b" "c")"}));
  // The file now lists two pairs, so a second reading would show in the items.
  FormActivate(s);
  EXPECT_EQ(s.ListBoxPLex1.Items, (std::vector<std::string>{"I lex "}));
  EXPECT_EQ(s.ListBoxPLex1.Height, 20);
  EXPECT_EQ(s.EditorFocusRequests, 1);
}

TEST_F(Startup, LanguageListFromTheAccessoriesFolderWhenLexHasNone) {
  pf.Write("Tillb/lexlista.tab", CrLf({"Lista", R"(I Tillb "lex\ensv\aalt.lex" "xxx")"}));
  FormCreate(s, pf.root.str());
  FormActivate(s);
  EXPECT_EQ(s.LanguageListPath, pf.Path("Tillb/lexlista.tab"));
  EXPECT_EQ(s.ListBoxPLex1.Items, (std::vector<std::string>{"I Tillb "}));
  // The number counts from 1. The listed path is taken from the program folder, not from Tillb
  // where the list lies, and its backslashes become slashes: lex\ensv\aalt.lex leads to lex/ensv.
  ChooseLanguagePair(s, 1);
  EXPECT_EQ(s.Lex1Dir, pf.Path("lex/ensv"));
  // The pair's second path is xxx, which leaves lexicon 2 switched off.
  EXPECT_FALSE(s.Lex2Enabled);
}

TEST_F(Startup, WithoutALanguageListTheListsStayEmpty) {
  FormCreate(s, pf.root.str());
  FormActivate(s);
  EXPECT_TRUE(s.ListBoxPLex1.Items.empty());
  EXPECT_EQ(s.ListBoxPLex1.Height, 0);
  EXPECT_FALSE(s.lookup.Edit5.Visible);
}

TEST_F(Startup, AFolderNamedLikeTheLanguageListIsPassedOver) {
  pf.Write("lex/lexlista.tab/inner", "x");
  pf.Write("Tillb/lexlista.tab", CrLf({"Lista", R"(I Tillb "lex\ensv\aalt.lex" "xxx")"}));
  FormCreate(s, pf.root.str());
  FormActivate(s);
  EXPECT_EQ(s.LanguageListPath, pf.Path("Tillb/lexlista.tab"));
  EXPECT_EQ(s.ListBoxPLex1.Items.size(), 1u);
  EXPECT_FALSE(s.lookup.Edit5.Visible);
}

TEST_F(Startup, CodeConversionTableOfLexicon1WinsOverTheAccessoriesFolders) {
  // In a KodOmv.tab the second line switches the conversion on or off, the next seven are passed
  // over, and then come entries of a code and its text: 065 with T gives code 65 the text T.
  const std::string skipped = CrLf({"3", "4", "5", "6", "7", "8", "9"});
  pf.Write("Tillb/KodOmv.tab", CrLf({"x", "On"}) + skipped + CrLf({"065  T", "066  T"}));
  FormCreate(s, pf.root.str());
  // The menu item stays disabled until the first activation has read a table.
  EXPECT_FALSE(s.Kodomv1.Enabled);
  FormActivate(s);
  EXPECT_EQ(s.CodeConvPath, pf.Path("Tillb/KodOmv.tab"));
  EXPECT_TRUE(s.Kodomv1.Enabled);
  EXPECT_TRUE(s.CodeConvActive);
  EXPECT_EQ(s.Kodomv1.Caption, "Stäng kodomvandling");

  // The lexicon's table is read last: its entries and its second line win, the codes it does
  // not name keep the accessories folder's text.
  pf.Write("lex/sven/KodOmv.tab", CrLf({"x", "Off"}) + skipped + CrLf({"065  L"}));
  // A second state is needed because s has already used up its first activation.
  SharedState again;
  FormCreate(again, pf.root.str());
  FormActivate(again);
  EXPECT_EQ(again.CodeConvPath, pf.Path("lex/sven/KodOmv.tab"));
  EXPECT_FALSE(again.CodeConvActive);
  EXPECT_EQ(again.Kodomv1.Caption, "Öppna kodomvandling");
  EXPECT_EQ(again.chars.CodeConvTable[65], "L");
  EXPECT_EQ(again.chars.CodeConvTable[66], "T");
}

// The one entry every front end starts through: the lexicons named are chosen through their
// "OK" after the window's creation, and the first activation follows, as for a user who chose
// them at once. A lexicon left unnamed stays the default pair's.
TEST_F(Startup, StartProgramChoosesTheNamedLexiconsThroughTheirOk) {
  pf.FullLexicon("svru", 'h', {".hund", "sobaka"});
  pf.Write("lex/svru/teck.tab", "0\r\n");
  const std::string skipped = CrLf({"3", "4", "5", "6", "7", "8", "9"});
  pf.Write("Tillb/KodOmv.tab", CrLf({"x", "On"}) + skipped + CrLf({"065  T"}));
  pf.Write("lex/svru/KodOmv.tab", CrLf({"x", "Off"}) + skipped + CrLf({"065  L"}));
  struct Case {
    std::string name;
    StartupChoices choices;
    std::string lex1, lex2;
    bool lex2On;
  };
  const std::string root = pf.root.str();
  const Case cases[] = {
      {"defaults", {root, {}, {}, false}, "lex/sven", "lex/ensv", true},
      {"lexicon 1 named", {root, pf.Path("lex/svru"), {}, false}, "lex/svru", "lex/ensv", true},
      {"its aalt.lex named",
       {root, pf.Path("lex/svru/aalt.lex"), {}, false},
       "lex/svru",
       "lex/ensv",
       true},
      {"lexicon 2 named and 1 left",
       {root, {}, pf.Path("lex/svru"), false},
       "lex/sven",
       "lex/svru",
       true},
      {"lexicon 2 off", {root, pf.Path("lex/svru"), {}, true}, "lex/svru", "lex/ensv", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SharedState started;
    StartProgram(started, c.choices);
    EXPECT_EQ(started.Lex1Dir, pf.Path(c.lex1));
    EXPECT_EQ(started.ActiveLexDir, started.Lex1Dir);
    EXPECT_EQ(started.Lex2Dir, pf.Path(c.lex2));
    EXPECT_EQ(started.Lex2Enabled, c.lex2On);
    EXPECT_TRUE(started.Lex1HasAlt);
    EXPECT_FALSE(started.FirstActivation);
    // A lexicon the user chose asks about its teck.tab; the default at creation does not.
    const bool chose1 = c.lex1 == "lex/svru";
    EXPECT_EQ(started.PanelTab1.Visible, chose1);
    EXPECT_EQ(started.TeckTabPath, pf.Path(c.lex1 + "/teck.tab"));
    // The accessories folder's code conversion, then lexicon 1's over it.
    EXPECT_EQ(started.chars.CodeConvTable[65], chose1 ? "L" : "T");
    SetEdit1Text(started, "hund");
    EXPECT_EQ(started.lookup.EditPAlt1.Text, chose1 ? "sobaka" : "dog");
  }
}

// The window starts in two halves: the lexicons are chosen at its creation, and the first
// activation waits for the window's first activation event and runs only once, however often
// the window is activated after. Split so, the start ends where the whole one does.
TEST_F(Startup, TheWindowsTwoHalvesEndWhereTheWholeStartDoes) {
  pf.FullLexicon("svru", 'h', {".hund", "sobaka"});
  pf.Write("Sidvisare.ini", CrLf({"2", "http://example.invalid/"}));
  const std::string skipped = CrLf({"3", "4", "5", "6", "7", "8", "9"});
  pf.Write("lex/svru/KodOmv.tab", CrLf({"x", "Off"}) + skipped + CrLf({"065  L"}));
  const std::string root = pf.root.str();
  const StartupChoices cases[] = {
      {root, {}, {}, false},
      {root, pf.Path("lex/svru"), {}, false},
      {root, {}, pf.Path("lex/svru"), true},
  };
  for (const StartupChoices& c : cases) {
    SCOPED_TRACE(c.lex1.value_or("-") + " / " + c.lex2.value_or("-"));
    SharedState whole;
    StartProgram(whole, c);

    SharedState split;
    BeginStart(split, c);
    EXPECT_EQ(split.Lex1Dir, whole.Lex1Dir);
    EXPECT_EQ(split.Lex2Dir, whole.Lex2Dir);
    EXPECT_EQ(split.Lex2Enabled, whole.Lex2Enabled);
    // Nothing of the first activation before the window is shown.
    EXPECT_TRUE(split.FirstActivation);
    EXPECT_FALSE(split.PanelBrN.Visible);
    EXPECT_EQ(split.EditorFocusRequests, 0);

    FinishStart(split);
    EXPECT_FALSE(split.FirstActivation);
    EXPECT_TRUE(split.PanelBrN.Visible);
    EXPECT_EQ(split.EditorFocusRequests, whole.EditorFocusRequests);
    EXPECT_EQ(split.chars.CodeConvTable[65], whole.chars.CodeConvTable[65]);
    EXPECT_EQ(split.Lex1Dir, whole.Lex1Dir);

    // A later activation asks nothing again.
    split.PanelBrN.Visible = false;
    const int focusRequests = split.EditorFocusRequests;
    FinishStart(split);
    EXPECT_FALSE(split.PanelBrN.Visible);
    EXPECT_EQ(split.EditorFocusRequests, focusRequests);
  }
}

TEST_F(Startup, FirstActivationAsksAboutOpenViewerWindows) {
  pf.Write("Sidvisare.ini", CrLf({"2", "http://example.invalid/"}));
  FormCreate(s, pf.root.str());
  // The file is there before FormCreate, yet the question waits for the activation.
  EXPECT_FALSE(s.PanelBrN.Visible);
  FormActivate(s);
  EXPECT_TRUE(s.PanelBrN.Visible);
}

}  // namespace
}  // namespace ordvik
