/*
 * Pins how a text file becomes editor text and how that text goes back to disk, as UTF-8 and as
 * 8-bit bytes. Opening gives lines joined with CR LF, without the file's last line end, and notes
 * the file's own line end in an OutputFileState. The UTF-8 save takes the line end from that
 * state, so an open and its save must share one. The save tests check the bytes on disk together
 * with the state, which changes on success and stays as it was on failure. Tests that need files
 * make them in a TempDir of their own.
 */
#include "text/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/line_reader.h"
#include "base/temp_files.h"
#include "editor/memory_editor.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Every file name in the folder, so a test sees a temporary file that was left behind.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  // Not recursive: a subfolder counts as one name, so the folder "mapp" and its contents are
  // listed separately further down.
  for (const auto& e : fs::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  // The iterator promises no order, so the names are sorted to compare equal to a literal list.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(OutputFileOpen, Utf8RuleRejoinsLinesWithCrLfAndShowsEveryByte) {
  struct Case {
    std::string file, editor;
    LineEnd lineEnd;
  };
  // A last line without a line end gives the same text as one with it. "\n" is one empty line and
  // therefore gives "", the same text as an empty file, but the state tells them apart: LF for the
  // first, CR LF for the second.
  const Case cases[] = {
      {"", "", LineEnd::CrLf},
      {"a\r\nb\r\n", "a\r\nb", LineEnd::CrLf},
      {"a\nb\nc", "a\r\nb\r\nc", LineEnd::Lf},
      {"a\rb\r", "a\r\nb", LineEnd::Cr},
      {"a\r\n\r\nb\r\n", "a\r\n\r\nb", LineEnd::CrLf},
      {"\n", "", LineEnd::Lf},
      // Latin-1 bytes next to real UTF-8: only the invalid bytes are reinterpreted.
      {"K\xE4r \xC3\xA4\r\n\xF6", "K\xC3\xA4r \xC3\xA4\r\n\xC3\xB6", LineEnd::CrLf},
  };
  TempDir dir;
  for (const auto& c : cases) {
    OutputFileState state;
    state.OutputIsAnsi = true;
    // Starts from a line end other than the expected one (LF for the CR case, CR for the others),
    // so the check below passes just when opening really sets it. OutputIsAnsi starts as true for
    // the same reason.
    state.loadedLineEnd = c.lineEnd == LineEnd::Cr ? LineEnd::Lf : LineEnd::Cr;
    const OpenResult r = OpenUtf8(dir.Write("in.txt", c.file), state);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.text, c.editor) << c.file;
    EXPECT_EQ(state.loadedLineEnd, c.lineEnd) << c.file;
    // Holds for the Latin-1 case too: opening by the UTF-8 rule clears the flag even when some
    // bytes were not UTF-8.
    EXPECT_FALSE(state.OutputIsAnsi);
  }
}

TEST(OutputFileOpen, AnsiRuleConvertsUnderTheCodeOffset) {
  TempDir dir;
  const fs::path file = dir.Write("in.txt", "\xE0\xE1\rx\x85\r");
  CharacterState chars;
  OutputFileState state;
  // The offset is added to the byte: 0xE0 is 224, and 224 + 848 = 1072, which is U+0430, the
  // Cyrillic а. The byte 0x85 is not shifted.
  chars.CodeOffset = 848;
  OpenResult r = OpenAnsi(file, chars, state);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.text, "\xD0\xB0\xD0\xB1\r\nx\xC2\x85");  // а б; the raw 0x85 as its Latin-1 char
  EXPECT_TRUE(state.OutputIsAnsi);
  // The same file again with no offset: 0xE0 is now U+00E0. The conversion depends on the
  // CharacterState passed in, not on anything kept from the first open.
  chars.CodeOffset = 0;
  r = OpenAnsi(file, chars, state);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.text, "\xC3\xA0\xC3\xA1\r\nx\xC2\x85");  // à á
}

