#include "speech/spelled_speech.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "app/program_folder.h"
#include "base/line_reader.h"
#include "editor/memory_editor.h"
#include "input/lexicon_selection.h"
#include "media/companions.h"
#include "media/klangbox_settings.h"
#include "state/shared_state.h"
#include "support/scripted_dialogs.h"
#include "support/started_program.h"

namespace ordvik {
namespace {

using testing::CrLf;
using testing::ProgramFolder;
using testing::ScriptedDialogs;
using Lines = std::vector<std::string>;

class RecordingStarter : public ProcessStarter {
 public:
  bool StartDetached(const std::string& program) override {
    calls.push_back(program);
    return true;
  }
  Lines calls;
};

struct SpelledSpeech : ::testing::Test {
  ProgramFolder pf;
  SharedState s = MakeStartupState();
  MemoryEditor editor;
  RecordingStarter starter;
  ScriptedDialogs dialogs;

  SpelledSpeech() {
    s.ProgramDir = pf.root.str();
    s.TillbDir = pf.Path("Tillb");
    pf.ShipKlangboxIni();
  }
  SpeechContext C() { return {s, editor, starter, dialogs}; }
  void Text(const std::string& text) {
    editor = MemoryEditor(text);
    editor.Select(1, 0);
  }
  /// Empty sound files: the search only asks whether a file is there.
  void Sounds(const std::string& folder, std::initializer_list<std::string> names) {
    for (const std::string& name : names) pf.Write(folder + "/" + name, "");
  }
  std::string P(const std::string& relative) const { return pf.Path(relative); }
  // A folder chosen as lexicon 1 or 2 through its "OK", as the user chooses it.
  void ChooseLex1(const std::string& relative) {
    s.EditPLex1.Text = P(relative);
    ButtonPLex2Click(s);
  }
  void ChooseLex2(const std::string& relative) {
    s.EditP2Lex1.Text = P(relative);
    ButtonP2Lex2Click(s);
  }
  /// The playlist up to its last filled entry.
  Lines Playlist() const {
    Lines out;
    for (int i = 1; i <= kPlaylistSize; ++i) out.push_back(s.Playlist[i]);
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
  }
  std::string Ini() const { return ReadWholeFile(P("Klangbox.ini")); }
  /// The player has worked through the list it was given.
  void PlayerFinishes() const { pf.Write("Klangbox.ini", KlangboxMarkedFinished(Ini())); }
};

TEST_F(SpelledSpeech, SoundNamesOfCharacters) {
  const std::pair<const char*, const char*> cases[] = {
      {".", "dot"},   {"?", "frg"},   {"!", "utrp"},   {"<", "tgon"},
      {">", "tgoff"}, {" ", "paus1"}, {"\n", "paus3"}, {"\r", "nyrad"},
      {",", ","},     {"a", "a"},     {"Ä", "Ä"},      {"д", "д"},
  };
  for (const auto& [character, name] : cases) EXPECT_EQ(SoundNameOf(character), name) << character;
}

// The text, units and sounds of a short line: the word ends at a blank (skipped) or at a line
// break, which is spoken as a unit of its own.
TEST_F(SpelledSpeech, SpeaksWordsThenTheLineBreak) {
  Sounds("spsp", {"H.wav", "e.wav", "j.wav", ",.wav", "d.wav", "u.wav", "utrp.wav", "nyrad.wav"});
  Text("Hej, du!\r\nNej");
  Spsp1Click(C());
  EXPECT_TRUE(s.speech.PanelSp.Visible);
  EXPECT_EQ(s.speech.EditPSp1.Text, "Hej,");
  EXPECT_EQ(Playlist(),
            (Lines{P("spsp/H.wav"), P("spsp/e.wav"), P("spsp/j.wav"), P("spsp/,.wav")}));
  EXPECT_EQ(Ini(), CrLf({"B", P("spsp/H.wav"), "#" + P("spsp/e.wav"), "#" + P("spsp/j.wav"),
                         "#" + P("spsp/,.wav"), "20", "1010"}));
  EXPECT_EQ(starter.calls, Lines{P("Tillb/Klangbox")});

  ButtonPSp2Click(C());
  EXPECT_EQ(s.speech.EditPSp1.Text, "du!");
  EXPECT_EQ(Playlist(), (Lines{P("spsp/d.wav"), P("spsp/u.wav"), P("spsp/utrp.wav")}));
  EXPECT_EQ(s.speech.PendingDelimiter, "\r");

  ButtonPSp2Click(C());
  EXPECT_EQ(s.speech.EditPSp1.Text, "\r");
  EXPECT_EQ(Playlist(), Lines{P("spsp/nyrad.wav")});
  EXPECT_EQ(editor.Caret(), 11);  // past the whole line break, at "Nej"

  // "Nej" has no end yet: nothing is taken, nothing more is played.
  ButtonPSp2Click(C());
  EXPECT_EQ(s.speech.EditPSp1.Text, "");
  EXPECT_EQ(editor.Caret(), 11);
  EXPECT_EQ(s.speech.SpokenTexts, 3);
  EXPECT_EQ(starter.calls.size(), 3u);
}

// Only a line break alone is shown by its mark; text around one is shown as it is.
TEST(SpelledSpeechWorkLine, ALineBreakShowsAsItsMark) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"\r", "\xC2\xB6"}, {"du!", "du!"}, {"", ""}, {"a\r", "a\r"}, {"\r\n", "\r\n"}};
  for (const auto& [workLine, shown] : cases) EXPECT_EQ(EditPSp1Shown(workLine), shown);
}

