#include "text/output_commands.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "base/line_reader.h"
#include "state/form_layout.h"
#include "state/shared_state.h"
#include "text/ansi_check.h"
#include "text/font_panel.h"
#include "text/output_file.h"
#include "text/recovery.h"

namespace ordvik {
namespace {

namespace fs = std::filesystem;

std::string FolderOf(const std::string& name) {
  return fs::path(name).parent_path().string();
}

std::optional<std::string> RunOpenDialog(OutputContext c) {
  return c.dialogs.Choose(FileDialogRequest::Open("OpenDialog2", "Hämta Utfil"));
}

// The user's documents folder, or the home folder where the window found none.
fs::path DocumentsFolder(const SharedState& s) {
  if (!s.output.DocumentsDir.empty()) return s.output.DocumentsDir;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  return {};
}

// The save dialog offers the text's own file in its folder; a text that has none yet is offered
// a new name among the user's documents, never the communication file it started in. It asks
// before it lets an existing file be overwritten.
std::optional<std::string> RunSaveDialog(OutputContext c) {
  FileDialogRequest request = FileDialogRequest::Save("SaveDialog2", "Spara Utfil som", true);
  if (IsCommFile(c.s, c.s.OutputFileName)) {
    const fs::path folder = DocumentsFolder(c.s);
    request.startFolder = folder.string();
    request.fileName = NewTextName(folder);
  } else {
    const fs::path preset(c.s.OutputFileName);
    request.startFolder = preset.parent_path().string();
    request.fileName = preset.filename().string();
  }
  return c.dialogs.Choose(request);
}

void ShowOutputName(SharedState& s, const std::string& name) {
  s.OutputFileName = name;
  s.Label15.Text = name;
}

// The name the text had before an open that failed: the editor still holds that text, so a
// later save must not go to the file that was not opened (a file too large, say, which the save
// would replace with the editor's text).
class KeptOutputName {
 public:
  explicit KeptOutputName(const SharedState& s)
      : name_(s.OutputFileName), label_(s.Label15.Text), dir_(s.output.OutputFileDir) {}
  void Restore(SharedState& s) const {
    s.OutputFileName = name_;
    s.Label15.Text = label_;
    s.output.OutputFileDir = dir_;
  }

