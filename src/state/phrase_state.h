#pragma once
// Phrase mode as plain data: the phrase table in use, the phrase box and the table listed beside
// the editor.

#include <string>

#include "state/controls.h"

namespace ordvik {

struct PhraseState {
  std::string PhraseTablePath;  ///< the OrdFras2.tab in use
  bool PhraseMode = false;
  bool PhraseListShown = false;
  Control EditFras2{"", false, colours::kYellow};
  int PhraseBoxFocusRequests = 0;  ///< asks the window to give the phrase box the focus
  MemoControl SynEdit6{{}, false};
  Bounds SynEdit6Bounds{0, 0, 200, 400};
};

}  // namespace ordvik
