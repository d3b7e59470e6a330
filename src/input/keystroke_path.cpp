#include "input/keystroke_path.h"

#include <string>

#include "editor/editing_keys.h"
#include "editor/keystroke.h"
#include "input/form_keys.h"
#include "input/onscreen_keyboard.h"
#include "input/wubi.h"
#include "lexicon/phrase_mode.h"

namespace ordvik {
namespace {

// While the 8-bit save warning stands, no key reaches the text (the editor, the phrase box and
// the keyboard's box all write into it): its answer acts on the text the warning counted.
bool TextHeldForTheWarning(const SharedState& s, KeyTarget target) {
  return s.output.PanelAnsiVarning.Visible && target != KeyTarget::Other;
}

// A key in a control other than the editor, the phrase box and the keyboard's box changes what
// the rest of the window shows only in phrase mode or with a keyboard open (Shift redraws it):
// such a box keeps what it is typing itself.
bool ShowsTheWindow(const SharedState& s, KeyTarget target) {
  return target != KeyTarget::Other || s.phrase.PhraseMode || s.onScreen.PanelTBTang1.Visible;
}

bool EditorOrFormKeyDown(SharedState& s, EditorBuffer& editor, KeyTarget target, int virtualKey,
                         KeyModifiers modifiers) {
  // The key tells where the focus is; a key the user types in the editor outside a ",," word
  // keeps the typing there while a keyboard is open.
  s.Focus = target;
  if (target == KeyTarget::Editor && !s.editor.WordMode && !s.editor.AfterWordDigit) {
    s.onScreen.TypingInEditor = true;
  }
  if (target == KeyTarget::KeyboardBox) s.onScreen.TypingInEditor = false;
  const bool taken = FormKeyDown(s, editor, virtualKey, modifiers);
  // The editor removes text itself for these two until the key goes up; typed in the keyboard's
  // box, they edit the editor's text the same way.
  s.editor.EditingKeyDown = (target == KeyTarget::Editor || target == KeyTarget::KeyboardBox) &&
                            (virtualKey == kBackspaceKey || virtualKey == kDeleteKey);
  if (target == KeyTarget::Editor) SynEdit2KeyDown(s);
  // The editing keys typed in the keyboard's box edit the Wubi code or the editor's text.
  if (!taken && target == KeyTarget::KeyboardBox) return EditTBTangKeyDown(s, editor, virtualKey);
  return taken;
}

void EditorOrFormKeyPress(SharedState& s, EditorBuffer& editor, KeyTarget target,
                          std::string_view character) {
  FormKeyPress(s, editor, character);
  switch (target) {
    case KeyTarget::Editor: {
      const RulesEdit own(s);
      const std::string insert = SynEdit2KeyPress(s, editor, std::string(character));
      if (!insert.empty()) editor.Insert(insert);
      break;
    }
    case KeyTarget::PhraseBox:
      // Enter was the form's: it inserted the phrase. A one-line box takes no line break.
      if (character != "\r") s.phrase.EditFras2.Text += character;
      break;
    case KeyTarget::KeyboardBox:
      if (!s.onScreen.PanelTBTang1.Visible) break;
      if (character == "\r") {
        // Enter in the keyboard's box is the editor's line break.
        editor.Insert("\r\n");
      } else {
        s.onScreen.EditTBTang.Text += character;
        EditTBTangChange(s, editor);
      }
      break;
    case KeyTarget::Other:
      break;
  }
}

}  // namespace

bool KeyDown(SharedState& s, EditorBuffer& editor, KeyTarget target, int virtualKey,
             KeyModifiers modifiers) {
  if (TextHeldForTheWarning(s, target)) return true;
  const bool shows = ShowsTheWindow(s, target);
  const bool taken = EditorOrFormKeyDown(s, editor, target, virtualKey, modifiers);
  if (shows || ShowsTheWindow(s, target)) ++s.editor.ShowRevision;
  return taken;
}

void KeyPress(SharedState& s, EditorBuffer& editor, KeyTarget target, std::string_view character) {
  if (TextHeldForTheWarning(s, target)) return;
  const bool shows = ShowsTheWindow(s, target);
  EditorOrFormKeyPress(s, editor, target, character);
  if (shows || ShowsTheWindow(s, target)) ++s.editor.ShowRevision;
}

// A key going up in the editor changes the screen only when it redraws an open keyboard, looks
// up a changed selection or re-codes the typed character.
void KeyUp(SharedState& s, EditorBuffer& editor, KeyTarget target, KeyModifiers modifiers) {
  if (TextHeldForTheWarning(s, target)) return;
  bool shows = (target != KeyTarget::Editor && ShowsTheWindow(s, target)) ||
               (s.keys.ShiftHeld && !modifiers.Shift);
  FormKeyUp(s, modifiers);
  s.editor.EditingKeyDown = false;
  if (target == KeyTarget::Editor) {
    shows = SynEdit2KeyUp(s, editor) || shows;
  } else {
    shows = shows || ShowsTheWindow(s, target);
  }
  if (shows) ++s.editor.ShowRevision;
}

void StrokeKey(SharedState& s, EditorBuffer& editor, KeyStroke key, std::string_view character,
               std::optional<KeyModifiers> heldAfter) {
  const KeyTarget target = s.Focus;
  const bool taken = KeyDown(s, editor, target, key.VirtualKey, key.Modifiers);
  if (!taken && !character.empty()) KeyPress(s, editor, target, character);
  // A key that types nothing is the editor's own, as the widget takes it in the window.
  if (!taken && character.empty() && target == KeyTarget::Editor) {
    editor.OwnKey(key.VirtualKey, key.Modifiers.Control);
  }
  KeyUp(s, editor, s.Focus, heldAfter.value_or(key.Modifiers));
}

void TypeKey(SharedState& s, EditorBuffer& editor, std::string_view character) {
  StrokeKey(s, editor, KeyOfCharacter(character), character);
}

}  // namespace ordvik