TEST_F(SpelledSpeech, TagDelimitersAreUnitsOfTheirOwn) {
  Text("a<b>c ");
  Lines units;
  Spsp1Click(C());
  for (int i = 0; i < 6; ++i) {
    units.push_back(s.speech.EditPSp1.Text);
    ButtonPSp2Click(C());
  }
  EXPECT_EQ(units, (Lines{"a", "<", "b", ">", "c", ""}));
}

// A character without a sound leaves an empty entry, and the player is handed the list only up to
// it; the look-ahead never reaches into a subfolder through a "/".
TEST_F(SpelledSpeech, CharactersWithoutASoundAndNamesThatAreNoFileNames) {
  Sounds("spsp", {"a.wav", "b.wav", "a/b.wav", "ä.wav"});
  Text("a/bäx ");
  Spsp1Click(C());
  EXPECT_EQ(Playlist(), (Lines{P("spsp/a.wav"), "", P("spsp/b.wav"), P("spsp/ä.wav")}));
  EXPECT_EQ(Ini(), CrLf({"B", P("spsp/a.wav"), "20", "1010"}));
}

TEST_F(SpelledSpeech, TheLongestRunWithAFileVoicesTheRun) {
  struct Case {
    Lines files;
    const char* word;
    Lines played;  // names in the sound folder
  };
  const Case cases[] = {
      {{"s.wav", "k.wav", "sk.wav", "a.wav"}, "ska", {"sk.wav", "a.wav"}},
      {{"s.wav", "k.wav", "sk.wav", "ska.wav", "a.wav"}, "ska", {"ska.wav"}},
      {{"s.wav", "k.wav", "ska.mid", "a.wav"}, "ska", {"ska.mid"}},
      {{"s.wav", "s.mid", "k.wav"}, "sk", {"s.mid", "k.wav"}},
      // A run of nine characters is beyond the look-ahead of eight after the first.
      {{"a.wav", "b.wav", "aaaaaaaab.wav"}, "aaaaaaaab", {"aaaaaaaab.wav"}},
      {{"a.wav", "b.wav", "aaaaaaaaab.wav"},
       "aaaaaaaaab",
       {"a.wav", "a.wav", "a.wav", "a.wav", "a.wav", "a.wav", "a.wav", "a.wav", "a.wav", "b.wav"}},
      // The run goes on from the mapped name with the raw characters.
      {{"dot.wav", "dot..wav", "x.wav"}, "..x", {"dot..wav", "x.wav"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string folder = "lex" + std::to_string(++n);
    for (const std::string& f : c.files) pf.Write(folder + "/spsp/" + f, "");
    ChooseLex1(folder);
    s.speech.SpspFolder.clear();  // else the last case's folder would be searched after
    Text(std::string(c.word) + " ");
    s.speech.EditPSp1.Text.clear();
    Spsp1Click(C());
    Lines expected;
    for (const std::string& f : c.played) expected.push_back(P(folder + "/spsp/" + f));
    EXPECT_EQ(Playlist(), expected) << c.word << " in " << folder;
  }
}

TEST_F(SpelledSpeech, TheLastOfTheNinePlacesThatHasTheSoundWins) {
  // The relative place is the current folder's spsp.
  const auto before = std::filesystem::current_path();
  std::filesystem::create_directories(P("cwd"));
  std::filesystem::current_path(P("cwd"));
  ChooseLex1("lex1");
  ChooseLex2("lex2");
  s.output.OutputFileDir = P("text");
  s.speech.SpspFolder = P("egna");
  s.speech.SpspFolderFixed = true;
  const Lines places = {"lex1/spsp",  "lex2/spsp", "cwd/spsp", "spsp",     "lex/spsp",
                        "Tillb/spsp", "text/spsp", "egna",     "text/ljud"};
  for (const std::string& place : places) Sounds(place, {"q.wav"});
  for (size_t last = places.size(); last >= 1; --last) {
    Text("q ");
    s.speech.EditPSp1.Text.clear();
    Spsp1Click(C());
    const std::string expected = last == 3 ? "spsp/q.wav" : P(places[last - 1] + "/q.wav");
    EXPECT_EQ(Playlist(), Lines{expected}) << "places 1 to " << last;
    std::filesystem::remove(P(places[last - 1] + "/q.wav"));
  }
  std::filesystem::current_path(before);
}

// A run recorded as a word beside the text is played from there and looked up as well.
TEST_F(SpelledSpeech, AWordOfTheTextsSoundFolderIsPlayedAndLookedUp) {
  pf.FullLexicon("sven", 'h', {".hund", "dog", "hound"});
  s = testing::StartedProgram(pf.root.str(), P("lex/sven"));
  s.output.OutputFileDir = P("text");
  Sounds("spsp", {"h.wav", "u.wav", "n.wav", "d.wav", "s.wav"});
  Sounds("text/ljud", {"hund.wav"});
  Text("hunds ");
  Spsp1Click(C());
  EXPECT_EQ(Playlist(), (Lines{P("text/ljud/hund.wav"), P("spsp/s.wav")}));
  EXPECT_EQ(s.lookup.Edit1.Text, "hund");
  EXPECT_EQ(s.lookup.EditPAlt1.Text, "dog");
}

TEST_F(SpelledSpeech, TheSoundFolderFollowsTheFoundSoundsUntilLjudPinsIt) {
  ChooseLex1("lex1");
  Sounds("lex1/spsp", {"a.wav", "ba.wav"});
  Sounds("Tillb/spsp", {"b.wav"});
  Sounds("egna", {"a.wav", "x.wav"});
  Text("ba a ");
  Spsp1Click(C());
  // After b the folder is Tillb's; the run "ba" is looked for there only.
  EXPECT_EQ(Playlist(), (Lines{P("Tillb/spsp/b.wav"), P("lex1/spsp/a.wav")}));
  EXPECT_EQ(s.speech.SpspFolder, P("lex1/spsp"));

  dialogs.answers.push_back(P("egna/x.wav"));
  ButtonPSp4Click(C());
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].name, "OpenDialogSpsp");
  EXPECT_EQ(dialogs.asked[0].startFolder, P("lex1/spsp"));
  EXPECT_TRUE(s.speech.SpspFolderFixed);

  // The pinned folder is searched after the program's places, and stays whatever is found.
  ButtonPSp2Click(C());
  EXPECT_EQ(s.speech.EditPSp1.Text, "a");
  EXPECT_EQ(Playlist(), Lines{P("egna/a.wav")});
  EXPECT_EQ(s.speech.SpspFolder, P("egna"));

  // A cancelled dialog changes nothing.
  ButtonPSp4Click(C());
  EXPECT_EQ(s.speech.SpspFolder, P("egna"));
}

