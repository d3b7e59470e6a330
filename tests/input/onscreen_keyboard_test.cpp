#include "input/onscreen_keyboard.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "base/codepage.h"
#include "base/editor_buffer.h"
#include "base/utf8.h"
#include "editor/editing_keys.h"
#include "editor/memory_editor.h"
#include "input/key_tables.h"
#include "input/keyboard_opening.h"
#include "input/keystroke_path.h"
#include "input/lexicon_selection.h"
#include "input/mouse_writing.h"
#include "input/teck_tab.h"
#include "input/wubi.h"
#include "state/form_layout.h"
#include "support/started_program.h"
#include "support/temp_lexicon.h"
#include "text/char_tables.h"
#include "text/output_commands.h"

namespace ordvik {
namespace {

using testing::CrLf;

// собака in the Cyrillic code page (offset 848).
const std::string kSobakaBytes = "\xF1\xEE\xE1\xE0\xEA\xE0";

std::string Byte(int b) {
  return std::string(1, static_cast<char>(b));
}

// A Russian lexicon 1 in a program folder, an editor in use, and keys typed into the
// keyboard's input box or clicked as the window delivers them.
struct OnScreenKeyboard : ::testing::Test {
  testing::TempLexicon svru{"svru"};
  SharedState s = MakeStartupState();
  MemoryEditor editor{"Intro"};