TEST(OutputFileOpen, MissingFileFailsWithAMessageAndKeepsTheState) {
  TempDir dir;
  OutputFileState state;
  // A known value to compare with afterwards: a failed open must not touch the line end of the
  // text still in the editor.
  state.loadedLineEnd = LineEnd::Lf;
  const OpenResult r = OpenUtf8(dir.path() / "saknas.txt", state);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("saknas.txt"), std::string::npos) << r.message;
  EXPECT_EQ(state.loadedLineEnd, LineEnd::Lf);
  EXPECT_FALSE(OpenAnsi(dir.path(), CharacterState{}, state).ok);  // a folder is no text file
}

// A file the editor could not show in seconds is refused with its figure and the limit, before
// a byte of a too large one is read; at the limits it opens.
TEST(OutputFileOpen, FilesOverTheEditorsLimitsAreRefusedWithTheirFigures) {
  TempDir dir;
  OutputFileState state;
  state.loadedLineEnd = LineEnd::Lf;
  const fs::path huge = dir.path() / "stor.txt";
  { std::ofstream(huge) << "a"; }
  // Extends the one-byte file with zero bytes, without writing them out. 100 << 20 is 104857600,
  // the figure the message must name. The stream has to be closed first, hence the block around
  // it.
  fs::resize_file(huge, uint64_t{100} << 20);  // 100 MB without a line end, sparse
  const OpenResult big = OpenUtf8(huge, state);
  EXPECT_FALSE(big.ok);
  for (const std::string& part :
       std::vector<std::string>{"för stor", "104857600", std::to_string(kEditorFileLimit)}) {
    EXPECT_NE(big.message.find(part), std::string::npos) << big.message;
  }
  EXPECT_TRUE(big.text.empty());
  EXPECT_EQ(state.loadedLineEnd, LineEnd::Lf);
  EXPECT_FALSE(OpenAnsi(huge, CharacterState{}, state).ok);

  struct Case {
    std::string bytes;
    bool opens;
  };
  // A run of exactly the limit, the longest that opens. The cases show that both a line end and a
  // blank start a new run, while one more character is refused.
  const std::string unbroken(kEditorUnbrokenLimit, 'x');
  const Case cases[] = {
      {unbroken, true},
      {unbroken + "\r\n" + unbroken + " " + unbroken, true},
      {unbroken + "x", false},
      {"start " + unbroken + "y\r\nslut", false},
      // A long line with blanks breaks where the blanks are.
      {[] {
         // Runs of three characters between blanks, in a line at least three times the limit: the
         // length of the run counts, not that of the line.
         std::string words;
         while (words.size() < 3 * kEditorUnbrokenLimit) words += "ord ";
         return words;
       }(),
       true},
  };
  for (const Case& c : cases) {
    const fs::path file = dir.Write("rad.txt", c.bytes);
    const OpenResult r = OpenUtf8(file, state);
    EXPECT_EQ(r.ok, c.opens) << c.bytes.size() << ": " << r.message;
    if (!c.opens) {
      // Both refused cases have a run of exactly one character over the limit, so one expected
      // figure serves for both.
      EXPECT_NE(r.message.find(std::to_string(kEditorUnbrokenLimit + 1)), std::string::npos)
          << r.message;
      EXPECT_NE(r.message.find(std::to_string(kEditorUnbrokenLimit)), std::string::npos);
    }
  }
  // One byte over the size limit, in lines the editor would take.
  const fs::path over = dir.path() / "over.txt";
  {
    std::ofstream out(over, std::ios::binary);
    const std::string line(78, 'z');
    // Each line is 78 + 2 = 80 bytes, and the loop goes on while the bytes written so far are
    // within the limit. It ends at the first multiple of 80 above it: for a limit of 800 that
    // would be 11 lines, 880 bytes.
    for (uint64_t n = 0; n * 80 <= kEditorFileLimit; ++n) out << line << "\r\n";
  }
  EXPECT_GT(fs::file_size(over), kEditorFileLimit);
  EXPECT_FALSE(OpenUtf8(over, state).ok);
  // Cut to exactly the limit, the same file opens, so the limit itself is allowed. The cut may
  // fall inside a line, which does no harm.
  fs::resize_file(over, kEditorFileLimit);
  EXPECT_TRUE(OpenUtf8(over, state).ok);
}

