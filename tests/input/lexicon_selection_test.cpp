#include "input/lexicon_selection.h"

#include <gtest/gtest.h>

#include <deque>

#include "app/program_folder.h"
#include "base/codepage.h"
#include "base/line_reader.h"
#include "input/keyboard_opening.h"
#include "input/onscreen_keyboard.h"
#include "lexicon/file_letter.h"
#include "lexicon/lookup.h"
#include "state/shared_state.h"
#include "support/scripted_dialogs.h"
#include "support/started_program.h"

namespace ordvik {
namespace {

using testing::CrLf;
using testing::ProgramFolder;

struct LexiconSelection : ::testing::Test {
  ProgramFolder pf;
  SharedState s = MakeStartupState();

  LexiconSelection() {
    s.ProgramDir = pf.root.str();
    s.TillbDir = pf.Path("Tillb");
    s.LanguageListPath = pf.Path("lex/lexlista.tab");
  }
  void Confirm1(const std::string& path) {
    s.EditPLex1.Text = path;
    ButtonPLex2Click(s);
  }
  void Confirm2(const std::string& path) {
    s.EditP2Lex1.Text = path;
    ButtonP2Lex2Click(s);
  }
};

// The kind of lexicon 1 shows in Label2's colour and in the flags the lookup reads.
TEST_F(LexiconSelection, ConfirmingLexicon1SignalsItsKind) {
  pf.FullLexicon("full");
  pf.ListLexicon("lista");
  pf.FullLexicon("both");
  pf.ListLexicon("both");
  pf.Write("ord.txt", "hund dog\r\n");
  pf.Write("lex/full/aalt.LEX", "x");
  struct Case {
    std::string typed, dir;
    Colour colour;
    bool hasAlt, hasList;
    std::string listPath;
  };
  const std::string r = pf.root.str();
  const Case cases[] = {
      {r + "/lex/full/aalt.lex", r + "/lex/full", colours::kBlack, true, false, ""},
      {r + "/lex/full", r + "/lex/full", colours::kBlack, true, false, ""},
      {r + "/lex/lista/alist.lex", r + "/lex/lista", colours::kFuchsia, false, true, ""},
      {r + "/lex/both/aalt.lex", r + "/lex/both", colours::kFuchsia, true, true, ""},
      {r + "/ord.txt", r + "/ord.txt", colours::kGreen, false, false, r + "/ord.txt"},
      // Not exactly ".lex": the existing file itself becomes a single-file lexicon 1.
      {r + "/lex/full/aalt.LEX", r + "/lex/full/aalt.LEX", colours::kGreen, false, false,
       r + "/lex/full/aalt.LEX"},
      {r + "/lex/saknas/aalt.lex", r + "/lex/saknas", colours::kRed, false, false, ""},
      {r + "/lex/saknas", r + "/lex/saknas", colours::kRed, false, false, ""},
      {"", "", colours::kRed, false, false, ""},
  };
  for (const Case& c : cases) {
    s.lookup.ListPath = "stale";
    s.PanelLex1.Visible = true;
    Confirm1(c.typed);
    EXPECT_EQ(s.Lex1Dir, c.dir) << c.typed;
    EXPECT_EQ(s.ActiveLexDir, c.dir) << c.typed;
    EXPECT_EQ(s.Label2.Text, c.dir) << c.typed;
    EXPECT_EQ(s.Label2.FontColor, c.colour) << c.typed;
    EXPECT_EQ(s.Lex1HasAlt, c.hasAlt) << c.typed;
    EXPECT_EQ(s.Lex1HasList, c.hasList) << c.typed;
    EXPECT_EQ(s.lookup.ListPath, c.listPath) << c.typed;
    EXPECT_FALSE(s.PanelLex1.Visible) << c.typed;
    EXPECT_FALSE(s.PanelTab1.Visible) << c.typed;
  }
}

TEST_F(LexiconSelection, AChosenLexicon1IsWhereTheNextWritingLookupLooks) {
  pf.FullLexicon("sven", 'h', {".hund", "dog"});
  Confirm1(pf.Path("lex/sven/aalt.lex"));
  SetEdit1Text(s, "hund");
  EXPECT_EQ(s.lookup.EditPAlt1.Text, "dog");
}

TEST_F(LexiconSelection, Lexicon1BringsItsSideFiles) {
  pf.FullLexicon("sven");
  pf.Write("lex/sven/teck.tab", "0\r\n");
  pf.Write("lex/sven/OrdFras2.tab", "x\r\n");
  pf.Write("lex/sven/KodOmv.tab", "x\r\nOn\r\n");
  s.phrase.PhraseTablePath = pf.Path("Tillb/OrdFras2.tab");
  Confirm1(pf.Path("lex/sven/aalt.lex"));
  EXPECT_TRUE(s.PanelTab1.Visible);
  EXPECT_EQ(s.TeckTabPath, pf.Path("lex/sven/teck.tab"));
  EXPECT_EQ(s.phrase.PhraseTablePath, pf.Path("lex/sven/OrdFras2.tab"));
  EXPECT_EQ(s.CodeConvPath, pf.Path("lex/sven/KodOmv.tab"));
  EXPECT_TRUE(s.Kodomv1.Enabled);
  // Its second line "On" switches the conversion on; the caption names the next click.
  EXPECT_TRUE(s.CodeConvActive);
  EXPECT_EQ(s.Kodomv1.Caption, "Stäng kodomvandling");

  // A lexicon without them leaves what the last one brought, and asks nothing.
  ButtonPTab2Click(s);
  pf.FullLexicon("ensv");
  Confirm1(pf.Path("lex/ensv/aalt.lex"));
  EXPECT_FALSE(s.PanelTab1.Visible);
  EXPECT_EQ(s.phrase.PhraseTablePath, pf.Path("lex/sven/OrdFras2.tab"));
  EXPECT_EQ(s.CodeConvPath, pf.Path("lex/sven/KodOmv.tab"));
}

// A lexicon folder handed over with a journal that names a file outside it: choosing it
// finishes no such commit, says why in the message the window shows, and keeps the lexicon.
TEST_F(LexiconSelection, ChoosingALexiconWithAForeignJournalTellsAndTouchesNothingOutside) {
  pf.FullLexicon("gava", 'h', {".hund", "dog"});
  pf.Write("hem/.bashrc", "secret\n");
  pf.Write("lex/gava/readme.txt", "evil");
  const std::string journal =
      "ordvik-journal 1\nreadme.txt\t" + pf.Path("hem/.bashrc") + "\t\nslut\n";
  for (const int which : {1, 2}) {
    SCOPED_TRACE(which);
    pf.Write("lex/gava/.ordvik-journal", journal);
    s.PendingMessage.clear();
    if (which == 1) {
      Confirm1(pf.Path("lex/gava/aalt.lex"));
    } else {
      Confirm2(pf.Path("lex/gava/aalt.lex"));
    }
    EXPECT_NE(s.PendingMessage.find("har inte använts"), std::string::npos) << s.PendingMessage;
    EXPECT_EQ(ReadWholeFile(pf.Path("hem/.bashrc")), "secret\n");
    EXPECT_EQ(ReadWholeFile(pf.Path("lex/gava/readme.txt")), "evil");
    EXPECT_EQ(ReadWholeFile(pf.Path("lex/gava/.ordvik-journal.avvisad") + (which == 1 ? "" : "-2")),
              journal);
    // The lexicon is in use all the same.
    EXPECT_EQ(which == 1 ? s.Lex1Dir : s.Lex2Dir, pf.Path("lex/gava"));
  }
}

TEST_F(LexiconSelection, TeckTabPathKeepsAtMost250Bytes) {
  const std::string deep = "lex/" + std::string(120, 'd') + "/" + std::string(120, 'e');
  pf.Write(deep + "/teck.tab", "0\r\n");
  Confirm1(pf.Path(deep + "/aalt.lex"));
  EXPECT_TRUE(s.PanelTab1.Visible);
  EXPECT_EQ(s.TeckTabPath, pf.Path(deep + "/teck.tab").substr(0, 250));
}

TEST_F(LexiconSelection, TheTeckTabQuestionClosesWithEitherAnswer) {
  for (auto answer : {&ButtonPTab1Click, &ButtonPTab2Click}) {
    s.PanelTab1.Visible = true;
    const int focus = s.EditorFocusRequests;
    answer(s);
    EXPECT_FALSE(s.PanelTab1.Visible);
    EXPECT_EQ(s.EditorFocusRequests, focus + 1);
  }
}

TEST_F(LexiconSelection, OkGivesTheEditorTheFocusOnlyOnceItIsInUse) {
  pf.FullLexicon("sven");
  Confirm1(pf.Path("lex/sven/aalt.lex"));
  Confirm2(pf.Path("lex/sven/aalt.lex"));
  EXPECT_EQ(s.EditorFocusRequests, 0);
  s.editor.EditorInUse = true;
  Confirm1(pf.Path("lex/sven/aalt.lex"));
  Confirm2(pf.Path("lex/sven/aalt.lex"));
  EXPECT_EQ(s.EditorFocusRequests, 2);
}

TEST_F(LexiconSelection, ConfirmingLexicon2SignalsItsKind) {
  pf.FullLexicon("full");
  pf.ListLexicon("lista");
  pf.Write("ord.txt", "x\r\n");
  struct Case {
    std::string typed, dir;
    Colour colour;
  };
  const std::string r = pf.root.str();
  const Case cases[] = {
      {r + "/lex/full/aalt.lex", r + "/lex/full", colours::kBlack},
      {r + "/lex/lista/alist.lex", r + "/lex/lista", colours::kFuchsia},
      {r + "/ord.txt", r + "/ord.txt", colours::kSilver},
      {r + "/lex/saknas/aalt.lex", r + "/lex/saknas", colours::kRed},
  };
  s.ActiveLexDir = "lexikon 1";
  for (const Case& c : cases) {
    s.PanelLex2.Visible = true;
    Confirm2(c.typed);
    EXPECT_EQ(s.Lex2Dir, c.dir) << c.typed;
    EXPECT_EQ(s.Label14.Text, c.dir) << c.typed;
    EXPECT_EQ(s.Label14.FontColor, c.colour) << c.typed;
    EXPECT_TRUE(s.Label13.Visible && s.Label14.Visible) << c.typed;
    EXPECT_FALSE(s.PanelLex2.Visible) << c.typed;
    EXPECT_TRUE(s.Lex2Enabled) << c.typed;
  }
  // Lexicon 2 is for reading: it never becomes the active lexicon or brings a question.
  EXPECT_EQ(s.ActiveLexDir, "lexikon 1");
  EXPECT_FALSE(s.PanelTab1.Visible);
}

TEST_F(LexiconSelection, AnEmptiedLexicon2BoxSwitchesLexicon2Off) {
  for (const std::string typed : {"", "ab"}) {
    s.Lex2Enabled = true;
    Confirm2(typed);
    EXPECT_FALSE(s.Lex2Enabled) << typed;
    EXPECT_FALSE(s.Label13.Visible || s.Label14.Visible) << typed;
    EXPECT_EQ(s.Lex2off.Caption, "Öppna Lexikon2");
  }
  // Already off, it stays off rather than being switched back on.
  Confirm2("");
  EXPECT_FALSE(s.Lex2Enabled);
}

TEST_F(LexiconSelection, PhraseTableOfLexicon1WinsOverLexicon2s) {
  pf.FullLexicon("sven");
  pf.FullLexicon("ensv");
  pf.Write("lex/ensv/OrdFras2.tab", "x\r\n");
  s.phrase.PhraseTablePath = pf.Path("Tillb/OrdFras2.tab");
  Confirm1(pf.Path("lex/sven/aalt.lex"));
  Confirm2(pf.Path("lex/ensv/aalt.lex"));
  EXPECT_EQ(s.phrase.PhraseTablePath, pf.Path("lex/ensv/OrdFras2.tab"));
  pf.Write("lex/sven/OrdFras2.tab", "x\r\n");
  Confirm2(pf.Path("lex/ensv/aalt.lex"));
  EXPECT_EQ(s.phrase.PhraseTablePath, pf.Path("lex/sven/OrdFras2.tab"));
}

TEST_F(LexiconSelection, ShortConfirmationTakesTheFolderPartAsItStands) {
  pf.FullLexicon("ensv");
  pf.Write("lex/ensv/OrdFras2.tab", "x\r\n");
  s.PanelLex2.Visible = true;
  s.EditP2Lex1.Text = pf.Path("lex/ensv/aalt.lex");
  LabelP2Lex2Click(s);
  EXPECT_EQ(s.Lex2Dir, pf.Path("lex/ensv"));
  EXPECT_EQ(s.Label14.Text, pf.Path("lex/ensv"));
  EXPECT_FALSE(s.PanelLex2.Visible);
  EXPECT_EQ(s.phrase.PhraseTablePath, pf.Path("lex/ensv/OrdFras2.tab"));
  // No ".lex" test here: a folder loses its last element.
  s.EditP2Lex1.Text = pf.Path("lex/ensv");
  LabelP2Lex2Click(s);
  EXPECT_EQ(s.Lex2Dir, pf.Path("lex"));
}

TEST_F(LexiconSelection, Lex2offSwitchesBackAndForth) {
  Lex2ValClick(s);  // while on: no silver
  EXPECT_NE(s.Label14.Color, colours::kSilver);
  Lex2offClick(s);
  EXPECT_FALSE(s.Lex2Enabled);
  EXPECT_FALSE(s.Label13.Visible);
  EXPECT_FALSE(s.Label14.Visible);
  EXPECT_EQ(s.Lex2off.Caption, "Öppna Lexikon2");
  Lex2ValClick(s);  // opening the panel while off shows it in silver
  EXPECT_EQ(s.Label14.Color, colours::kSilver);
  Lex2offClick(s);
  EXPECT_TRUE(s.Lex2Enabled);
  EXPECT_TRUE(s.Label13.Visible && s.Label14.Visible);
  EXPECT_EQ(s.Label14.Color, colours::kButtonFace);
  EXPECT_EQ(s.Lex2off.Caption, "Stäng Lexikon2");
  // The tools switch it off only when it is on: twice leaves it off.
  SwitchLex2Off(s);
  SwitchLex2Off(s);
  EXPECT_FALSE(s.Lex2Enabled);
}

TEST_F(LexiconSelection, OpeningAPanelShowsTheLanguageListOnlyWhenItHasPairs) {
  s.Lex1Dir = pf.Path("lex/sven");
  s.Lex2Dir = pf.Path("lex/ensv");
  Lex1ValClick(s);
  EXPECT_TRUE(s.PanelLex1.Visible);
  EXPECT_EQ(s.PanelLex1Height, 129);
  EXPECT_FALSE(s.ListBoxPLex1.Visible);
  EXPECT_FALSE(s.LabelPLex3.Visible);
  EXPECT_EQ(s.EditPLex1.Text, pf.Path("lex/sven/aalt.lex"));
  EXPECT_EQ(s.Label2.Text, pf.Path("lex/sven"));

  pf.Write("lex/lexlista.tab",
           CrLf({"Lista", R"(A "a\aalt.lex" "xxx")", R"(B "b\aalt.lex" "xxx")"}));
  FillLanguageLists(s);
  EXPECT_EQ(s.ListBoxPLex1.Items, (std::vector<std::string>{"A ", "B "}));
  EXPECT_EQ(s.ListBoxP2Lex1.Items, s.ListBoxPLex1.Items);
  Lex2ValClick(s);
  EXPECT_TRUE(s.PanelLex2.Visible);
  EXPECT_TRUE(s.ListBoxP2Lex1.Visible && s.LabelP2Lex3.Visible);
  EXPECT_EQ(s.PanelLex2Height, 2 * 20 + 130);
  EXPECT_EQ(s.EditP2Lex1.Text, pf.Path("lex/ensv/aalt.lex"));
  EXPECT_EQ(s.Label14.Text, pf.Path("lex/ensv"));
}

TEST_F(LexiconSelection, CancelHidesThePanel) {
  s.PanelLex1.Visible = s.PanelLex2.Visible = true;
  ButtonPLex3Click(s);
  ButtonP2Lex3Click(s);
  EXPECT_FALSE(s.PanelLex1.Visible || s.PanelLex2.Visible);
  EXPECT_EQ(s.EditorFocusRequests, 2);
}

struct LanguagePairs : LexiconSelection {
  LanguagePairs() {
    pf.FullLexicon("sven");
    pf.FullLexicon("ensv");
    pf.FullLexicon("sv");
    pf.Write("lex/lexlista.tab",
             CrLf({"Lexikon i Ordvik", "Lista",
                   R"(Svenska-Engelska "lex\sven\aalt.lex" "lex\ensv\aalt.lex")", "--",
                   R"(Bara svenska "lex\sv\aalt.lex" "xxx")",
                   R"(Engelska till "x" "lex\sven\aalt.lex")"}));
    FillLanguageLists(s);
  }
};

TEST_F(LanguagePairs, APairChoosesBothLexiconsInTheProgramFolder) {
  ChooseLanguagePair(s, 1);
  EXPECT_EQ(s.Lex1Dir, pf.Path("lex/sven"));
  EXPECT_EQ(s.Lex2Dir, pf.Path("lex/ensv"));
  EXPECT_EQ(s.Label2.FontColor, colours::kBlack);
  EXPECT_EQ(s.Label14.FontColor, colours::kBlack);
  EXPECT_TRUE(s.Lex1HasAlt);
  EXPECT_TRUE(s.Lex2Enabled);
}

TEST_F(LanguagePairs, XxxSwitchesLexicon2OffAndLeavesItOff) {
  ChooseLanguagePair(s, 1);
  ChooseLanguagePair(s, 2);
  EXPECT_EQ(s.Lex1Dir, pf.Path("lex/sv"));
  EXPECT_EQ(s.Lex2Dir, pf.Path("lex/ensv"));  // unchanged, only switched off
  EXPECT_FALSE(s.Lex2Enabled);
  ChooseLanguagePair(s, 2);
  EXPECT_FALSE(s.Lex2Enabled);
}

// A pair with a lexicon 2 is read with it, also after a pair without one switched it off.
TEST_F(LanguagePairs, APairWithALexicon2SwitchesItOnAgain) {
  ChooseLanguagePair(s, 2);
  ASSERT_FALSE(s.Lex2Enabled);
  ChooseLanguagePair(s, 1);
  EXPECT_TRUE(s.Lex2Enabled);
  EXPECT_TRUE(s.Label13.Visible);
  EXPECT_TRUE(s.Label14.Visible);
  EXPECT_EQ(s.Label14.Text, pf.Path("lex/ensv"));
  EXPECT_EQ(s.Lex2off.Caption, "Stäng Lexikon2");
  ChooseLanguagePair(s, 1);
  EXPECT_TRUE(s.Lex2Enabled);
}

// The list names lexicons relative to the program folder; one that leads out of it is not
// chosen, and the user is told which.
TEST_F(LanguagePairs, APairLeadingOutOfTheProgramFolderIsNotChosen) {
  testing::TempDir elsewhere;
  elsewhere.Write("hem/aalt.lex", HeaderAndEndRecords('a'));
  const std::string up = "..\\" + elsewhere.path().filename().string() + "\\hem\\aalt.lex";
  pf.Write("lex/lexlista.tab", CrLf({"Lista", "Bortom \"" + up + "\" \"lex\\ensv\\aalt.lex\"",
                                     "Hemma \"lex\\sv\\aalt.lex\" \"..\\..\\x\\aalt.lex\""}));
  ChooseLanguagePair(s, 1);
  ChooseLanguagePair(s, 2);
  EXPECT_EQ(s.Lex1Dir, pf.Path("lex/sv"));
  EXPECT_EQ(s.Lex2Dir, pf.Path("lex/ensv"));
  EXPECT_NE(s.PendingMessage.find("utanför programmappen"), std::string::npos) << s.PendingMessage;
  EXPECT_NE(s.PendingMessage.find(up), std::string::npos) << s.PendingMessage;
  EXPECT_NE(s.PendingMessage.find("..\\..\\x"), std::string::npos) << s.PendingMessage;
}

TEST_F(LanguagePairs, AOneCharacterPathLeavesThatLexiconAlone) {
  ChooseLanguagePair(s, 2);
  ChooseLanguagePair(s, 3);
  EXPECT_EQ(s.Lex1Dir, pf.Path("lex/sv"));
  EXPECT_EQ(s.Lex2Dir, pf.Path("lex/sven"));
}

TEST_F(LanguagePairs, AClickInEitherListChoosesTheSelectedPair) {
  s.ListBoxP2Lex1.ItemIndex = 2;
  ListBoxP2Lex1Click(s);
  EXPECT_EQ(s.Lex2Dir, pf.Path("lex/sven"));
  s.ListBoxPLex1.ItemIndex = 1;
  ListBoxPLex1Click(s);
  EXPECT_EQ(s.Lex1Dir, pf.Path("lex/sv"));
  // Past the end of the list, or nothing selected: nothing changes.
  s.ListBoxPLex1.ItemIndex = 7;
  ListBoxPLex1Click(s);
  s.ListBoxPLex1.ItemIndex = -1;
  ListBoxPLex1Click(s);
  EXPECT_EQ(s.Lex1Dir, pf.Path("lex/sv"));
}

TEST_F(LexiconSelection, BrowseForLexicon1TakesThePickedFilesFolderAtOnce) {
  pf.Write("lex/sven/AALT.LEX", "x");  // the kind files are found whatever their case
  pf.Write("lex/sven/Alist.Lex", "x");
  pf.Write("ord.txt", "x");
  testing::ScriptedDialogs dialog;
  dialog.answers = {std::nullopt, pf.Path("lex/sven/AALT.LEX"), std::nullopt, pf.Path("ord.txt")};
  s.Lex1Dir = "förra";
  s.EditPLex1.Text = "förra/aalt.lex";

  ButtonPLex1Click(s, dialog);  // cancelled before anything was picked: nothing changes
  EXPECT_EQ(s.Lex1Dir, "förra");
  EXPECT_EQ(s.EditPLex1.Text, "förra/aalt.lex");

  s.PanelLex1.Visible = true;
  ButtonPLex1Click(s, dialog);
  EXPECT_EQ(s.Lex1Dir, pf.Path("lex/sven"));
  EXPECT_EQ(s.ActiveLexDir, pf.Path("lex/sven"));
  EXPECT_EQ(s.EditPLex1.Text, pf.Path("lex/sven/AALT.LEX"));
  EXPECT_TRUE(s.Lex1HasAlt);
  EXPECT_TRUE(s.Lex1HasList);
  EXPECT_EQ(s.Label2.FontColor, colours::kFuchsia);
  EXPECT_TRUE(s.PanelLex1.Visible);  // "OK" completes the choice

  ButtonPLex1Click(s, dialog);  // cancelled: the last pick stays in the box
  EXPECT_EQ(s.EditPLex1.Text, pf.Path("lex/sven/AALT.LEX"));
  EXPECT_EQ(s.Lex1Dir, pf.Path("lex/sven"));

  ButtonPLex1Click(s, dialog);  // a plain file: its folder, which holds no lexicon
  EXPECT_EQ(s.Lex1Dir, pf.root.str());
  EXPECT_FALSE(s.Lex1HasAlt || s.Lex1HasList);
  EXPECT_EQ(s.Label2.FontColor, colours::kRed);
  EXPECT_EQ(s.lookup.ListPath, "");
  ButtonPLex2Click(s);  // "OK" then makes the file itself lexicon 1
  EXPECT_EQ(s.lookup.ListPath, pf.Path("ord.txt"));
}

// "Bläddra" then "Avbryt" in either panel leaves the lexicons, the file box and the labels as
// they were, so that "OK" afterwards confirms what the panel showed before.
TEST_F(LexiconSelection, CancelledBrowseChangesNothing) {
  struct Case {
    const char* panel;
    void (*browse)(SharedState&, FileDialogs&);
  };
  for (const Case& c :
       {Case{"Lexikon 1", ButtonPLex1Click}, Case{"Lexikon 2", ButtonP2Lex1Click}}) {
    s = testing::StartedProgram(pf.root.str(), pf.Path("lex/sven"), pf.Path("lex/ensv"));
    const SharedState before = s;
    testing::ScriptedDialogs dialog;  // no answer: cancelled
    c.browse(s, dialog);
    EXPECT_EQ(s.Lex1Dir, before.Lex1Dir) << c.panel;
    EXPECT_EQ(s.Lex2Dir, before.Lex2Dir) << c.panel;
    EXPECT_EQ(s.ActiveLexDir, before.ActiveLexDir) << c.panel;
    EXPECT_EQ(s.Lex1HasAlt, before.Lex1HasAlt) << c.panel;
    EXPECT_EQ(s.EditPLex1.Text, before.EditPLex1.Text) << c.panel;
    EXPECT_EQ(s.EditP2Lex1.Text, before.EditP2Lex1.Text) << c.panel;
    EXPECT_EQ(s.Label2.Text, before.Label2.Text) << c.panel;
    EXPECT_EQ(s.Label2.FontColor, before.Label2.FontColor) << c.panel;
    EXPECT_EQ(s.Label14.Text, before.Label14.Text) << c.panel;
  }
  // "OK" after the cancelled browse keeps lexicon 2 in use.
  ButtonP2Lex2Click(s);
  EXPECT_TRUE(s.Lex2Enabled);
}

TEST_F(LexiconSelection, BrowseForLexicon2) {
  testing::ScriptedDialogs dialog;
  dialog.answers = {pf.Path("lex/ensv/aalt.lex")};
  s.Label14.Visible = s.Label13.Visible = false;
  ButtonP2Lex1Click(s, dialog);
  EXPECT_EQ(s.Lex2Dir, pf.Path("lex/ensv"));
  EXPECT_EQ(s.EditP2Lex1.Text, pf.Path("lex/ensv/aalt.lex"));
  EXPECT_EQ(s.Label14.Text, pf.Path("lex/ensv"));
  EXPECT_TRUE(s.Label13.Visible && s.Label14.Visible);

  ASSERT_EQ(dialog.asked.size(), 1u);
  EXPECT_EQ(dialog.asked[0], FileDialogRequest::Open("OpenDialogLex", "Öppna"));
}

}  // namespace
}  // namespace ordvik

