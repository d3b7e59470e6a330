#include "text/recovery.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "base/editor_buffer.h"
#include "base/line_reader.h"
#include "editor/memory_editor.h"
#include "input/keystroke_path.h"
#include "state/shared_state.h"
#include "support/temp_lexicon.h"
#include "text/output_commands.h"

namespace ordvik {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Members are initialised in the order they are declared, so dir must stay above folder, and
// folder above file.
struct RecoveryFixture {
  TempDir dir;
  SharedState s;
  fs::path folder = dir.path() / "state" / "ordvik";
  fs::path file = folder / "recovery.txt";
  RecoveryFixture() { StartRecovery(s, folder); }
};

TEST(Recovery, AutosaveRunsWhileUnsavedAndASaveTakesTheFileAway) {
  RecoveryFixture f;
  MemoryEditor editor("first line\r\nK\xC3\xA4r");
  UpdateAutosaveTimer(f.s);
  EXPECT_FALSE(f.s.recovery.TimerAutosave.Enabled);
  EXPECT_EQ(f.s.recovery.TimerAutosave.Interval, 30000);

  // Setting the flag does not start the timer by itself; the next UpdateAutosaveTimer call reads
  // it.
  f.s.output.TextChanged = true;
  UpdateAutosaveTimer(f.s);
  EXPECT_TRUE(f.s.recovery.TimerAutosave.Enabled);
  TimerAutosaveTimer(f.s, editor);
  EXPECT_EQ(ReadWholeFile(f.file), "first line\r\nK\xC3\xA4r");
  // The text goes in at the start, so the next tick must replace the whole file and not append to
  // it.
  editor.Insert("x");
  TimerAutosaveTimer(f.s, editor);
  EXPECT_EQ(ReadWholeFile(f.file), "xfirst line\r\nK\xC3\xA4r");
  // Only the recovery file is in the folder: the write left no temporary file beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(f.folder), fs::directory_iterator()), 1);

  // Saved: the timer stops and the text need not be recovered any more.
  f.s.output.TextChanged = false;
  // The same call that stops the timer also removes the recovery file.
  UpdateAutosaveTimer(f.s);
  EXPECT_FALSE(f.s.recovery.TimerAutosave.Enabled);
  EXPECT_FALSE(fs::exists(f.file));
}

// Each change starts the pause afresh; once typing pauses the text is written, and the 30-second
// timer counts from that write. A save stops both.
TEST(Recovery, PauseInTypingWritesTheTextAndTheLongTimerCountsFromThere) {
  RecoveryFixture f;
  MemoryEditor editor;
  const TimerControl& pause = f.s.recovery.TimerAutosavePause;
  const TimerControl& longest = f.s.recovery.TimerAutosave;
  EXPECT_FALSE(pause.Enabled);
  for (const char* key : {"a", "b", "c"}) {
    const int starts = pause.Starts;
    editor.Insert(key);
    SynEdit2Change(f.s);
    UpdateAutosaveTimer(f.s);
    EXPECT_TRUE(pause.Enabled) << key;
    EXPECT_EQ(pause.Interval, 2000) << key;
    EXPECT_EQ(pause.Starts, starts + 1) << key;
    EXPECT_TRUE(longest.Enabled) << key;
  }
  EXPECT_FALSE(fs::exists(f.file));
  const int longestStarts = longest.Starts;
  TimerAutosavePauseTimer(f.s, editor);
  EXPECT_EQ(ReadWholeFile(f.file), "abc");
  EXPECT_FALSE(pause.Enabled);
  EXPECT_TRUE(longest.Enabled);
  EXPECT_EQ(longest.Starts, longestStarts + 1);

  editor.Insert("d");
  SynEdit2Change(f.s);
  EXPECT_TRUE(pause.Enabled);
  f.s.output.TextChanged = false;  // saved
  UpdateAutosaveTimer(f.s);
  EXPECT_FALSE(pause.Enabled);
  EXPECT_FALSE(longest.Enabled);
  EXPECT_FALSE(fs::exists(f.file));
}

TEST(Recovery, NoPauseTimerWithoutAStateFolder) {
  SharedState s;
  StartRecovery(s, fs::path());
  SynEdit2Change(s);
  UpdateAutosaveTimer(s);
  EXPECT_FALSE(s.recovery.TimerAutosavePause.Enabled);
  EXPECT_FALSE(s.recovery.TimerAutosave.Enabled);
}

TEST(Recovery, TickWithoutChangesWritesNothing) {
  RecoveryFixture f;
  MemoryEditor editor("kept in its file");
  TimerAutosaveTimer(f.s, editor);
  // Checks the folder and not just the file: an idle tick must not even create the folder.
  EXPECT_FALSE(fs::exists(f.folder));
}

TEST(Recovery, FailedWriteIsSaidOnceAndRetried) {
  RecoveryFixture f;
  // A plain file at the folder's path makes it impossible to create the folder, so each tick below
  // fails to write.
  f.dir.Write("state/ordvik", "a file where the folder should be");
  MemoryEditor editor("text");
  f.s.output.TextChanged = true;
  TimerAutosaveTimer(f.s, editor);
  EXPECT_NE(f.s.PendingMessage.find("kunde inte sparas"), std::string::npos);
  // Cleared so that a second message would show: the next failure must leave it empty.
  f.s.PendingMessage.clear();
  TimerAutosaveTimer(f.s, editor);
  EXPECT_EQ(f.s.PendingMessage, "");
  EXPECT_TRUE(f.s.recovery.TimerAutosave.Enabled);
}

TEST(Recovery, OfferAtStartAndTheTwoAnswers) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "Ja" : "Nej");
    TempDir dir;
    const fs::path folder = dir.path() / "ordvik";
    dir.Write("ordvik/recovery.txt", "lost\r\ntext");
    SharedState s;
    StartRecovery(s, folder);
    ASSERT_TRUE(s.recovery.PanelRecover.Visible);
    EXPECT_EQ(s.recovery.LabelPRecover1.Text + " " + s.recovery.LabelPRecover2.Text,
              "Texten från förra gången sparades inte. Vill du återställa den?");
    // rfind from position 0 tests the prefix alone; the rest of the label depends on when the test
    // runs.
    EXPECT_EQ(s.recovery.LabelPRecover3.Text.rfind("Sparad 20", 0), 0u);

    MemoryEditor editor("start text");
    if (yes) {
      ButtonPRecover1Click(s, editor);
      EXPECT_EQ(editor.Text(), "lost\r\ntext");
      // Restored text is in no file of the user's yet, so it counts as unsaved and autosave runs
      // at once.
      EXPECT_TRUE(s.output.TextChanged);
      EXPECT_TRUE(s.recovery.TimerAutosave.Enabled);
    } else {
      ButtonPRecover2Click(s);
      EXPECT_EQ(editor.Text(), "start text");
      EXPECT_FALSE(fs::exists(folder / "recovery.txt"));
      // Answering no renames the file and keeps its bytes, so the folder must still hold an entry.
      std::optional<fs::path> kept;
      for (const auto& e : fs::directory_iterator(folder)) kept = e.path();
      ASSERT_TRUE(kept);
      EXPECT_EQ(kept->filename().string().rfind("recovery-20", 0), 0u);
      EXPECT_EQ(ReadWholeFile(*kept), "lost\r\ntext");
    }
    EXPECT_FALSE(s.recovery.PanelRecover.Visible);
  }
}