TEST(OutputFileSave, LineEnds) {
  struct Case {
    std::string editor, utf8Crlf, utf8Lf, ansi;
  };
  // Saving closes every line, the last one too, but an empty text gives an empty file. "a\r\n" is
  // two lines in the editor, "a" and an empty one, and so gets two line ends.
  const Case cases[] = {
      {"", "", "", ""},
      {"a\r\nb\r\nc", "a\r\nb\r\nc\r\n", "a\nb\nc\n", "a\r\nb\r\nc\r\n"},
      {"a\r\n", "a\r\n\r\n", "a\n\n", "a\r\n\r\n"},  // the empty last line the editor shows
      {"\xC3\xA4", "\xC3\xA4\r\n", "\xC3\xA4\n", "\xE4\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EditorTextToUtf8File(c.editor, LineEnd::CrLf), c.utf8Crlf) << c.editor;
    EXPECT_EQ(EditorTextToUtf8File(c.editor, LineEnd::Lf), c.utf8Lf) << c.editor;
    // The 8-bit form takes no line end argument: it is written with CR LF. With the default
    // CharacterState ä becomes the single byte 0xE4.
    EXPECT_EQ(EditorTextToAnsiFile(c.editor, CharacterState{}), c.ansi) << c.editor;
  }
  EXPECT_EQ(EditorTextToUtf8File("a\r\nb", LineEnd::Cr), "a\rb\r");
}

TEST(OutputFileSave, AnsiWritesCodePageBytesUnderTheOffset) {
  CharacterState chars;
  chars.CodeOffset = 848;
  // The reverse of opening: U+0430 is 1072, and 1072 - 848 = 224 = 0xE0. The ASCII "b" is written
  // as it is.
  EXPECT_EQ(EditorTextToAnsiFile("\xD0\xB0\xD0\xB1\r\nb", chars), "\xE0\xE1\r\nb\r\n");
}

TEST(OutputFileRoundTrip, FileThatIsNotUtf8SurvivesUtf8OpenAndAnsiSave) {
  std::string all;  // every byte value except the line-end bytes, on CR LF lines
  // Starts at 1, so the zero byte is not tried. The values rise one by one, so no lead byte is
  // followed by a continuation byte: nothing from 0x80 up forms valid UTF-8, and each such byte
  // must come through as Latin-1.
  for (int b = 1; b < 256; ++b) {
    if (b == '\r' || b == '\n') continue;
    all.push_back(static_cast<char>(b));
    if (b % 32 == 0) all += "\r\n";
  }
  // 256 is never reached, so the last line is closed here. The save ends its last line with CR LF,
  // and the comparison is byte for byte.
  all += "\r\n";
  const std::string files[] = {all, "Sm\xF6rg\xE5sbord\r\n\r\n\xC4ngel\r\n", ""};
  TempDir dir;
  for (const auto& bytes : files) {
    OutputFileState state;
    const OpenResult r = OpenUtf8(dir.Write("latin1.txt", bytes), state);
    ASSERT_TRUE(r.ok) << r.message;
    const SaveResult s = SaveAnsi(dir.path() / "ut.txt", r.text, CharacterState{}, state);
    ASSERT_TRUE(s.ok) << s.message;
    EXPECT_EQ(ReadWholeFile(dir.path() / "ut.txt"), bytes);
  }
}

TEST(OutputFileRoundTrip, Utf8SaveKeepsTheLineEndOfTheFileRead) {
  TempDir dir;
  // Each input ends with its line end, since the save adds one. In the last, the second line is
  // empty: it opens as "å\r\n" and must be saved with both line feeds.
  for (const std::string bytes : {"a\nb\n", "a\rb\r", "a\r\nb\r\n", "\xC3\xA5\n\n"}) {
    OutputFileState state;
    const OpenResult r = OpenUtf8(dir.Write("in.txt", bytes), state);
    ASSERT_TRUE(r.ok);
    ASSERT_TRUE(SaveUtf8(dir.path() / "ut.txt", r.text, state).ok);
    EXPECT_EQ(ReadWholeFile(dir.path() / "ut.txt"), bytes);
  }
  // An 8-bit file with lone CRs opens as separate lines and is saved with CR LF.
  OutputFileState state;
  const OpenResult r = OpenAnsi(dir.Write("cr.txt", "x\ry\r"), CharacterState{}, state);
  ASSERT_TRUE(SaveAnsi(dir.path() / "cr.txt", r.text, CharacterState{}, state).ok);
  EXPECT_EQ(ReadWholeFile(dir.path() / "cr.txt"), "x\r\ny\r\n");
}

TEST(OutputFileSave, SuccessReplacesTheFileWholeAndClearsTextChanged) {
  TempDir dir;
  // Far longer than the new text, so writing over the start of the old file would leave a tail of
  // x behind.
  const fs::path target = dir.Write("ut.txt", std::string(10000, 'x'));
  OutputFileState state;
  state.TextChanged = true;
  const SaveResult s = SaveUtf8(target, "kort", state);
  ASSERT_TRUE(s.ok) << s.message;
  EXPECT_EQ(ReadWholeFile(target), "kort\r\n");
  EXPECT_FALSE(state.TextChanged);
  EXPECT_FALSE(state.OutputIsAnsi);
  EXPECT_EQ(state.LastSavedFile, target.string());
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"ut.txt"});

  // The flag is set again so the second save has something to clear. The same state also shows
  // OutputIsAnsi following the latest save.
  state.TextChanged = true;
  ASSERT_TRUE(SaveAnsi(target, "\xC3\xA4", CharacterState{}, state).ok);
  EXPECT_EQ(ReadWholeFile(target), "\xE4\r\n");
  EXPECT_TRUE(state.OutputIsAnsi);
  EXPECT_FALSE(state.TextChanged);
}

