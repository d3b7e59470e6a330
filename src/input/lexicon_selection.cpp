#include "input/lexicon_selection.h"

#include "base/commit_journal.h"
#include "base/line_reader.h"
#include "base/program_paths.h"
#include "input/key_tables.h"
#include "input/keyboard_opening.h"
#include "input/mouse_writing.h"
#include "input/onscreen_keyboard.h"
#include "input/teck_tab.h"
#include "lexicon/language_list.h"
#include "lexicon/lexicon_files.h"
#include "state/shared_state.h"
#include "text/char_tables.h"

namespace ordvik {
namespace {

constexpr size_t kTeckTabPathMax = 250;
constexpr int kListItemHeight = 20;

// Opening a panel shows the language list only when it has something in it.
void OpenPanel(Control& panel, int& panelHeight, Control& hint, ListBoxControl& list) {
  panel.Visible = true;
  const bool showList = list.Height > 10;
  hint.Visible = showList;
  list.Visible = showList;
  panelHeight = showList ? list.Height + 130 : 129;
}

void ShowLex2Labels(SharedState& s) {
  s.Label13.Visible = true;
  s.Label14.Visible = true;
  s.Label14.Text = s.Lex2Dir;
}

void TakePhraseTableFrom(SharedState& s, const std::string& folder) {
  const auto path = InFolder(folder, "OrdFras2.tab");
  if (FileExists(path)) s.phrase.PhraseTablePath = path.string();
}

void SetListPathFromLex1(SharedState& s) {
  s.lookup.ListPath = FileExists(s.Lex1Dir) ? s.Lex1Dir : std::string();
}

// A new lexicon 1 starts from the character state of the program's start: its own teck.tab, if
// the user runs it, sets what it names. The lexicon keyboard of the earlier lexicon goes with
// it; a keyboard opened from the menu stays, drawn anew.
void ForgetCharacterState(SharedState& s) {
  CharacterState& c = s.chars;
  c.CodeOffset = c.Lex1Offset = c.Lex2Offset = c.KeyboardOffset = 0;
  c.Utf8Lex = c.TwoByteMode = false;
  s.CharsetCode.clear();
  s.editor.SpaceTakesFirst = false;
  ResetMouseWriting(s);
  if (s.KeyboardNumber >= kFirstKeyboard && s.KeyboardNumber != kMenuOneByteKeyboard &&
      s.KeyboardNumber != kMenuTwoByteKeyboard) {
    ButtonTBTang2Click(s);
  } else if (s.KeyboardNumber >= kFirstKeyboard) {
    OpenKeyboardOfNumber(s);
  }
  if (s.keys.PanelMus.Visible) FillMouseGrid(s);
}

}  // namespace

void ChoosePhraseTableForLex2(SharedState& s) {
  TakePhraseTableFrom(s, s.Lex2Dir);
  TakePhraseTableFrom(s, s.Lex1Dir);
}

void Lex1ValClick(SharedState& s) {
  OpenPanel(s.PanelLex1, s.PanelLex1Height, s.LabelPLex3, s.ListBoxPLex1);
  s.EditPLex1.Text = s.Lex1Dir + kSeparator + "aalt.lex";
  s.Label2.Text = s.Lex1Dir;
  LoadKeyTables(s);
  GiveEditorFocus(s);
}

void Lex2ValClick(SharedState& s) {
  OpenPanel(s.PanelLex2, s.PanelLex2Height, s.LabelP2Lex3, s.ListBoxP2Lex1);
  s.EditP2Lex1.Text = s.Lex2Dir + kSeparator + "aalt.lex";
  s.Label14.Text = s.Lex2Dir;
  if (!s.Lex2Enabled) s.Label14.Color = colours::kSilver;
  GiveEditorFocus(s);
}

void FillLanguageLists(SharedState& s) {
  for (const LanguagePair& pair : ReadLanguageList(s.LanguageListPath)) {
    for (ListBoxControl* list : {&s.ListBoxPLex1, &s.ListBoxP2Lex1}) {
      list->Items.push_back(pair.Name);
      list->Height += kListItemHeight;
    }
  }
}

namespace {

// A tool killed among its final renames left a journal in the folder: its renames are done
// before the lexicon is read, so the lookup never sees the folder half old, half new.
void FinishToolCommitIn(SharedState& s, const std::string& dir) {
  if (dir.empty()) return;
  try {
    FinishInterruptedCommit(dir, IsLetterFileName);
  } catch (const FileReadError& e) {
    Tell(s, e.what());
  }
}

}  // namespace

// A pair's lexicon lies in the program folder, as the list names it relative to that folder;
// a path that leads out of it ("..", or a link) is not followed. Empty then, and the user told.
std::string PairLexicon(SharedState& s, const LanguagePair& pair, const std::string& stored) {
  const std::string path = s.ProgramDir + kSeparator + NativeSeparators(stored);
  if (LiesInside(path, s.ProgramDir)) return path;
  Tell(s, "Språklistan " + s.LanguageListPath + " anger lexikonet \"" + stored + "\" för " +
              pair.Name + ", som ligger utanför programmappen " + s.ProgramDir +
              "; det väljs inte.");
  return {};
}

void ChooseLanguagePair(SharedState& s, int n) {
  const auto pair = LanguagePairAt(s.LanguageListPath, n);
  if (!pair) return;
  if (pair->Path1.size() > 1) {
    if (const std::string path = PairLexicon(s, *pair, pair->Path1); !path.empty()) {
      s.EditPLex1.Text = path;
      ButtonPLex2Click(s);
    }
  }
  if (pair->Path2.size() > 1) {
    if (pair->Path2 == "xxx") {
      SwitchLex2Off(s);
    } else if (const std::string path = PairLexicon(s, *pair, pair->Path2); !path.empty()) {
      // A pair that names a lexicon 2 is read with it, whatever an earlier pair switched off.
      if (!s.Lex2Enabled) Lex2offClick(s);
      s.EditP2Lex1.Text = path;
      ButtonP2Lex2Click(s);
    }
  }
}

void ListBoxPLex1Click(SharedState& s) {
  if (s.ListBoxPLex1.ItemIndex >= 0) ChooseLanguagePair(s, s.ListBoxPLex1.ItemIndex + 1);
}

void ListBoxP2Lex1Click(SharedState& s) {
  if (s.ListBoxP2Lex1.ItemIndex >= 0) ChooseLanguagePair(s, s.ListBoxP2Lex1.ItemIndex + 1);
}

namespace {

FileDialogRequest LexiconDialog() {
  return FileDialogRequest::Open("OpenDialogLex", "Öppna");
}

}  // namespace

// A cancelled dialog changes nothing: the panel stays as the user left it.
void ButtonPLex1Click(SharedState& s, FileDialogs& dialogs) {
  const auto chosen = dialogs.Choose(LexiconDialog());
  if (!chosen) return;
  s.Lex1Dir = FolderPart(*chosen);
  s.ActiveLexDir = s.Lex1Dir;
  FinishToolCommitIn(s, s.Lex1Dir);
  s.EditPLex1.Text = *chosen;
  s.Label2.Text = s.Lex1Dir;
  s.Lex1HasAlt = FileExistsIgnoringCase(s.Lex1Dir, "Aalt.lex");
  s.Lex1HasList = FileExistsIgnoringCase(s.Lex1Dir, "Alist.lex");
  s.Label2.FontColor = s.Lex1HasAlt ? colours::kBlack : colours::kRed;
  if (s.Lex1HasList) s.Label2.FontColor = colours::kFuchsia;
  SetListPathFromLex1(s);
}

void ButtonP2Lex1Click(SharedState& s, FileDialogs& dialogs) {
  const auto chosen = dialogs.Choose(LexiconDialog());
  if (!chosen) return;
  s.Lex2Dir = FolderPart(*chosen);
  FinishToolCommitIn(s, s.Lex2Dir);
  s.EditP2Lex1.Text = *chosen;
  ShowLex2Labels(s);
}

void ButtonPLex2Click(SharedState& s) {
  // The file box holds UTF-8 and file names on disk are UTF-8: the path is used as it stands.
  const std::string& p = s.EditPLex1.Text;
  ForgetCharacterState(s);
  s.Lex1Dir = LexiconFolderOf(p);
  s.ActiveLexDir = s.Lex1Dir;
  s.Label2.Text = s.Lex1Dir;
  s.PanelLex1.Visible = false;
  FinishToolCommitIn(s, s.Lex1Dir);

  const auto teckTab = InFolder(s.Lex1Dir, "teck.tab");
  // A lexicon without a teck.tab offers none: a menu keyboard's "Stäng tangentb." then runs
  // nothing of the lexicon chosen before.
  s.TeckTabPath.clear();
  if (FileExists(teckTab)) {
    s.TeckTabPath = teckTab.string().substr(0, kTeckTabPathMax);
    s.PanelTab1.Visible = true;
  }

  s.Lex1HasAlt = FileExists(InFolder(s.Lex1Dir, "aalt.lex"));
  s.Lex1HasList = FileExists(InFolder(s.Lex1Dir, "alist.lex"));
  // Later signals win: a full lexicon is black, a list-form one fuchsia.
  Colour colour = colours::kRed;
  if (FileExists(p)) colour = colours::kGreen;
  if (s.Lex1HasAlt) colour = colours::kBlack;
  if (s.Lex1HasList) colour = colours::kFuchsia;
  s.Label2.FontColor = colour;

  SetListPathFromLex1(s);
  TakePhraseTableFrom(s, s.Lex1Dir);
  PickUpCodeConv(s, s.Lex1Dir);
  if (s.editor.EditorInUse) GiveEditorFocus(s);
}

void ButtonP2Lex2Click(SharedState& s) {
  const std::string& p = s.EditP2Lex1.Text;  // UTF-8, as file names on disk are
  s.Lex2Dir = LexiconFolderOf(p);
  FinishToolCommitIn(s, s.Lex2Dir);
  ShowLex2Labels(s);
  if (p.size() < 3) SwitchLex2Off(s);
  s.PanelLex2.Visible = false;

  // A lexicon that is not there is red, as lexicon 1's is and as the help says: green beside a
  // missing lexicon would read as all well.
  Colour colour = colours::kRed;
  if (FileExists(p)) colour = colours::kSilver;
  if (FileExists(InFolder(s.Lex2Dir, "aalt.lex"))) colour = colours::kBlack;
  if (FileExists(InFolder(s.Lex2Dir, "alist.lex"))) colour = colours::kFuchsia;
  s.Label14.FontColor = colour;

  ChoosePhraseTableForLex2(s);
  if (s.editor.EditorInUse) GiveEditorFocus(s);
}

void LabelP2Lex2Click(SharedState& s) {
  s.Lex2Dir = FolderPart(s.EditP2Lex1.Text);
  ShowLex2Labels(s);
  s.PanelLex2.Visible = false;
  ChoosePhraseTableForLex2(s);
}

void ButtonPLex3Click(SharedState& s) {
  s.PanelLex1.Visible = false;
  GiveEditorFocus(s);
}

void ButtonP2Lex3Click(SharedState& s) {
  s.PanelLex2.Visible = false;
  GiveEditorFocus(s);
}

void ButtonPTab1Click(SharedState& s) {
  s.chars.Utf8Lex = false;
  s.chars.TwoByteMode = false;
  ResetMouseWriting(s);
  // A refused keyboard line keeps the question on screen beside the message.
  if (RunTeckTab(s)) s.PanelTab1.Visible = false;
  // An open grid shows the characters of the new tables and offset at once.
  if (s.keys.PanelMus.Visible) FillMouseGrid(s);
}

void ButtonPTab2Click(SharedState& s) {
  s.PanelTab1.Visible = false;
  GiveEditorFocus(s);
}

void PickUpCodeConv(SharedState& s, const std::string& folder) {
  const auto path = InFolder(folder, "KodOmv.tab");
  if (!FileExists(path)) return;
  s.CodeConvPath = path.string();
  s.Kodomv1.Enabled = true;
  try {
    LoadCodeConv(s);
  } catch (const FileReadError& e) {
    Tell(s, e.what());
  }
  ShowCodeConvCaption(s);
}

}  // namespace ordvik