TEST_F(SpelledSpeech, AutoGoesOnWhenThePlayerMarksTheListFinished) {
  Sounds("spsp", {"a.wav", "b.wav", "c.wav", "nyrad.wav"});
  Text("ab c\r\n");
  ButtonPSp3Click(C());
  EXPECT_EQ(s.speech.EditPSp1.Text, "ab");
  EXPECT_TRUE(s.speech.Timer7.Enabled);
  EXPECT_EQ(s.speech.Timer7.Interval, 500);

  // While the player plays, the ticks wait.
  Timer7Timer(C());
  Timer7Timer(C());
  EXPECT_EQ(s.speech.EditPSp1.Text, "ab");

  Lines units;
  for (int tick = 0; tick < 6 && s.speech.Timer7.Enabled; ++tick) {
    PlayerFinishes();
    Timer7Timer(C());
    units.push_back(s.speech.EditPSp1.Text);
  }
  EXPECT_EQ(units, (Lines{"c", "\r", "\r"}));
  // At the end of the text nothing is taken and the timer stays off.
  EXPECT_FALSE(s.speech.Timer7.Enabled);
  EXPECT_EQ(s.speech.SpokenTexts, 3);
}

TEST_F(SpelledSpeech, TwoBlanksInARowStopAuto) {
  Sounds("spsp", {"a.wav", "b.wav"});
  Text("a  b ");
  ButtonPSp3Click(C());
  EXPECT_EQ(s.speech.EditPSp1.Text, "a");
  PlayerFinishes();
  Timer7Timer(C());
  EXPECT_EQ(s.speech.EditPSp1.Text, "");
  EXPECT_FALSE(s.speech.Timer7.Enabled);
  EXPECT_EQ(s.speech.SpokenTexts, 1);
  EXPECT_EQ(editor.Caret(), 4);  // at "b", where "Nästa" or "Auto" goes on
}

