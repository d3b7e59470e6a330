/*
 * Tests turning files into hex lines and back, copying and replacing 2048-byte blocks, and the
 * editable hex picture of a file. The tests call click handlers directly on a shared state, answer
 * file dialogs from a script, and check labels, editor text and the bytes on disk. File to hex,
 * block copy and block paste take two clicks: the first asks for a file and opens a panel, the
 * second does the work from what the first left in the state, so their order matters. Hex to file
 * needs one click, and the picture keeps its current file in the last-saved path.
 */
#include "hex/hex_tools.h"

#include <gtest/gtest.h>

#include <deque>

#include "app/startup.h"
#include "editor/memory_editor.h"
#include "hex/hex_codec.h"
#include "hex_fixture.h"
#include "state/shared_state.h"
#include "support/scripted_dialogs.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::GeneratedBytes;
using testing::TempDir;

// GoogleTest builds a new fixture for each test, so files, state, recorded dialogs and editor text
// never carry over. The editor starts empty, which several tests rely on.
class HexToolsTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
  std::string Write(const std::string& name, std::string_view bytes) const {
    return dir.Write(name, bytes).string();
  }

  // The dialogs asked for, as "dialog|title", with "|ask" for a save that asks before it
  // overwrites.
  std::vector<std::string> Asked() const {
    std::vector<std::string> asked;
    for (const FileDialogRequest& r : dialogs.asked) {
      asked.push_back(r.name + "|" + r.title + (r.confirmOverwrite ? "|ask" : ""));
    }
    return asked;
  }

  TempDir dir;
  SharedState s;
  // Answers are used up in order, and a missing one or nullopt counts as a cancel. Assigning a new
  // list replaces the answers but keeps the record of dialogs already asked for.
  testing::ScriptedDialogs dialogs;
  MemoryEditor editor;
};

TEST_F(HexToolsTest, ByToHexAddsLinesBelowTheTextSwitchingLexicon2OffAndShowingTheGutter) {
  const std::string bytes = GeneratedBytes(40, 60);
  dialogs.answers = {Write("f.bin", bytes)};
  ByToHex2Click(s, dialogs);
  EXPECT_EQ(Asked(), std::vector<std::string>{"OpenDialogByHex1|Bytes till Hex"});
  ASSERT_TRUE(s.hex.PanelByHex.Visible);
  // The gutter appears with the hex lines, not when the file is chosen.
  EXPECT_FALSE(s.SynEdit2GutterVisible);

  editor = MemoryEditor("Rubrik");
  s.hex.CheckBoxByHex1.Checked = true;
  ButtonPByHex1Click(s, editor);
  EXPECT_FALSE(s.hex.PanelByHex.Visible);
  EXPECT_FALSE(s.Lex2Enabled);
  EXPECT_FALSE(s.Label14.Visible);
  EXPECT_TRUE(s.SynEdit2GutterVisible);
  std::string lines = HexLinesOf(bytes, {true, false}, "\r\n");
  // HexLinesOf ends the last line with CR LF too, but the editor text stops without a line break,
  // so those two bytes are cut off.
  lines.resize(lines.size() - 2);
  EXPECT_EQ(editor.Text(), "Rubrik\r\n" + lines);
}

TEST_F(HexToolsTest, ByToHexOfAMissingFileOrACancelShowsNoPanel) {
  dialogs.answers = {Path("nix.bin"), std::nullopt};
  ByToHex2Click(s, dialogs);
  ByToHex2Click(s, dialogs);
  EXPECT_FALSE(s.hex.PanelByHex.Visible);
  // The path is stored even though the file is missing, and the cancel that follows leaves it as
  // it was.
  EXPECT_EQ(s.hex.ByHexPath, Path("nix.bin"));
}

