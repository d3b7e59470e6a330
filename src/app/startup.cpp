#include "app/startup.h"

#include <filesystem>

#include "base/line_reader.h"
#include "base/program_paths.h"
#include "base/temp_files.h"
#include "input/lexicon_selection.h"
#include "media/companions.h"
#include "state/shared_state.h"

namespace ordvik {

void FormCreate(SharedState& s, std::string_view programDir) {
  s = MakeStartupState();
  s.FirstActivation = true;
  s.ProgramDir = programDir;
  while (s.ProgramDir.size() > 1 && s.ProgramDir.back() == kSeparator) s.ProgramDir.pop_back();
  s.TillbDir = s.ProgramDir + kSeparator + "Tillb";
  // A save or a tool killed in an earlier run left its temporary file beside its target: what
  // the folders noted then hold of dead runs goes now, and this run notes its own folders.
  SweepTemporariesAtStart(s.ProgramDir);
  s.Label15.Text = s.OutputFileName;
  s.phrase.PhraseTablePath = s.TillbDir + kSeparator + "OrdFras2.tab";

  // The defaults are relative to the program folder; joined to it here so that a later change
  // of the current folder cannot move them.
  s.EditPLex1.Text = s.ProgramDir + kSeparator + NativeSeparators(kDefaultLex1);
  ButtonPLex2Click(s);
  s.PanelTab1.Visible = false;  // no question before the window is even shown
  s.EditP2Lex1.Text = s.ProgramDir + kSeparator + NativeSeparators(kDefaultLex2);
  ButtonP2Lex2Click(s);

  s.phrase.PhraseMode = false;
  s.phrase.PhraseListShown = false;
  s.chars.TwoByteMode = false;
}

void FormActivate(SharedState& s) {
  if (!s.FirstActivation) return;
  s.FirstActivation = false;
  GiveEditorFocus(s);
  CheckViewerCount(s);

  const auto inLex = InFolder(s.ProgramDir, "lex/lexlista.tab");
  s.LanguageListPath =
      FileExists(inLex) ? inLex.string() : InFolder(s.TillbDir, "lexlista.tab").string();
  try {
    FillLanguageLists(s);
  } catch (const FileReadError& e) {
    s.lookup.Edit5.Text = e.what();
    s.lookup.Edit5.Visible = true;
  }

  // A table in lexicon 1's folder is taken up last, so it wins over the accessories folder's.
  PickUpCodeConv(s, s.TillbDir);
  PickUpCodeConv(s, s.Lex1Dir);
}

std::string LexiconFileBoxText(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_directory(path, ec)) return path;
  return path + kSeparator + "aalt.lex";
}

void BeginStart(SharedState& s, const StartupChoices& choices) {
  FormCreate(s, choices.programDir);
  if (choices.lex1) {
    s.EditPLex1.Text = LexiconFileBoxText(*choices.lex1);
    ButtonPLex2Click(s);
  }
  if (choices.lex2) {
    s.EditP2Lex1.Text = LexiconFileBoxText(*choices.lex2);
    ButtonP2Lex2Click(s);
  }
  if (choices.lex2Off) SwitchLex2Off(s);
}

void FinishStart(SharedState& s) {
  FormActivate(s);
}

void StartProgram(SharedState& s, const StartupChoices& choices) {
  BeginStart(s, choices);
  FinishStart(s);
}

}  // namespace ordvik
