#pragma once
// The editor's text seen as a web page while it is written: "Browse" hands a file to the page
// viewer, "HTML-läsare" shows the output file in the reader under the editor. The thin red line
// under the editor saves the text where the viewer or the reader looks and shows it afresh.

#include <string>
#include <string_view>

#include "app/controls.h"

namespace ordvik {

struct SharedState;
class EditorBuffer;
class FileDialogs;

inline constexpr int kHtmlPanelHeight = 100;
/// The editor gives the reader, the red line and the gaps between them this much of its height.
inline constexpr int kHtmlReaderRoom = 112;
/// The caption of the box that says a page could not be opened.
inline constexpr std::string_view kHtmlErrorCaption = "Kan inte öppna HTML-filen";

struct PreviewState {
  /// The page viewer was started by "Browse": the red line refreshes the communication file.
  bool BrowseMode = false;
  /// The HTML reader is open.
  bool HtmlMode = false;
  /// The editor's text changed since the last refresh.
  bool PreviewStale = false;
  std::string HtmlPath, HtmlDir;
  /// The editor's height with the reader closed.
  int EditorFullHeight = 320;
  /// The file last chosen in "Browse", which "Diskfil" shows again.
  std::string BrowseFile;

  Control PanelBrows2{"", false};
  Control LabelPBrows1{"Denna ruta försvinner när du skriver i Utfilrutan."};
  Control LabelPBrows2{"Sidvisaren visar nu din text i kommunikationsfilen, som uppdateras"};
  Control LabelPBrows3{
      "när musen passerar den röda linjen. Bilder i Utfilens mapp hittas inte då."};
  Control LabelPBrows4{"Klicka på Diskfil för att i stället se den sparade filen på disken."};
  Control ButtonPB21{"Diskfil"};

  Control PanelVarning{"", false, colours::kRed, colours::kWhite};
  Control LabelPVarning1{"Varning! Utfilen på disken skrivs över med texten i Utfilrutan"};
  Control LabelPVarning2{"varje gång musen passerar den röda linjen under Utfilrutan."};
  Control LabelPVarning3{"Stäng HTML-läsaren med Internet › HTML-läsare."};

  Control EditUppdat{"", false, colours::kRed};
  Bounds EditUppdatBounds{0, 0, 0, 4};

  /// The reader: the page it shows, the folder its pictures are found from, and a count of
  /// loads so the window renders a page again when the same text is loaded anew.
  Control IpHtmlPanel1{"", false};
  Bounds IpHtmlPanel1Bounds{0, 0, 0, 1};
  std::string IpHtmlPanel1Page;
  std::string IpHtmlPanel1Folder;
  int IpHtmlPanel1Loads = 0;
};

/// "Internet" › "Browse": chooses a file for the page viewer. The output file itself is shown
/// through the communication file, which takes the editor's text now and at every refresh.
void Browse1Click(SharedState& s, const EditorBuffer& editor, FileDialogs& dialogs);
/// "Diskfil": the viewer shows the file chosen in "Browse" from the disk.
void ButtonPB21Click(SharedState& s);
/// The red line: the text goes where the reader or the viewer reads it, once per change.
void EditUppdatMouseMove(SharedState& s, const EditorBuffer& editor);
/// "Internet" › "HTML-läsare": opens the reader on the output file, or closes it.
void HTML1Click(SharedState& s);
/// Loads a file into the reader; a failure leaves the page shown and tells the user in a box of
/// its own caption.
void OpenHtmlFile(SharedState& s, const std::string& path);
/// The file a picture of the reader's page names, relative to the page's folder; empty when
/// there is none (the page shows no picture there).
std::string HTMLGetImageX(const SharedState& s, std::string_view name);

/// Places the red line and the reader under the editor while they are shown.
void PlacePreview(SharedState& s);

}  // namespace ordvik
