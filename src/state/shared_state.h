#pragma once
// The program's shared state: one instance for the whole run, given its start-up values by
// MakeStartupState. Every subsystem reads and writes it by the names its rules use.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "base/codepage.h"
#include "state/controls.h"
#include "state/editor_state.h"
#include "state/font_panel_state.h"
#include "state/hex_state.h"
#include "state/keyboard_state.h"
#include "state/lookup_state.h"
#include "state/media_state.h"
#include "state/mouse_writing_state.h"
#include "state/onscreen_keyboard_state.h"
#include "state/output_file_state.h"
#include "state/page_preview_state.h"
#include "state/phrase_state.h"
#include "state/recovery_state.h"
#include "state/search_state.h"
#include "state/spelled_speech_state.h"
#include "state/spelling_state.h"
#include "state/tool_panels_state.h"
#include "state/vocabulary_state.h"

namespace ordvik {

class ProcessStarter;

struct SharedState {
  // Folders, as UTF-8 paths without a trailing separator.
  std::string ProgramDir, TillbDir;
  std::string Lex1Dir, Lex2Dir, ActiveLexDir;
  bool Lex1HasAlt = false;
  bool Lex1HasList = false;
  bool Lex2Enabled = true;
  bool LookupsEnabled = true;

  // Start-up and lexicon selection. (ListPath lives in the lookup state, which reads it.)
  bool FirstActivation = true;
  std::string TeckTabPath;  ///< at most 250 bytes
  std::string CodeConvPath;
  bool CodeConvActive = false;
  /// The character-set line of the last teck.tab run, as it stood.
  std::string CharsetCode;
  /// The keyboard the last teck.tab names (100..1999 one-byte, 2000 and up two-byte).
  int32_t KeyboardNumber = 0;
  /// The comment box shows the excerpt of the entry file ("Visa kommentar" on the button).
  bool ShowingLexicon = false;
  std::string LanguageListPath;
  std::string OutputFileName = "OrdvikTrans2Zevaziru.htm";
  /// Grows by one whenever a rule gives the editor the focus; the window acts on each change.
  int EditorFocusRequests = 0;
  /// The control the rules gave the focus last; keys typed without a window go there.
  KeyTarget Focus = KeyTarget::Editor;

  // Window geometry: the window reports moves, resizes and the screen height back here, since
  // the companion settings files carry them.
  Bounds Form1{50, 20, 950, 500};
  int ScreenHeight = 768;
  Bounds SynEdit2{0, 129, 950, 320};
  /// The window's area below its menu bar, and the part of it the lookup area needs above the
  /// editor with the fonts it shows.
  int ClientHeight = 478;
  int LookupAreaHeight = 129;
  int EditUppdatTop = 500 - 35;
  int PanelTBTang1Height = 1;  ///< the on-screen keyboard, collapsed until a keyboard opens

  // Companion programs.
  std::array<std::string, 256> Playlist;  ///< entries 1..255; 0 unused
  std::string ViewerUrl;
  /// Starts the companions for the rules that run inside a lookup or a click (a word's sound, a
  /// web proposal). The window sets it; without one (the command line) nothing is started and
  /// no settings file is written.
  ProcessStarter* Starter = nullptr;
  MediaState media;
  PreviewState preview;  ///< "Browse", the HTML reader and the red line

  CharacterState chars;
  OutputFileState output;  ///< TextChanged, OutputIsAnsi and the line end of the file read
  RecoveryState recovery;  ///< the autosave of unsaved text and the offer at start
  LookupState lookup;
  EditorState editor;
  HexToolsState hex;
  KeyboardState keys;  ///< key tables, composition and the mouse panel's boxes
  OnScreenKeyboardState onScreen;
  MouseWritingState mouse;    ///< the mouse-writing grid's codes, modes, strips and buttons
  SpelledSpeechState speech;  ///< the panel PanelSp, its sound folder and the Auto timer

