/*
 * Looks up words against small folders of sounds, pictures, comments and web files, and checks
 * what the media step picks and leaves in the state. Files may lie in the folders of either
 * lexicon, of the output file or of the list that was hit, and much of the testing is about which
 * folder wins. The picture tests go on from there by calling the timer and click handlers
 * directly, so no real time passes. The web tests follow proposals from the web file into the
 * entry buffer, their table and the proposal boxes.
 */
#include "media/entry_media.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "lexicon/lookup.h"
#include "media_fixture.h"
#include "support/started_program.h"

namespace ordvik {
namespace {

using testing::CrLf;
using testing::MediaFixture;
using Lines = std::vector<std::string>;

// A word that is not UTF-8 is read as Latin-1 and written as UTF-8, so the byte E4 becomes C3 A4.
// A word that already is UTF-8 is not converted twice. An empty result means that the word cannot
// name a file, as with a slash, a zero byte or no characters.
TEST(MediaFileName, WordBytesNameFilesByTheirLatin1Characters) {
  EXPECT_EQ(MediaFileName("", "katt", ".wav"), "katt.wav");
  EXPECT_EQ(MediaFileName("0!", "katt", ".bmp"), "0!katt.bmp");
  EXPECT_EQ(MediaFileName("", "h\xE4st", ".jpg"), "h\xC3\xA4st.jpg");      // the byte 228 is ä
  EXPECT_EQ(MediaFileName("", "h\xC3\xA4st", ".jpg"), "h\xC3\xA4st.jpg");  // a UTF-8 lexicon
  EXPECT_EQ(MediaFileName("", "a/b", ".jpg"), "");
  // The length is given because a string built from the bare literal would end at the zero byte
  // and be just "a".
  EXPECT_EQ(MediaFileName("", std::string("a\0b", 3), ".jpg"), "");
  EXPECT_EQ(MediaFileName("", "", ".jpg"), "");
}

TEST(MediaStep, SoundFolderOrderAndExtensionOrder) {
  struct Case {
    const char* what;
    Lines files;
    std::string list;  // ListFileDir, relative; empty for none
    std::string played;
  };
  // The folder is settled first and the extension second. A folder counts when it holds a sound of
  // the word, and a later one replaces an earlier one: in the third case lista/ljud has just
  // katt.cda, yet it beats the katt.wav in text/ljud.
  const Case cases[] = {
      {"lexicon 2's folder", {"lex/ensv/ljud/katt.wav"}, "", "lex/ensv/ljud/katt.wav"},
      // The output file's folder holds a sound of the word, so it is the sound folder; it has no
      // katt.wav, so katt.mp3 plays.
      {"the output file's folder wins",
       {"lex/ensv/ljud/katt.wav", "text/ljud/katt.mp3"},
       "",
       "text/ljud/katt.mp3"},
      {"the list hit's folder is tried last",
       {"text/ljud/katt.wav", "lista/ljud/katt.cda"},
       "lista",
       "lista/ljud/katt.cda"},
      {"wav before mid before cda before mp3",
       {"lex/ensv/ljud/katt.mp3", "lex/ensv/ljud/katt.cda", "lex/ensv/ljud/katt.mid"},
       "",
       "lex/ensv/ljud/katt.mid"},
      {"lexicon 1's folder is not tried", {"lex/sven/ljud/katt.wav"}, "", ""},
      {"nothing", {}, "", ""},
  };
  for (const Case& c : cases) {
    // A new fixture for each case, so files and recorded starts from one case cannot decide the
    // next.
    MediaFixture f;
    f.ShipKlangboxIni();
    for (const std::string& file : c.files) f.File(file);
    if (!c.list.empty()) f.s.lookup.ListFileDir = f.Path(c.list);
    f.Step("katt");
    if (c.played.empty()) {
      EXPECT_TRUE(f.starter.calls.empty()) << c.what;
      continue;
    }
    EXPECT_EQ(f.s.media.SoundPath, f.Path(c.played)) << c.what;
    ASSERT_EQ(f.starter.calls, Lines{f.Path("Tillb/Klangbox")}) << c.what;
    const Lines ini = f.IniLines("Klangbox.ini");
    ASSERT_GE(ini.size(), 2u) << c.what;
    EXPECT_EQ(ini[0], "3000") << c.what;
    EXPECT_EQ(ini[1], f.Path(c.played)) << c.what;
  }
}

TEST(MediaStep, PointerFileNamesTheSound) {
  struct Case {
    const char* what;
    std::string pointer;  // "@" stands for the program folder
    std::string played;   // relative; empty for nothing played
  };
  const Case cases[] = {
      {"a name in the sound folder", CrLf({"mjau.wav", "ignored"}), "lex/ensv/ljud/mjau.wav"},
      {"a file that exists as named", "@/ljudfiler/mjau.mid\r\n", "ljudfiler/mjau.mid"},
      {"a name that is nowhere", "saknas.wav\r\n", ""},
      {"an empty pointer", "", ""},
  };
  for (const Case& c : cases) {
    MediaFixture f;
    f.ShipKlangboxIni();
    std::string pointer = c.pointer;
    // The temporary folder's path is known only at run time, so the table writes @ and the full
    // path is put in here.
    if (!pointer.empty() && pointer[0] == '@') pointer.replace(0, 1, f.root.str());
    f.File("lex/ensv/ljud/katt.txt", pointer);
    // Both targets exist in every case, so what plays depends on the pointer alone. Just its first
    // line counts: "ignored" in the first case has no effect.
    f.File("lex/ensv/ljud/mjau.wav");
    f.File("ljudfiler/mjau.mid");
    f.Step("katt");
    if (c.played.empty()) {
      EXPECT_TRUE(f.starter.calls.empty()) << c.what;
    } else {
      EXPECT_EQ(f.s.media.SoundPath, f.Path(c.played)) << c.what;
      EXPECT_EQ(f.starter.calls.size(), 1u) << c.what;
    }
  }
}

// A pointer comes with the lexicon: a name that leads out of the program folder, or out of the
// sound folder when taken within it, plays nothing, even where such a file exists.
TEST(MediaStep, APointerReachesNoFurtherThanTheProgramFolder) {
  testing::TempDir elsewhere;
  const std::string outside = elsewhere.Write("hem/mjau.wav", "").string();
  // These are an absolute path, two climbs out of the folder and one short step up. The substr
  // drops the leading slash so that the path can be joined to the dots.
  for (const std::string& pointer :
       {outside, "../../../../" + outside.substr(1), std::string("../mjau.wav"),
        std::string("../../../../../../../../../../../../../../../../../etc/hostname")}) {
    SCOPED_TRACE(pointer);
    MediaFixture f;
    f.File("lex/ensv/ljud/katt.txt", pointer + "\r\n");
    // The target of "../mjau.wav" exists and lies inside the program folder, but outside the sound
    // folder. So silence here means the name was refused, not that the file was missing.
    f.File("lex/ensv/mjau.wav");
    f.Step("katt");
    EXPECT_TRUE(f.starter.calls.empty());
    EXPECT_FALSE(FileExists(f.Path("Klangbox.ini")));
  }
}

TEST(MediaStep, WithoutAStarterNothingIsWrittenOrStarted) {
  MediaFixture f;
  f.s.Starter = nullptr;
  f.File("lex/ensv/ljud/katt.wav");
  f.Step("katt");
  // The sound is still chosen and its path kept; it is the writing of the settings file and the
  // start that are skipped.
  EXPECT_EQ(f.s.media.SoundPath, f.Path("lex/ensv/ljud/katt.wav"));
  EXPECT_FALSE(FileExists(f.Path("Klangbox.ini")));
}

TEST(MediaStep, PictureChoice) {
  struct Case {
    const char* what;
    Lines files;
    std::string shown;  // relative; empty for no picture
    bool hold;
  };
  // Again the folder is chosen before the file. Inside it a frame file, whose name begins with 0,
  // goes before the plain bmp, and the bmp before the jpg. An exclamation mark after the frame
  // number marks a frame to hold.
  const Case cases[] = {
      {"jpg alone", {"lex/ensv/bild/katt.jpg"}, "lex/ensv/bild/katt.jpg", false},
      {"bmp over jpg",
       {"lex/ensv/bild/katt.jpg", "lex/ensv/bild/katt.bmp"},
       "lex/ensv/bild/katt.bmp",
       false},
      {"a frame over bmp",
       {"lex/ensv/bild/katt.bmp", "lex/ensv/bild/0katt.bmp"},
       "lex/ensv/bild/0katt.bmp",
       false},
      {"a hold frame", {"lex/ensv/bild/0!katt.bmp"}, "lex/ensv/bild/0!katt.bmp", true},
      // Active lexicon, then list hit, then output file: the last folder found wins.
      {"the active lexicon's folder",
       {"lex/ensv/bild/katt.jpg", "lex/sven/bild/katt.jpg"},
       "lex/sven/bild/katt.jpg",
       false},
      {"the output file's folder last",
       {"lex/sven/bild/katt.jpg", "text/bild/0katt.bmp"},
       "text/bild/0katt.bmp",
       false},
      // The chosen folder is the only one shown from: lexicon 2's bmp is not taken.
      {"one folder", {"lex/ensv/bild/katt.bmp", "text/bild/katt.jpg"}, "text/bild/katt.jpg", false},
      {"nothing", {"lex/ensv/bild/hund.jpg"}, "", false},
  };
  for (const Case& c : cases) {
    MediaFixture f;
    for (const std::string& file : c.files) f.File(file);
    f.Step("katt");
    const MediaState& m = f.s.media;
    if (c.shown.empty()) {
      EXPECT_FALSE(m.PanelBild.Visible) << c.what;
      EXPECT_TRUE(m.ImagePBild1File.empty()) << c.what;
      EXPECT_FALSE(m.Bildbort1.Enabled) << c.what;
      // The comment box is 530 wide when it has the space to itself and 310 beside a picture, so
      // the width tells whether room was made.
      EXPECT_EQ(m.SynEdit3Width, 530) << c.what;
      continue;
    }
    EXPECT_TRUE(m.PanelBild.Visible) << c.what;
    EXPECT_EQ(m.ImagePBild1File, f.Path(c.shown)) << c.what;
    EXPECT_EQ(m.FrameHold, c.hold) << c.what;
    EXPECT_TRUE(m.Bildbort1.Enabled) << c.what;
    EXPECT_EQ(m.SynEdit3Width, 310) << c.what;
    EXPECT_TRUE(m.Timer5.Enabled) << c.what;
  }
}

TEST(MediaStep, CommentDocumentReplacesTheCommentBox) {
  MediaFixture f;
  f.s.lookup.SynEdit3.Lines = {"från kommentarfilen"};
  // The byte E4 is Latin-1 for ä and must reach the box as the two UTF-8 bytes C3 A4.
  f.File("lex/ensv/kom/katt.rtf", CrLf({"Katten jamar.", "R\xE4v"}));
  f.Step("katt");
  EXPECT_EQ(f.s.lookup.SynEdit3.Lines, (Lines{"Katten jamar.", "R\xC3\xA4v"}));

  // The output file's folder has its own; a word without one leaves the box alone.
  f.File("text/kom/katt.rtf", "Egen\r\n");
  f.Step("katt");
  EXPECT_EQ(f.s.lookup.SynEdit3.Lines, Lines{"Egen"});
  f.Step("hund");
  EXPECT_EQ(f.s.lookup.SynEdit3.Lines, Lines{"Egen"});
}

TEST(MediaStep, AWordThatCannotNameAFileHasNoMedia) {
  MediaFixture f;
  f.File("lex/ensv/bild/a.jpg");
  f.File("lex/ensv/ljud/b.wav");
  f.Step("../a");
  EXPECT_FALSE(f.s.media.PanelBild.Visible);
  // Joined to the sound folder and shortened as text, this leads back to ljud/b.wav, which exists.
  // The word must therefore be refused for its slashes, before any path is made from it.
  f.Step("x/../../ljud/b");
  EXPECT_TRUE(f.starter.calls.empty());
}

// Adds short names for picture files in lexicon 2's folder. The tests use TEST and create this
// object themselves, so one test can hold more than one.
struct PictureTimers : MediaFixture {
  void Frames(std::initializer_list<const char*> names) {
    for (const char* name : names) File(std::string("lex/ensv/bild/") + name);
  }
  std::string Shown() const {
    const std::string& file = s.media.ImagePBild1File;
    // With no picture the path is empty and rfind returns npos; adding 1 wraps to 0, so the result
    // is an empty string and not an exception.
    return file.substr(file.rfind('/') + 1);
  }
};

TEST(PictureTimers, BothTimersRunFromTheStartAndKeepThePanelHidden) {
  PictureTimers f;
  EXPECT_TRUE(f.s.media.Timer5.Enabled);
  EXPECT_EQ(f.s.media.Timer5.Interval, 2000);
  EXPECT_TRUE(f.s.media.Timer6.Enabled);
  EXPECT_EQ(f.s.media.Timer6.Interval, 500);
  EXPECT_EQ(f.s.media.Bildbort1.Caption, "Dölj bild");
  EXPECT_FALSE(f.s.media.Bildbort1.Enabled);
  // Both timers run before there is a picture, so their first ticks must leave the hidden panel
  // and the comment box as they are.
  Timer6Timer(f.s);
  Timer5Timer(f.s);
  EXPECT_FALSE(f.s.media.PanelBild.Visible);
  EXPECT_EQ(f.s.lookup.SynEdit3.Lines, Lines{});
  EXPECT_EQ(f.s.media.SynEdit3Width, 530);
}

TEST(PictureTimers, APictureGoesAfterTwoSecondsUnlessKept) {
  PictureTimers f;
  f.Frames({"katt.jpg"});
  f.Step("katt");
  MediaState& m = f.s.media;
  EXPECT_TRUE(m.PanelBild.Visible);
  EXPECT_TRUE(m.Timer5.Enabled);
  EXPECT_FALSE(m.Timer6.Enabled);  // a still picture does not animate
  // Calling the handler stands for the two seconds having passed.
  Timer5Timer(f.s);
  EXPECT_FALSE(m.PanelBild.Visible);
  EXPECT_EQ(m.SynEdit3Width, 530);
  EXPECT_EQ(m.Bildbort1.Caption, "Visa bild");

  // "Visa bild": the picture comes back and stays, also through the next lookup.
  Bildbort1Click(f.s);
  EXPECT_TRUE(m.PictureKept);
  EXPECT_TRUE(m.PanelBild.Visible);
  EXPECT_EQ(m.SynEdit3Width, 310);
  EXPECT_EQ(m.Bildbort1.Caption, "Dölj bild");
  EXPECT_FALSE(m.Timer5.Enabled);
  f.Step("katt");
  EXPECT_FALSE(m.Timer5.Enabled);
  EXPECT_TRUE(m.PanelBild.Visible);

  // "Dölj bild": the timer runs again and takes the picture away.
  const int starts = m.Timer5.Starts;
  Bildbort1Click(f.s);
  EXPECT_FALSE(m.PictureKept);
  EXPECT_EQ(m.Bildbort1.Caption, "Visa bild");
  EXPECT_TRUE(m.Timer5.Enabled);
  EXPECT_GT(m.Timer5.Starts, starts);
  Timer5Timer(f.s);
  EXPECT_FALSE(m.PanelBild.Visible);
}

TEST(PictureTimers, ANewPictureRestartsItsTime) {
  PictureTimers f;
  f.Frames({"katt.jpg", "hund.jpg"});
  f.Step("katt");
  // The timer is already running for the cat. Without a new start the dog would get just what is
  // left of the cat's two seconds.
  const int starts = f.s.media.Timer5.Starts;
  f.Step("hund");
  EXPECT_GT(f.s.media.Timer5.Starts, starts);
  EXPECT_EQ(f.Shown(), "hund.jpg");
}

// Without "Visa bild" the picture of one word never stays beside the next word's lookup.
TEST(PictureTimers, ALookupWithoutAPictureLetsThePictureBeforeGo) {
  PictureTimers f;
  f.Frames({"katt.jpg"});
  f.Step("katt");
  MediaState& m = f.s.media;
  const int starts = m.Timer5.Starts;
  f.Step("sol");
  EXPECT_TRUE(m.PanelBild.Visible);
  EXPECT_TRUE(m.Timer5.Enabled) << "the cat would stay beside sol";
  EXPECT_EQ(m.Timer5.Starts, starts) << "its two seconds run on, not from the new lookup";
  Timer5Timer(f.s);
  EXPECT_FALSE(m.PanelBild.Visible);

  // An enlarged picture has no time running: the next word without a picture gives it two
  // seconds.
  f.Step("katt");
  // A click enlarges the picture and stops its timer, so that it can be looked at for as long as
  // wanted.
  ImagePBild1Click(f.s);
  ASSERT_FALSE(m.Timer5.Enabled);
  f.Step("sol");
  EXPECT_TRUE(m.Timer5.Enabled);
  EXPECT_GT(m.Timer5.Starts, starts);

  // With "Visa bild" it stays.
  Bildbort1Click(f.s);
  f.Step("sol");
  EXPECT_FALSE(m.Timer5.Enabled);
  EXPECT_TRUE(m.PanelBild.Visible);
}

TEST(PictureTimers, APictureTheWindowCannotShowIsReported) {
  PictureTimers f;
  f.Frames({"katt.jpg"});
  f.Step("katt");
  // Called here by hand to report that the file could not be shown. The panel must go and the
  // comment box get its width back, as if there were no picture, and the message names the file
  // without its folder.
  ImagePBild1LoadFailed(f.s);
  EXPECT_FALSE(f.s.media.PanelBild.Visible);
  EXPECT_EQ(f.s.media.SynEdit3Width, 530);
  EXPECT_TRUE(f.s.lookup.Edit5.Visible);
  EXPECT_NE(f.s.lookup.Edit5.Text.find("katt.jpg"), std::string::npos) << f.s.lookup.Edit5.Text;
  EXPECT_EQ(f.s.lookup.Edit5.Text.rfind("Bilden katt.jpg kan inte visas", 0), 0u)
      << f.s.lookup.Edit5.Text;
}

TEST(PictureTimers, AnimationHoldsItsFirstFrameAndStopsAtNine) {
  PictureTimers f;
  f.Frames({"0!katt.bmp", "1katt.bmp", "2!katt.bmp", "3katt.bmp", "4katt.bmp", "5katt.bmp",
            "6katt.bmp", "7katt.bmp", "8katt.bmp", "9katt.bmp"});
  MediaState& m = f.s.media;
  Bildbort1Click(f.s);        // "Visa bild": frames step instead of the picture going
  SetEdit1Text(f.s, "katt");  // a lookup lets animations run
  EXPECT_EQ(f.Shown(), "0!katt.bmp");
  EXPECT_TRUE(m.Timer6.Enabled);
  EXPECT_EQ(m.Timer6.Interval, 3000);

  struct Tick {
    const char* shown;
    int interval;
  };
  // One tick moves one frame on, and the new file's name sets the time to the next tick: 3000 for
  // a name with an exclamation mark, otherwise 500. So 2!katt.bmp sets 3000 and 3katt.bmp sets it
  // back to 500. The last two ticks find no frame after 9 and stay there with the timer still
  // running.
  const Tick ticks[] = {{"1katt.bmp", 500}, {"2!katt.bmp", 3000}, {"3katt.bmp", 500},
                        {"4katt.bmp", 500}, {"5katt.bmp", 500},   {"6katt.bmp", 500},
                        {"7katt.bmp", 500}, {"8katt.bmp", 500},   {"9katt.bmp", 500},
                        {"9katt.bmp", 500}, {"9katt.bmp", 500}};
  for (const Tick& t : ticks) {
    Timer6Timer(f.s);
    EXPECT_EQ(f.Shown(), t.shown);
    EXPECT_EQ(m.Timer6.Interval, t.interval) << t.shown;
    EXPECT_TRUE(m.Timer6.Enabled) << t.shown;
    EXPECT_LE(m.FrameNo, 9);
  }
}

TEST(PictureTimers, WithoutVisaBildTheFirstFrameTickHidesTheAnimation) {
  PictureTimers f;
  f.Frames({"0katt.bmp", "1katt.bmp"});
  SetEdit1Text(f.s, "katt");
  EXPECT_TRUE(f.s.media.PanelBild.Visible);
  // The picture is not kept, so the tick hides the panel instead of moving on to 1katt.bmp.
  Timer6Timer(f.s);
  EXPECT_FALSE(f.s.media.PanelBild.Visible);
  EXPECT_EQ(f.s.media.SynEdit3Width, 530);
}

TEST(PictureTimers, ClicksEnlargeStepAndShrink) {
  PictureTimers f;
  f.Frames({"katt.jpg", "0katt.bmp", "1katt.bmp", "2katt.bmp"});
  MediaState& m = f.s.media;
  // The picture is marked as kept before the lookup, so Timer5 does not take it away between the
  // clicks.
  Bildbort1Click(f.s);
  f.Step("katt");
  ImagePBild1Click(f.s);  // the small picture grows to the animation's first frame
  EXPECT_EQ(m.PanelBildBounds.Height, 400);
  EXPECT_EQ(m.PanelBildBounds.Width, 600);
  EXPECT_EQ(m.PanelBildBounds.Left, 156);
  EXPECT_EQ(f.Shown(), "0katt.bmp");
  EXPECT_FALSE(m.Timer5.Enabled);

  // A click on the large picture steps a frame by hand after a list hit's lookup.
  f.s.lookup.CallMedia = false;
  m.AnimateOn = false;
  ImagePBild1Click(f.s);
  EXPECT_EQ(f.Shown(), "1katt.bmp");
  ImagePBild1Click(f.s);
  EXPECT_EQ(f.Shown(), "2katt.bmp");

  // A double click undoes the enlarging: the panel is small again, the animation returns to frame
  // 0 and runs by its timer.
  ImagePBild1DblClick(f.s);
  EXPECT_TRUE(m.AnimateOn);
  EXPECT_EQ(m.FrameNo, 0);
  EXPECT_EQ(m.PanelBildBounds.Height, 120);
  EXPECT_EQ(m.PanelBildBounds.Left, 576);
  EXPECT_EQ(f.Shown(), "0katt.bmp");
  EXPECT_TRUE(m.Timer6.Enabled);
  ImagePBild1DblClick(f.s);  // only the large picture answers a double click
  EXPECT_EQ(m.PanelBildBounds.Height, 120);
}

// The web file's proposals go after the record's lines, with their tables.
struct WebProposals : MediaFixture {
  // Puts a record in the buffer as a lookup would. The buffer counts from 1, so line i of the
  // vector goes to slot i + 1, and EntryCount is also the last slot used.
  void Record(const Lines& lines) {
    LookupState& L = s.lookup;
    L.EntryCount = static_cast<int>(lines.size());
    L.LastLineIndex = L.EntryCount;
    for (size_t i = 0; i < lines.size(); ++i) L.EntryBuffer[i + 1] = lines[i];
  }
  Lines Buffer() const {
    // Starts at slot 1 for the same reason; slot 0 is not part of the record.
    return {s.lookup.EntryBuffer.begin() + 1,
            s.lookup.EntryBuffer.begin() + 1 + s.lookup.EntryCount};
  }
  void Web(const Lines& lines) { File("lex/sven/web/web.txt", CrLf(lines)); }
};

TEST(WebProposals, SlotLimitAndWordSourceLines) {
  struct Case {
    const char* what;
    Lines record;
    Lines web;
    Lines added;
  };
  // Of the number lines the first is the slot limit and the second the word source. The limit
  // counts the record's own lines too: .katt, cat and puss fill three slots, so a limit of 4
  // leaves room for one proposal. Number lines take effect from where they stand, so a proposal
  // before them is added regardless.
  const Case cases[] = {
      {"no number lines",
       {".katt", "cat"},
       {"<\"a\"\"\"", "<\"b\"\"\""},
       {"<\"a\"\"\"", "<\"b\"\"\""}},
      // The buffer reaches the limit of 4 slots after one proposal.
      {"the slot limit",
       {".katt", "cat", "puss"},
       {"4", "2", "<\"a\"\"\"", "<\"b\"\"\"", "<\"c\"\"\""},
       {"<\"a\"\"\""}},
      // A first number line of 0 sets no limit: the next number line is read as the limit,
      // and a record with one translation fills 3 slots after one proposal.
      {"0 then 2 is a limit of 2",
       {".katt", "cat"},
       {"<Wikipedia \"a\"\"\"", "0", "2", "<Wiktionary \"b\"\"\""},
       {"<Wikipedia \"a\"\"\""}},
      {"the help's example: a limit of 9, the word from the headword",
       {".katt", "cat", "puss"},
       {"\xC3=%C3", " =_", "9", "1", "<Wiktionary \"https://sv.wiktionary.org/wiki/\"\""},
       {"<Wiktionary \"https://sv.wiktionary.org/wiki/\"\""}},
      {"a word source of 5 stops the proposals",
       {".katt"},
       {"<\"a\"\"\"", "9", "5", "<\"b\"\"\""},
       {"<\"a\"\"\""}},
      {"the end marker",
       {".katt"},
       {"<\"a\"\"\"", "\xFF\xFF\xFF\xFF\xFF", "<\"b\"\"\""},
       {"<\"a\"\"\""}},
      // Eleven proposals: the eleventh has no entry of the table and is not added.
      {"ten entries",
       {".katt"},
       {"http://1", "http://2", "http://3", "http://4", "http://5", "http://6", "http://7",
        "http://8", "http://9", "http://10", "http://11"},
       {"http://1", "http://2", "http://3", "http://4", "http://5", "http://6", "http://7",
        "http://8", "http://9", "http://10"}},
  };
  for (const Case& c : cases) {
    WebProposals f;
    f.Record(c.record);
    f.Web(c.web);
    f.Step("katt");
    Lines expected = c.record;
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(f.Buffer(), expected) << c.what;
    EXPECT_EQ(f.s.media.WebCount, static_cast<int>(c.added.size())) << c.what;
    // FirstWebSlot is the last slot of the record, so table entry i belongs to buffer slot
    // FirstWebSlot + i. With .katt and cat it is 2, and entry 1 is in slot 3.
    EXPECT_EQ(f.s.media.FirstWebSlot, static_cast<int>(c.record.size())) << c.what;
    EXPECT_EQ(f.s.lookup.LastLineIndex, static_cast<int>(expected.size())) << c.what;
    for (size_t i = 0; i < c.added.size(); ++i) {
      EXPECT_EQ(f.s.media.WebTable[i + 1].Line, c.added[i]) << c.what;
    }
  }
}

TEST(WebProposals, NumberLinesAndTablesBelongToTheirEntries) {
  WebProposals f;
  f.Record({".katt", "cat"});
  // A proposal takes the numbers and the replacement lines read before it. The limit stays 9 for
  // both, while the lone 2 in the middle changes the word source for the second.
  f.Web({"9", "1", "\xC3=%C3", "\xA4=%A4", "\xB6=%B6", "<\"x\"\"\"", "2", "a=b", "<\"y\"\"\""});
  f.Step("katt");
  const MediaState& m = f.s.media;
  ASSERT_EQ(m.WebCount, 2);
  EXPECT_EQ(m.WebSlotLimit, 9);
  EXPECT_EQ(m.WebTable[1].SlotLimit, 9);
  EXPECT_EQ(m.WebTable[1].WordSource, 1);
  // The byte before the equals sign goes into Code and the text after it into Text, both counted
  // from 1.
  EXPECT_EQ(m.WebTable[1].Code[1], '\xC3');
  EXPECT_EQ(m.WebTable[1].Text[2], "%A4");
  EXPECT_EQ(m.WebTable[1].Text[3], "%B6");
  EXPECT_EQ(m.WebTable[1].Text[4], "?");  // the placeholder stays past the block
  EXPECT_EQ(m.WebTable[2].WordSource, 2);
  EXPECT_EQ(m.WebTable[2].Code[1], 'a');
  // The second table has one line, and nothing of the first block, such as %A4, may be left behind
  // it.
  EXPECT_EQ(m.WebTable[2].Text[2], "");
  // Two blocks, three lines then one: the last block read sets the count.
  EXPECT_EQ(m.ReplCount, 1);
}

TEST(WebProposals, ABlockKeepsTenLines) {
  WebProposals f;
  f.Record({".katt"});
  Lines web;
  // Makes eleven lines from a to k, one more than a block holds. Each has 22 characters: the
  // letter, the equals sign and the letter twenty times.
  for (char c = 'a'; c <= 'k'; ++c) web.push_back(std::string(1, c) + "=" + std::string(20, c));
  web.push_back("<\"x\"\"\"");
  f.Web(web);
  f.Step("katt");
  const MediaState& m = f.s.media;
  EXPECT_EQ(m.ReplCount, 10);
  EXPECT_EQ(m.WebTable[1].Code[10], 'j');
  EXPECT_EQ(m.WebTable[1].Text[10], std::string(20, 'j'));
  // The eleventh replacement line ends the block; long enough for a proposal, it is one.
  EXPECT_EQ(m.WebTable[1].Line, "k=" + std::string(20, 'k'));
  EXPECT_EQ(m.WebTable[2].Line, "<\"x\"\"\"");
}

TEST(WebProposals, TheProposalBoxesShowWebLinesByTheDisplayRule) {
  WebProposals f;
  f.Record({".katt", "cat"});
  // Hidden beforehand, so that finding it visible below proves that the step showed it.
  f.s.lookup.EditPAlt2.Visible = false;
  f.Web({"#z 12 <\"a\"\"\"", "<\"b\"\"\"", "<\"c\"\"\""});
  f.Step("katt");
  EXPECT_TRUE(f.s.lookup.EditPAlt2.Visible);
  // The start "#z 12 " steers the display and is cut off. It remains in the table and the buffer,
  // which keep the line as it was read.
  EXPECT_EQ(f.s.lookup.EditPAlt2.Text, "<\"a\"\"\"");
  EXPECT_TRUE(f.s.lookup.EditPAlt3.Visible);
  EXPECT_EQ(f.s.lookup.EditPAlt3.Text, "<\"b\"\"\"");
  EXPECT_EQ(f.s.lookup.EditPAlt3.FontColor, colours::kBlack);
  EXPECT_TRUE(f.s.lookup.LabelPAlt2.Visible);  // five slots, four shown
  EXPECT_EQ(f.s.lookup.ShownCount, 4);
}

TEST(WebProposals, DisplayRule) {
  struct Case {
    std::string line, shown;
    bool black;
  };
  // A # as first or second character makes the line a marked one: it is not black, and its mark is
  // dropped together with the blanks and digits after it. "#z 12 Ordbok" loses six characters and
  // "x# 3Lexin" four, while a bare # leaves nothing to show.
  const Case cases[] = {
      {"<\"a\"\"\"", "<\"a\"\"\"", true},
      {"#z 12 Ordbok", "Ordbok", false},
      {"x# 3Lexin", "Lexin", false},
      {"#", "", false},
  };
  for (const Case& c : cases) {
    const ProposalDisplay d = WebProposalDisplay(c.line);
    EXPECT_EQ(d.text, c.shown) << c.line;
    EXPECT_EQ(d.black, c.black) << c.line;
  }
}

TEST(WebProposals, WebFilesAreLookedForInListOutputAndLexiconFolders) {
  WebProposals f;
  f.Record({".katt"});
  f.File("text/web/web.txt", "http://utfil\r\n");
  f.File("text/web/weblista.txt", "<\"l\"\r\n");
  f.File("lex/sven/web/web.txt", "http://lexikon\r\n");
  f.Step("katt");
  // The web file and the list file are searched for separately. The lexicon's folder comes after
  // the output file's and replaces what it has itself, so the two paths may end up in different
  // folders.
  EXPECT_EQ(f.s.media.WebTxtPath, f.Path("lex/sven/web/web.txt"));
  // The lexicon has no list file: the output file's stays.
  EXPECT_EQ(f.s.media.WebListPath, f.Path("text/web/weblista.txt"));

  // Without a web file the table of the last lookup stays.
  WebProposals g;
  g.s.media.WebCount = 3;
  g.Step("katt");
  EXPECT_EQ(g.s.media.WebCount, 3);
}

TEST(WebProposals, AWebFileThatCannotBeReadStopsWithAMessage) {
  WebProposals f;
  f.ShipKlangboxIni();
  f.Record({".katt"});
  f.File("lex/ensv/bild/katt.jpg");
  f.File("lex/ensv/ljud/katt.wav");
  f.File("lex/ensv/kom/katt.rtf", "kommentar\r\n");
  std::filesystem::create_directories(f.Path("lex/sven/web"));
  // A named pipe exists but is not an ordinary file, and opening one for reading normally waits
  // for a writer. The step must notice this and report it, or the test would hang here. The folder
  // is made first because mkfifo does not create it.
  ASSERT_EQ(mkfifo(f.Path("lex/sven/web/web.txt").c_str(), 0600), 0);
  f.Step("katt");
  EXPECT_TRUE(f.s.lookup.Edit5.Visible);
  EXPECT_NE(f.s.lookup.Edit5.Text.find("Webbfilen"), std::string::npos) << f.s.lookup.Edit5.Text;
  // Sound, picture and comment came first.
  EXPECT_EQ(f.starter.calls.size(), 1u);
  EXPECT_TRUE(f.s.media.PanelBild.Visible);
  EXPECT_EQ(f.s.lookup.SynEdit3.Lines, Lines{"kommentar"});
}

TEST(WebProposals, ALookupAddsTheWebProposalsOfItsLexicon) {
  WebProposals f;
  testing::TempLexicon lex{"sven"};
  f.s = testing::StartedWith(testing::FullFromTheStart(lex));
  // The assignment above replaced the whole state, including the fixture's starter, so it has to
  // be set again.
  f.s.Starter = &f.starter;
  lex.Entry('k', {".katt", "cat"});
  lex.Raw("web/web.txt", "<\"https://sv.wiktionary.org/wiki/\"\"\r\n");
  // Unlike the tests above, this one calls no media step itself: typing the word runs the real
  // lookup, which must fill the buffer and then add the proposals.
  SetEdit1Text(f.s, "katt");
  EXPECT_EQ(f.Buffer(), (Lines{".katt", "cat", "<\"https://sv.wiktionary.org/wiki/\"\""}));
  EXPECT_EQ(f.s.lookup.EditPAlt2.Text, "<\"https://sv.wiktionary.org/wiki/\"\"");
  EXPECT_TRUE(f.s.lookup.EditPAlt2.Visible);
}

}  // namespace
}  // namespace ordvik
