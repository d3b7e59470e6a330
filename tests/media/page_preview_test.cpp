/*
 * Tests the two ways of looking at the page being written: a reader inside the form, and a
 * separate viewer program. Typing marks the preview as out of date, and passing the mouse over the
 * red line then writes the editor's text and shows it. The reader works on the output file itself,
 * while the viewer gets a communication file, so the saved file stays as it was. Editor and disk
 * start with different texts, which lets each check tell where a page came from.
 */
#include "media/page_preview.h"

#include <gtest/gtest.h>

#include "base/editor_buffer.h"
#include "editor/memory_editor.h"
#include "media_fixture.h"
#include "state/form_layout.h"
#include "support/scripted_dialogs.h"
#include "text/output_commands.h"

namespace ordvik {
namespace {

using testing::MediaFixture;
using testing::ScriptedDialogs;
using Lines = std::vector<std::string>;

// The editor holds "Hej" and brev.htm holds "Gammal" at the start; handlers get the editor as an
// argument, apart from the state.
struct Preview : MediaFixture {
  MemoryEditor editor{"<p>Hej</p>"};
  ScriptedDialogs dialogs;
  std::string output;

  Preview() {
    output = File("text/brev.htm", "<p>Gammal</p>\r\n");
    s.OutputFileName = output;
    s.output.OutputFileDir = Path("text");
  }
  // Appends at the end: the 10 bytes of "<p>Hej</p>" put the cursor at 11. SynEdit2Change has to
  // follow the insert, since it tells the state that the text changed, and without it the red line
  // would write nothing.
  void Type(const std::string& text) {
    editor.Select(static_cast<int>(editor.Text().size()) + 1, 0);
    editor.Insert(text);
    SynEdit2Change(s);
  }
  std::string Disk(const std::string& relative) const { return ReadWholeFile(Path(relative)); }
};

TEST(HtmlReader, OpensOnTheOutputFileAndClosesAgain) {
  Preview f;
  FitToForm(f.s);
  // A copy, taken after the layout is fitted, so the later heights can be compared with it; the
  // references below follow the state instead.
  const Bounds before = f.s.SynEdit2;
  HTML1Click(f.s);
  const PreviewState& p = f.s.preview;
  EXPECT_TRUE(p.HtmlMode);
  EXPECT_TRUE(p.PanelVarning.Visible);
  EXPECT_TRUE(p.EditUppdat.Visible);
  EXPECT_EQ(p.HtmlPath, "brev.htm");
  EXPECT_EQ(p.HtmlDir, f.Path("text"));
  EXPECT_EQ(p.IpHtmlPanel1Page, "<p>Gammal</p>\r\n");
  // The editor makes room for the red line and the reader below it, as wide as the editor.
  const Bounds& editor = f.s.SynEdit2;
  // The 112 are the 12 from the red line's top to the reader's, plus the reader's own 100.
  EXPECT_EQ(editor.Height, before.Height - 112);
  // The full height is kept aside while the reader is open, for closing to restore.
  EXPECT_EQ(p.EditorFullHeight, before.Height);
  EXPECT_EQ(p.EditUppdatBounds.Top, editor.Top + editor.Height + 1);
  EXPECT_EQ(p.IpHtmlPanel1Bounds.Top, p.EditUppdatBounds.Top + 12);
  EXPECT_EQ(p.IpHtmlPanel1Bounds.Height, 100);
  EXPECT_EQ(p.IpHtmlPanel1Bounds.Width, editor.Width);

  // The same command closes the reader, which shrinks to a height of 1 as the editor gets its
  // space back.
  HTML1Click(f.s);
  EXPECT_FALSE(p.HtmlMode);
  EXPECT_FALSE(p.PanelVarning.Visible);
  EXPECT_FALSE(p.EditUppdat.Visible);
  EXPECT_FALSE(p.IpHtmlPanel1.Visible);
  EXPECT_EQ(f.s.SynEdit2.Height, before.Height);
  EXPECT_EQ(p.IpHtmlPanel1Bounds.Height, 1);
}

TEST(HtmlReader, TheRedLineWritesOncePerChange) {
  Preview f;
  HTML1Click(f.s);
  const int loads = f.s.preview.IpHtmlPanel1Loads;
  f.Type("<p>Nytt</p>");
  EditUppdatMouseMove(f.s, f.editor);
  // The file ends with a CR LF that the editor's text doesn't have, and the page shows it too,
  // being the file as written.
  EXPECT_EQ(f.Disk("text/brev.htm"), "<p>Hej</p><p>Nytt</p>\r\n");
  EXPECT_EQ(f.s.preview.IpHtmlPanel1Page, "<p>Hej</p><p>Nytt</p>\r\n");
  EXPECT_GT(f.s.preview.IpHtmlPanel1Loads, loads);
  EXPECT_FALSE(f.s.preview.PreviewStale);
  EXPECT_FALSE(f.s.output.TextChanged);  // saved as the save command saves

  // Without typing, passing again writes nothing: a change made on disk stays and is shown.
  f.File("text/brev.htm", "<p>Annan</p>");
  EditUppdatMouseMove(f.s, f.editor);
  EXPECT_EQ(f.Disk("text/brev.htm"), "<p>Annan</p>");
  EXPECT_EQ(f.s.preview.IpHtmlPanel1Page, "<p>Annan</p>");
}

TEST(HtmlReader, AnEightBitOutputFileIsWrittenAndReadAsEightBit) {
  Preview f;
  // The state holds UTF-8 and only the file is eight-bit: ä is C3 A4 in the editor, E4 on disk and
  // C3 A4 again in the page.
  f.s.output.OutputIsAnsi = true;
  HTML1Click(f.s);
  f.Type("<p>R\xC3\xA4v</p>");
  EditUppdatMouseMove(f.s, f.editor);
  EXPECT_EQ(f.Disk("text/brev.htm"), "<p>Hej</p><p>R\xE4v</p>\r\n");
  EXPECT_EQ(f.s.preview.IpHtmlPanel1Page, "<p>Hej</p><p>R\xC3\xA4v</p>\r\n");
}

TEST(HtmlReader, AFileThatCannotBeOpenedSaysSoAndKeepsThePage) {
  Preview f;
  HTML1Click(f.s);
  const std::string page = f.s.preview.IpHtmlPanel1Page;
  OpenHtmlFile(f.s, f.Path("text/saknas.htm"));
  const std::string& error = f.s.PendingMessage;
  // Only the start of the message is compared, as the reason after "Fel: " comes from elsewhere.
  EXPECT_EQ(error.rfind("HTML-fil: " + f.Path("text/saknas.htm") + "\nFel: ", 0), 0u) << error;
  EXPECT_EQ(f.s.PendingMessageCaption, "Kan inte öppna HTML-filen");
  EXPECT_EQ(f.s.preview.IpHtmlPanel1Page, page);
}

TEST(HtmlReader, PicturesAreFilesBesideThePage) {
  Preview f;
  f.File("text/bild/katt.png", "x");
  // Opening the reader first sets the page's folder, against which "bild/katt.png" is resolved. A
  // picture that doesn't exist gives an empty name, as an empty source does.
  HTML1Click(f.s);
  EXPECT_EQ(HTMLGetImageX(f.s, "bild/katt.png"), f.Path("text/bild/katt.png"));
  EXPECT_EQ(HTMLGetImageX(f.s, "file://" + f.Path("text/bild/katt.png")),
            f.Path("text/bild/katt.png"));
  EXPECT_EQ(HTMLGetImageX(f.s, "bild/hund.png"), "");
  EXPECT_EQ(HTMLGetImageX(f.s, ""), "");
}

TEST(Browse, TheOutputFileIsShownThroughTheCommunicationFile) {
  Preview f;
  f.dialogs.answers = {f.output};
  // Choosing the output file itself is what leads to the communication file; the viewer finds the
  // path on the first line of its settings file.
  Browse1Click(f.s, f.editor, f.dialogs);
  ASSERT_EQ(f.dialogs.AskedNames(), Lines{"OpenDialogBrowse"});
  EXPECT_EQ(f.dialogs.asked[0].startFolder, f.Path("text"));
  EXPECT_EQ(f.dialogs.asked[0].fileName, "brev.htm");
  const std::string comm = f.Path("OrdvikTrans2Zevaziru.htm");
  EXPECT_EQ(f.s.ViewerUrl, comm);
  EXPECT_EQ(f.Disk("OrdvikTrans2Zevaziru.htm"), "<p>Hej</p>\r\n");
  EXPECT_EQ(f.Disk("text/brev.htm"), "<p>Gammal</p>\r\n");  // the disk file is left alone
  EXPECT_EQ(f.starter.calls, Lines{f.Path("Tillb/Sidvisare")});
  EXPECT_EQ(f.IniLines("Sidvisare.ini")[0], comm);
  EXPECT_TRUE(f.s.preview.BrowseMode);
  EXPECT_TRUE(f.s.preview.PanelBrows2.Visible);
  EXPECT_TRUE(f.s.preview.EditUppdat.Visible);

  // Typing hides the note; the red line then refreshes the communication file, once.
  f.Type("<p>Mer</p>");
  EXPECT_FALSE(f.s.preview.PanelBrows2.Visible);
  EditUppdatMouseMove(f.s, f.editor);
  EXPECT_EQ(f.Disk("OrdvikTrans2Zevaziru.htm"), "<p>Hej</p><p>Mer</p>\r\n");
  // The marker text would be overwritten if the red line wrote again without a change.
  f.File("OrdvikTrans2Zevaziru.htm", "orörd");
  EditUppdatMouseMove(f.s, f.editor);
  EXPECT_EQ(f.Disk("OrdvikTrans2Zevaziru.htm"), "orörd");
  EXPECT_EQ(f.Disk("text/brev.htm"), "<p>Gammal</p>\r\n");

  // "Diskfil": the saved file itself.
  f.s.preview.PanelBrows2.Visible = true;
  // This is the second start of the viewer; the passes over the red line refreshed the file
  // without starting it.
  ButtonPB21Click(f.s);
  EXPECT_EQ(f.s.ViewerUrl, f.output);
  EXPECT_FALSE(f.s.preview.PanelBrows2.Visible);
  EXPECT_EQ(f.starter.calls.size(), 2u);
}

TEST(Browse, AnotherFileOrACancel) {
  Preview f;
  const std::string other = f.File("sidor/annan.htm", "x");
  // One answer for each click: first another file, which is shown directly without a communication
  // file or note, then a cancel.
  f.dialogs.answers = {other, std::nullopt};
  Browse1Click(f.s, f.editor, f.dialogs);
  EXPECT_EQ(f.s.ViewerUrl, other);
  EXPECT_FALSE(f.s.preview.PanelBrows2.Visible);
  EXPECT_FALSE(FileExists(f.Path("OrdvikTrans2Zevaziru.htm")));
  // A cancelled dialog still starts the viewer, on what it showed before.
  Browse1Click(f.s, f.editor, f.dialogs);
  EXPECT_EQ(f.s.ViewerUrl, other);
  EXPECT_EQ(f.starter.calls.size(), 2u);
}

}  // namespace
}  // namespace ordvik
