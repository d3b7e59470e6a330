/*
 * Pins down the text that the program and its sound player share, and the playing time worked out
 * from a WAV header. The text holds the mode, then the sound, then further list entries led by
 * "#", then top and left, then the player's own lines. Parsing, the finished check, marking and
 * rewriting all rely on that order, so the tests feed the result of one into another. The WAV test
 * builds its files byte by byte and stands apart from the rest.
 */
#include "media/klangbox_settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "media/companions.h"
#include "state/shared_state.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

using testing::CrLf;
using Lines = std::vector<std::string>;

TEST(KlangboxSettings, ReadsTheOrderOfEachMode) {
  struct Case {
    const char* what;
    std::string ini;
    std::string mode;
    Lines files;
    // Empty when the line is missing or isn't a number as a whole: "12a" gives no value rather
    // than 12, while "-300" is accepted.
    std::optional<int> top, left;
  };
  // The mode decides whether the "#" lines count: after a.wav, "3000" leaves #b.wav out, while "A"
  // and "B" take it without its "#". A bare "#" ends the list, so #d.wav is dropped, yet the 5 and
  // 6 behind it are still read as the geometry.
  const Case cases[] = {
      {"a word's sound",
       CrLf({"3000", "/l/hund.wav", "20", "1010", "volym=5"}),
       "3000",
       {"/l/hund.wav"},
       20,
       1010},
      {"a list",
       CrLf({"B", "a.wav", "#b.wav", "#c.wav", "5", "-300"}),
       "B",
       {"a.wav", "b.wav", "c.wav"},
       5,
       -300},
      {"one unit", CrLf({"A", "a.wav", "#b.wav", "5", "6"}), "A", {"a.wav", "b.wav"}, 5, 6},
      {"a single sound plays no list",
       CrLf({"3000", "a.wav", "#b.wav", "5", "6"}),
       "3000",
       {"a.wav"},
       5,
       6},
      {"the list ends at an empty entry",
       CrLf({"B", "a.wav", "#b.wav", "#", "#d.wav", "5", "6"}),
       "B",
       {"a.wav", "b.wav"},
       5,
       6},
      {"finished", CrLf({"B", "#a.wav", "#b.wav", "5", "6"}), "B", {}, 5, 6},
      {"nothing to play", CrLf({"B", "", "#b.wav", "5", "6"}), "B", {}, 5, 6},
      {"LF line ends", "B\na.wav\n#b.wav\n7\n8\n", "B", {"a.wav", "b.wav"}, 7, 8},
      {"no geometry", CrLf({"B", "a.wav"}), "B", {"a.wav"}, std::nullopt, std::nullopt},
      {"geometry that is no number",
       CrLf({"B", "a.wav", "x", "12a"}),
       "B",
       {"a.wav"},
       std::nullopt,
       std::nullopt},
      {"empty", "", "", {}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const KlangboxOrder order = ParseKlangboxIni(c.ini);
    EXPECT_EQ(order.mode, c.mode) << c.what;
    EXPECT_EQ(order.files, c.files) << c.what;
    EXPECT_EQ(order.top, c.top) << c.what;
    EXPECT_EQ(order.left, c.left) << c.what;
  }
}

// A text is finished when its second line is missing, empty or led by "#"; a later #b.wav changes
// nothing while a.wav stands unmarked. The last case parts its lines with a lone CR.
TEST(KlangboxSettings, TheFinishedMarkIsWhatSpelledSpeechWaitsFor) {
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"B\r\n", true},
      {CrLf({"B", "", "20"}), true},
      {CrLf({"B", "#a.wav", "20"}), true},
      {CrLf({"B", "a.wav", "#b.wav"}), false},
      {"3000\ra.wav\r", false},
  };
  for (const auto& [ini, finished] : cases) EXPECT_EQ(KlangboxListFinished(ini), finished) << ini;
  // Marking must lead to the finished state from each of these texts, the empty one included.
  for (const auto& [ini, finished] : cases) {
    EXPECT_TRUE(KlangboxListFinished(KlangboxMarkedFinished(ini))) << ini;
  }
}