  OnScreenKeyboard() {
    svru.Entry('h', {".hund", kSobakaBytes, "\xEF\xF1\xE8\xED\xE0"});  // собака, псина
    s = testing::StartedWith(svru);
  }
  // The keyboard a Russian teck.tab opens: offset 848, keyboard 221.
  void OpenRussian() {
    s.chars.Lex1Offset = s.chars.Lex2Offset = s.chars.KeyboardOffset = 848;
    s.KeyboardNumber = kLexiconOneByteKeyboard;
    OpenKeyboardOfNumber(s);
  }
  void Table(std::initializer_list<std::string_view> lines) {
    svru.Raw("mustecken.tab", CrLf(lines));
  }
  // Each character of `text` typed into the box: key down (Shift for a capital), press, and the
  // key and Shift released.
  void TypeIntoBox(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
      size_t n = 1;
      while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
      const std::string c(text.substr(i, n));
      const KeyStroke key = KeyOfCharacter(c);
      KeyDown(s, editor, KeyTarget::KeyboardBox, key.VirtualKey, key.Modifiers);
      KeyPress(s, editor, KeyTarget::KeyboardBox, c);
      KeyUp(s, editor, s.Focus, {});
      i += n;
    }
  }
  void Shift(bool down) {
    if (down) {
      KeyDown(s, editor, s.Focus, 16, {.Shift = true});
    } else {
      KeyUp(s, editor, s.Focus, {});
    }
  }
  std::string Caption(int key) const { return s.onScreen.EditTBTangT[key].Text; }
  // The captions of the letter and digit keys 1..Ö, joined.
  std::string CharKeys() const {
    std::string out;
    for (int key = kFirstCharKey; key <= kLastCharKey; ++key) out += Caption(key);
    return out;
  }
};

TEST_F(OnScreenKeyboard, TheRussianKeyboardShowsTheAlphabetInBothLayersWithoutATable) {
  OpenRussian();
  EXPECT_TRUE(s.onScreen.PanelTBTang1.Visible);
  EXPECT_EQ(s.onScreen.LabelTBTang45.Text, "Enbytestecken");
  // The 32 keys carry codes 224 to 255, which the offset 848 takes to U+0430 to U+044F. Shift
  // lowers each code by 32, to 192 to 223, and that gives the capitals.
  EXPECT_EQ(CharKeys(), "абвгдежзийклмнопрстуфхцчшщъыьэюя");
  EXPECT_EQ(Caption(kZKey), Byte(50));  // Z row: codes 50..56, below the offset's range
  EXPECT_EQ(Caption(kPageKey), "0");
  EXPECT_EQ(s.Focus, KeyTarget::KeyboardBox);

  Shift(true);
  EXPECT_EQ(CharKeys(), "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
  Shift(false);
  EXPECT_EQ(CharKeys(), "абвгдежзийклмнопрстуфхцчшщъыьэюя");
}

TEST_F(OnScreenKeyboard, TheEditorMovesBelowThePanelAndBackWhenItCloses) {
  // Lays out the form first, so that the editor has its real place and height to be compared with
  // later.
  FitToForm(s);
  const Bounds before = s.SynEdit2;
  OpenRussian();
  EXPECT_EQ(s.onScreen.PanelTBTang1Bounds.Top, 140);
  // The panel starts at 140 and is 118 high, so it ends at 258 and the editor begins 2 below it.
  EXPECT_EQ(s.SynEdit2.Top, 260);
  EXPECT_LT(s.SynEdit2.Height, before.Height);
  EXPECT_EQ(s.PanelTBTang1Height, 118);

  ButtonTBTang2Click(s);  // a lexicon keyboard closes at once
  EXPECT_FALSE(s.onScreen.PanelTBTang1.Visible);
  EXPECT_EQ(s.KeyboardNumber, 0);
  EXPECT_EQ(s.SynEdit2.Top, before.Top);
  EXPECT_EQ(s.SynEdit2.Height, before.Height);
  EXPECT_EQ(s.Focus, KeyTarget::Editor);
}

TEST_F(OnScreenKeyboard, TypedCharactersPickTheKeyAtTheirPlaceOrGoOnToTheEditor) {
  // The standard Russian layout on the keys: g is п, h р, b и, d в, t е, n т.
  Table({"250 п", "251 р", "054 и", "248 в", "239 е", "055 т", "218 П"});
  // Codes follow the place of the key. Q is the twelfth, so it has 224 + 11 = 235, which without a
  // table entry becomes л. G is the 27th: 224 + 26 = 250, and 218 with Shift, the codes the table
  // gives to п and П. The Z row starts at 50, which puts b on 54 and n on 55.
  struct Case {
    std::string name, typed, editor;
    KeyTarget focus;
  };
  const Case cases[] = {
      {"letters write the table's characters", "ghbdtn", "привет", KeyTarget::KeyboardBox},
      {"a capital takes the shifted layer", "Ghbdtn", "Привет", KeyTarget::KeyboardBox},
      {"q writes the Q key's character", "q", "л", KeyTarget::KeyboardBox},
      {"å and ö pick their keys", "åö", "хя", KeyTarget::KeyboardBox},
      {"¤ picks the 4 key", "¤", "г", KeyTarget::KeyboardBox},
      {"a blank goes to the editor, the focus comes back", "g g", "п п", KeyTarget::KeyboardBox},
      {"a comma goes to the editor and keeps the focus there", "g,", "п,", KeyTarget::Editor},
      {"the at sign and $ are swallowed", "@$", "", KeyTarget::KeyboardBox},
      {"ä picks a key that does nothing", "ä", "", KeyTarget::KeyboardBox},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor = MemoryEditor("Intro");
    // Back to an editor not yet in use, so that the first key takes the introduction away, even a
    // key that writes nothing.
    s.editor = {};
    s.keys.ShiftHeld = false;
    OpenRussian();
    TypeIntoBox(c.typed);
    EXPECT_EQ(editor.Text(), c.editor);  // the introduction went with the first key
    EXPECT_EQ(s.Focus, c.focus);
    // The box only carries the key; text left in it would mix with the next one.
    EXPECT_EQ(s.onScreen.EditTBTang.Text, "");
  }
}

TEST_F(OnScreenKeyboard, CommasTypedIntoTheBoxStartALookupAndTheDigitTakesTheProposal) {
  OpenRussian();
  editor = MemoryEditor("I have a ");
  // Positions count from 1: the text has 9 characters, so 10 is the place after the last blank.
  editor.Select(10, 0);
  s.editor.EditorInUse = true;
  TypeIntoBox(",");
  EXPECT_EQ(s.Focus, KeyTarget::Editor);
  TypeKey(s, editor, ",");  // the rest is typed in the editor, where the focus now is
  for (const char* key : {"h", "u", "n", "d"}) TypeKey(s, editor, key);
  EXPECT_TRUE(s.editor.WordMode);
  // In word mode the digit picks the lexicon's first translation, which replaces the commas and
  // the word and brings a blank with it.
  TypeKey(s, editor, "1");
  EXPECT_EQ(editor.Text(), "I have a собака ");

  // A digit typed into the box is a key of the keyboard, not a proposal.
  TypeIntoBox("1");
  EXPECT_EQ(editor.Text(), "I have a собака а");
}

TEST_F(OnScreenKeyboard, EnterInTheBoxIsALineBreakInTheEditor) {
  OpenRussian();
  s.editor.EditorInUse = true;
  editor = MemoryEditor("ab");
  // Position 2 is between the two letters.
  editor.Select(2, 0);
  TypeIntoBox("\r");
  EXPECT_EQ(editor.Text(), "a\r\nb");
}

TEST_F(OnScreenKeyboard, TheLessThanSignTurnsThePagesOfRawCodes) {
  OpenRussian();
  struct Page {
    int page;
    int first, firstShifted;  // codes on the 1 key
    Colour colour;
  };
  const Page pages[] = {{1, 33, 1, colours::kRed},
                        {2, 96, 64, colours::kBlue},
                        {3, 160, 128, colours::kFuchsia},
                        {4, 224, 192, colours::kAqua}};
  for (const Page& p : pages) {
    SCOPED_TRACE(p.page);
    TypeIntoBox("<");
    EXPECT_EQ(Caption(kPageKey), std::to_string(p.page));
    EXPECT_EQ(s.onScreen.EditTBTangT[kPageKey].Color, p.colour);
    // Each code as the lexicon's character set has it.
    EXPECT_EQ(Caption(kFirstCharKey), CodePageToUtf8(Byte(p.first), s.chars));
    EXPECT_EQ(Caption(kLastCharKey), CodePageToUtf8(Byte(p.first + 31), s.chars));
    Shift(true);
    EXPECT_EQ(Caption(kFirstCharKey), CodePageToUtf8(Byte(p.firstShifted), s.chars));
    Shift(false);
  }
  TypeIntoBox("<");
  EXPECT_EQ(Caption(kPageKey), "0");
  EXPECT_EQ(s.onScreen.EditTBTangT[kPageKey].Color, colours::kWindow);
  EXPECT_EQ(Caption(kFirstCharKey), "а");

  // A key of page 3 writes its raw code as its Latin-1 character.
  s.editor.EditorInUse = true;
  editor = MemoryEditor("");
  TypeIntoBox("<<<");
  ASSERT_EQ(Caption(kPageKey), "3");
  TypeIntoBox("1");
  EXPECT_EQ(editor.Text(), "\xC2\xA0");  // code 160

  // Page 4 of the Cyrillic lexicon shows and writes its letters, not Latin-1 ones.
  TypeIntoBox("<");
  ASSERT_EQ(Caption(kPageKey), "4");
  EXPECT_EQ(Caption(kFirstCharKey), "\xD0\xB0");  // а, code 224
  TypeIntoBox("1");
  EXPECT_EQ(editor.Text(), "\xC2\xA0\xD0\xB0");
}

TEST_F(OnScreenKeyboard, ShiftOnAClosedKeyboardChangesNothing) {
  const int editorTop = s.SynEdit2.Top;
  Shift(true);
  Shift(false);
  EXPECT_FALSE(s.onScreen.PanelTBTang1.Visible);
  // The label and the captions are filled in when a keyboard is shown; if they are still empty,
  // Shift has not drawn the hidden one.
  EXPECT_EQ(s.onScreen.LabelTBTang45.Text, "");
  EXPECT_EQ(Caption(kFirstCharKey), "");
  EXPECT_EQ(s.SynEdit2.Top, editorTop);
  EXPECT_EQ(s.onScreen.InputBoxFocusRequests, 0);
}

TEST_F(OnScreenKeyboard, HiddenKeysTakeNoClickAndNoTyping) {
  s.editor.EditorInUse = true;
  editor = MemoryEditor("x");
  // A click and a typed key reach the keyboard by different handlers, and both must ignore a
  // closed panel.
  EditTBTangTClick(s, editor, 2);
  TypeIntoBox("g");
  EXPECT_EQ(editor.Text(), "x");
}

// Under a two-byte lexicon every committed character is a pair of codes: "Enbytesbord" does not
// open there (its keys would pair up into private-use characters no key shows) and says why; the
// keyboard the teck.tab opened stays as it was. Under the other character sets it opens.
TEST_F(OnScreenKeyboard, TheOneByteKeyboardDoesNotOpenUnderATwoByteLexicon) {
  struct Case {
    const char* charset;
    bool opens;
  };
  for (const Case& c :
       {Case{"255", false}, Case{".255", false}, Case{"204", true}, Case{"UTF", true}}) {
    SCOPED_TRACE(c.charset);
    s.PendingMessage.clear();
    std::vector<std::string> teck = {"Tabell", "Kodtext"};
    for (int i = 1; i <= 10; ++i) teck.push_back("");
    teck.insert(teck.end(), {c.charset, "Tangentbord:", "121"});
    svru.Raw("teck.tab", CrLf(teck));
    s.TeckTabPath = s.Lex1Dir + "/teck.tab";
    ASSERT_TRUE(RunTeckTab(s));
    ASSERT_EQ(s.KeyboardNumber, kLexiconTwoByteKeyboard);
    Enbytesbord1Click(s);
    if (c.opens) {
      EXPECT_EQ(s.KeyboardNumber, kMenuOneByteKeyboard);
      EXPECT_FALSE(s.chars.TwoByteMode);
      EXPECT_EQ(s.onScreen.LabelTBTang45.Text, "Enbytestecken");
      EXPECT_EQ(s.PendingMessage, "");
    } else {
      EXPECT_EQ(s.KeyboardNumber, kLexiconTwoByteKeyboard);
      EXPECT_TRUE(s.chars.TwoByteMode);
      EXPECT_TRUE(s.onScreen.PanelTBTang1.Visible);
      EXPECT_EQ(s.PendingMessage,
                "Enbytesbordet öppnas inte: lexikonets teck.tab anger tvåbytestecken (255), och "
                "där skrivs varje tecken med två koder. Välj Tangentbord, Tvåbytesbord.");
    }
  }
}

TEST_F(OnScreenKeyboard, StangTangentbGivesAMenuKeyboardWayToTheLexiconsOwn) {
  // Without a teck.tab the menu keyboard stays.
  Enbytesbord1Click(s);
  ASSERT_TRUE(s.onScreen.PanelTBTang1.Visible);
  // On a menu keyboard this button looks for the lexicon's own keyboard instead of closing, and
  // here there is none to change to.
  ButtonTBTang2Click(s);
  EXPECT_TRUE(s.onScreen.PanelTBTang1.Visible);
  EXPECT_EQ(s.KeyboardNumber, kMenuOneByteKeyboard);

  // With one that names keyboard 221 it turns into the lexicon's keyboard; a second click
  // closes that.
  std::vector<std::string> teck = {"Ryska", "Kodtext"};
  // The number is found by its distance from "Kodtext", not from the top of the file, so the extra
  // first line does no harm.
  for (int i = 1; i <= 10; ++i) teck.push_back("-");
  teck.insert(teck.end(), {"204", "-", "221"});
  svru.Raw("teck.tab", CrLf(teck));
  s.TeckTabPath = s.Lex1Dir + "/teck.tab";
  Tvabytesbord1Click(s);
  EXPECT_EQ(s.onScreen.LabelTBTang45.Text, "Fel tangentbord");
  ButtonTBTang2Click(s);
  EXPECT_EQ(s.KeyboardNumber, kLexiconOneByteKeyboard);
  EXPECT_TRUE(s.onScreen.PanelTBTang1.Visible);
  EXPECT_EQ(s.onScreen.LabelTBTang45.Text, "Enbytestecken");
  EXPECT_EQ(Caption(kFirstCharKey), "а");
  ButtonTBTang2Click(s);
  EXPECT_FALSE(s.onScreen.PanelTBTang1.Visible);
  EXPECT_EQ(s.KeyboardNumber, 0);
}

// "Ja" to the teck.tab question: the keyboard it opens takes what is typed next, so the user
// types into its box at once; where nothing takes the keys, the editor does.
TEST_F(OnScreenKeyboard, TheKeyboardTheTeckTabOpensTakesTheTypingAtOnce) {
  Table({"250 п", "251 р"});
  struct Case {
    std::string name, keyboardLine;
    bool specialKeysOn, menuKeyboardOpen;
    KeyTarget focus;
    std::string written;
  };
  const Case cases[] = {
      {"the lexicon's keyboard opens", "221", true, false, KeyTarget::KeyboardBox, "пр"},
      {"its keys are left to the editor", "221", false, false, KeyTarget::Editor, "gh"},
      {"no keyboard named", "0", true, false, KeyTarget::Editor, "gh"},
      {"a menu keyboard stays open without a teck.tab", "", true, true, KeyTarget::KeyboardBox,
       "пр"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s = testing::StartedWith(svru);
    s.onScreen.SpecialKeysOn = c.specialKeysOn;
    s.editor.EditorInUse = true;
    editor = MemoryEditor("");
    if (c.menuKeyboardOpen) {
      Enbytesbord1Click(s);
      s.TeckTabPath = s.Lex1Dir + "/saknas.tab";
    } else {
      std::vector<std::string> teck = {"Ryska", "Kodtext"};
      for (int i = 1; i <= 10; ++i) teck.push_back("-");
      teck.insert(teck.end(), {"204", "-", c.keyboardLine});
      svru.Raw("teck.tab", CrLf(teck));
      s.TeckTabPath = s.Lex1Dir + "/teck.tab";
    }
    s.Focus = KeyTarget::Editor;
    s.PanelTab1.Visible = true;
    ButtonPTab1Click(s);
    EXPECT_FALSE(s.PanelTab1.Visible);
    EXPECT_EQ(s.Focus, c.focus);
    // The keys go where the focus is, as the window sends them.
    TypeKey(s, editor, "g");
    TypeKey(s, editor, "h");
    EXPECT_EQ(editor.Text(), c.written);
  }
}

TEST_F(OnScreenKeyboard, StangSpecTeckLeavesThePhysicalKeysToTheEditor) {
  OpenRussian();
  ButtonTBTang1Click(s);
  EXPECT_EQ(s.onScreen.ButtonTBTang1.Text, "Öppna spec-teck");
  s.Focus = KeyTarget::Editor;
  // Comparing the counter as well catches a Shift that asks for the box's focus while the focus
  // field itself stays the same.
  const int requests = s.onScreen.InputBoxFocusRequests;
  Shift(true);
  Shift(false);
  EXPECT_EQ(s.Focus, KeyTarget::Editor);
  EXPECT_EQ(s.onScreen.InputBoxFocusRequests, requests);
  ButtonTBTang1Click(s);
  EXPECT_EQ(s.onScreen.ButtonTBTang1.Text, "Stäng spec-teck");
}

// "Stäng spec-teck" hands the typing back to the editor at once, where the physical keys write
// unchanged; "Öppna spec-teck" gives it to the keyboard's box again. Hidden, the buttons take no
// click.
TEST_F(OnScreenKeyboard, StangSpecTeckGivesTheTypingBackAtOnce) {
  s.editor.EditorInUse = true;
  editor = MemoryEditor("");
  OpenRussian();
  ASSERT_EQ(s.Focus, KeyTarget::KeyboardBox);
  TypeKey(s, editor, "q");
  ButtonTBTang1Click(s);
  EXPECT_EQ(s.Focus, KeyTarget::Editor);
  TypeKey(s, editor, "q");
  ButtonTBTang1Click(s);
  EXPECT_EQ(s.Focus, KeyTarget::KeyboardBox);
  TypeKey(s, editor, "q");
  EXPECT_EQ(editor.Text(), "лqл");

  ButtonTBTang2Click(s);
  ASSERT_FALSE(s.onScreen.PanelTBTang1.Visible);
  const int editorRequests = s.EditorFocusRequests;
  for (void (*click)(SharedState&) : {ButtonTBTang1Click, ButtonTBTang2Click, ButtonTBTang3Click}) {
    click(s);
  }
  EXPECT_EQ(s.onScreen.ButtonTBTang1.Text, "Stäng spec-teck");
  EXPECT_TRUE(s.onScreen.SpecialKeysOn);
  EXPECT_FALSE(s.onScreen.WubiMode);
  EXPECT_EQ(s.EditorFocusRequests, editorRequests);
}

// Shift goes down wherever the user types; the open keyboard shows its other layer, but takes
// the focus only from its own box or from an editor the user is not writing in.
TEST_F(OnScreenKeyboard, ShiftRedrawsTheKeysButTakesNoOtherBoxsTyping) {
  struct Case {
    std::string name;
    KeyTarget typedAt;
    bool typedInEditorBefore;
    KeyTarget focus;
  };
  const Case cases[] = {
      {"another box keeps the typing", KeyTarget::Other, false, KeyTarget::Other},
      {"the box keeps it", KeyTarget::KeyboardBox, false, KeyTarget::KeyboardBox},
      {"the editor the user writes in keeps it", KeyTarget::Editor, true, KeyTarget::Editor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.keys.ShiftHeld = false;
    editor = MemoryEditor("");
    s.editor.EditorInUse = true;
    OpenRussian();
    if (c.typedInEditorBefore) TypeKey(s, editor, "x");
    const int requests = s.onScreen.InputBoxFocusRequests;
    KeyDown(s, editor, c.typedAt, kShiftKey, {.Shift = true});
    EXPECT_EQ(Caption(2), "А");  // the shifted layer is shown all the same
    KeyDown(s, editor, c.typedAt, 'A', {.Shift = true});
    KeyPress(s, editor, c.typedAt, "A");
    KeyUp(s, editor, c.typedAt, {});
    EXPECT_EQ(Caption(2), "а");
    EXPECT_EQ(s.Focus, c.focus);
    if (c.focus != KeyTarget::KeyboardBox) {
      EXPECT_EQ(s.onScreen.InputBoxFocusRequests, requests);
    }
  }
}

// The editing keys typed into the box edit the editor's text at its caret; the focus stays in
// the box, so the next letter is the keyboard's again.
TEST_F(OnScreenKeyboard, EditingKeysTypedIntoTheBoxEditTheText) {
  struct Case {
    std::string name, before;
    int caret;
    std::vector<int> keys;
    std::string typed, after;
  };
  const std::vector<Case> cases = {
      {"Backspace removes a Cyrillic letter whole", "мир", 7, {kBackspaceKey}, "", "ми"},
      {"three Backspaces remove three", "мирх", 9, {8, 8, 8}, "", "м"},
      {"Left, Left and Delete", "абв", 7, {kLeftKey, kLeftKey, kDeleteKey}, "", "ав"},
      {"Home, then a letter of the keyboard", "бв", 5, {kHomeKey}, "1", "абв"},
      {"End after Home", "бв", 1, {kHomeKey, kEndKey}, "1", "бва"},
      {"a line break goes whole", "а\r\nб", 5, {8, 8}, "", "б"},
      {"Up keeps the column", "абв\r\nгд", 13, {kUpKey, kBackspaceKey}, "", "ав\r\nгд"},
      {"Down to a shorter line", "абв\r\nг", 7, {kDownKey, kBackspaceKey}, "", "абв\r\n"},
      {"Right past a line break", "а\r\nб", 3, {kRightKey, kRightKey, kBackspaceKey}, "", "а\r\n"},
      {"a selection goes whole", "абв", 1, {kDeleteKey}, "", "в"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor = MemoryEditor(c.before);
    editor.Select(c.caret, c.name == "a selection goes whole" ? 4 : 0);
    s.editor.EditorInUse = true;
    OpenRussian();
    for (const int key : c.keys) {
      EXPECT_TRUE(KeyDown(s, editor, KeyTarget::KeyboardBox, key, {}));
      KeyUp(s, editor, KeyTarget::KeyboardBox, {});
    }
    TypeIntoBox(c.typed);
    EXPECT_EQ(editor.Text(), c.after);
    EXPECT_EQ(s.Focus, KeyTarget::KeyboardBox);
  }
  // A closed keyboard's box takes no editing key.
  ButtonTBTang2Click(s);
  EXPECT_FALSE(KeyDown(s, editor, KeyTarget::KeyboardBox, kBackspaceKey, {}));
}

// Keys the user types in the editor stay there: a change of the text does not send the focus
// back to the box, as it does after a character typed into the box went through to the editor.
TEST_F(OnScreenKeyboard, TypingInTheEditorKeepsTheFocusThere) {
  OpenRussian();
  editor = MemoryEditor("");
  s.editor.EditorInUse = true;
  s.Focus = KeyTarget::Editor;
  for (const char* key : {"a", "b", "c"}) {
    TypeKey(s, editor, key);
    SynEdit2Change(s);  // as the window reports each change
  }
  EXPECT_EQ(editor.Text(), "abc");
  EXPECT_EQ(s.Focus, KeyTarget::Editor);
  // A blank typed into the box goes through and the box has the typing again.
  TypeIntoBox(" ");
  SynEdit2Change(s);
  EXPECT_EQ(s.Focus, KeyTarget::KeyboardBox);
  TypeIntoBox("1");
  EXPECT_EQ(editor.Text(), "abc а");
}

// ",," and a word typed through the box: the letters the keys write grow the look-up word, as
// clicked keys do.
TEST_F(OnScreenKeyboard, ACommaWordTypedThroughTheBoxIsLookedUp) {
  svru.Entry('a', {".\xE0\xE1", "ab-ordet"});  // аб
  OpenRussian();
  editor = MemoryEditor("x ");
  editor.Select(3, 0);
  s.editor.EditorInUse = true;
  TypeIntoBox(",,");
  EXPECT_TRUE(s.editor.WordMode);
  TypeIntoBox("12");  // а and б
  EXPECT_TRUE(s.editor.WordMode);
  EXPECT_EQ(s.lookup.Edit1.Text, "аб");
  EXPECT_EQ(s.lookup.EditPAlt1.Text, "ab-ordet");
  // The digit keys of the box write letters; the proposal is taken with the editor's digit.
  KeyPress(s, editor, KeyTarget::Editor, "1");
  EXPECT_EQ(editor.Text(), "x ab-ordet ");
}

// The two-byte keyboard from the menu, on a table of pairs and numbered entries for the lead of
// the 1 key (code 192 without Shift).
struct TwoByteKeyboard : OnScreenKeyboard {
  TwoByteKeyboard() {
    // The file must exist before the click below, which loads it. The entries of lead 0xC0 form a
    // group that goes on past the line "short" and ends at the first entry of another lead, so the
    // 0x03 entry after that is not listed.
    svru.root().Write("Tillb/musteck2.tab",
                      CrLf({"Tvåbytestabell", ",192 \xC0\x01lead one", ".\xC0\x01 A  first one",
                            "short", ".\xC0\x02 B  andra \xE5\xE4\xF6", ".\xC1\x01 C  another lead",
                            ".\xC0\x03 D  stranded after the group"}));
    s.editor.EditorInUse = true;
    editor = MemoryEditor("");
    Tvabytesbord1Click(s);
  }
};

TEST_F(TwoByteKeyboard, ALeadIsStoredAndShownThenTheSecondKeyWritesThePair) {
  EXPECT_EQ(s.onScreen.LabelTBTang45.Text, "Fel tangentbord");  // no two-byte font
  EXPECT_EQ(Caption(kFirstCharKey), "lead");  // the info entry of 192, from its third byte
  // Code 193 has no info entry and shows its raw byte.
  EXPECT_EQ(Caption(kFirstCharKey + 1), Byte(193));
  EXPECT_EQ(s.onScreen.EditTBTangT[kZKey].Color, colours::kInactiveCaption);

  TypeIntoBox("1");
  EXPECT_EQ(editor.Text(), "");
  EXPECT_EQ(s.keys.LeadBytes, Byte(192));
  EXPECT_TRUE(s.onScreen.EditTBTangAvvakt.Visible);
  EXPECT_EQ(s.onScreen.EditTBTangT0000.Text, "lead");
  // The second stage shows what the lead offers, untrimmed.
  EXPECT_EQ(Caption(kFirstCharKey), "A ");
  EXPECT_EQ(Caption(kFirstCharKey + 1), "B ");
  ASSERT_TRUE(s.SynEditKinteck.Visible);
  // Each line is the key's label, the character and the remark, with the double blank drawn
  // together and å, ä, ö written as a, a, o.
  EXPECT_EQ(s.SynEditKinteck.Lines, (std::vector<std::string>{"1 A first one", "2 B andra aao"}));

  // With the lead stored, the second key stands for trail code 2, and the pair 0xC0 0x02 is looked
  // up. Its value keeps one blank before the remark.
  TypeIntoBox("2");
  EXPECT_EQ(editor.Text(), "B ");
  EXPECT_EQ(s.keys.LeadBytes, "");
  EXPECT_FALSE(s.onScreen.EditTBTangAvvakt.Visible);
}

TEST_F(TwoByteKeyboard, ABlankAfterALeadWritesThePendingCharacterItself) {
  // The blank ends the waiting and is used up by that: the lead's own text is written without a
  // blank after it. With no lead pending, the next blank reaches the editor as a blank.
  TypeIntoBox("1 ");
  EXPECT_EQ(editor.Text(), "lead");
  EXPECT_EQ(s.keys.LeadBytes, "");
  TypeIntoBox(" ");
  EXPECT_EQ(editor.Text(), "lead ");
}

TEST_F(TwoByteKeyboard, VPassesThroughAndTheAtSignAndParagraphAreSwallowed) {
  TypeIntoBox("v");
  EXPECT_EQ(editor.Text(), "v");
  EXPECT_EQ(s.Focus, KeyTarget::Editor);
  TypeIntoBox("@§");
  EXPECT_EQ(editor.Text(), "v");
}

TEST_F(TwoByteKeyboard, HoveringPreviewsAKeyAndWritesNothing) {
  // A click on the same key would store code 192 as the lead; hovering fills the preview fields
  // and leaves the lead empty.
  EditTBTangTMouseMove(s, kFirstCharKey);
  EXPECT_EQ(editor.Text(), "");
  EXPECT_EQ(s.keys.LeadBytes, "");
  EXPECT_EQ(s.keys.EditMusT000a.Text, "lead");
  EXPECT_EQ(s.keys.EditMusT000Str.Text, "\xC0\x01lead one");  // the info of the lead code
  EXPECT_EQ(s.onScreen.EditTBTangT000Str2.Text, s.keys.EditMusT000Str.Text);
  EXPECT_FALSE(s.onScreen.EditTBTangAvvakt.Visible);
}

TEST_F(TwoByteKeyboard, ZXAndCChooseThePagesWithTheirColours) {
  struct Step {
    int key;
    int page;
    int firstCode;  // code shown on the 1 key
    Colour z, x, c;
  };
  // Each step starts from the page the one before left behind. The first press of X or C gives the
  // upper page of its pair, 2 or 4, and the next press the lower one, 1 or 3; Z returns to page 0.
  // The colour tells which of the two is showing.
  const Step steps[] = {
      {kXKey, 2, 64, colours::kWindow, colours::kActiveCaption, colours::kWindow},
      {kXKey, 1, 1, colours::kWindow, colours::kRed, colours::kWindow},
      {kCKey, 4, 192, colours::kWindow, colours::kWindow, colours::kActiveCaption},
      {kCKey, 3, 128, colours::kWindow, colours::kWindow, colours::kRed},
      {kZKey, 0, 192, colours::kActiveCaption, colours::kWindow, colours::kWindow},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.page);
    EditTBTangTClick(s, editor, st.key);
    EXPECT_EQ(s.onScreen.KeyPage, st.page);
    const auto& keys = s.onScreen.EditTBTangT;
    EXPECT_EQ(keys[kZKey].Color, st.z);
    EXPECT_EQ(keys[kXKey].Color, st.x);
    EXPECT_EQ(keys[kCKey].Color, st.c);
    // Pages 4 and 0 both begin at code 192, which has an info entry and so shows its text instead
    // of the byte.
    EXPECT_EQ(Caption(kFirstCharKey), st.firstCode == 192 ? "lead" : Byte(st.firstCode));
  }
  EXPECT_EQ(editor.Text(), "");
}

TEST_F(TwoByteKeyboard, TheCandidateListTakesTheShiftedHalfWithShift) {
  std::vector<std::string> lines;
  // The trail codes run from 011 to 076, yet the first entry gets the label of the 1 key: labels
  // follow the place in the group, not the code. Of the 66 entries, 1 to 32 are listed without
  // Shift and 33 to 64 with it, and the last two do not appear.
  for (int n = 1; n <= 66; ++n)
    lines.push_back("." + Byte(0xC5) + "0" + std::to_string(10 + n) + " w" + std::to_string(n) +
                    "  d");
  lines.push_back("end of the table");
  svru.root().Write("Tillb/musteck2.tab", CrLf(lines));
  LoadKeyTables(s);
  s.keys.LeadBytes = Byte(0xC5);
  ShowLeadCandidates(s);
  ASSERT_EQ(s.SynEditKinteck.Lines.size(), 32u);
  EXPECT_EQ(s.SynEditKinteck.Lines.front(), "1 w1 d");
  EXPECT_EQ(s.SynEditKinteck.Lines.back(), "o w32 d");
  s.keys.ShiftHeld = true;
  ShowLeadCandidates(s);
  ASSERT_EQ(s.SynEditKinteck.Lines.size(), 32u);
  EXPECT_EQ(s.SynEditKinteck.Lines[0], "! w33 d");
  EXPECT_EQ(s.SynEditKinteck.Lines[3], "  w36 d");  // ¤ has no one-byte label
  EXPECT_EQ(s.SynEditKinteck.Lines.back(), "O w64 d");
  // The list sits against the right edge of the form and follows its height.
  EXPECT_EQ(s.SynEditKinteckBounds.Left, s.Form1.Width - 150);
  EXPECT_EQ(s.SynEditKinteckBounds.Height, s.Form1.Height - 30);
}

TEST_F(TwoByteKeyboard, AGroupThatRunsToTheLastLineLeavesItOutAndAWordAtTheEndLosesALetter) {
  svru.root().Write("Tillb/musteck2.tab",
                    CrLf({".\xC0\x01 A  one", ".\xC0\x02 word", ".\xC0\x03 C  last"}));
  LoadKeyTables(s);
  s.keys.LeadBytes = Byte(0xC0);
  ShowLeadCandidates(s);
  // The third entry is the last line of the file and is left out. The second has no remark, so its
  // text is cut one byte short and the remark after the blank is empty.
  EXPECT_EQ(s.SynEditKinteck.Lines, (std::vector<std::string>{"1 A one", "2 wor "}));

  svru.root().Write("Tillb/musteck2.tab", CrLf({"remark", ".\xC0\x01 A  only"}));
  // The tables are not loaded again here: the list is read from the file at each call. A group of
  // one entry is shown even when it is the last line.
  ShowLeadCandidates(s);
  EXPECT_EQ(s.SynEditKinteck.Lines, (std::vector<std::string>{"1 A only"}));
}

// A key shows what it writes: a keyboard drawn after another leaves no caption of the other on
// keys it gives no character, and the key left of 1, which writes nothing, shows nothing.
TEST_F(OnScreenKeyboard, KeysOfAnEarlierKeyboardKeepNoCaption) {
  OpenRussian();
  EXPECT_EQ(Caption(1), "");
  EXPECT_EQ(Caption(kZKey), "2");  // the Z row writes the table-less codes 50..56
  Tvabytesbord1Click(s);
  for (const int key : {1, 34, kPageKey, kZKey, 39, 40, 41, kMKey, 43, 44, 45}) {
    EXPECT_EQ(Caption(key), "") << key;
  }
  EXPECT_EQ(Caption(kXKey), "0");  // the page keys tell the table page
  EXPECT_EQ(Caption(kCKey), "0");
  EXPECT_EQ(Caption(kFirstCharKey), Byte(192));
  OpenRussian();
  EXPECT_EQ(Caption(1), "");
  EXPECT_EQ(Caption(kFirstCharKey), "а");
}

// After "Stäng wubi" the letter keys show and write their two-byte characters again at once.
TEST_F(OnScreenKeyboard, LeavingWubiGivesTheKeysTheirOwnCaptionsAtOnce) {
  svru.Raw("wubi/aalt.wub", CrLf({".a", "工"}));
  svru.Raw("wubi/kalt.wub", CrLf({".k", "口"}));
  s.editor.EditorInUse = true;
  editor = MemoryEditor("");
  Tvabytesbord1Click(s);
  const std::string kCaption = Caption(31);
  ButtonTBTang3Click(s);
  EXPECT_EQ(Caption(31), "中");
  ButtonTBTang3Click(s);
  EXPECT_EQ(Caption(31), kCaption);
  for (const int key : {kXKey, kCKey, 39, 40, 41, kMKey}) EXPECT_NE(Caption(key), "经") << key;
  TypeIntoBox("k ");
  EXPECT_EQ(editor.Text(), BytesToDisplayUtf8(kCaption));
}

// One key of the one-byte keyboard writes its letter; the mouse grid opened afterwards shows its
// plain halves, as it does when nothing was typed.
TEST_F(OnScreenKeyboard, AOneByteKeyLeavesTheGridUnshifted) {
  Table({"250 п"});
  OpenRussian();
  s.editor.EditorInUse = true;
  editor = MemoryEditor("");
  TypeIntoBox("g");
  EXPECT_EQ(editor.Text(), "п");
  EXPECT_FALSE(s.keys.GridShift);
  MusskriftClick(s, editor);
  EXPECT_EQ(s.keys.EditMusT[1].Text, "@");  // code 64: the plain left half
}

// The lead of the 1 key with a numbered entry for every trail code 1..64.
struct FullLead : OnScreenKeyboard {
  FullLead() {
    std::vector<std::string> lines;
    for (int n = 1; n <= 64; ++n) {
      char code[4];
      std::snprintf(code, sizeof code, "%03d", n);
      lines.push_back("." + Byte(0xC0) + code + " w" + std::to_string(n) + "  entry");
    }
    lines.push_back("end of the table");
    svru.root().Write("Tillb/musteck2.tab", CrLf(lines));
    s.editor.EditorInUse = true;
    editor = MemoryEditor("");
    Tvabytesbord1Click(s);
    TypeIntoBox("1");
  }
};

// The 64th entry of a lead is on the shifted Ö key, which shows it and writes it.
TEST_F(FullLead, TheLastEntryOfALeadIsShownAndWritten) {
  EXPECT_EQ(Caption(kFirstCharKey), "w1");
  Shift(true);
  EXPECT_EQ(Caption(kFirstCharKey), "w33");
  EXPECT_EQ(Caption(kLastCharKey), "w64");
  KeyDown(s, editor, KeyTarget::KeyboardBox, 192, {.Shift = true});
  KeyPress(s, editor, KeyTarget::KeyboardBox, "Ö");
  KeyUp(s, editor, KeyTarget::KeyboardBox, {});
  EXPECT_EQ(editor.Text(), "w64");
}

// The side list shows the half of the lead's entries that Shift picks, following Shift while the
// lead waits; it goes when the keyboard goes.
TEST_F(FullLead, TheSideListFollowsShiftAndGoesWithTheKeyboard) {
  ASSERT_TRUE(s.SynEditKinteck.Visible);
  ASSERT_EQ(s.SynEditKinteck.Lines.size(), 32u);
  EXPECT_EQ(s.SynEditKinteck.Lines.front(), "1 w1 entry");
  Shift(true);
  ASSERT_EQ(s.SynEditKinteck.Lines.size(), 32u);
  EXPECT_EQ(s.SynEditKinteck.Lines.front(), "! w33 entry");
  EXPECT_EQ(s.SynEditKinteck.Lines.back(), "O w64 entry");
  Shift(false);
  EXPECT_EQ(s.SynEditKinteck.Lines.front(), "1 w1 entry");

  Enbytesbord1Click(s);
  EXPECT_FALSE(s.SynEditKinteck.Visible);
  // The lexicon's own two-byte keyboard, whose folder has no table: the list is empty.
  s.KeyboardNumber = kLexiconTwoByteKeyboard;
  OpenKeyboardOfNumber(s);
  TypeIntoBox(" 1");  // the lead left waiting is written, and a new one stored
  ASSERT_TRUE(s.SynEditKinteck.Visible);
  EXPECT_TRUE(s.SynEditKinteck.Lines.empty());
  ButtonTBTang2Click(s);
  EXPECT_FALSE(s.onScreen.PanelTBTang1.Visible);
  EXPECT_FALSE(s.SynEditKinteck.Visible);
}

}  // namespace
}  // namespace ordvik