 private:
  std::string name_;
  std::string label_;
  std::string dir_;
};

// The font panel is applied with the character set the open command puts into its field; a
// size field the user left broken is reported, and the open goes on with the fonts as they are.
void ApplyFontPanelFor(SharedState& s, std::string_view charset) {
  s.fonts.EditPF3.Text = std::string(charset);
  ButtonPF2Click(s);
}

bool EndsWith(const std::string& name, std::string_view ext) {
  return name.size() >= ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
}

// After an 8-bit open, sound files play (the extension compared as written, with its dot).
void PlayIfSound(OutputContext c) {
  const std::string& name = c.s.OutputFileName;
  if (EndsWith(name, ".mid") || EndsWith(name, ".wav")) c.player.PlaySoundFile(c.s, name);
}

// The editor now holds exactly what the file holds.
void Loaded(SharedState& s) {
  s.output.TextChanged = false;
}

void WriteText(OutputContext c, const std::string& name, bool ansi) {
  SharedState& s = c.s;
  ShowOutputName(s, name);
  // Paths stay UTF-8 on disk; only the bytes of the text are converted for an 8-bit save.
  const SaveResult result = ansi ? SaveAnsi(fs::path(name), c.editor, s.chars, s.output)
                                 : SaveUtf8(fs::path(name), c.editor, s.output);
  if (!result.ok) {
    Tell(s, result.message);
    return;
  }
  s.output.OutputFileDir = FolderOf(name);
  s.output.LastSavedFile = name;
  s.Hack1.Enabled = true;
}

// The next 8-bit open or the page viewer would overwrite the user's text there without a word.
void AskBeforeCommFile(OutputContext c, const std::string& name, bool ansi) {
  SharedState& s = c.s;
  s.kommVarningTarget = name;
  s.kommVarningAnsi = ansi;
  s.kommVarningLoss = ansi ? UnstorableInAnsi(c.editor, s.chars) : 0;
  s.LabelPKommVarning1.Text = std::string(kCommFileName) +
                              " är programmets kommunikationsfil: Hämta ANSI-kodad Utfil och "
                              "Browse skriver över den nästa gång de används.";
  s.output.PanelAnsiVarning.Visible = false;
  s.PanelKommVarning.Visible = true;
}

void Save(OutputContext c, bool ansi) {
  std::optional<std::string> name;
  if (c.s.output.SaveInPlace) {
    c.s.output.SaveInPlace = false;
    name = c.s.OutputFileName;
  } else {
    name = RunSaveDialog(c);
  }
  if (!name) return;
  if (IsCommFile(c.s, *name)) {
    AskBeforeCommFile(c, *name, ansi);
    return;
  }
  WriteText(c, *name, ansi);
}

void StartAfresh(OutputContext c) {
  SharedState& s = c.s;
  ShowOutputName(s, kCommFileName);
  c.editor.Clear();
  s.SynEdit2GutterVisible = false;
  s.output.TextChanged = false;
}

void AskSaveThen(OutputContext c, int action) {
  c.s.output.PendingAction = action;
  AskSave(c);
}

}  // namespace

void SynEdit2Change(SharedState& s) {
  // The change may come from the editor's own handling of a key: the window shows it after.
  ++s.editor.ShowRevision;
  s.output.TextChanged = true;
  AutosaveTextChanged(s);
  // The shown page is behind the text now; the note of "Browse" has been read.
  s.preview.PreviewStale = true;
  s.preview.PanelBrows2.Visible = false;
  FitToForm(s);
  // Typing belongs in the on-screen keyboard's box again once a change of the text is done with
  // it: after a replacement ends the ",," word, or after a comma typed into the box went through.
  // A change the user typed in the editor, or one made while another box has the focus, leaves
  // the focus where it is.
  if (s.Focus != KeyTarget::Other && !s.onScreen.TypingInEditor) GiveTypingFocus(s);
}

void OpenUtf8(OutputContext c) {
  SharedState& s = c.s;
  s.output.OpenAsAnsi = false;
  s.editor.EditorInUse = true;
  if (s.output.TextChanged) {
    AskSaveThen(c, 3);
    return;
  }
  const auto name = RunOpenDialog(c);
  if (!name) return;
  const KeptOutputName kept(s);
  ShowOutputName(s, *name);
  if (!FileExists(fs::path(*name))) {
    // A name not usable as it stands may still name the file in code-page bytes.
    if (CopyThroughCommFile(c, *name)) {
      Loaded(s);
    } else {
      kept.Restore(s);
    }
    return;
  }
  s.output.OutputFileDir = FolderOf(*name);
  ApplyFontPanelFor(s, "255");
  const OpenResult file = OpenUtf8(fs::path(*name), s.output);
  if (!file.ok) {
    kept.Restore(s);
    Tell(s, file.message);
    return;
  }
  c.editor.Load(file.text);
  Loaded(s);
}

void OpenAnsi(OutputContext c) {
  SharedState& s = c.s;
  s.output.OpenAsAnsi = true;
  s.editor.EditorInUse = true;
  if (s.output.TextChanged) {
    AskSaveThen(c, 4);
    // An answer given at once ("Nej" for an empty editor) has run the open again, sound included.
    if (!s.output.PanelExit.Visible) return;
  } else if (const auto name = RunOpenDialog(c)) {
    const KeptOutputName kept(s);
    ShowOutputName(s, *name);
    s.output.OutputFileDir = FolderOf(*name);
    ApplyFontPanelFor(s, "0");
    if (CopyThroughCommFile(c, *name)) {
      s.output.OutputIsAnsi = true;
      Loaded(s);
    } else {
      kept.Restore(s);
    }
  }
  PlayIfSound(c);
}

bool CopyThroughCommFile(OutputContext c, const std::string& name) {
  SharedState& s = c.s;
  fs::path source(name);
  if (!FileExists(source)) source = fs::path(Utf8ToCodePage(name, s.chars));
  if (!FileExists(source)) {
    Tell(s, "Filen finns inte: " + name);
    return false;
  }
  std::string bytes;
  if (const OpenResult read = ReadEditorFile(source, bytes); !read.ok) {
    Tell(s, read.message);
    return false;
  }
  std::string copy;
  copy.reserve(bytes.size() + bytes.size() / 16);
  ForEachLine(bytes, [&](std::string_view line) {
    copy.append(line);
    copy.append("\r\n");
  });
  bytes = std::string();  // a large file is held once at a time
  const SaveResult written = ReplaceFileAtomically(CommFilePath(s), copy);
  if (!written.ok) {
    Tell(s, written.message);
    return false;
  }
  // The 8-bit open has emptied the editor; the converted lines fill it.
  const std::string text =
      s.output.OpenAsAnsi ? AnsiFileToEditorText(copy, s.chars) : Utf8FileToEditorText(copy);
  copy = std::string();
  c.editor.Load(text);
  return true;
}

fs::path CommFilePath(const SharedState& s) {
  return fs::path(s.ProgramDir.empty() ? "." : s.ProgramDir) / kCommFileName;
}

bool IsCommFile(const SharedState& s, const std::string& name) {
  fs::path path(name);
  // A relative name lies in the current folder, which is the program folder.
  if (path.is_relative()) path = fs::path(s.ProgramDir.empty() ? "." : s.ProgramDir) / path;
  const fs::path comm = CommFilePath(s);
  std::error_code ec;
  if (fs::equivalent(path, comm, ec)) return true;
  return path.lexically_normal() == comm.lexically_normal();
}

std::string NewTextName(const fs::path& folder) {
  for (int n = 1; n < 1000; ++n) {
    const std::string name =
        n == 1 ? std::string(kNewTextName) : "Namnlös " + std::to_string(n) + ".txt";
    std::error_code ec;
    if (fs::symlink_status(folder / name, ec).type() == fs::file_type::not_found) return name;
  }
  return kNewTextName;
}

namespace {

// The 8-bit save, after the warning when characters would be lost.
void SaveAnsiChecked(OutputContext c) {
  const size_t lost = UnstorableInAnsi(c.editor, c.s.chars);
  if (lost == 0) {
    Save(c, true);
    return;
  }
  ShowAnsiWarning(c.s, lost);
}

}  // namespace

void SaveUtf8(OutputContext c) {
  c.s.output.SaveInPlace = false;
  Save(c, false);
}

void SaveAnsi(OutputContext c) {
  c.s.output.SaveInPlace = false;
  SaveAnsiChecked(c);
}

void SaveInPlace(OutputContext c) {
  SharedState& s = c.s;
  if (IsCommFile(s, s.OutputFileName)) {
    SaveUtf8(c);
    return;
  }
  s.output.SaveInPlace = true;
  if (s.output.OutputIsAnsi) {
    SaveAnsiChecked(c);
  } else {
    Save(c, false);
  }
}

std::string AnsiWarningText(size_t count) {
  return std::to_string(count) +
         " tecken i texten kan inte sparas som 8-bitarstext (ANSI) och skulle bli fel.";
}

void ShowAnsiWarning(SharedState& s, size_t count) {
  s.ansiWarningCount = count;
  s.output.LabelPAnsiVarning1.Text = AnsiWarningText(count);
  s.output.PanelAnsiVarning.Visible = true;
  s.PanelKommVarning.Visible = false;
}

// UTF-8 keeps every character: over the own file when Ctrl-S led here, else where the user says.
void ButtonPAnsiVarning1Click(OutputContext c) {
  c.s.output.PanelAnsiVarning.Visible = false;
  Save(c, false);
}

void ButtonPAnsiVarning2Click(OutputContext c) {
  SharedState& s = c.s;
  // The panel does not hold the window: text typed meanwhile may lose more than the user was told.
  const size_t lost = UnstorableInAnsi(c.editor, s.chars);
  if (lost != 0 && lost != s.ansiWarningCount) {
    ShowAnsiWarning(s, lost);
    return;
  }
  s.output.PanelAnsiVarning.Visible = false;
  Save(c, true);
}

// The question that led here, if one still stands, keeps what it waits to do.
void ButtonPAnsiVarning3Click(SharedState& s) {
  s.output.PanelAnsiVarning.Visible = false;
  s.output.SaveInPlace = false;
}

void ButtonPKommVarning1Click(OutputContext c) {
  SharedState& s = c.s;
  s.PanelKommVarning.Visible = false;
  const std::string target = std::exchange(s.kommVarningTarget, {});
  if (target.empty()) return;
  // The panel does not hold the window: text typed meanwhile may lose more than the user agreed.
  if (s.kommVarningAnsi) {
    const size_t lost = UnstorableInAnsi(c.editor, s.chars);
    if (lost != 0 && lost != s.kommVarningLoss) {
      ShowAnsiWarning(s, lost);
      return;
    }
  }
  WriteText(c, target, s.kommVarningAnsi);
}

void ButtonPKommVarning2Click(SharedState& s) {
  s.PanelKommVarning.Visible = false;
  s.kommVarningTarget.clear();
}

void NewText(OutputContext c) {
  if (c.s.output.TextChanged) {
    AskSaveThen(c, 2);
    return;
  }
  StartAfresh(c);
}

void ClearText(OutputContext c) {
  SharedState& s = c.s;
  if (!s.editor.EditorInUse) {
    c.editor.Clear();
    s.editor.EditorInUse = true;
    s.output.TextChanged = false;
    return;
  }
  NewText(c);
}

void ExitProgram(OutputContext c) {
  if (!c.s.output.TextChanged) {
    c.s.output.EndRequested = true;
    return;
  }
  AskSaveThen(c, 1);
}

bool FormCloseQuery(OutputContext c) {
  if (!c.s.output.EndRequested) ExitProgram(c);
  return c.s.output.EndRequested;
}

void AskSave(OutputContext c) {
  SharedState& s = c.s;
  s.output.PanelExit.Visible = true;
  // One question at a time: the save question takes over from a warning still standing.
  s.output.PanelAnsiVarning.Visible = false;
  s.PanelKommVarning.Visible = false;
  if (c.editor.Length() == 0 || !s.editor.EditorInUse) ButtonPExit2Click(c);
}

void ButtonPExit1aClick(OutputContext c) {
  c.s.output.PanelExit.Visible = false;
  SaveUtf8(c);
}

void ButtonPExit1bClick(OutputContext c) {
  c.s.output.PanelExit.Visible = false;
  SaveAnsi(c);
}

void ButtonPExit2Click(OutputContext c) {
  SharedState& s = c.s;
  s.output.TextChanged = false;
  s.output.PanelExit.Visible = false;
  const int action = s.output.PendingAction;
  s.output.PendingAction = 0;
  switch (action) {
    case 1:
      s.output.EndRequested = true;
      break;
    case 2:
      NewText(c);
      break;
    case 3:
      OpenUtf8(c);
      break;
    case 4:
      OpenAnsi(c);
      break;
    default:
      break;
  }
}

void ButtonPExit3Click(SharedState& s) {
  s.output.PanelExit.Visible = false;
  s.output.PendingAction = 0;
}

}  // namespace ordvik
