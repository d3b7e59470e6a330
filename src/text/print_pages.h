#pragma once
// What a printed or PDF page of the editor's text shows besides the text: the output file's name
// at the top and the page number at the foot, and where "Spara som PDF" offers to save.

#include <string>

#include "base/file_dialog.h"

namespace ordvik {

struct SharedState;

/// The name at the top of every page: the output file's name, or "Namnlös" for a text that has
/// no file of its own yet (the program's communication file is none of the user's).
std::string PrintTitle(const SharedState& s);

/// The foot of page `page` (from 1) of `pages`: "Sida 2 av 5".
std::string PrintPageFooter(int page, int pages);

/// The save dialog of "Spara som PDF": the output file's folder and its name with .pdf.
FileDialogRequest PdfSaveRequest(const SharedState& s);

}  // namespace ordvik