TEST_F(SpelledSpeech, AnEmptyFirstSoundCountsAsPlayedAtOnce) {
  Text("x y ");
  ButtonPSp3Click(C());
  EXPECT_EQ(Ini(), CrLf({"B", "", "20", "1010"}));
  Timer7Timer(C());
  EXPECT_EQ(s.speech.EditPSp1.Text, "y");
}

// A player that dies mid-list never marks it finished: Auto sees that no player holds the
// player's lock and stops with a message, while a playing player is waited for however long.
TEST_F(SpelledSpeech, AutoStopsWhenThePlayerIsGoneWithTheListUnfinished) {
  Sounds("spsp", {"a.wav"});
  Text("a a ");
  ButtonPSp3Click(C());
  ASSERT_TRUE(s.speech.Timer7.Enabled);
  {
    // A player that plays: its exclusive lock on Klangbox.lock.
    const std::string lock = P(std::string(kKlangboxLockName));
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ASSERT_TRUE(KlangboxPlaying(s.ProgramDir));
    for (int i = 0; i < 40; ++i) Timer7Timer(C());
    EXPECT_TRUE(s.speech.Timer7.Enabled);
    EXPECT_TRUE(s.speech.AutoSpeak);
    EXPECT_FALSE(s.lookup.Edit5.Visible);
    ::close(fd);  // the player dies
  }
  EXPECT_FALSE(KlangboxPlaying(s.ProgramDir));
  int ticks = 0;
  while (s.speech.Timer7.Enabled && ticks < 100) {
    Timer7Timer(C());
    ++ticks;
  }
  EXPECT_EQ(ticks, 12) << "six seconds of 500 ms ticks";
  EXPECT_FALSE(s.speech.AutoSpeak);
  EXPECT_TRUE(s.lookup.Edit5.Visible);
  EXPECT_EQ(s.lookup.Edit5.Text.rfind("Auto stannade: mediaspelaren Klangbox spelar inte", 0), 0u)
      << s.lookup.Edit5.Text;
  EXPECT_EQ(s.speech.EditPSp1.Text, "a") << "no unit was skipped";
}