  // Controls of the lookup area.
  // The input box, the proposal boxes with "Återgå"/"Fler Alternativ", the comment box and the
  // message box are the lookup's own: lookup.Edit1 and the others.
  Control Edit2{"Uppslagsord"};
  Control PanelAlt1{"", true, colours::kActiveCaptionGradient};
  Control Button2{"Lägg in kommentarer", false};
  Control EditCom1{"", false};
  Control VisaLex1{"Visa lexikon", false};
  Control Label22{""};

  // The lexicon line and the output file's name beside it.
  Control Label1{"Lex1:", true, colours::kButtonFace};
  Control Label2{"Klicka här för Lexikonval", true, colours::kButtonFace};
  Control Label13{"Lex2:", true, colours::kButtonFace};
  Control Label14{"Klicka här för Lexikonval", true, colours::kButtonFace};
  Control Label15{"OrdvikTrans2Zevaziru.htm", true, colours::kButtonFace};

  // Lexicon 1's selection panel.
  Control PanelLex1{"", false};
  int PanelLex1Height = 129;
  Control LabelPLex1{"Öppna filen aalt.lex i den mapp som innehåller lexikon1"};
  Control LabelPLex2{"Filnamn:"};
  Control LabelPLex3{"eller klicka på ett språk i nedanstående lista"};
  ListBoxControl ListBoxPLex1;
  Control EditPLex1;
  Control ButtonPLex1{"Browse"}, ButtonPLex2{"OK"}, ButtonPLex3{"Avbryt"};

  // Lexicon 2's selection panel.
  Control PanelLex2{"", false};
  int PanelLex2Height = 129;
  Control LabelP2Lex1{"Öppna filen aalt.lex i den mapp som innehåller lexikon2"};
  Control LabelP2Lex2{"Filnamn:"};
  Control LabelP2Lex3{"eller klicka på ett språk i nedanstående lista"};
  ListBoxControl ListBoxP2Lex1;
  Control EditP2Lex1;
  Control ButtonP2Lex1{"Browse"}, ButtonP2Lex2{"OK"}, ButtonP2Lex3{"Avbryt"};

  // The teck.tab question.
  Control PanelTab1{"", false};
  Control LabelPTab1{"Lexikonet innehåller en fil (teck.tab) som "};
  Control LabelPTab2{"ställer in font och teckentolkning"};
  Control LabelPTab3{"Vill du köra den?"};
  Control ButtonPTab1{"Ja"}, ButtonPTab2{"Nej"};

  // The page viewer's question at the first activation.
  Control PanelBrN{"", false};
  /// The viewer-count question waits while the recovery question stands: one question at a
  /// time, the next when the first is answered.
  bool PanelBrNWaiting = false;
  Control LabelPBrN1{"Vill du nollställa antalet öppna Browserrutor?"};
  Control ButtonPBrN1{"Ja"}, ButtonPBrN2{"Nej"};

  // Menu items whose caption or availability the rules set.
  MenuItemControl Lex2off{"Stäng Lexikon2"};
  MenuItemControl Kodomv1{"Stäng kodomvandling", false};
  MenuItemControl Hack1{"Visa Hackerbild", false};
  MenuItemControl WordWrap1{"Öppna WordWrap"};
  MenuItemControl abortradslut1{"Ta bort Radslut", false};
  MenuItemControl addradslut1{"Lägg in Radslut", false};

  // The editor's line-number margin, shown by the hex tools and hidden by a new text.
  bool SynEdit2GutterVisible = false;

  // The save question and the 8-bit warning are the output file's own: output.PanelExit,
  // output.PanelAnsiVarning and their lines and buttons.
  /// The count the warning shows; the 8-bit save goes on only for the loss the user was told.
  size_t ansiWarningCount = 0;
  // The question before the user's text is saved over the communication file, which the open
  // commands and the page viewer rewrite; the save it holds back, and how.
  Control PanelKommVarning{"Ordvik", false};
  Control LabelPKommVarning1, LabelPKommVarning2{"Vill du ändå spara texten där?"};
  Control ButtonPKommVarning1{"Ja"}, ButtonPKommVarning2{"Nej"};
  std::string kommVarningTarget;
  bool kommVarningAnsi = false;
  size_t kommVarningLoss = 0;  ///< characters an 8-bit save loses, as the user agreed to it

