#include "hex/hex_tools.h"

#include <charconv>
#include <stdexcept>

#include "base/line_reader.h"
#include "hex/hex_blocks.h"
#include "hex/hex_files.h"
#include "hex/hex_picture.h"
#include "input/lexicon_selection.h"
#include "state/shared_state.h"

namespace ordvik {
namespace {

// Passed as the line end to BytesToHex and CopyBlock, and stripped again by AddLines, so all three
// must use the same one.
constexpr std::string_view kCrLf = "\r\n";

// The u8string makes the path read the bytes as UTF-8; a plain std::string would be read in the
// platform's own narrow encoding, which can garble å, ä and ö.
std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// The values are given by position, so they must follow the order of the fields in HexOptions.
HexOptions OptionsOf(const HexToolsState& h) {
  return {h.CheckBoxByHex1.Checked, h.CheckBoxByHex2.Checked};
}

// The tools turn lexicon 2 off, since a selection in hex text would look up nonsense, and show
// the line numbers of the editor.
void PrepareEditor(SharedState& s) {
  SwitchLex2Off(s);
  s.SynEdit2GutterVisible = true;
}

// Lines that each end in CR LF become the editor's new last lines.
void AddLines(EditorBuffer& editor, std::string lines) {
  // An empty file adds nothing; without this test the subtraction below would wrap around.
  if (lines.empty()) return;
  lines.resize(lines.size() - kCrLf.size());
  // The break is needed only after existing text: "abc" with the lines X and Y added becomes abc,
  // X, Y, while an empty editor gets no blank line at the top.
  if (editor.Length() > 0) lines.insert(0, kCrLf);
  editor.AppendToLastLine(lines);
}

// Reports as well as tests: on a bad first line it fills and shows PanelAlert itself, so the
// caller only has to return.
bool FirstLineChecked(SharedState& s, const EditorBuffer& editor) {
  if (HexFirstLineOk(editor.Text())) return true;
  HexToolsState& h = s.hex;
  h.LabelPA1.Text = "Åtgärden avbryts! Denna ruta försvinner när du skriver i Utfilrutan.";
  h.LabelPA3.Text = "Fel på första raden";
  h.LabelPA2.Text.clear();
  h.LabelPA4.Text.clear();
  h.LabelPA5.Text.clear();
  h.PanelAlert.Visible = true;
  return false;
}

// The number field and "KÖR" stay hidden until the count is done. PasteMode is set here because
// both the prompt of RunBlockCount and the later ButtonPK1Click depend on it.
void OpenBlockPanel(HexToolsState& h, bool paste) {
  h.PanelKlipp.Visible = true;
  h.LabelPK1.Text = "Inläsning av fillängd";
  h.LabelPK2.Text.clear();
  h.LabelPK3.Visible = h.EditPK1.Visible = h.ButtonPK1.Visible = false;
  h.PasteMode = paste;
}

void RunBlockCount(HexToolsState& h) {
  const BlockCount count = CountBlocks(PathOf(h.ByHexPath));
  h.BlockFileSize = count.size;
  h.BlockCount = count.blocks;
  h.LabelPK1.Text = "Filen består av " + std::to_string(count.blocks) + " block.";
  h.LabelPK2.Text = h.PasteMode ? "Ange nummer på det block du vill byta ut"
                                : "Ange nummer på det block du vill kopiera";
  h.LabelPK3.Visible = h.EditPK1.Visible = h.ButtonPK1.Visible = true;
}

// Counts the chosen file's blocks; a missing file is said on the panel, whose "KÖR" then only
// closes it.
void CountOrReportMissing(HexToolsState& h) {
  if (FileExists(PathOf(h.ByHexPath))) {
    RunBlockCount(h);
  } else {
    h.LabelPK1.Text = "Filen finns inte";
    h.ButtonPK1.Visible = true;
  }
}

void ShowPicture(SharedState& s) {
  HexToolsState& h = s.hex;
  h.MemoHack1.Clear();
  h.MemoHack2.Clear();
  if (s.output.LastSavedFile.empty()) return;
  const int from = FieldInteger(h.EditPH1.Text);
  const int to = FieldInteger(h.EditPH2.Text);
  HexPicture picture = ShowHexPicture(PathOf(s.output.LastSavedFile), from, to);
  h.MemoHack1.Lines = std::move(picture.hex);
  h.MemoHack2.Lines = std::move(picture.chars);
}

}  // namespace

// Only blanks are trimmed, so a tab makes the text invalid. " +25 " gives 25 and "-3" gives -3.
int FieldInteger(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  const size_t last = text.find_last_not_of(' ');
  std::string_view digits;
  if (first != std::string::npos) digits = std::string_view(text).substr(first, last - first + 1);
  // std::from_chars accepts a minus sign but no plus sign.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int value = 0;
  const char* end = digits.data() + digits.size();
  const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
  // The test of ec catches numbers too large for an int, and ptr != end catches trailing text as
  // in "12x".
  if (digits.empty() || ec != std::errc() || ptr != end) {
    throw std::invalid_argument("\"" + text + "\" är inte ett giltigt heltal");
  }
  return value;
}

void ByToHex2Click(SharedState& s, FileDialogs& dialogs) {
  HexToolsState& h = s.hex;
  h.OpenDialogByHex1Title = "Bytes till Hex";
  const auto name =
      dialogs.Choose(FileDialogRequest::Open("OpenDialogByHex1", h.OpenDialogByHex1Title));
  if (!name) return;
  h.ByHexPath = *name;
  if (FileExists(PathOf(h.ByHexPath))) h.PanelByHex.Visible = true;
}

void ButtonPByHex1Click(SharedState& s, EditorBuffer& editor) {
  HexToolsState& h = s.hex;
  h.PanelByHex.Visible = false;
  // A file that cannot be read (a FIFO, a device) stops the tool before the editor changes.
  std::string lines;
  BytesToHex(PathOf(h.ByHexPath), OptionsOf(h), kCrLf,
             [&](std::string_view piece) { lines.append(piece); });
  PrepareEditor(s);
  AddLines(editor, std::move(lines));
}

void HexToBy2Click(SharedState& s, const EditorBuffer& editor, FileDialogs& dialogs) {
  const auto name = dialogs.Choose(
      FileDialogRequest::Save("SaveDialogHexBy1", "Hex från Utfilruta till bytes i filen", false));
  if (!name) return;
  s.hex.HexOutPath = *name;
  // Checked before the call because HexToBytes only returns false for a bad first line and tells
  // the user nothing.
  if (!FirstLineChecked(s, editor)) return;
  HexToBytes(editor.Text(), PathOf(s.hex.HexOutPath));
}

void Klippblock1Click(SharedState& s, FileDialogs& dialogs) {
  HexToolsState& h = s.hex;
  // The panel opens before the dialog here, so a cancel has to hide it again.
  OpenBlockPanel(h, false);
  const auto name =
      dialogs.Choose(FileDialogRequest::Open("OpenDialogByHex1", h.OpenDialogByHex1Title));
  if (!name) {
    h.PanelKlipp.Visible = false;
    return;
  }
  h.ByHexPath = *name;
  CountOrReportMissing(h);
}

void Klistrablock1Click(SharedState& s, const EditorBuffer& editor, FileDialogs& dialogs) {
  // Tested before the dialog, so nobody picks a file for a text that will be refused.
  if (!FirstLineChecked(s, editor)) return;
  SwitchLex2Off(s);
  HexToolsState& h = s.hex;
  h.OpenDialogByHex1Title = "Klistra i filen";
  const auto name =
      dialogs.Choose(FileDialogRequest::Open("OpenDialogByHex1", h.OpenDialogByHex1Title));
  if (!name) return;
  h.ByHexPath = *name;
  OpenBlockPanel(h, true);
  CountOrReportMissing(h);
}

void ButtonPK1Click(SharedState& s, EditorBuffer& editor, FileDialogs& dialogs) {
  HexToolsState& h = s.hex;
  h.PanelKlipp.Visible = false;
  if (!h.PasteMode) {
    // Read before PrepareEditor, so an invalid number leaves lexicon 2 and the line numbers as
    // they were.
    const int n = FieldInteger(h.EditPK1.Text);
    PrepareEditor(s);
    AddLines(editor, CopyBlock(PathOf(h.ByHexPath), n, OptionsOf(h), kCrLf));
    return;
  }
  if (!FileExists(PathOf(h.ByHexPath))) return;
  const auto name =
      dialogs.Choose(FileDialogRequest::Save("SaveDialogHexBy1", "Resultatfil", false));
  if (!name) return;
  h.HexOutPath = *name;
  // An invalid number throws here, before PasteBlock is called.
  const int n = FieldInteger(h.EditPK1.Text);
  PasteBlock(PathOf(h.ByHexPath), PathOf(h.HexOutPath), n, editor.Text());
}

void Hack1Click(SharedState& s, FileDialogs& dialogs) {
  HexToolsState& h = s.hex;
  if (const auto name = dialogs.Choose(FileDialogRequest::Open("OpenDialogHack", "")))
    s.output.LastSavedFile = *name;
  h.MemoHack1.Visible = h.MemoHack2.Visible = h.PanelHack.Visible = true;
  h.ButtonPH3Enabled = true;
  h.LabelPH2.Text = s.output.LastSavedFile;
  if (s.output.LastSavedFile.empty()) {
    // Nothing was ever saved or chosen: there is no file to show or to save from.
    h.LabelPH2.Text = "Ingen fil vald";
    h.ButtonPH3Enabled = false;
  }
  // Comes last because it can throw; the panel and the file name are in place by then.
  ShowPicture(s);
}

void ButtonPH4Click(SharedState& s, FileDialogs& dialogs) {
  Hack1Click(s, dialogs);
}

void ButtonPH1Click(SharedState& s) {
  HexToolsState& h = s.hex;
  // Only hides: the lines and the chosen file stay in the state.
  h.MemoHack1.Visible = h.MemoHack2.Visible = h.PanelHack.Visible = false;
}

void ButtonPH3Click(SharedState& s, FileDialogs& dialogs) {
  HexToolsState& h = s.hex;
  const auto name = dialogs.Choose(FileDialogRequest::Save("SaveDialog6", "", true));
  if (!name) return;
  h.HexSaveAsPath = *name;
  const int from = FieldInteger(h.EditPH1.Text);
  const int to = FieldInteger(h.EditPH2.Text);
  // The fields must still name the range the hex box was filled from, since that range is what
  // gets replaced. EditPH1Change and EditPH2Change keep to this by disabling the button.
  SaveHexPicture(PathOf(s.output.LastSavedFile), PathOf(h.HexSaveAsPath), from, to,
                 h.MemoHack1.Lines);
  // Set only after a successful write, and before ButtonPH5Click, which reads the picture again
  // from this file.
  s.output.LastSavedFile = h.HexSaveAsPath;
  h.LabelPH2.Text = h.HexSaveAsPath;
  ButtonPH5Click(s);
}

void ButtonPH5Click(SharedState& s) {
  HexToolsState& h = s.hex;
  h.MemoHack1.Clear();
  h.MemoHack2.Clear();
  // Turns "Spara som" on again after a field change, since the boxes are now read for the range in
  // the fields.
  h.ButtonPH3Enabled = !s.output.LastSavedFile.empty();
  ShowPicture(s);
}

// Changing 0 to 25 into 0 to 30 without a new picture would make a save replace 480 bytes with the
// 400 in the box, so saving waits for "KÖR".
void EditPH1Change(SharedState& s, const std::string& text) {
  s.hex.EditPH1.Text = text;
  s.hex.ButtonPH5Enabled = true;
  s.hex.ButtonPH3Enabled = false;
}

void EditPH2Change(SharedState& s, const std::string& text) {
  s.hex.EditPH2.Text = text;
  s.hex.ButtonPH5Enabled = true;
  s.hex.ButtonPH3Enabled = false;
}

void HexEditorTextChanged(SharedState& s) {
  s.hex.PanelAlert.Visible = false;
}

}  // namespace ordvik
