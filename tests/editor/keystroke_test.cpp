#include "editor/keystroke.h"

#include <gtest/gtest.h>

#include "editor/introduction.h"
#include "editor/memory_editor.h"
#include "input/keystroke_path.h"
#include "input/lexicon_selection.h"
#include "lexicon/alternatives.h"
#include "lexicon/lookup_fixture.h"
#include "media/sound_file_player.h"
#include "state/shared_state.h"
#include "support/scripted_dialogs.h"
#include "support/started_program.h"
#include "text/output_commands.h"
#include "tools/lexicon_tools.h"

namespace ordvik {
namespace {

using testing::Lines;

// Lexicon 1 (sven) and lexicon 2 (ensv) as fixture folders, an editor holding the
// introduction text, and keys typed as the window delivers them, through the keystroke path.
// In the keys, "\\a" holds Alt down for the key of the next character, as in `ordvik-lex type`;
// a name in braces is a key that types nothing ({BS}, {Del}, {Left}, {Right}, {Home}, {End},
// {C-Home}, {C-End}, {C-Z}), which the editor itself handles, or the mouse: {Click:N} puts the
// caret at byte N, {Dbl:word} double-clicks the word, {Sel:N,L} selects L bytes from N;
// {Paste:text} pastes text at the caret.
struct EditorFixture {
  testing::TempLexicon sven{"sven"};
  testing::TempLexicon ensv{"ensv"};
  SharedState s = MakeStartupState();
  MemoryEditor editor{std::string(kIntroductionText)};
  // The editor reports to the rules what it does, as the window's editor does.
  KeystrokeWatcher watcher{s, editor};

