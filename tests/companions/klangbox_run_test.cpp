// The media player as a process, without a sound device: it walks its list in real time and
// marks Klangbox.ini finished, and a newer start makes the older player stop.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/atomic_file_writer.h"
#include "base/line_reader.h"
#include "media/companions.h"
#include "media/klangbox_settings.h"
#include "state/shared_state.h"
#include "support/temp_lexicon.h"

extern char** environ;

namespace ordvik {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::string Le(uint32_t v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}

// Silence of `seconds` as 8 kHz 8-bit mono PCM.
std::string Wav(double seconds) {
  const auto n = static_cast<uint32_t>(seconds * 8000);
  const std::string fmt =
      "fmt " + Le(16, 4) + Le(1, 2) + Le(1, 2) + Le(8000, 4) + Le(8000, 4) + Le(1, 2) + Le(8, 2);
  const std::string body = "WAVE" + fmt + "data" + Le(n, 4) + std::string(n, '\x80');
  return "RIFF" + Le(static_cast<uint32_t>(body.size()), 4) + body;
}

struct Player {
  pid_t pid = -1;
  /// Waits up to `limit` for the player to end; its exit status, or -1 when it still runs.
  int Wait(std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
      }
      std::this_thread::sleep_for(10ms);
    }
    return -1;
  }
  ~Player() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
};

struct KlangboxRun : ::testing::Test {
  testing::TempDir dir;
  SharedState s = MakeStartupState();