TEST_F(HexToolsTest, ByToHexIntoAnEmptyEditorThenHexToByRoundTrips) {
  const std::string bytes = GeneratedBytes(64, 61);
  dialogs.answers = {Write("f.bin", bytes), Path("out.bin")};
  ByToHex2Click(s, dialogs);
  ButtonPByHex1Click(s, editor);
  HexToBy2Click(s, editor, dialogs);
  EXPECT_EQ(Asked().back(), "SaveDialogHexBy1|Hex från Utfilruta till bytes i filen");
  EXPECT_EQ(s.hex.HexOutPath, Path("out.bin"));
  EXPECT_EQ(FileBytes(Path("out.bin")), bytes);
  EXPECT_FALSE(s.hex.PanelAlert.Visible);
}

TEST_F(HexToolsTest, HexLinesBelowAnEmptyFirstLineAreRefusedUntilItIsRemoved) {
  const std::string hex = HexLinesOf(GeneratedBytes(32, 62), {}, "\r\n");
  editor = MemoryEditor("\r\n" + hex);
  dialogs.answers = {Path("out.bin")};
  HexToBy2Click(s, editor, dialogs);
  EXPECT_TRUE(s.hex.PanelAlert.Visible);
  EXPECT_EQ(s.hex.LabelPA1.Text,
            "Åtgärden avbryts! Denna ruta försvinner när du skriver i Utfilrutan.");
  EXPECT_EQ(s.hex.LabelPA3.Text, "Fel på första raden");
  // Joining the three texts checks at once that each of them is empty.
  EXPECT_EQ(s.hex.LabelPA2.Text + s.hex.LabelPA4.Text + s.hex.LabelPA5.Text, "");
  EXPECT_FALSE(fs::exists(Path("out.bin")));

  dialogs.answers = {Path("src.bin")};
  Klistrablock1Click(s, editor, dialogs);
  // The single request comes from HexToBy2Click, which asks for its output file before it refuses
  // the text.
  EXPECT_EQ(Asked().size(), 1u);  // the paste stopped before its dialog
  EXPECT_FALSE(s.hex.PanelKlipp.Visible);

  // Positions count from 1, so this removes the leading CR LF and the hex moves up to the first
  // line.
  editor.Delete(1, 2);
  // Editing the MemoryEditor does not touch the shared state, so the change must be reported by
  // hand before the alert closes.
  HexEditorTextChanged(s);
  EXPECT_FALSE(s.hex.PanelAlert.Visible);
  dialogs.answers = {Path("out.bin")};
  HexToBy2Click(s, editor, dialogs);
  EXPECT_FALSE(s.hex.PanelAlert.Visible);
  EXPECT_TRUE(fs::exists(Path("out.bin")));
}

TEST_F(HexToolsTest, BlockCopyAsksForTheBlockAndAddsSixtyFourLines) {
  const std::string bytes = GeneratedBytes(4097, 63);
  dialogs.answers = {Write("f.bin", bytes)};
  Klippblock1Click(s, dialogs);
  const HexToolsState& h = s.hex;
  EXPECT_TRUE(h.PanelKlipp.Visible);
  EXPECT_FALSE(h.PasteMode);
  EXPECT_EQ(h.LabelPK1.Text, "Filen består av 3 block.");
  EXPECT_EQ(h.LabelPK2.Text, "Ange nummer på det block du vill kopiera");
  EXPECT_TRUE(h.EditPK1.Visible && h.ButtonPK1.Visible && h.LabelPK3.Visible);
  EXPECT_EQ(h.BlockFileSize, 4097u);
  // 4097 is 2 * 2048 + 1, so the last single byte makes a third block.
  EXPECT_EQ(h.BlockCount, 3u);

  s.hex.EditPK1.Text = "2";
  ButtonPK1Click(s, editor, dialogs);
  EXPECT_FALSE(h.PanelKlipp.Visible);
  // Blocks count from 1: block 2 starts at (2 - 1) * 2048 = 2048.
  EXPECT_EQ(DecodeHexText(editor.Text()), bytes.substr(2048, 2048));
  // 2048 bytes on 64 lines is 32 bytes a line. Each line takes 99 characters with its CR LF, and
  // the last one lacks those two.
  EXPECT_EQ(editor.Text().size(), 64u * 99 - 2);
  EXPECT_TRUE(s.SynEdit2GutterVisible);
}