TEST_F(SpelledSpeech, AutoStopsAndSaysSoWhenThePlayersFileCannotBeRead) {
  Sounds("spsp", {"a.wav"});
  Text("a a ");
  ButtonPSp3Click(C());
  std::filesystem::remove(P("Klangbox.ini"));
  Timer7Timer(C());
  EXPECT_FALSE(s.speech.Timer7.Enabled);
  EXPECT_FALSE(s.speech.AutoSpeak);
  EXPECT_TRUE(s.lookup.Edit5.Visible);
  EXPECT_NE(s.lookup.Edit5.Text.find("Klangbox.ini"), std::string::npos) << s.lookup.Edit5.Text;

  // A folder in the file's place cannot be read either.
  std::filesystem::create_directories(P("Klangbox.ini"));
  s.lookup.Edit5 = {};
  ButtonPSp3Click(C());
  EXPECT_FALSE(s.speech.Timer7.Enabled) << "the player's file could not be written";
  s.speech.Timer7.Enabled = true;
  Timer7Timer(C());
  EXPECT_FALSE(s.speech.Timer7.Enabled);
}

TEST_F(SpelledSpeech, NastaIgenUtordAndStang) {
  pf.FullLexicon("sven", 'h', {".hund", "dog", "hound"});
  s = testing::StartedProgram(pf.root.str(), P("lex/sven"));
  Sounds("spsp", {"h.wav", "d.wav", "o.wav", "g.wav", "paus1.wav"});
  Text("hund katt ");
  ButtonPSp3Click(C());
  ASSERT_TRUE(s.speech.Timer7.Enabled);

  ButtonPSp6Click(C());  // Igen
  EXPECT_EQ(s.speech.EditPSp1.Text, "hund");
  EXPECT_EQ(s.speech.SpokenTexts, 2);

  ButtonPSp5Click(C());  // Utord: the translations, with a blank between
  EXPECT_EQ(s.lookup.Edit1.Text, "hund");
  EXPECT_EQ(s.speech.EditPSp1.Text, "dog hound");
  EXPECT_EQ(Playlist()[0], P("spsp/d.wav"));
  EXPECT_EQ(Playlist()[3], P("spsp/paus1.wav"));
  EXPECT_EQ(s.speech.SpokenTexts, 3);

  ButtonPSp2Click(C());  // Nästa ends Auto
  EXPECT_EQ(s.speech.EditPSp1.Text, "katt");
  EXPECT_FALSE(s.speech.AutoSpeak);
  EXPECT_FALSE(s.speech.Timer7.Enabled);

  const int focus = s.EditorFocusRequests;
  ButtonPSp3Click(C());
  ButtonPSp1Click(C());  // Stäng
  EXPECT_FALSE(s.speech.PanelSp.Visible);
  EXPECT_FALSE(s.speech.Timer7.Enabled);
  EXPECT_FALSE(s.speech.AutoSpeak);
  EXPECT_EQ(s.EditorFocusRequests, focus + 1);
}

TEST_F(SpelledSpeech, ThePlaylistHoldsAtMost255Sounds) {
  Sounds("spsp", {"a.wav"});
  Text(std::string(300, 'a') + " ");
  Spsp1Click(C());
  EXPECT_EQ(Playlist().size(), 255u);
  EXPECT_EQ(s.Playlist[255], P("spsp/a.wav"));
  const KlangboxOrder order = ParseKlangboxIni(Ini());
  EXPECT_EQ(order.mode, "B");
  EXPECT_GT(order.files.size(), 200u);
}

TEST_F(SpelledSpeech, TimerSpsp1SwitchesItselfOff) {
  EXPECT_TRUE(s.speech.TimerSpsp1.Enabled);
  EXPECT_EQ(s.speech.TimerSpsp1.Interval, 1000);
  TimerSpsp1Timer(s);
  EXPECT_FALSE(s.speech.TimerSpsp1.Enabled);
  EXPECT_FALSE(s.speech.Timer7.Enabled);
  EXPECT_FALSE(s.speech.PanelSp.Visible);
  EXPECT_EQ(s.speech.EditPSp1.Text, "Arbetsrad");
}

}  // namespace
}  // namespace ordvik