TEST(OutputFileSave, FailuresLeaveEverythingAsItWas) {
  TempDir dir;
  dir.Write("mapp/gammal.txt", "gammalt\r\n");
  const fs::path missingFolder = dir.path() / "finns-inte" / "ut.txt";
  const fs::path folderTarget = dir.path() / "mapp";
  // Two ways to fail: the target's folder does not exist, or a folder stands where the file should
  // go. Each is tried with both kinds of save.
  for (const fs::path& target : {missingFolder, folderTarget}) {
    for (bool ansi : {false, true}) {
      OutputFileState state;
      state.TextChanged = true;
      state.LastSavedFile = "före.txt";
      const SaveResult s = ansi ? SaveAnsi(target, "ny text", CharacterState{}, state)
                                : SaveUtf8(target, "ny text", state);
      EXPECT_FALSE(s.ok) << target;
      EXPECT_NE(s.message.find("Kunde inte spara"), std::string::npos) << s.message;
      EXPECT_TRUE(state.TextChanged) << "a failed save must still count as unsaved";
      // Matters most for the 8-bit save, which sets this flag when it succeeds.
      EXPECT_FALSE(state.OutputIsAnsi);
      EXPECT_EQ(state.LastSavedFile, "före.txt");
    }
  }
  EXPECT_FALSE(fs::exists(dir.path() / "finns-inte"));
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"mapp"});
  EXPECT_EQ(Names(dir.path() / "mapp"), std::vector<std::string>{"gammal.txt"});
  EXPECT_EQ(ReadWholeFile(dir.path() / "mapp" / "gammal.txt"), "gammalt\r\n");
}

