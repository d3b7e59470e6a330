#include "editor/key_codes.h"

#include <gtest/gtest.h>

#include <functional>

#include "editor/memory_editor.h"
#include "input/form_keys.h"
#include "input/keystroke_path.h"

namespace ordvik {
namespace {

TEST(KeyCodes, MapKeyCode) {
  struct Case {
    int virtualKey;
    bool shift;
    int code;
  };
  const Case cases[] = {
      {221, false, 229}, {222, false, 228}, {192, false, 246},  // å ä ö
      {221, true, 197},  {222, true, 196},  {192, true, 214},   // Å Ä Ö
      {65, false, 97},   {65, true, 65},    {80, true, 80},     // a A P
      {81, false, 113},  {81, true, 81},    {90, true, 90},     // q Q Z
      {49, false, 49},   {49, true, 49},    {190, false, 190},  // digits and period as they are
      {97, true, 65},  // a key that is already 97..112 loses 32 with Shift, as a letter does
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MapKeyCode(c.virtualKey, c.shift), c.code) << c.virtualKey << " shift " << c.shift;
  }
}

TEST(KeyCodes, FormKeyDownRemembersTheCodeAndLeavesTheWordToTheKeyPress) {
  SharedState s = MakeStartupState();
  MemoryEditor editor;
  s.editor.WordMode = true;
  s.editor.WordLen = 4;
  s.lookup.Edit1.Text = "hun";
  EXPECT_FALSE(FormKeyDown(s, editor, 222, {}));
  EXPECT_EQ(s.editor.LastKeyCode, 228);
  EXPECT_EQ(s.lookup.Edit1.Text, "hun");
  EXPECT_EQ(s.editor.WordLen, 4);
}

// The form takes Alt with the period key for phrase mode, whichever control has the focus;
// with another shift key as well, or another key, it takes nothing.
TEST(KeyCodes, FormKeyDownTakesAltWithThePeriodKey) {
  struct Case {
    int virtualKey;
    KeyModifiers modifiers;
    bool taken;
  };
  const Case cases[] = {
      {190, {.Alt = true}, true},
      {190, {.Shift = true, .Alt = true}, false},
      {190, {.Alt = true, .Control = true}, false},
      {190, {}, false},
      {188, {.Alt = true}, false},
  };
  for (const Case& c : cases) {
    SharedState s = MakeStartupState();
    MemoryEditor editor("f\xC3\xB6re");
    const int focus = s.phrase.PhraseBoxFocusRequests;
    EXPECT_EQ(FormKeyDown(s, editor, c.virtualKey, c.modifiers), c.taken) << c.virtualKey;
    EXPECT_EQ(s.phrase.PhraseMode, c.taken) << c.virtualKey;
    EXPECT_EQ(s.phrase.EditFras2.Visible, c.taken) << c.virtualKey;
    EXPECT_EQ(s.phrase.PhraseBoxFocusRequests > focus, c.taken) << c.virtualKey;
    EXPECT_EQ(s.Focus, c.taken ? KeyTarget::PhraseBox : KeyTarget::Editor) << c.virtualKey;
    EXPECT_EQ(s.phrase.EditFras2.Color, colours::kYellow);
    EXPECT_EQ(editor.Text(), "f\xC3\xB6re");
  }
}

// Every key event tells the keyboards whether Shift is held: a key that goes down or up without
// it releases it, also when Shift itself went up outside the window.
TEST(KeyCodes, ShiftHeldFollowsTheKeyEvents) {
  SharedState s = MakeStartupState();
  MemoryEditor editor;
  const KeyModifiers shift{.Shift = true};
  KeyDown(s, editor, KeyTarget::Editor, kShiftKey, shift);
  EXPECT_TRUE(s.keys.ShiftHeld);
  StrokeKey(s, editor, {'Q', shift}, "Q");  // a key typed with Shift keeps it held
  EXPECT_TRUE(s.keys.ShiftHeld);
  KeyUp(s, editor, KeyTarget::Editor, {});
  EXPECT_FALSE(s.keys.ShiftHeld);

  KeyDown(s, editor, KeyTarget::Editor, kShiftKey, shift);
  KeyDown(s, editor, KeyTarget::Other, 'Q', {});  // Shift went up where the window did not see
  EXPECT_FALSE(s.keys.ShiftHeld);
}

// The window shows the state after a key event only when the rules move the show revision on:
// after every key down and press in the editor, after a key up only when it changed the screen,
// and after a key in another box only in phrase mode or with a keyboard open.
TEST(KeyCodes, TheShowRevisionMovesOnWhenAKeyChangesTheScreen) {
  struct Case {
    const char* name;
    std::function<void(SharedState&, MemoryEditor&)> before;
    std::function<void(SharedState&, MemoryEditor&)> key;
    bool shows;
  };
  const auto nothing = [](SharedState&, MemoryEditor&) {};
  const Case cases[] = {
      {"down in the editor", nothing,
       [](SharedState& s, MemoryEditor& e) { KeyDown(s, e, KeyTarget::Editor, 'A', {}); }, true},
      {"press in the editor", nothing,
       [](SharedState& s, MemoryEditor& e) { KeyPress(s, e, KeyTarget::Editor, "a"); }, true},
      {"up in the editor, the selection as it was", nothing,
       [](SharedState& s, MemoryEditor& e) { KeyUp(s, e, KeyTarget::Editor, {}); }, false},
      {"up in the editor after the selection changed",
       [](SharedState&, MemoryEditor& e) { e.Select(1, 3); },
       [](SharedState& s, MemoryEditor& e) { KeyUp(s, e, KeyTarget::Editor, {}); }, true},
      {"Shift up in the editor",
       [](SharedState& s, MemoryEditor& e) {
         KeyDown(s, e, KeyTarget::Editor, kShiftKey, {.Shift = true});
       },
       [](SharedState& s, MemoryEditor& e) { KeyUp(s, e, KeyTarget::Editor, {}); }, true},
      {"a key in another box", nothing,
       [](SharedState& s, MemoryEditor& e) {
         KeyDown(s, e, KeyTarget::Other, 'A', {});
         KeyPress(s, e, KeyTarget::Other, "a");
         KeyUp(s, e, KeyTarget::Other, {});
       },
       false},
      {"a key in another box in phrase mode",
       [](SharedState& s, MemoryEditor&) { s.phrase.PhraseMode = true; },
       [](SharedState& s, MemoryEditor& e) { KeyPress(s, e, KeyTarget::Other, "a"); }, true},
      {"a key in another box with a keyboard open",
       [](SharedState& s, MemoryEditor&) { s.onScreen.PanelTBTang1.Visible = true; },
       [](SharedState& s, MemoryEditor& e) { KeyUp(s, e, KeyTarget::Other, {}); }, true},
      {"Alt with the period key in another box opens phrase mode", nothing,
       [](SharedState& s, MemoryEditor& e) { KeyDown(s, e, KeyTarget::Other, 190, {.Alt = true}); },
       true},
      {"up in the phrase box", nothing,
       [](SharedState& s, MemoryEditor& e) { KeyUp(s, e, KeyTarget::PhraseBox, {}); }, true},
  };
  for (const Case& c : cases) {
    SharedState s = MakeStartupState();
    s.editor.EditorInUse = true;
    MemoryEditor editor("hund");
    c.before(s, editor);
    const unsigned revision = s.editor.ShowRevision;
    c.key(s, editor);
    EXPECT_EQ(s.editor.ShowRevision != revision, c.shows) << c.name;
  }
}

// Scripted typing gives each character the key a Swedish keyboard has for it, as the window's
// key events give them.
TEST(KeyCodes, KeyOfCharacter) {
  struct Case {
    const char* character;
    int virtualKey;
    bool shift;
  };
  const Case cases[] = {
      {"a", 'A', false},        {"A", 'A', true},         {"q", 'Q', false},
      {"Z", 'Z', true},         {"7", '7', false},        {".", 190, false},
      {",", 188, false},        {"-", 189, false},        {"+", 187, false},
      {" ", 32, false},         {"\r", 13, false},        {"\xC3\xA5", 221, false},
      {"\xC3\x85", 221, true},  {"\xC3\xA4", 222, false}, {"\xC3\x84", 222, true},
      {"\xC3\xB6", 192, false}, {"\xC3\x96", 192, true},  {":", 0, false},
      {"\xC3\xA9", 0, false},   {"_", 0, false},
  };
  for (const Case& c : cases) {
    const KeyStroke key = KeyOfCharacter(c.character);
    EXPECT_EQ(key.VirtualKey, c.virtualKey) << c.character;
    EXPECT_EQ(key.Modifiers.Shift, c.shift) << c.character;
    EXPECT_FALSE(key.Modifiers.Alt || key.Modifiers.Control) << c.character;
  }
}

}  // namespace
}  // namespace ordvik
