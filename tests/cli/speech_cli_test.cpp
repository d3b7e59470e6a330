// ordvik-lex speak, make-sounds and make-spsp: the reader's units and sounds as JSON lines, and
// sounds recorded through a stand-in for espeak-ng that shows what it was given.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "app/program_folder.h"
#include "base/line_reader.h"
#include "media/entry_media.h"
#include "media/klangbox_settings.h"
#include "support/cli_runner.h"

namespace ordvik {
namespace {

using testing::ProgramFolder;
using testing::RunCli;

TEST(SpeakCli, PrintsEachUnitWithItsSounds) {
  ProgramFolder pf;
  pf.ShipKlangboxIni();
  for (const char* name : {"H", "e", "j", "utrp", "nyrad", "paus1"}) {
    pf.Write(std::string("spsp/") + name + ".wav", "");
  }
  pf.Write("text/ljud/du.wav", "");
  pf.Write("text.txt", "Hej du!\n<b>\n");
  const auto r = RunCli(
      {"speak", "--program", pf.root.str(), "--output-dir", pf.Path("text"), pf.Path("text.txt")});
  ASSERT_EQ(r.rc, 0) << r.err;
  const std::string s = pf.Path("spsp/"), t = pf.Path("text/ljud/");
  EXPECT_EQ(r.out, "{\"unit\":\"Hej\",\"playlist\":[\"" + s + "H.wav\",\"" + s + "e.wav\",\"" + s +
                       "j.wav\"]}\n"
                       "{\"unit\":\"du!\",\"playlist\":[\"" +
                       t + "du.wav\",\"" + s +
                       "utrp.wav\"]}\n"
                       "{\"unit\":\"\\r\",\"playlist\":[\"" +
                       s +
                       "nyrad.wav\"]}\n"
                       "{\"unit\":\"<\",\"playlist\":[\"\"]}\n"
                       "{\"unit\":\"b\",\"playlist\":[\"\"]}\n"
                       "{\"unit\":\">\",\"playlist\":[\"\"]}\n"
                       "{\"unit\":\"\\r\",\"playlist\":[\"" +
                       s + "nyrad.wav\"]}\n");
  // The player's file is written as the window writes it, in the program folder named.
  EXPECT_EQ(ParseKlangboxIni(ReadWholeFile(pf.Path("Klangbox.ini"))).files,
            std::vector<std::string>{s + "nyrad.wav"});
}

TEST(SpeakCli, RefusesWhatIsNotThere) {
  ProgramFolder pf;
  pf.Write("text.txt", "a b\n");
  EXPECT_EQ(RunCli({"speak", pf.Path("saknas.txt")}).rc, 1);
  EXPECT_EQ(RunCli({"speak", "--program", pf.Path("ingen"), pf.Path("text.txt")}).rc, 1);
  EXPECT_EQ(RunCli({"speak", "--lex1", pf.Path("ingen"), pf.Path("text.txt")}).rc, 1);
  EXPECT_EQ(RunCli({"speak"}).rc, 2);
  // A program folder without the media player's settings file plays nothing and says why.
  pf.Write("spsp/a.wav", "");
  const auto noIni = RunCli({"speak", "--program", pf.root.str(), pf.Path("text.txt")});
  EXPECT_EQ(noIni.rc, 1);
  EXPECT_NE(noIni.err.find("Hittar inte mediaspelarens inställningsfil " + pf.Path("Klangbox.ini")),
            std::string::npos)
      << noIni.err;
  // Without a program folder a fresh one is used and removed: nothing is left behind.
  const auto r = RunCli({"speak", pf.Path("text.txt")});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out,
            "{\"unit\":\"a\",\"playlist\":[\"\"]}\n{\"unit\":\"b\",\"playlist\":[\"\"]}\n"
            "{\"unit\":\"\\r\",\"playlist\":[\"\"]}\n");
}

// A stand-in for espeak-ng: writes its arguments and the text it read into the sound file.
struct FakeEspeak {
  testing::TempDir dir;
  FakeEspeak() {
    const auto script =
        dir.Write("espeak", "#!/bin/sh\nout=$4\n{ echo \"$1 $2\"; cat; } > \"$out\"\n");
    ::chmod(script.c_str(), 0755);
    ::setenv("ORDVIK_ESPEAK", script.c_str(), 1);
  }
  ~FakeEspeak() { ::unsetenv("ORDVIK_ESPEAK"); }
};

TEST(MakeSoundsCli, SpeaksEveryHeadwordIntoLjudWithoutAShell) {
  FakeEspeak espeak;
  ProgramFolder pf;
  pf.FullLexicon("sven", 'h',
                 {".hund", "dog", ".h\xE4st", "horse", ".$(touch x)'\"", "odd", ".a/b", "slash"});
  pf.Write("lex/sven/ljud/hund.wav", "egen");
  const auto r = RunCli({"make-sounds", "--voice", "sv+f2", pf.Path("lex/sven")});
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(ReadWholeFile(pf.Path("lex/sven/ljud/hund.wav")), "egen");  // the user's own stays
  EXPECT_EQ(ReadWholeFile(pf.Path("lex/sven/ljud/häst.wav")), "-v sv+f2\nhäst\n");
  EXPECT_EQ(ReadWholeFile(pf.Path("lex/sven/ljud/$(touch x)'\".wav")), "-v sv+f2\n$(touch x)'\"\n");
  EXPECT_FALSE(std::filesystem::exists(pf.Path("x")));
  EXPECT_FALSE(std::filesystem::exists(pf.Path("lex/sven/ljud/a")));
  EXPECT_NE(r.err.find("Ljud 3 av 3"), std::string::npos) << r.err;  // the progress line
  EXPECT_NE(r.out.find("2 ljud inspelade, 1 fanns redan"), std::string::npos) << r.out;
}

TEST(MakeSoundsCli, SpeaksAnEightBitLexiconInTheLettersOfItsCharset) {
  FakeEspeak espeak;
  ProgramFolder pf;
  // "привет" in the Cyrillic code page, which the teck.tab names by 204.
  const std::string privet = "\xEF\xF0\xE8\xE2\xE5\xF2";
  pf.FullLexicon("rusv", 'p', {"." + privet, "hej"});
  pf.Write("lex/rusv/teck.tab",
           "Kodtext\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n204\r\n");
  const auto r = RunCli({"make-sounds", "--voice", "ru", pf.Path("lex/rusv")});
  ASSERT_EQ(r.rc, 0) << r.err;
  // The file is named as the media step looks for the word's bytes; the voice hears the word.
  const std::string file = MediaFileName("", privet, ".wav");
  EXPECT_EQ(ReadWholeFile(pf.Path("lex/rusv/ljud/" + file)), "-v ru\nпривет\n");
}

TEST(MakeSoundsCli, ASpeechProgramThatFailsStopsTheRun) {
  testing::TempDir dir;
  const auto script = dir.Write("espeak", "#!/bin/sh\nexit 3\n");
  ::chmod(script.c_str(), 0755);
  ::setenv("ORDVIK_ESPEAK", script.c_str(), 1);
  ProgramFolder pf;
  pf.FullLexicon("sven", 'h', {".hund", "dog"});
  const auto r = RunCli({"make-sounds", pf.Path("lex/sven")});
  ::unsetenv("ORDVIK_ESPEAK");
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("hund"), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::is_empty(pf.Path("lex/sven/ljud")));  // no half-written sound
  ::setenv("ORDVIK_ESPEAK", (dir.path() / "saknas").c_str(), 1);
  EXPECT_EQ(RunCli({"make-sounds", pf.Path("lex/sven")}).rc, 1);
  ::unsetenv("ORDVIK_ESPEAK");
}

