#pragma once
// The editor's text seen as a web page while it is written: "Browse" hands a file to the page
// viewer, "HTML-läsare" shows the output file in the reader under the editor. The thin red line
// under the editor saves the text where the viewer or the reader looks and shows it afresh.

#include <string>
#include <string_view>

#include "state/page_preview_state.h"

namespace ordvik {

struct SharedState;
class EditorBuffer;
class FileDialogs;

/// The caption of the box that says a page could not be opened.
inline constexpr std::string_view kHtmlErrorCaption = "Kan inte öppna HTML-filen";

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

}  // namespace ordvik
