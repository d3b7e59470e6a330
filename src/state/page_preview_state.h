#pragma once
// "Browse", the HTML reader and the red line under the editor, as plain data; media/page_preview.h
// holds their rules.

#include <string>

#include "state/controls.h"

namespace ordvik {

inline constexpr int kHtmlPanelHeight = 100;
/// The editor gives the reader, the red line and the gaps between them this much of its height.
inline constexpr int kHtmlReaderRoom = 112;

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

}  // namespace ordvik
