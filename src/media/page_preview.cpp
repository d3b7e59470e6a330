/*
 * Shows the text being written as a web page in two ways, through the page viewer or in the reader
 * panel, and refreshes them on demand. BrowseMode and HtmlMode in s.preview say which is on, and a
 * refresh writes the text out first when PreviewStale is set. The viewer path fills ViewerUrl and
 * then starts the viewer; for the output file that address is the communication file. The reader
 * path goes through the output file on disk, which OpenHtmlFile loads, leaving behind the folder
 * that HTMLGetImageX needs.
 */
#include "media/page_preview.h"

#include <algorithm>
#include <filesystem>

#include "base/editor_buffer.h"
#include "base/file_dialog.h"
#include "base/line_reader.h"
#include "base/program_paths.h"
#include "base/utf8.h"
#include "media/companions.h"
#include "state/form_layout.h"
#include "state/shared_state.h"
#include "text/output_commands.h"
#include "text/output_file.h"

namespace ordvik {
namespace {

namespace fs = std::filesystem;

// A relative output file name lies in the program folder.
std::string Absolute(const SharedState& s, const std::string& name) {
  const fs::path path(name);
  if (path.is_absolute() || s.ProgramDir.empty()) return name;
  return (fs::path(s.ProgramDir) / path).lexically_normal().string();
}

std::string CommFile(const SharedState& s) {
  return Absolute(s, kCommFileName);
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  // fs::equivalent sees through links but needs files that exist; the name comparison still
  // recognises an output file that has not been saved yet.
  if (fs::equivalent(a, b, ec)) return true;
  return fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
}

// The viewer reads the communication file: the editor's lines as UTF-8, CR LF after each.
void WriteCommFile(SharedState& s, const EditorBuffer& editor) {
  const SaveResult r =
      ReplaceFileAtomically(CommFile(s), EditorTextToUtf8File(editor.Text(), LineEnd::CrLf));
  if (!r.ok) Tell(s, r.message);
}

void StartViewer(SharedState& s) {
  if (s.Starter) StartPageViewer(s, *s.Starter);
}

}  // namespace

void Browse1Click(SharedState& s, const EditorBuffer& editor, FileDialogs& dialogs) {
  PreviewState& p = s.preview;
  FileDialogRequest request = FileDialogRequest::Open("OpenDialogBrowse", "Browse");
  const std::string output = Absolute(s, s.OutputFileName);
  if (output.size() > 3) {
    request.startFolder = FolderPart(output);
    request.fileName = fs::path(output).filename().string();
  }
  if (const std::optional<std::string> chosen = dialogs.Choose(request)) {
    // BrowseFile keeps the chosen path even when ViewerUrl is turned to the communication file
    // below, so ButtonPB21Click can go back to the disk file.
    p.BrowseFile = *chosen;
    s.ViewerUrl = *chosen;
    if (SameFile(*chosen, output)) {
      // The live text rather than the file on disk, refreshed by the red line.
      s.ViewerUrl = CommFile(s);
      WriteCommFile(s, editor);
      p.PreviewStale = false;
      p.PanelBrows2.Visible = true;
      p.EditUppdat.Visible = true;
    }
  }
  // A cancelled dialog also comes here: the viewer starts with ViewerUrl as it stood.
  StartViewer(s);
  p.BrowseMode = true;
}

void ButtonPB21Click(SharedState& s) {
  PreviewState& p = s.preview;
  s.ViewerUrl = p.BrowseFile;
  if (SameFile(p.BrowseFile, Absolute(s, s.OutputFileName))) p.PanelBrows2.Visible = false;
  StartViewer(s);
}

void EditUppdatMouseMove(SharedState& s, const EditorBuffer& editor) {
  PreviewState& p = s.preview;
  if (p.HtmlMode) {
    if (p.PreviewStale) {
      // The reader loads from disk, so the save has to come before OpenHtmlFile. OutputIsAnsi
      // picks the encoding here and again in OpenHtmlFile; the two must agree or letters outside
      // ASCII come out wrong.
      const std::string target = Absolute(s, s.OutputFileName);
      const SaveResult r = s.output.OutputIsAnsi
                               ? SaveAnsi(target, editor.Text(), s.chars, s.output)
                               : SaveUtf8(target, editor.Text(), s.output);
      if (!r.ok) Tell(s, r.message);
    }
    p.PreviewStale = false;
    OpenHtmlFile(s, p.HtmlDir + kSeparator + p.HtmlPath);
  }
  if (p.BrowseMode) {
    if (p.PreviewStale) WriteCommFile(s, editor);
    p.PreviewStale = false;
  }
}

void HTML1Click(SharedState& s) {
  PreviewState& p = s.preview;
  if (p.HtmlMode) {
    p.PanelVarning.Visible = false;
    p.IpHtmlPanel1.Visible = false;
    // The red line stays while the viewer still shows the live text.
    p.EditUppdat.Visible = p.BrowseMode && s.ViewerUrl == CommFile(s);
    p.HtmlMode = false;
    FitToForm(s);
    return;
  }
  const std::string output = Absolute(s, s.OutputFileName);
  p.PanelVarning.Visible = true;
  p.EditUppdat.Visible = true;
  p.IpHtmlPanel1.Visible = true;
  p.HtmlPath = fs::path(output).filename().string();
  p.HtmlDir = FolderPart(output);
  p.HtmlMode = true;
  FitToForm(s);
  // The text is not saved first: the page shows the file as it stands on disk until the red line
  // writes the editor's text.
  OpenHtmlFile(s, output);
}

void OpenHtmlFile(SharedState& s, const std::string& path) {
  PreviewState& p = s.preview;
  std::string bytes;
  try {
    // A missing file is thrown as a read error so that both failures end in one message, before
    // any field of the reader is touched.
    if (!FileExists(path)) throw FileReadError("Filen finns inte.");
    bytes = ReadWholeFile(path);
  } catch (const FileReadError& e) {
    Tell(s, "HTML-fil: " + path + "\nFel: " + e.what(), kHtmlErrorCaption);
    return;
  }
  // An 8-bit output file reads as the editor read it; otherwise as UTF-8.
  p.IpHtmlPanel1Page =
      s.output.OutputIsAnsi ? CodePageToUtf8(bytes, s.chars) : BytesToDisplayUtf8(bytes);
  p.IpHtmlPanel1Folder = FolderPart(path);
  ++p.IpHtmlPanel1Loads;
}

std::string HTMLGetImageX(const SharedState& s, std::string_view name) {
  std::string_view file = name;
  if (file.starts_with("file://")) file.remove_prefix(7);
  if (file.empty()) return {};
  fs::path path{std::string(file)};
  if (path.is_relative()) {
    const std::string& folder = s.preview.IpHtmlPanel1Folder;
    if (folder.empty()) return {};
    path = fs::path(folder) / path;
  }
  return FileExists(path) ? path.string() : std::string();
}

}  // namespace ordvik
