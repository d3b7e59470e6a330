#pragma once
// The main window's caption: the program, the output file's name and whether the text in the
// editor is unsaved.

#include <string>

#include "state/shared_state.h"

namespace ordvik {

/// "Ordvik – brev.txt", with a "*" before the name while the text has unsaved changes. Only the
/// file's own name is shown; Label15 keeps the whole path.
std::string WindowCaption(const SharedState& s);

}  // namespace ordvik