// The recovered text is the user's: the first key typed after it goes into it, as into any
// text, instead of clearing it as the introduction text is cleared.
TEST(Recovery, TypingAfterJaKeepsTheRecoveredText) {
  TempDir dir;
  dir.Write("ordvik/recovery.txt", "lost\r\ntext");
  SharedState s = MakeStartupState();
  StartRecovery(s, dir.path() / "ordvik");
  MemoryEditor editor("introduction");
  ButtonPRecover1Click(s, editor);
  ASSERT_EQ(editor.Text(), "lost\r\ntext");
  editor.Select(editor.Length() + 1, 0);
  TypeKey(s, editor, "s");
  EXPECT_EQ(editor.Text(), "lost\r\ntexts");
}

// "Ja" replaces no text of this run without a question: with text typed or opened since the
// start, the keep question takes the recovery question's place, and the viewer-count question
// still waits. Its "Ja" keeps that text after the recovered one, its "Nej" lets the recovered
// text replace it. The introduction text or an emptied editor is replaced at once.
TEST(Recovery, JaAsksBeforeReplacingTextOfThisRun) {
  enum Keep { kNoQuestion, kYes, kNo };
  struct Case {
    const char* what;
    std::string recovered;
    std::string editor;
    bool inUse;
    Keep answer;
    std::string after;
  };
  const Case cases[] = {
      {"the introduction", "lost\r\ntext", "Introduktion", false, kNoQuestion, "lost\r\ntext"},
      {"an emptied editor", "lost\r\ntext", "", true, kNoQuestion, "lost\r\ntext"},
      {"typed text kept", "lost\r\ntext", "ny text", true, kYes, "lost\r\ntext\r\nny text"},
      {"kept after a line end of its own", "lost\r\n", "ny\r\ntext", true, kYes,
       "lost\r\nny\r\ntext"},
      {"typed text replaced", "lost\r\ntext", "ny text", true, kNo, "lost\r\ntext"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Write("ordvik/recovery.txt", c.recovered);
    SharedState s;
    StartRecovery(s, dir.path() / "ordvik");
    s.PanelBrNWaiting = true;
    s.editor.EditorInUse = c.inUse;
    MemoryEditor editor(c.editor);
    ButtonPRecover1Click(s, editor);
    EXPECT_FALSE(s.recovery.PanelRecover.Visible);
    EXPECT_EQ(s.recovery.PanelRecoverKeep.Visible, c.answer != kNoQuestion);
    if (c.answer != kNoQuestion) {
      EXPECT_EQ(editor.Text(), c.editor) << "nothing replaced before the answer";
      EXPECT_TRUE(RecoveryQuestionStands(s));
      EXPECT_FALSE(s.PanelBrN.Visible) << "two questions at once";
      if (c.answer == kYes) {
        ButtonPRecoverKeep1Click(s, editor);
      } else {
        ButtonPRecoverKeep2Click(s, editor);
      }
      EXPECT_FALSE(s.recovery.PanelRecoverKeep.Visible);
    }
    EXPECT_EQ(editor.Text(), c.after);
    EXPECT_TRUE(s.output.TextChanged);
    EXPECT_TRUE(s.PanelBrN.Visible);
    EXPECT_FALSE(RecoveryQuestionStands(s));
  }
}

// Typing while the question stands has this run's text written for recovery; the offered text is
// kept aside under its time first, so neither is lost: "Ja" still brings back the old text, and
// "Nej" leaves it aside and this run's recovery file as it is.
TEST(Recovery, TheOfferedTextOutlivesThisRunsAutosave) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "Ja" : "Nej");
    TempDir dir;
    const fs::path folder = dir.path() / "ordvik";
    dir.Write("ordvik/recovery.txt", "lost text");
    SharedState s;
    StartRecovery(s, folder);
    s.editor.EditorInUse = true;
    s.output.TextChanged = true;
    MemoryEditor editor("new");
    TimerAutosavePauseTimer(s, editor);
    EXPECT_EQ(ReadWholeFile(folder / "recovery.txt"), "new");
    std::vector<fs::path> kept;
    for (const auto& e : fs::directory_iterator(folder)) {
      if (e.path().filename() != "recovery.txt") kept.push_back(e.path());
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].filename().string().rfind("recovery-20", 0), 0u);
    EXPECT_EQ(ReadWholeFile(kept[0]), "lost text");
    EXPECT_EQ(s.PendingMessage, "");

    if (yes) {
      ButtonPRecover1Click(s, editor);
      ButtonPRecoverKeep1Click(s, editor);
      EXPECT_EQ(editor.Text(), "lost text\r\nnew");
    } else {
      ButtonPRecover2Click(s);
      EXPECT_EQ(editor.Text(), "new");
      EXPECT_EQ(s.PendingMessage, "");
      EXPECT_EQ(ReadWholeFile(folder / "recovery.txt"), "new");
    }
    EXPECT_EQ(ReadWholeFile(kept[0]), "lost text");
    // A later write leaves the kept text alone.
    editor.Insert("x");
    TimerAutosaveTimer(s, editor);
    EXPECT_EQ(ReadWholeFile(kept[0]), "lost text");
  }
}