TEST_F(HexToolsTest, BlockCopyOfAMissingFileOffersOnlyKor) {
  dialogs.answers = {Path("nix.bin")};
  Klippblock1Click(s, dialogs);
  EXPECT_EQ(s.hex.LabelPK1.Text, "Filen finns inte");
  EXPECT_TRUE(s.hex.ButtonPK1.Visible);
  EXPECT_FALSE(s.hex.EditPK1.Visible);
  EXPECT_THROW(ButtonPK1Click(s, editor, dialogs), std::exception);
  EXPECT_EQ(editor.Text(), "");
}

TEST_F(HexToolsTest, BlockCopyCancelledOrWithABadNumberAddsNothing) {
  Klippblock1Click(s, dialogs);
  EXPECT_FALSE(s.hex.PanelKlipp.Visible);

  dialogs.answers = {Write("f.bin", "abc")};
  Klippblock1Click(s, dialogs);
  s.hex.EditPK1.Text = "2x";
  EXPECT_THROW(ButtonPK1Click(s, editor, dialogs), std::invalid_argument);
  EXPECT_EQ(editor.Text(), "");
  // The bad number stops the copy before lexicon 2 is switched off. Block paste differs: its first
  // click already switches it off.
  EXPECT_TRUE(s.Lex2Enabled);
}

TEST_F(HexToolsTest, BlockPasteWritesTheResultFile) {
  const std::string source = GeneratedBytes(5000, 64);
  const std::string entries = GeneratedBytes(96, 65);
  std::string hex = HexLinesOf(entries, {}, "\r\n");
  hex.resize(hex.size() - 2);
  editor = MemoryEditor(hex);
  dialogs.answers = {Write("src.bin", source), Path("res.bin")};
  Klistrablock1Click(s, editor, dialogs);
  EXPECT_FALSE(s.Lex2Enabled);
  EXPECT_TRUE(s.hex.PasteMode);
  EXPECT_EQ(s.hex.LabelPK1.Text, "Filen består av 3 block.");
  EXPECT_EQ(s.hex.LabelPK2.Text, "Ange nummer på det block du vill byta ut");

  s.hex.EditPK1.Text = "2";
  ButtonPK1Click(s, editor, dialogs);
  EXPECT_EQ(Asked(), (std::vector<std::string>{"OpenDialogByHex1|Klistra i filen",
                                               "SaveDialogHexBy1|Resultatfil"}));
  std::string expected = source;
  // Only as many bytes as the editor holds are replaced: 96 from offset 2048. The rest of block 2
  // and the file's length stay unchanged.
  expected.replace(2048, 96, entries);
  EXPECT_EQ(FileBytes(Path("res.bin")), expected);
  EXPECT_EQ(s.hex.HexOutPath, Path("res.bin"));

  // The block copy that follows runs its dialog with the title last given.
  Klippblock1Click(s, dialogs);
  EXPECT_EQ(Asked().back(), "OpenDialogByHex1|Klistra i filen");
}

TEST_F(HexToolsTest, PictureWithoutAnyFileSaysSoAndOffersNoSave) {
  Hack1Click(s, dialogs);
  EXPECT_TRUE(s.hex.PanelHack.Visible && s.hex.MemoHack1.Visible && s.hex.MemoHack2.Visible);
  EXPECT_EQ(s.hex.LabelPH2.Text, "Ingen fil vald");
  EXPECT_TRUE(s.hex.MemoHack1.Lines.empty());
  EXPECT_FALSE(s.hex.ButtonPH3Enabled);
}