  KlangboxRun() { s.ProgramDir = dir.str(); }
  std::string Ini() const { return ReadWholeFile(dir.path() / "Klangbox.ini"); }
  /// Klangbox.ini as spelled speech writes it for these sounds, over the player's settings.
  void Order(const std::vector<std::string>& files) {
    for (auto& entry : s.Playlist) entry.clear();
    for (size_t i = 0; i < files.size(); ++i) s.Playlist[i + 1] = files[i];
    std::string old;
    if (FileExists(dir.path() / "Klangbox.ini")) old = Ini();
    AtomicFileWriter out(dir.path() / "Klangbox.ini");
    out.Write(KlangboxIni(s, old, "B", files[0]));
    out.Commit();
  }
  std::string Sound(const std::string& name, double seconds) {
    return dir.Write(name, Wav(seconds)).string();
  }
  Player Start(const std::string& log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string logPath = (dir.path() / log).string();
    posix_spawn_file_actions_addopen(&actions, 2, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::string program = KLANGBOX, flag = "--program", folder = dir.str(), silent = "--tyst";
    char* argv[] = {program.data(), flag.data(), folder.data(), silent.data(), nullptr};
    Player p;
    EXPECT_EQ(posix_spawn(&p.pid, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    return p;
  }
  std::string Log(const std::string& log) const { return ReadWholeFile(dir.path() / log); }
  /// The time until the file shows the list played, at most `limit`.
  std::optional<double> UntilFinished(Clock::time_point start, std::chrono::seconds limit) const {
    while (Clock::now() - start < limit) {
      if (KlangboxListFinished(Ini())) {
        return std::chrono::duration<double>(Clock::now() - start).count();
      }
      std::this_thread::sleep_for(10ms);
    }
    return std::nullopt;
  }
};

TEST_F(KlangboxRun, WalksTheListInRealTimeAndMarksItFinished) {
  dir.Write("Klangbox.ini", "3000\r\nx.wav\r\n1\r\n2\r\nvolym=5\r\n");
  Order({Sound("a.wav", 0.3), Sound("b.wav", 0.4), (dir.path() / "saknas.wav").string(),
         Sound("c.wav", 0.3)});
  const std::string ordered = Ini();
  const auto start = Clock::now();
  Player p = Start("a.log");
  const std::optional<double> took = UntilFinished(start, 20s);
  ASSERT_TRUE(took) << Log("a.log");
  // 1.0 s of sound; the margin is for starting the player (slow under the sanitizers).
  EXPECT_GE(*took, 0.95) << Log("a.log");
  EXPECT_LE(*took, 1.0 + 8.0) << Log("a.log");
  EXPECT_EQ(p.Wait(5s), 0);
  EXPECT_EQ(Ini(), KlangboxMarkedFinished(ordered));
  EXPECT_NE(Log("a.log").find("hittar inte " + (dir.path() / "saknas.wav").string()),
            std::string::npos)
      << Log("a.log");
}

// What spelled speech watches for: the lock is held while the player plays and let go when it
// dies without marking its list.
TEST_F(KlangboxRun, APlayingPlayerHoldsItsLockUntilItEnds) {
  Order({Sound("lang.wav", 30.0)});
  Player p = Start("p.log");
  const auto until = Clock::now() + 20s;
  while (!KlangboxPlaying(dir.path()) && Clock::now() < until) std::this_thread::sleep_for(20ms);
  ASSERT_TRUE(KlangboxPlaying(dir.path())) << Log("p.log");
  kill(p.pid, SIGKILL);
  EXPECT_EQ(p.Wait(5s), 128);
  EXPECT_FALSE(KlangboxPlaying(dir.path()));
  EXPECT_FALSE(KlangboxListFinished(Ini()));
}

TEST_F(KlangboxRun, ANewStartStopsTheOlderPlayer) {
  Order({Sound("lang.wav", 30.0)});
  Player older = Start("older.log");
  // Once the older player plays, a new list is written and its player started.
  const auto until = Clock::now() + 20s;
  while (Log("older.log").find("spelar ") == std::string::npos && Clock::now() < until) {
    std::this_thread::sleep_for(20ms);
  }
  ASSERT_NE(Log("older.log").find("spelar "), std::string::npos) << Log("older.log");
  Order({Sound("kort.wav", 0.2)});
  const std::string ordered = Ini();
  const auto start = Clock::now();
  Player newer = Start("newer.log");
  EXPECT_EQ(older.Wait(5s), 0) << Log("older.log");
  const std::optional<double> took = UntilFinished(start, 20s);
  ASSERT_TRUE(took) << Log("newer.log");
  EXPECT_EQ(newer.Wait(5s), 0);
  EXPECT_EQ(Ini(), KlangboxMarkedFinished(ordered));
  EXPECT_NE(Log("older.log").find("slutar spela"), std::string::npos) << Log("older.log");
}

TEST_F(KlangboxRun, AListOfMissingFilesEndsThePlayerAndFreesItsLock) {
  Order({(dir.path() / "saknas1.wav").string(), (dir.path() / "saknas2.wav").string()});
  const std::string ordered = Ini();
  Player p = Start("p.log");
  EXPECT_EQ(p.Wait(20s), 0) << "the player still runs: " << Log("p.log");
  EXPECT_EQ(Ini(), KlangboxMarkedFinished(ordered));
  // The next start is not kept waiting for a player that is gone.
  Order({Sound("kort.wav", 0.2)});
  Player q = Start("q.log");
  EXPECT_EQ(q.Wait(20s), 0) << Log("q.log");
  EXPECT_EQ(Log("q.log").find("ger upp"), std::string::npos) << Log("q.log");
  EXPECT_TRUE(KlangboxListFinished(Ini())) << Log("q.log");
}

TEST_F(KlangboxRun, NothingToPlayLeavesTheFileAlone) {
  dir.Write("Klangbox.ini", "B\r\n#a.wav\r\n1\r\n2\r\n");
  Player p = Start("p.log");
  EXPECT_EQ(p.Wait(20s), 0);
  EXPECT_EQ(Ini(), "B\r\n#a.wav\r\n1\r\n2\r\n");
  std::filesystem::remove(dir.path() / "Klangbox.ini");
  Player q = Start("q.log");
  EXPECT_EQ(q.Wait(20s), 1);
  EXPECT_NE(Log("q.log").find("Klangbox.ini"), std::string::npos);
}

}  // namespace
}  // namespace ordvik