// A clean end before the question is answered leaves the text to be offered at the next start.
TEST(Recovery, AnUnansweredOfferIsMadeAgainAfterACleanEnd) {
  TempDir dir;
  const fs::path folder = dir.path() / "ordvik";
  dir.Write("ordvik/recovery.txt", "lost text");
  SharedState s;
  StartRecovery(s, folder);
  RemoveRecoveryFile(s);
  EXPECT_EQ(ReadWholeFile(folder / "recovery.txt"), "lost text");
  SharedState next;
  StartRecovery(next, folder);
  EXPECT_TRUE(next.recovery.PanelRecover.Visible);
  // Answered, the text is the editor's, and a clean end takes the file away.
  MemoryEditor editor;
  ButtonPRecover1Click(next, editor);
  RemoveRecoveryFile(next);
  EXPECT_FALSE(fs::exists(folder / "recovery.txt"));
}

TEST(Recovery, NothingOfferedWithoutAFile) {
  TempDir dir;
  SharedState s;
  StartRecovery(s, dir.path() / "ordvik");
  EXPECT_FALSE(s.recovery.PanelRecover.Visible);
}

TEST(Recovery, StateFolderFollowsXdgStateHomeThenHome) {
  const char* oldState = std::getenv("XDG_STATE_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copied into strings before the first setenv, which may invalidate the pointers getenv
  // returned.
  const std::optional<std::string> savedState = oldState ? std::optional(oldState) : std::nullopt;
  const std::string savedHome = oldHome ? oldHome : "";
  setenv("XDG_STATE_HOME", "/x/state", 1);
  setenv("HOME", "/home/u", 1);
  EXPECT_EQ(DefaultRecoveryFolder(), fs::path("/x/state/ordvik"));
  setenv("XDG_STATE_HOME", "relative", 1);  // not absolute: ignored, as the convention says
  EXPECT_EQ(DefaultRecoveryFolder(), fs::path("/home/u/.local/state/ordvik"));
  unsetenv("XDG_STATE_HOME");
  unsetenv("HOME");
  EXPECT_EQ(DefaultRecoveryFolder(), fs::path());
  if (savedState) setenv("XDG_STATE_HOME", savedState->c_str(), 1);
  setenv("HOME", savedHome.c_str(), 1);
}

TEST(Recovery, KeptAsideNameCarriesTheLocalTime) {
  std::tm t{};
  // tm_year counts from 1900 and tm_mon from 0, so month 11 gives "12" in the name. With tm_isdst
  // at -1 mktime works out summer time itself, and the result holds in whatever zone the test
  // runs.
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 15;
  t.tm_hour = 14;
  t.tm_min = 3;
  t.tm_sec = 12;
  t.tm_isdst = -1;
  EXPECT_EQ(KeptAsideName(std::mktime(&t)), "recovery-20261215-140312.txt");
}

}  // namespace
}  // namespace ordvik