// The player marks the list it played and keeps every other line, its own settings after the
// geometry among them; the program's next rewrite finds those settings where they stood.
TEST(KlangboxSettings, MarkingKeepsThePlayersOwnLines) {
  SharedState s = MakeStartupState();
  const std::string ini = CrLf({"3000", "a.wav", "20", "1010", "volym=5", "fönster=1"});
  const std::string marked = KlangboxMarkedFinished(ini);
  EXPECT_EQ(marked, CrLf({"3000", "#a.wav", "20", "1010", "Klar", "volym=5", "fönster=1"}));
  // A second marking adds neither another "#" nor another "Klar".
  EXPECT_EQ(KlangboxMarkedFinished(marked), marked);
  EXPECT_TRUE(ParseKlangboxIni(marked).files.empty());
  // The rewrite takes "Klar" out again and swaps in the new sound, but carries the geometry over
  // from the old text.
  EXPECT_EQ(KlangboxIni(s, marked, "3000", "c.wav"),
            CrLf({"3000", "c.wav", "20", "1010", "volym=5", "fönster=1"}));

  // A list's "#" lines stay before the geometry.
  const std::string list = CrLf({"B", "a.wav", "#b.wav", "20", "1010", "volym=5"});
  // Only a.wav gains a "#", as #b.wav has one already.
  EXPECT_EQ(KlangboxMarkedFinished(list),
            CrLf({"B", "#a.wav", "#b.wav", "20", "1010", "Klar", "volym=5"}));
  s.Playlist[1] = "c.wav";
  EXPECT_EQ(KlangboxIni(s, KlangboxMarkedFinished(list), "B", "c.wav"),
            CrLf({"B", "c.wav", "20", "1010", "volym=5"}));
}

// Lowest byte first, as RIFF stores its numbers: Le(16, 4) gives 10 00 00 00.
std::string Le(uint32_t v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}

// A WAV file of `dataBytes` bytes of sound at `byteRate`, a chunk of other data before the
// sound when `extra` is set, and a data size in the header that may claim more than there is.
std::string Wav(uint32_t byteRate, uint32_t dataBytes, bool extra = false, uint32_t claimed = 0) {
  // One channel of 16 bits makes 2 bytes a sample, so the sample rate is half the byte rate: 44100
  // gives 22050.
  std::string fmt = "fmt " + Le(16, 4) + Le(1, 2) + Le(1, 2) + Le(byteRate / 2, 4) +
                    Le(byteRate, 4) + Le(2, 2) + Le(16, 2);
  // The size says 5, but RIFF pads odd chunks to an even length, so a reader must step over 6
  // bytes to land on "data".
  std::string list = extra ? "LIST" + Le(5, 4) + "INFOx" + std::string(1, '\0') : "";
  std::string data = "data" + Le(claimed ? claimed : dataBytes, 4) + std::string(dataBytes, '\0');
  std::string body = "WAVE" + fmt + list + data;
  return "RIFF" + Le(static_cast<uint32_t>(body.size()), 4) + body;
}

// Seconds are the sound bytes really present over the byte rate: 8820 / 44100 = 0.2, and 4000 /
// 16000 = 0.25 although the header claims far more.
TEST(KlangboxSettings, WavDurationFromTheHeader) {
  testing::TempDir dir;
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<double> seconds;
  };
  const Case cases[] = {
      {"plain", Wav(44100, 44100 / 5), 0.2},
      {"a chunk before the data", Wav(16000, 8000, true), 0.5},
      {"a streamed size beyond the end", Wav(16000, 4000, false, 0x7ffff000), 0.25},
      {"no data chunk", "RIFF" + Le(4, 4) + "WAVE", std::nullopt},
      {"no WAV file", "MThd\0\0\0\6", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto path = dir.Write("s.wav", c.bytes).string();
    const std::optional<double> got = WavDurationSeconds(path);
    // Stops the test on a mismatch, because the comparison below reads both values.
    ASSERT_EQ(got.has_value(), c.seconds.has_value()) << c.what;
    if (got) {
      EXPECT_NEAR(*got, *c.seconds, 1e-9) << c.what;
    }
  }
  EXPECT_FALSE(WavDurationSeconds((dir.path() / "missing.wav").string()));
}

}  // namespace
}  // namespace ordvik