  EditorFixture() {
    sven.Entry('h', {".hund", "dog", "hound", ".hundar", "dogs", ".hus", "house"});
    sven.Entry('k', {".katt", "cat", "#z puss", "kitty", "tabby", "moggy"});
    sven.Entry('e', {".ett", "one"});
    ensv.Entry('d', {".dog", "hund", "byracka", ".doggy", "vovve"});
    ensv.Entry('h', {".hound", "jakthund", ".house", "hus"});
    ensv.Entry('c', {".cat", "katt"});
    s = testing::StartedWith(sven, ensv.dir());
  }
  void Type(std::string_view keys) {
    for (size_t i = 0; i < keys.size();) {
      if (keys[i] == '{') {
        const size_t close = keys.find('}', i);
        ASSERT_NE(close, std::string_view::npos) << keys;
        Act(keys.substr(i + 1, close - i - 1));
        i = close + 1;
        continue;
      }
      const bool alt = keys.substr(i, 2) == "\\a";
      if (alt) i += 2;
      size_t n = 1;
      if (static_cast<unsigned char>(keys[i]) >= 0xC0) {
        while (i + n < keys.size() && (static_cast<unsigned char>(keys[i + n]) & 0xC0) == 0x80) ++n;
      }
      const std::string_view character = keys.substr(i, n);
      KeyStroke key = KeyOfCharacter(character);
      key.Modifiers.Alt = alt;
      StrokeKey(s, editor, key, character);
      i += n;
    }
  }
  void Act(std::string_view action) {
    struct Own {
      std::string_view name;
      int virtualKey;
      bool control;
    };
    static constexpr Own kOwnKeys[] = {
        {"BS", 8, false},     {"Del", 46, false},  {"Left", 37, false},
        {"Right", 39, false}, {"Home", 36, false}, {"End", 35, false},
        {"C-Home", 36, true}, {"C-End", 35, true}, {"C-Z", 'Z', true},
    };
    for (const Own& k : kOwnKeys) {
      if (action == k.name) {
        StrokeKey(s, editor, {k.virtualKey, {.Control = k.control}}, "");
        return;
      }
    }
    const size_t colon = action.find(':');
    ASSERT_NE(colon, std::string_view::npos) << action;
    const std::string_view what = action.substr(0, colon);
    const std::string arg(action.substr(colon + 1));
    if (what == "Click") {
      editor.Select(std::stoi(arg), 0);
      SynEdit2MouseUp(s, editor);
    } else if (what == "Sel") {
      editor.Select(std::stoi(arg), std::stoi(arg.substr(arg.find(',') + 1)));
      SynEdit2MouseUp(s, editor);
    } else if (what == "Dbl") {
      DoubleClickWord(arg);
    } else if (what == "Paste") {
      editor.Insert(arg);
    } else {
      FAIL() << action;
    }
  }
  void DoubleClickWord(std::string_view word) {
    const auto at = editor.Text().find(word);
    ASSERT_NE(at, std::string::npos);
    editor.Select(static_cast<int>(at) + 1, static_cast<int>(word.size()));
    SynEdit2MouseUp(s, editor);
  }
  Lines Boxes() const {
    Lines out;
    for (const Control* c : {&s.lookup.EditPAlt1, &s.lookup.EditPAlt2, &s.lookup.EditPAlt3}) {
      out.push_back(c->Visible ? c->Text : "-");
    }
    return out;
  }
};

struct TypingCase {
  const char* name;
  const char* keys;
  const char* text;
};

TEST(Keystrokes, WritingGesture) {
  const TypingCase cases[] = {
      {"digit 1 takes proposal 1", "I have a ,,hund1", "I have a dog "},
      {"digit 2 takes proposal 2", "I have a ,,hund2", "I have a hound "},
      {"digit 3 with two proposals falls back to 2", "a ,,hund3", "a hound "},
      {"digit 2 with one proposal falls back to 1", "a ,,ett2", "a one "},
      {"a blank ends the word, the next key removes it", "I have a ,,hund x", "I have a  x"},
      {"4 stays in the text and a following 1 replaces it all", ",,hund41", "dog "},
      {"7 takes the headword", ",,hunda7", "hundar "},
      {"5 keeps the typed word", "a ,,hun5", "a hun "},
      {"6 keeps the commas", "a ,,hun6", "a ,,hun "},
      {"a second digit chooses among the back-translations",
       "a ,,hund1"
       "2",
       "a byracka  "},
      {"underscore types a blank into the word", "a ,,hund_i_koppel", "a ,,hund i koppel"},
      {"an empty box replaces nothing and types nothing", "a ,,qa1x", "a ,,qax"},
      {"the first key removes the introduction text", "x", "x"},
      {"Enter is a line break", "a\rb", "a\r\nb"},
      {"Enter ends the word, which stays with its line break", "a,,\r x", "a,,\r\n x"},
  };
  for (const auto& c : cases) {
    EditorFixture f;
    f.sven.Raw("qalt.lex", ".q\r\n.qa\r\n");  // records without content lines
    f.Type(c.keys);
    EXPECT_EQ(f.editor.Text(), c.text) << c.name;
  }
}

// With lexicon 2 off the back-translation finds nothing, so the boxes keep the proposals of
// the typed word and a second digit chooses among them.
TEST(Keystrokes, ChoosingAgainAfterAReplacement) {
  // For katt the boxes first show cat, puss and kitty. The 4 moves them on to puss, kitty and
  // tabby, so the 3 takes tabby; without the paging it would have taken kitty.
  const TypingCase cases[] = {
      {"a second digit replaces the proposal just inserted",
       "a ,,hund1"
       "2",
       "a hound  "},
      {"0 and 4 after a replacement page and are not typed",
       "a ,,katt1"
       "4"
       "3",
       "a tabby  "},
      {"7 after a replacement does nothing",
       "a ,,hund1"
       "7"
       "2",
       "a hound  "},
  };
  // Each row gets its own fixture, since the modes left by one sequence would change how the next
  // is read.
  for (const auto& c : cases) {
    EditorFixture f;
    f.s.Lex2Enabled = false;
    f.s.Lex2Dir.clear();
    f.Type(c.keys);
    EXPECT_EQ(f.editor.Text(), c.text) << c.name;
  }
}

// The lookup word lives only as long as the text it was typed in: a line break, a caret moved
// out of it, a click, a paste or an undo end it, the ",," and the word stay as typed, and what
// comes after is ordinary text that no later blank or digit takes away.
TEST(Keystrokes, TypedTextIsNeverLost) {
  const TypingCase cases[] = {
      {"Enter ends the word", "Titel ,,katt\rF\xC3\xB6rsta raden h\xC3\xA4r",
       "Titel ,,katt\r\nF\xC3\xB6rsta raden h\xC3\xA4r"},
      {"Ctrl+Home and End leave the word", "y ,,hund{C-Home}{End}abc1", "y ,,hundabc1"},
      {"a click elsewhere ends the word before a blank", "ab ,,hund{Click:3}X x", "abX x ,,hund"},
      {"a click elsewhere ends the word before a digit", "ab ,,hund{Click:3}1", "ab1 ,,hund"},
      {"a click after a blank cancels the word's removal", "ab ,,hund {Click:1}x", "xab ,,hund "},
      {"a paste at the word's end ends it", "a ,,hund{Paste:!} x", "a ,,hund! x"},
      {"an arrow out of the word and back ends it",
       "a ,,hund{Left}{Left}{Left}{Left}{Left}"
       "{Right}{Right}{Right}{Right}{Right}1",
       "a ,,hund1"},
      {"two comma keys apart in the text start no word", "ab,{Click:2},hund1", "a,hund1b,"},
      {"Backspace over the second comma ends the word", ",,{BS}x1", ",x1"},
      {"the second comma typed again starts the word again", ",,{BS},hund1", "dog "},
      // (the undo takes the typed " ,,hund" back as one step; what follows is plain text)
      {"an undo ends the word", "Hello ,,hund{C-Z}d1", "Hellod1"},
      // Correcting the word: Backspace and Delete shorten it with the text.
      {"Backspace corrects the word", "Hello world{Home},,hunx{BS}d1", "dog Hello world"},
      {"Delete inside the word corrects it", "a ,,hxund{Left}{Left}{Left}{Left}{Del}1", "a dog "},
      {"a letter typed inside the word is ordinary text", "a ,,hnd{Left}{Left}u1", "a ,,hu1nd"},
      {"a digit with the caret inside the word takes the proposal", "a ,,hund{Left}{Left}1",
       "a dog "},
      // The digit after a replacement chooses again only while nothing else happened.
      {"a double click ends the digit after a replacement", "I have a ,,hund1{Dbl:have}1",
       "I have a dog "},
      {"a click ends the digit after a replacement", "abcdef ,,hund1{Click:1}2", "2abcdef dog "},
      {"an arrow key ends the digit after a replacement", "a ,,hund1{Left}2", "a dog2 "},
      {"Backspace ends the digit after a replacement", "a ,,hund1{BS}2", "a dog2"},
  };
  for (const auto& c : cases) {
    EditorFixture f;
    f.Type(c.keys);
    EXPECT_EQ(f.editor.Text(), c.text) << c.name;
  }
}

// Backspace takes the last letter off the input box as well, the word's length follows the
// editor and the shorter word is looked up at once; the commas and digits typed into the word
// are not part of the lookup.
TEST(Keystrokes, BackspaceShortensTheLookupWord) {
  EditorFixture f;
  f.Type("Hello world{Home},,hunx");
  EXPECT_EQ(f.s.lookup.Edit1.Text, "hunx");
  f.Type("{BS}");
  EXPECT_TRUE(f.s.editor.WordMode);
  EXPECT_EQ(f.s.lookup.Edit1.Text, "hun");
  EXPECT_EQ(f.s.editor.WordLen, 5);
  EXPECT_EQ(f.s.Edit2.Text, ".hund");
  f.Type("{BS}{BS}{BS}");
  EXPECT_TRUE(f.s.editor.WordMode);
  EXPECT_EQ(f.s.lookup.Edit1.Text, "");
  EXPECT_EQ(f.s.editor.WordLen, 2);
  f.Type("katt1");
  EXPECT_EQ(f.editor.Text(), "cat Hello world");

  EditorFixture g;
  g.Type("a ,,katt4x{BS}");
  EXPECT_EQ(g.s.lookup.Edit1.Text, "katt");
  g.Type("{BS}");  // the 4 went: the word is as it was
  EXPECT_EQ(g.s.lookup.Edit1.Text, "katt");
  EXPECT_EQ(g.s.editor.WordLen, 6);
}

// The commands that put a new text into the editor end the word typed in the old one: keys
// after them are ordinary text wherever the caret is.
TEST(Keystrokes, CommandsThatReplaceTheTextEndTheWord) {
  struct NoPrograms : ProcessStarter {
    bool StartDetached(const std::string&) override { return false; }
  };
  struct Case {
    const char* name;
    void (*command)(OutputContext);
    const char* text;
  };
  const Case cases[] = {
      {"a file opened", OpenUtf8, "F\xC3\xB6rsta raden\r\nAndra slut"},
      {"Nytt", NewText, " slut"},
      {"Rensa", ClearText, " slut"},
  };
  for (const Case& c : cases) {
    EditorFixture f;
    testing::ScriptedDialogs dialogs;
    NoPrograms starter;
    KlangboxSoundPlayer player{starter};
    const std::string file =
        f.sven.root().Write("annan.txt", "F\xC3\xB6rsta raden\r\nAndra").string();
    dialogs.answers = {file};
    f.Type("Ett ,,hund");
    const OutputContext context{f.s, f.editor, dialogs, player};
    c.command(context);
    // The typed text is changed: "Nej" to saving it lets the command go on.
    if (f.s.output.PanelExit.Visible) ButtonPExit2Click(context);
    EXPECT_FALSE(f.s.editor.WordMode) << c.name;
    f.Type("{C-End} slut1");
    EXPECT_EQ(f.editor.Text(), std::string(c.text) + "1") << c.name;
  }
}

// The text check looks its words up as ",," words; the keys typed after it are ordinary text.
TEST(Keystrokes, TextCheckLeavesNoWordBehind) {
  EditorFixture f;
  const std::string file = f.sven.root().Write("text.txt", "hund katt\r\n").string();
  // The caret stands where the last word ended, as if that word were still being typed.
  f.Type("abc ,,hund2");
  ToolOutput out;
  TextCheck(f.s, file, false, false, out);
  EXPECT_TRUE(out.lines.empty());
  f.Type("hus1");
  EXPECT_EQ(f.editor.Text(), "abc hound hus1");
}

TEST(Keystrokes, WordIsLookedUpAsItGrowsAndBackTranslatedAfterTheDigit) {
  EditorFixture f;
  f.Type("a ,,hun");
  EXPECT_TRUE(f.s.editor.WordMode);
  EXPECT_EQ(f.s.lookup.Edit1.Text, "hun");
  EXPECT_EQ(f.s.Edit2.Text, ".hund");
  EXPECT_EQ(f.s.editor.WordLen, 5);
  f.Type("d1");
  EXPECT_FALSE(f.s.editor.WordMode);
  // The taken proposal is looked up in lexicon 2.
  EXPECT_EQ(f.s.ActiveLexDir, f.s.Lex2Dir);
  EXPECT_EQ(f.s.lookup.Edit1.Text, "dog");
  EXPECT_EQ(f.Boxes(), (Lines{"hund", "byracka", "-"}));
}

TEST(Keystrokes, SwedishLettersCountTheirBytes) {
  EditorFixture f;
  f.sven.Entry(0xE4, {".\xE4pple", "apple"});
  f.Type("x ,,\xC3\xA4pple");
  EXPECT_EQ(f.s.lookup.Edit1.Text, "\xC3\xA4pple");
  EXPECT_EQ(f.s.editor.WordLen, 2 + 6);
  f.Type("1");
  EXPECT_EQ(f.editor.Text(), "x apple ");
}

TEST(Keystrokes, SpaceTakesFirst) {
  EditorFixture f;
  f.s.editor.SpaceTakesFirst = true;
  // The blank takes proposal 1 and is itself the blank after it, so one blank stands before the b.
  // With the setting off the same keys would remove the word.
  f.Type("a ,,hund b");
  EXPECT_EQ(f.editor.Text(), "a dog b");
}

TEST(Keystrokes, MoreAlternativesWhileTyping) {
  EditorFixture f;
  f.Type(",,katt");
  EXPECT_TRUE(f.s.lookup.LabelPAlt2.Visible);
  f.Type("4");
  EXPECT_EQ(f.Boxes(), (Lines{"puss", "kitty", "tabby"}));  // the marker is applied when paging
  EXPECT_EQ(f.s.lookup.EditPAlt1.Color, colours::kYellow);
  EXPECT_TRUE(f.s.lookup.LabelPAlt1.Visible);
  f.Type("0");
  EXPECT_EQ(f.Boxes(), (Lines{"cat", "puss", "kitty"}));
  EXPECT_FALSE(f.s.lookup.LabelPAlt1.Visible);
  EXPECT_EQ(f.editor.Text(), ",,katt40");
}

TEST(Selection, DoubleClickLooksUpInLexicon2) {
  EditorFixture f;
  f.Type("my dog barks");
  f.DoubleClickWord("dog");
  EXPECT_TRUE(f.s.editor.SelMode);
  EXPECT_EQ(f.s.Edit2.Text, ".dog");
  EXPECT_EQ(f.Boxes(), (Lines{"hund", "byracka", "-"}));
  EXPECT_EQ(f.s.PanelAlt1.Color, colours::kBlue);

  // A digit chooses the translation and looks it up in lexicon 1; the text stays as it was.
  f.Type("2");
  EXPECT_EQ(f.editor.Text(), "my dog barks");
  EXPECT_EQ(f.s.lookup.Edit1.Text, "byracka");
  EXPECT_TRUE(f.s.editor.AfterSelDigit);

  // Any other key goes right after the selected word; nothing is overwritten.
  EditorFixture g;
  g.Type("my dog barks");
  g.DoubleClickWord("dog");
  g.Type("s");
  EXPECT_EQ(g.editor.Text(), "my dogs barks");
}

TEST(Selection, WhenNothingIsLookedUp) {
  EditorFixture f;
  f.Type("a dog");
  // The same double-click as in the test above, with lexicon 2 switched off, must leave the
  // headword box without .dog.
  f.s.Lex2Enabled = false;  // lexicon 2 off and lexicon 1 a full lexicon
  f.DoubleClickWord("dog");
  EXPECT_NE(f.s.Edit2.Text, ".dog");

  EditorFixture g;
  // The longest selection that is looked up is 250 bytes: 251 leaves the selection mode off, and
  // 250 of the same text turns it on.
  g.Type(std::string(251, 'd'));
  g.editor.Select(1, 251);
  SynEdit2MouseUp(g.s, g.editor);
  EXPECT_FALSE(g.s.editor.SelMode);
  g.editor.Select(1, 250);
  SynEdit2MouseUp(g.s, g.editor);
  EXPECT_TRUE(g.s.editor.SelMode);
}

TEST(Selection, NumericCharacterReferenceIsLookedUpWhole) {
  EditorFixture f;
  f.ensv.Entry('&', {".&#1076;", "de"});
  f.Type("x &#1076; y");
  f.editor.Select(5, 5);  // 1076; without the &#
  SynEdit2MouseUp(f.s, f.editor);
  EXPECT_EQ(f.s.lookup.Edit1.Text, "&#1076;");
}

TEST(ProposalClick, BeforeAnyKeyOnlyBackTranslates) {
  EditorFixture f;
  SetEdit1Text(f.s, "hund");
  EditPAltClick(f.s, &f.editor, 1);
  EXPECT_EQ(f.editor.Text(), kIntroductionText);
  EXPECT_EQ(f.s.lookup.Edit1.Text, "dog");
  EXPECT_EQ(f.s.ActiveLexDir, f.s.Lex2Dir);
}

TEST(ProposalClick, ReplacesTheWordBeingTyped) {
  EditorFixture f;
  f.Type("I have a ,,hund");
  EditPAltClick(f.s, &f.editor, 2);
  EXPECT_EQ(f.editor.Text(), "I have a hound");
  EXPECT_EQ(f.s.lookup.Edit1.Text, "hound");
  EXPECT_EQ(f.Boxes(), (Lines{"jakthund", "-", "-"}));
}

TEST(ProposalClick, TheEndRecordIsNeverPutIntoTheText) {
  for (const char* digit : {"1", "2", "3", "7"}) {
    EditorFixture f;
    f.Type("I ,,hz");
    ASSERT_EQ(f.Boxes(), (Lines{"Filslutsindikering", "-", "-"}));
    f.Type(digit);
    EXPECT_EQ(f.editor.Text(), "I ,,hz") << digit;
    EditPAltClick(f.s, &f.editor, 1);
    EXPECT_EQ(f.editor.Text(), "I ,,hz") << digit;
    // The word ended by its blank goes; choosing again after a real proposal does not take
    // the end record either.
    f.Type(" x ,,hund1");
    f.s.lookup.EntryBuffer[1] = ".h\xC3\xBF\xC3\xBF\xC3\xBF";
    f.s.lookup.EditPAlt1.Text = "Filslutsindikering";
    f.Type("1");
    EXPECT_EQ(f.editor.Text(), "I  x dog ") << digit;
  }
}

// The digit of a web proposal runs its box's click: the link opens and the text stays.
TEST(ProposalClick, ADigitOnAWebProposalOpensIt) {
  EditorFixture f;
  f.sven.Raw("web/web.txt", testing::CrLf({"<Wiktionary \"https://sv.wiktionary.org/wiki/\"\"",
                                           "https://example.org/"}));
  f.Type("I ,,hund");
  ASSERT_EQ(f.Boxes(),
            (Lines{"dog", "hound", "<Wiktionary \"https://sv.wiktionary.org/wiki/\"\""}));
  f.Type("3");
  EXPECT_EQ(f.s.ViewerUrl, "https://sv.wiktionary.org/wiki/hund");
  EXPECT_EQ(f.editor.Text(), "I ,,hund");
  // The plain address behind "Fler Alternativ" is opened as it stands, not pasted.
  f.Type("4");
  ASSERT_EQ(f.Boxes(), (Lines{"hound", "<Wiktionary \"https://sv.wiktionary.org/wiki/\"\"",
                              "https://example.org/"}));
  f.Type("3");
  EXPECT_EQ(f.s.ViewerUrl, "https://example.org/");
  EXPECT_EQ(f.editor.Text(), "I ,,hund4");
  EditPAltClick(f.s, &f.editor, 3);
  EXPECT_EQ(f.editor.Text(), "I ,,hund4");
  EXPECT_EQ(f.s.lookup.Edit1.Text, "hund");
  // The word can still be taken.
  f.Type("1");
  EXPECT_EQ(f.editor.Text(), "I hound ");
}

// With KodOmv.tab in lexicon 1's folder switched on: a=u, Q=Я, q=я, ä=д, b writes nothing.
// While the 8-bit save warning stands, no key reaches the text it counted: letters, Enter, the
// editing keys, a ",," word with its digit, the phrase box and a character handed over as by an
// input method or a special keyboard. Once it is answered, typing goes on where it stood.
TEST(Keystrokes, NothingTypedReachesTheTextWhileTheEightBitWarningStands) {
  EditorFixture f;
  f.Type("I have {BS}\xE4\xB8\xAD");  // 中 has no 8-bit byte
  const std::string counted = f.editor.Text();
  testing::ScriptedDialogs dialogs;
  struct NoPrograms : ProcessStarter {
    bool StartDetached(const std::string&) override { return false; }
  } programs;
  KlangboxSoundPlayer player{programs};
  SaveAnsi({f.s, f.editor, dialogs, player});
  ASSERT_TRUE(f.s.output.PanelAnsiVarning.Visible);
  for (const char* keys : {"abc", "\r", "{BS}{Del}", ",,hund1", "\a.mvh\r"}) {
    f.Type(keys);
    EXPECT_EQ(f.editor.Text(), counted) << keys;
  }
  for (const KeyTarget target : {KeyTarget::Editor, KeyTarget::PhraseBox, KeyTarget::KeyboardBox}) {
    KeyPress(f.s, f.editor, target, "x");
    EXPECT_EQ(f.editor.Text(), counted);
  }
  EXPECT_TRUE(f.s.output.PanelAnsiVarning.Visible);
  EXPECT_FALSE(f.s.phrase.PhraseMode);

  ButtonPAnsiVarning3Click(f.s);
  f.Type("x");
  EXPECT_EQ(f.editor.Text().substr(0, counted.size() + 1), counted + "x");
}

// With KodOmv.tab in lexicon 1's folder switched on: a=u, Q=Я, q=я, ä=д, b writes nothing.
TEST(Keystrokes, CodeConversionOfTypedKeys) {
  // The word is looked up as it stands after conversion: "has" becomes "hus", which finds .hus,
  // and the 1 takes house.
  const TypingCase cases[] = {
      {"a listed key writes its replacement", "kaka", "kuku"},
      {"q is past p and never re-coded, Q is", "qQ", "qЯ"},
      {"a Swedish letter is re-coded by its Latin-1 code", "\xC3\xA4", "д"},
      {"an empty replacement deletes the typed letter", "abc", "uc"},
      {"the re-coded letter is looked up in the word", "I ,,has1", "I house "},
      {"a re-coded word is removed whole after its blank", "Q ,,Qhand y", "Я  y"},
  };
  for (const auto& c : cases) {
    EditorFixture f;
    // Nine lines come before the entries here. An entry is a decimal code of three digits, two
    // blanks and the replacement: 097 is a, 228 is ä in Latin-1, and 098 with nothing after its
    // blanks deletes the b.
    f.sven.Raw("KodOmv.tab", testing::CrLf({"KodOmv", "On", "", "", "", "", "", "", "", "097  u",
                                            "081  Я", "113  я", "228  д", "098  "}));
    // The table has to be read before the first key, because conversion happens as each key is
    // typed.
    PickUpCodeConv(f.s, f.s.Lex1Dir);
    ASSERT_TRUE(f.s.CodeConvActive);
    f.Type(c.keys);
    EXPECT_EQ(f.editor.Text(), c.text) << c.name;
  }
}

// Alt with the period key opens the phrase box; the keys that follow go to the box, and Enter
// inserts the record of the typed code at the editor's caret.
TEST(Keystrokes, PhraseMode) {
  const TypingCase cases[] = {
      {"a code and Enter insert its record", "ab\\a.mvh\rc", "abMed vänliga hälsningarc"},
      {"a code the table lacks is inserted as typed", "ab\\a.xyz\rc", "abxyzc"},
      {"Alt with the period key types no period", "a\\a.\rb", "ab"},
      {"the cback line puts the caret back into the block", "a\\a.pre\rx",
       "a<pre>\r\nx\r\n</pre>\r\n"},
      {"a colon lists the table and the box stays open", "a\\a.:\rmvh\rx",
       "aMed vänliga hälsningar"},
  };
  for (const auto& c : cases) {
    EditorFixture f;
    f.s.phrase.PhraseTablePath =
        f.sven.root()
            .Write("OrdFras2.tab", testing::CrLf({".mvh", "Med vänliga hälsningar", ".pre", "<pre>",
                                                  "", "</pre>", "##cback10"}))
            .string();
    f.Type(c.keys);
    EXPECT_EQ(f.editor.Text(), c.text) << c.name;
  }
}

TEST(Keystrokes, KeysOfThePhraseBoxStayOutOfTheLookup) {
  EditorFixture f;
  f.Type("a ,,hu");
  f.Type("\\a.mv");
  EXPECT_EQ(f.s.Focus, KeyTarget::PhraseBox);
  EXPECT_EQ(f.s.phrase.EditFras2.Text, "mv");
  EXPECT_EQ(f.s.lookup.Edit1.Text, "hu");
  EXPECT_EQ(f.editor.Text(), "a ,,hu");
  f.Type("\r");
  EXPECT_EQ(f.s.Focus, KeyTarget::Editor);
  EXPECT_FALSE(f.s.phrase.EditFras2.Visible);
}

// A selection or a click after a replacement ends its digits: the digit chooses among the
// selection's translations, or is typed as any key is, and the proposal stays as it was taken.
TEST(Keystrokes, DigitAfterAReplacementWithTextSelected) {
  struct Case {
    const char* name;
    bool lex2;
    int selStart, selLength;
    const char* text;
  };
  const Case cases[] = {
      {"a selection looked up in lexicon 2", true, 8, 1, "abcdef dog "},
      {"a selection lexicon 2 does not look up", false, 8, 1, "abcdef 2og "},
      {"a caret at the start of the text", false, 1, 0, "2abcdef dog "},
  };
  for (const Case& c : cases) {
    EditorFixture f;
    if (!c.lex2) {
      f.s.Lex2Enabled = false;
      f.s.Lex2Dir.clear();
    }
    f.Type("abcdef ,,hund1");
    ASSERT_EQ(f.editor.Text(), "abcdef dog ") << c.name;
    f.editor.Select(c.selStart, c.selLength);
    SynEdit2MouseUp(f.s, f.editor);
    f.Type("2");
    EXPECT_EQ(f.editor.Text(), c.text) << c.name;
  }
}

TEST(Keystrokes, NoKeySplitsALineBreak) {
  struct Case {
    const char* name;
    int selStart, selLength;
    const char* text;
  };
  // The text is "ab", CR at 3, LF at 4 and c at 5. Both selections end at 5 once the line break is
  // kept whole, so the x goes in before the c, and the b of the second row is not overwritten.
  const Case cases[] = {
      {"a caret on the LF types after the line break", 4, 0, "ab\r\nxc"},
      {"a selection ending on the LF ends after the line break", 2, 2, "ab\r\nxc"},
  };
  for (const Case& c : cases) {
    EditorFixture f;
    f.Type("ab\rc");
    f.editor.Select(c.selStart, c.selLength);
    SynEdit2MouseUp(f.s, f.editor);
    f.Type("x");
    EXPECT_EQ(f.editor.Text(), c.text) << c.name;
  }
}

TEST(ColourMarkers, Parse) {
  struct Case {
    const char* text;
    bool present;
    Colour box, fontColour;
    const char* shown;
  };
  // The number after #x or #s has red in its lowest byte: 16711680 is 255 * 65536 and gives pure
  // blue, 2 gives a red of 2. An unlisted letter such as q still counts as a marker and is cut
  // from the text, but with the plain window colours. The # of a character reference is no marker.
  const Case cases[] = {
      {"#z cat", true, Colour::Rgb(255, 255, 0), colours::kBlack, "cat"},
      {"#x 16711680 blue cat", true, Colour::Rgb(0, 0, 255), colours::kWhite, "blue cat"},
      {"a#s 2 x", true, Colour::Rgb(2, 0, 0), colours::kWhite, "x"},
      {"#d", true, Colour::Rgb(128, 0, 128), colours::kWhite, ""},
      {"#q rest", true, colours::kWindow, colours::kBlack, "rest"},
      {"&#1055;", false, colours::kWindow, colours::kBlack, ""},
      {"plain", false, colours::kWindow, colours::kBlack, ""},
  };
  for (const auto& c : cases) {
    const ColourMarker m = ParseColourMarker(c.text);
    EXPECT_EQ(m.present, c.present) << c.text;
    // Without a marker only the flag is compared; the colours in those rows just fill the table.
    if (!c.present) continue;
    EXPECT_EQ(m.box, c.box) << c.text;
    EXPECT_EQ(m.text, c.fontColour) << c.text;
    EXPECT_EQ(m.shown, c.shown) << c.text;
  }
}

TEST(Paging, FiveLinesForwardAndBack) {
  EditorFixture f;
  f.sven.Entry('f', {".fem", "l1", "l2", "l3", "l4", "l5"});
  SetEdit1Text(f.s, "fem");
  EXPECT_EQ(f.Boxes(), (Lines{"l1", "l2", "l3"}));
  LabelPAlt2Click(f.s);
  EXPECT_EQ(f.Boxes(), (Lines{"l2", "l3", "l4"}));
  EXPECT_TRUE(f.s.lookup.LabelPAlt1.Visible);
  LabelPAlt2Click(f.s);
  EXPECT_EQ(f.Boxes(), (Lines{"l3", "l4", "l5"}));
  EXPECT_FALSE(f.s.lookup.LabelPAlt2.Visible);
  LabelPAlt2Click(f.s);  // nothing further: stays
  EXPECT_EQ(f.Boxes(), (Lines{"l3", "l4", "l5"}));
  LabelPAlt1Click(f.s);
  LabelPAlt1Click(f.s);
  EXPECT_EQ(f.Boxes(), (Lines{"l1", "l2", "l3"}));
  EXPECT_FALSE(f.s.lookup.LabelPAlt1.Visible);
  EXPECT_TRUE(f.s.lookup.LabelPAlt2.Visible);
  LabelPAlt1Click(f.s);  // at the first lines: stays
  EXPECT_EQ(f.Boxes(), (Lines{"l1", "l2", "l3"}));
}

// The colours paging gave the boxes belong to that record: the next lookup shows its lines
// as stored, in the boxes' own colours.
TEST(Paging, ColoursOfMarkersEndWithTheirRecord) {
  EditorFixture f;
  f.sven.Entry('f', {".fem", "l1", "l2", "l3", "#x 16711680 blue cat", "#z cat"});
  f.sven.Entry('h', {".hund", "dog", "hound", "cur"});
  SetEdit1Text(f.s, "fem");
  LabelPAlt2Click(f.s);
  LabelPAlt2Click(f.s);
  EXPECT_EQ(f.Boxes(), (Lines{"l3", "blue cat", "cat"}));
  ASSERT_EQ(f.s.lookup.EditPAlt2.Color, Colour::Rgb(0, 0, 255));
  SetEdit1Text(f.s, "hund");
  EXPECT_EQ(f.Boxes(), (Lines{"dog", "hound", "cur"}));
  for (const Control* box : {&f.s.lookup.EditPAlt1, &f.s.lookup.EditPAlt2, &f.s.lookup.EditPAlt3}) {
    EXPECT_EQ(box->Color, colours::kWindow) << box->Text;
    EXPECT_EQ(box->FontColor, colours::kBlack) << box->Text;
  }
}

}  // namespace
}  // namespace ordvik
