#pragma once
// State of the hex tools: the files they work on and the controls of their panels.

#include <cstdint>
#include <string>

#include "state/controls.h"

namespace ordvik {

struct HexToolsState {
  std::string ByHexPath;   ///< the file read by ByToHex and by the block copy and paste
  std::string HexOutPath;  ///< the file written by HexToBy; the result of a block paste
  bool PasteMode = false;  ///< the block panel serves a paste (true) or a copy (false)
  uint64_t BlockFileSize = 0;
  uint64_t BlockCount = 0;
  std::string HexSaveAsPath;  ///< the name last chosen for saving the hex picture
  /// The title OpenDialogByHex1 was last given; the block copy runs it with whatever it is.
  std::string OpenDialogByHex1Title;

  // PanelByHex: the options of ByToHex and the block copy; they keep their state between uses.
  Control PanelByHex{"", false};
  CheckBoxControl CheckBoxByHex1{"Med ASCII-tecken"};
  CheckBoxControl CheckBoxByHex2{"Bara små bokstäver"};
  Control ButtonPByHex1{"OK"};

  // PanelKlipp: the block number of a copy or paste.
  Control PanelKlipp{"", false};
  Control LabelPK1, LabelPK2;
  Control EditPK1{"1"};
  Control LabelPK3{"Ett block är 2 kB=2048 bytes"};
  Control ButtonPK1{"KÖR"};

  // PanelAlert: the refusal of a text whose first line is no hex line; the next change of the
  // editor's text hides it.
  Control PanelAlert{"", false};
  Control LabelPA1, LabelPA2, LabelPA3, LabelPA4, LabelPA5;

  // PanelHack and the two boxes of the hex picture.
  Control PanelHack{"", false};
  Control LabelPH1{"Visar innehållet i diskfilen:"};
  Control LabelPH2;
  Control LabelPH3{"Från bytenr x16"};
  Control EditPH1{"0"};
  Control LabelPH4{"Till  bytenr x16"};
  Control EditPH2{"25"};
  Control ButtonPH1{"Stäng"};
  Control ButtonPH3{"Spara som"};
  Control ButtonPH4{"Ny Fil"};
  Control ButtonPH5{"KÖR"};
  bool ButtonPH3Enabled = true;
  bool ButtonPH5Enabled = true;
  MemoControl MemoHack1{{}, false};
  MemoControl MemoHack2{{}, false};
};

}  // namespace ordvik