TEST(MakeSpspCli, RecordsTheLettersMarksAndPauses) {
  FakeEspeak espeak;
  testing::TempDir dir;
  const auto r = RunCli({"make-spsp", dir.str() + "/spsp"});
  ASSERT_EQ(r.rc, 0) << r.err;
  const std::pair<const char*, const char*> spoken[] = {
      {"w", "dubbelve"}, {"W", "dubbelve"},      {"ä", "ä"},          {"Ö", "ö"},    {"7", "sju"},
      {"dot", "punkt"},  {"frg", "frågetecken"}, {"nyrad", "ny rad"}, {",", "komma"}};
  for (const auto& [name, said] : spoken) {
    EXPECT_EQ(ReadWholeFile(dir.path() / "spsp" / (std::string(name) + ".wav")),
              std::string("-v sv\n") + said + "\n")
        << name;
  }
  const auto pause1 = WavDurationSeconds((dir.path() / "spsp/paus1.wav").string());
  const auto pause3 = WavDurationSeconds((dir.path() / "spsp/paus3.wav").string());
  ASSERT_TRUE(pause1 && pause3);
  EXPECT_LT(*pause1, *pause3);
  // A second run records nothing that is there.
  EXPECT_NE(RunCli({"make-spsp", dir.str() + "/spsp"}).out.find("0 ljud"), std::string::npos);
}

}  // namespace
}  // namespace ordvik
