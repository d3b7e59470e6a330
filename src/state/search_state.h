#pragma once
// The search in the editor as plain data: the find dialog and the note beside it on the options
// it does not honour.

#include "state/controls.h"

namespace ordvik {

struct SearchState {
  bool FindDialog2Visible = false;
  Control PanelSINFO{"", false};
  Control LabelPSINFO1{"Tills vidare fungerar inte Backward, Whole word only"};
  Control LabelPSINFO2{"Case sensitive och  Search entire file"};
};

}  // namespace ordvik
