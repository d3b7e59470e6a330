#pragma once
// The program's shared state: one instance for the whole run, given its start-up values by
// MakeStartupState. Every subsystem reads and writes it by the names its rules use.

#include <string>

#include "app/controls.h"
#include "editor/editor_state.h"
#include "lexicon/lookup_state.h"
#include "text/codepage.h"

namespace ordvik {

struct SharedState {
  // Folders, as UTF-8 paths without a trailing separator.
  std::string ProgramDir, TillbDir;
  std::string Lex1Dir, Lex2Dir, ActiveLexDir;
  bool Lex1HasAlt = false;
  bool Lex1HasList = false;
  bool Lex2Enabled = true;
  bool LookupsEnabled = true;

  CharacterState chars;
  LookupState lookup;
  EditorState editor;

  // Controls of the lookup area.
  Control Edit1{"Inordruta"};
  Control Edit2{"Uppslagsord"};
  Control EditPAlt1{"Utordruta"}, EditPAlt2{"Utordruta"}, EditPAlt3{"Utordruta"};
  Control LabelPAlt1{"Återgå", false};
  Control LabelPAlt2{"Fler Alternativ"};
  Control PanelAlt1{"", true, colours::kActiveCaptionGradient};
  Control Button2{"Lägg in kommentarer", false};
  Control EditCom1{"", false};
  Control VisaLex1{"Visa lexikon", false};
  Control Label22{""};
  MemoControl SynEdit3;
};

/// The state right after the window's creation, before any lexicon is chosen.
SharedState MakeStartupState();

}  // namespace ordvik