namespace ordvik {
namespace {

// A teck.tab naming a character set and a keyboard.
std::string TeckTab(const std::string& charset, const std::string& keyboard) {
  std::vector<std::string> lines = {"Teckentabell", "Kodtext"};
  for (int i = 0; i < 10; ++i) lines.push_back("-");
  lines.insert(lines.end(), {charset, "Tangentbord:", keyboard});
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// Lexicons of three kinds: Russian (204, the one-byte keyboard), a UTF-8 two-byte lexicon (255,
// the two-byte keyboard) and a Swedish one without teck.tab, whose Latin-1 smörgås is found.
struct LexiconCharacterState : LexiconSelection {
  LexiconCharacterState() {
    pf.FullLexicon("ru");
    pf.Write("lex/ru/teck.tab", TeckTab("204", "221"));
    pf.FullLexicon("ja");
    pf.Write("lex/ja/teck.tab", TeckTab("255", "121"));
    pf.FullLexicon("sv", 's', {".sm\xF6rg\xE5s", "sandwich"});
    s.editor.EditorInUse = true;
  }
  void Choose(const std::string& name, bool runTeckTab) {
    Confirm1(pf.Path("lex/" + name + "/aalt.lex"));
    if (s.PanelTab1.Visible) {
      if (runTeckTab) {
        ButtonPTab1Click(s);
      } else {
        ButtonPTab2Click(s);
      }
    }
  }
};

// Nothing of an earlier lexicon's character state stays with the next: it comes from the new
// lexicon's own teck.tab, or is the start-up state when it has none or it is not run.
TEST_F(LexiconCharacterState, ALexiconsCharacterStateIsItsOwn) {
  const CharacterState startup = MakeStartupState().chars;
  Choose("ru", true);
  ASSERT_EQ(s.chars.KeyboardOffset, 848);
  ASSERT_EQ(s.KeyboardNumber, kLexiconOneByteKeyboard);

  Choose("ja", true);
  EXPECT_EQ(s.chars.KeyboardOffset, 0);
  EXPECT_EQ(s.chars.Lex1Offset, 0);
  EXPECT_EQ(s.chars.Lex2Offset, 0);
  EXPECT_TRUE(s.chars.Utf8Lex);
  EXPECT_EQ(s.KeyboardNumber, kLexiconTwoByteKeyboard);
  // A pair of two-byte keys is its code point, with no offset of the Russian lexicon in it.
  CharacterState keys = s.chars;
  keys.TwoByteMode = true;
  keys.CodeOffset = keys.KeyboardOffset;
  EXPECT_EQ(CodePageToUtf8("\xFD\x01", keys), "\xEF\xB4\x81");  // U+FD01
  // A word of a UTF-8 list gets the file letter it gets in a fresh program.
  CharacterState fresh = startup;
  fresh.Utf8Lex = true;
  for (const char* word : {"\xC3\xA4rta", "\xC3\xA5ska", "\xC3\xB6ga"}) {
    EXPECT_EQ(FileLetterOf(word, LetterMode::Primary, s.chars),
              FileLetterOf(word, LetterMode::Primary, fresh))
        << word;
  }

  for (const bool answerNo : {true, false}) {
    SCOPED_TRACE(answerNo ? "a teck.tab not run" : "no teck.tab");
    Choose("ru", true);
    if (answerNo) {
      Choose("ja", false);
    } else {
      Choose("sv", true);
    }
    EXPECT_EQ(s.chars.CodeOffset, startup.CodeOffset);
    EXPECT_EQ(s.chars.KeyboardOffset, startup.KeyboardOffset);
    EXPECT_EQ(s.chars.Lex1Offset, startup.Lex1Offset);
    EXPECT_EQ(s.chars.Lex2Offset, startup.Lex2Offset);
    EXPECT_EQ(s.chars.Utf8Lex, startup.Utf8Lex);
    EXPECT_EQ(s.chars.TwoByteMode, startup.TwoByteMode);
    EXPECT_EQ(s.CharsetCode, "");
    // The Russian lexicon's keyboard went with it.
    EXPECT_EQ(s.KeyboardNumber, 0);
    EXPECT_FALSE(s.onScreen.PanelTBTang1.Visible);
  }
  SetEdit1Text(s, "sm\xC3\xB6rg\xC3\xA5s");
  EXPECT_EQ(s.Edit2.Text, ".sm\xC3\xB6rg\xC3\xA5s");
  EXPECT_EQ(s.lookup.EditPAlt1.Text, "sandwich");
}

TEST_F(LexiconCharacterState, AMenuKeyboardStaysAndShowsTheNewOffset) {
  Choose("ru", true);
  ButtonTBTang2Click(s);  // the lexicon's keyboard closes
  Enbytesbord1Click(s);
  EXPECT_EQ(s.onScreen.EditTBTangT[2].Text, "а");
  Choose("sv", true);
  EXPECT_EQ(s.KeyboardNumber, kMenuOneByteKeyboard);
  EXPECT_TRUE(s.onScreen.PanelTBTang1.Visible);
  EXPECT_EQ(s.onScreen.EditTBTangT[2].Text, "à");  // code 224 without an offset
}

}  // namespace
}  // namespace ordvik
