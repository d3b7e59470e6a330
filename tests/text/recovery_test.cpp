#include "text/recovery.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/shared_state.h"
#include "base/line_reader.h"
#include "editor/editor_buffer.h"
#include "support/temp_lexicon.h"
#include "text/output_commands.h"

namespace ordvik {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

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

  f.s.output.TextChanged = true;
  UpdateAutosaveTimer(f.s);
  EXPECT_TRUE(f.s.recovery.TimerAutosave.Enabled);
  TimerAutosaveTimer(f.s, editor);
  EXPECT_EQ(ReadWholeFile(f.file), "first line\r\nK\xC3\xA4r");
  editor.Insert("x");
  TimerAutosaveTimer(f.s, editor);
  EXPECT_EQ(ReadWholeFile(f.file), "xfirst line\r\nK\xC3\xA4r");
  // Only the recovery file is in the folder: the write left no temporary file beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(f.folder), fs::directory_iterator()), 1);

  // Saved: the timer stops and the text need not be recovered any more.
  f.s.output.TextChanged = false;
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
  EXPECT_FALSE(fs::exists(f.folder));
}

TEST(Recovery, FailedWriteIsSaidOnceAndRetried) {
  RecoveryFixture f;
  f.dir.Write("state/ordvik", "a file where the folder should be");
  MemoryEditor editor("text");
  f.s.output.TextChanged = true;
  TimerAutosaveTimer(f.s, editor);
  EXPECT_NE(f.s.PendingMessage.find("kunde inte sparas"), std::string::npos);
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
    EXPECT_EQ(s.recovery.LabelPRecover3.Text.rfind("Sparad 20", 0), 0u);

    MemoryEditor editor("start text");
    if (yes) {
      ButtonPRecover1Click(s, editor);
      EXPECT_EQ(editor.Text(), "lost\r\ntext");
      EXPECT_TRUE(s.output.TextChanged);
      EXPECT_TRUE(s.recovery.TimerAutosave.Enabled);
    } else {
      ButtonPRecover2Click(s);
      EXPECT_EQ(editor.Text(), "start text");
      EXPECT_FALSE(fs::exists(folder / "recovery.txt"));
      std::optional<fs::path> kept;
      for (const auto& e : fs::directory_iterator(folder)) kept = e.path();
      ASSERT_TRUE(kept);
      EXPECT_EQ(kept->filename().string().rfind("recovery-20", 0), 0u);
      EXPECT_EQ(ReadWholeFile(*kept), "lost\r\ntext");
    }
    EXPECT_FALSE(s.recovery.PanelRecover.Visible);
  }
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