TEST_F(HexToolsTest, PictureShowsTheLastSavedFileWhenTheDialogIsCancelled) {
  s.output.LastSavedFile = Write("saved.txt", "Hej\r\n");
  Hack1Click(s, dialogs);
  EXPECT_EQ(s.hex.LabelPH2.Text, Path("saved.txt"));
  EXPECT_EQ(s.hex.MemoHack1.Lines, std::vector<std::string>{"000000  48 65 6A 0D 0A"});
  // The text column shows CR and LF as blanks, hence the two after "Hej".
  EXPECT_EQ(s.hex.MemoHack2.Lines, std::vector<std::string>{"000000 Hej  "});
  EXPECT_TRUE(s.hex.ButtonPH3Enabled);
}

TEST_F(HexToolsTest, PictureRangeChangeSaveAndClose) {
  const std::string bytes = GeneratedBytes(1000, 66);
  dialogs.answers = {Write("f.bin", bytes)};
  ButtonPH4Click(s, dialogs);
  EXPECT_EQ(s.output.LastSavedFile, Path("f.bin"));
  EXPECT_EQ(s.hex.MemoHack1.Lines.size(), 25u);

  EditPH1Change(s, "25");
  EditPH2Change(s, "30");
  // Once the range fields change, saving is locked until the rows are shown again, so the fields
  // and the rows agree when a save runs.
  EXPECT_FALSE(s.hex.ButtonPH3Enabled);
  EXPECT_TRUE(s.hex.ButtonPH5Enabled);
  EXPECT_EQ(s.hex.MemoHack1.Lines.size(), 25u);  // shown again only by "KÖR"
  ButtonPH5Click(s);
  EXPECT_TRUE(s.hex.ButtonPH3Enabled);
  // The upper field is exclusive: 25 to 30 gives five rows.
  ASSERT_EQ(s.hex.MemoHack1.Lines.size(), 5u);
  EXPECT_EQ(s.hex.MemoHack1.Lines[0].substr(0, 6), "000025");

  // Six digits and two blanks come first, so column 8 holds the row's first byte.
  s.hex.MemoHack1.Lines[0].replace(8, 2, "00");
  dialogs.answers = {Path("g.bin")};
  ButtonPH3Click(s, dialogs);
  EXPECT_EQ(Asked().back(), "SaveDialog6||ask");
  std::string expected = bytes;
  // Rows hold 16 bytes and are numbered by row, not by offset: row 25 starts at 25 * 16 = 400.
  expected[400] = '\0';
  EXPECT_EQ(FileBytes(Path("g.bin")), expected);
  EXPECT_EQ(s.output.LastSavedFile, Path("g.bin"));
  EXPECT_EQ(s.hex.LabelPH2.Text, Path("g.bin"));
  // Saving makes the new file the current one but keeps the chosen range.
  EXPECT_EQ(s.hex.MemoHack1.Lines[0].substr(0, 10), "000025  00");

  ButtonPH1Click(s);
  EXPECT_FALSE(s.hex.PanelHack.Visible || s.hex.MemoHack1.Visible || s.hex.MemoHack2.Visible);
}

TEST_F(HexToolsTest, PictureFieldThatIsNoIntegerShowsNothing) {
  s.output.LastSavedFile = Write("f.bin", GeneratedBytes(100, 67));
  s.hex.EditPH2.Text = "tjugo";
  EXPECT_THROW(Hack1Click(s, dialogs), std::invalid_argument);
  EXPECT_TRUE(s.hex.MemoHack1.Lines.empty());
}

TEST(FieldInteger, AcceptsIntegersOnly) {
  EXPECT_EQ(FieldInteger("25"), 25);
  EXPECT_EQ(FieldInteger(" -3 "), -3);
  EXPECT_EQ(FieldInteger("+7"), 7);
  // The last value is all digits but too large for 32 bits, so it must be refused, not wrapped or
  // cut short.
  for (const char* bad : {"", " ", "2x", "x2", "1.5", "99999999999"}) {
    EXPECT_THROW(FieldInteger(bad), std::invalid_argument) << bad;
  }
}

}  // namespace
}  // namespace ordvik