TEST(OutputFileSave, TemporaryFilesOfKilledSavesGoThoseOfLivingOnesStay) {
  TempDir dir;
  // Named like a temporary file of the same target, but with no open TempFile behind it, unlike
  // the next one.
  const fs::path dead = dir.Write("ut.txt.ordvik-tmp0", "avbruten sparning");
  TempFile living(dir.path() / "ut.txt");  // another save, still writing
  ASSERT_EQ(::write(living.fd(), "annan", 5), 5);
  // Called directly, without editor text or state, so the content is written as given and no line
  // end is added.
  const SaveResult s = ReplaceFileAtomically(dir.path() / "ut.txt", "nytt");
  ASSERT_TRUE(s.ok) << s.message;
  EXPECT_EQ(ReadWholeFile(dir.path() / "ut.txt"), "nytt");
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_EQ(ReadWholeFile(living.path()), "annan");
}

TEST(OutputFileSave, ALinkIsSavedThroughAndAFifoIsRefused) {
  TempDir dir;
  const fs::path real = dir.Write("texter/riktig.txt", "gammal\r\n");
  const fs::path link = dir.path() / "genväg.txt";
  fs::create_symlink(real, link);
  OutputFileState state;
  state.TextChanged = true;
  ASSERT_TRUE(SaveUtf8(link, "ny", state).ok);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadWholeFile(real), "ny\r\n");
  EXPECT_FALSE(state.TextChanged);

  const fs::path fifo = dir.path() / "rör";
  // Opening a fifo for writing normally waits for a reader, so a save that did not refuse it could
  // hang here.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  state.TextChanged = true;
  const SaveResult s = SaveUtf8(fifo, "ny", state);
  EXPECT_FALSE(s.ok);
  EXPECT_NE(s.message.find("ingen vanlig fil"), std::string::npos) << s.message;
  EXPECT_TRUE(state.TextChanged);
  EXPECT_TRUE(fs::is_fifo(fifo));
}

// The editor's lines written piece by piece give the file its text gives, in every line end
// and as 8-bit, also for a text of several pieces.
TEST(OutputFileSave, TheEditorsLinesSaveAsItsText) {
  std::string large;
  // Grows to at least 3 MB, alternating Swedish and Cyrillic lines, so piece boundaries fall in
  // text with multi-byte characters.
  for (int n = 0; large.size() < (size_t{3} << 20); ++n) {
    large += n % 2 == 0 ? "en rad på svenska " : "\xD1\x81\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xBE ";
    large += std::to_string(n) + "\r\n";
  }
  const std::string texts[] = {"",   "a", "a\r\nb", "a\r\n", "\r\n\r\n", "\xC3\xA5\r\n\xD0\xB1",
                               large};
  CharacterState cyrillic;
  cyrillic.CodeOffset = 848;
  TempDir dir;
  const fs::path target = dir.path() / "ut.txt";
  for (const std::string& text : texts) {
    const MemoryEditor editor(text);
    for (const LineEnd end : {LineEnd::CrLf, LineEnd::Lf, LineEnd::Cr}) {
      OutputFileState state;
      // Nothing was opened here, so the line end is put into the state by hand.
      state.loadedLineEnd = end;
      ASSERT_TRUE(SaveUtf8(target, editor, state).ok);
      // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes; the first 20
      // bytes of the text identify the case.
      EXPECT_TRUE(ReadWholeFile(target) == EditorTextToUtf8File(text, end)) << text.substr(0, 20);
    }
    OutputFileState state;
    ASSERT_TRUE(SaveAnsi(target, editor, cyrillic, state).ok);
    EXPECT_TRUE(ReadWholeFile(target) == EditorTextToAnsiFile(text, cyrillic))
        << text.substr(0, 20);
    EXPECT_TRUE(state.OutputIsAnsi);
  }
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"ut.txt"});
}

}  // namespace
}  // namespace ordvik