  SearchState search;  ///< the find dialog and the note beside it

  FontPanelState fonts;
  /// What the last event has to tell the user, one message a line: a refusal, or the failure
  /// that stopped its handler. The window shows it without blocking, once, and empties it.
  std::string PendingMessage;
  /// The caption of the box that shows it, named by the event's first message; empty for the
  /// program's name.
  std::string PendingMessageCaption;

  PhraseState phrase;  ///< phrase mode: the phrase box and the phrase table listed
  MemoControl SynEditKinteck{{}, false};
  Bounds SynEditKinteckBounds{0, 1, 150, 470};

  // The word-wrap view over the left half of the editor.
  MemoControl MemoWW{{}, false};
  Bounds MemoWWBounds;

  // The lexicon tools' panels, status box and progress bar.
  LexiconToolsState tools;

  // Spelling as the user types.
  SpellingState spelling;

  // The ",," words replaced by proposals this session.
  VocabularyState vocabulary;
};

/// The state right after the window's creation, before any lexicon is chosen.
SharedState MakeStartupState();

/// Adds a message for the user to PendingMessage, below any the event has given already.
void Tell(SharedState& s, std::string_view message);
/// The same for a message whose box has a caption of its own ("Kan inte öppna HTML-filen"); the
/// box takes it when no other message came first.
void Tell(SharedState& s, std::string_view message, std::string_view caption);

/// Runs an event's handler. A failure that stops it (a file that cannot be read or written, a
/// field that is no number) becomes a message for the user; the state keeps what the handler
/// had set so far. Nothing is thrown to the caller.
void RunReported(SharedState& s, const std::function<void()>& handler);

/// Asks the window to give the editor the focus after the current event.
inline void GiveEditorFocus(SharedState& s) {
  ++s.EditorFocusRequests;
  s.Focus = KeyTarget::Editor;
}

/// Asks the window to give the on-screen keyboard's input box the focus after the current event.
inline void GiveInputBoxFocus(SharedState& s) {
  ++s.onScreen.InputBoxFocusRequests;
  s.Focus = KeyTarget::KeyboardBox;
  s.onScreen.TypingInEditor = false;
}

/// A drawing of the keyboard takes the typing for its box only where it may: from the box
/// itself, or from the editor unless the user is writing there with the physical keys. Another
/// box or panel keeps what the user types into it.
inline void KeyboardTakesFocus(SharedState& s) {
  if (s.Focus == KeyTarget::KeyboardBox ||
      (s.Focus == KeyTarget::Editor && !s.onScreen.TypingInEditor)) {
    GiveInputBoxFocus(s);
  }
}

/// Gives the focus to where the user's typing belongs: the on-screen keyboard's input box while
/// the keyboard is shown and takes the keys ("Stäng spec-teck") and no look-up word is being
/// typed after ",,"; otherwise the editor.
inline void GiveTypingFocus(SharedState& s) {
  if (s.onScreen.PanelTBTang1.Visible && s.onScreen.SpecialKeysOn && !s.editor.WordMode) {
    GiveInputBoxFocus(s);
  } else {
    GiveEditorFocus(s);
  }
}

/// Where the keys go when the control that held them is hidden or disabled (a panel closed, its
/// button with it): the control the rules gave the focus last while it is shown, else the editor.
KeyTarget TypingTarget(const SharedState& s);

/// Asks the window to give the phrase box the focus after the current event.
inline void GivePhraseBoxFocus(SharedState& s) {
  ++s.phrase.PhraseBoxFocusRequests;
  s.Focus = KeyTarget::PhraseBox;
}

}  // namespace ordvik
