#pragma once
// State of the editor's keystroke and selection rules.

#include <string>

namespace ordvik {

/// The control a key reaches: the editor, the phrase box, the on-screen keyboard's input box, or
/// any other control of the window.
enum class KeyTarget { Editor, PhraseBox, KeyboardBox, Other };

struct EditorState {
  unsigned char LastChar = 0, PrevChar = 0;  ///< first bytes of the latest two key presses
  bool EditorInUse = false;                  ///< the introduction text has been removed
  bool WordMode = false;                     ///< a lookup word is being typed after two commas
  int WordStart = 0;             ///< byte position (from 1) of the first of the two commas
  int WordLen = 0;               ///< bytes from WordStart that belong to the typed word
  bool ChoosingAgain = false;    ///< a digit right after a replacement is choosing another proposal
  int ReplLen = 0;               ///< length of the proposal inserted by the latest replacement
  bool PendingRemoval = false;   ///< the word ended with a blank and goes with the next key
  bool AfterWordDigit = false;   ///< the last key replaced a typed word by a proposal
  bool SelMode = false;          ///< the last lookup came from a selection
  bool AfterSelDigit = false;    ///< the last key was a digit handled in selection mode
  bool EditorArmed = false;      ///< a key other than a digit 0..7 has been typed since start-up
  bool FirstLetterSeen = false;  ///< a letter key has emptied Edit1 once
  std::string LastSelection;     ///< the selected text at the latest selection lookup
  int LastKeyCode = 0;           ///< mapped key code remembered by the form's key-down handler
  bool CodeConvKeyPending = false;  ///< a key went down and its release has not been re-coded
  bool SpaceTakesFirst = false;     ///< a blank ending a word takes proposal 1 (from teck.tab)
  bool SearchMode = false;  ///< a search in the editor is running: keys only drop the selection
  bool LineEndToolRunning = false;
  int RulesEditing = 0;         ///< the rules are editing the text: the editor's reports are theirs
  bool EditingKeyDown = false;  ///< Backspace or Delete is down: the editor is removing text itself
  /// Moves on with every key event and every change the editor made by itself whose result the
  /// window must show; a key event that leaves it where it was changed nothing on the screen.
  unsigned ShowRevision = 0;
};

}  // namespace ordvik
