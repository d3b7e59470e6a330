#include "editor/keystroke.h"

#include <gtest/gtest.h>

#include "editor/introduction.h"
#include "lexicon/alternatives.h"
#include "lexicon/lookup_fixture.h"

namespace ordvik {
namespace {

using testing::Lines;

// Lexicon 1 (sven) and lexicon 2 (ensv) as fixture folders, an editor holding the
// introduction text, and keys typed as the window delivers them.
struct EditorFixture {
  testing::TempLexicon sven{"sven"};
  testing::TempLexicon ensv{"ensv"};
  SharedState s = MakeStartupState();
  MemoryEditor editor{std::string(kIntroductionText)};

  EditorFixture() {
    sven.Entry('h', {".hund", "dog", "hound", ".hundar", "dogs", ".hus", "house"});
    sven.Entry('k', {".katt", "cat", "#z puss", "kitty", "tabby", "moggy"});
    sven.Entry('e', {".ett", "one"});
    ensv.Entry('d', {".dog", "hund", "byracka", ".doggy", "vovve"});
    ensv.Entry('h', {".hound", "jakthund", ".house", "hus"});
    ensv.Entry('c', {".cat", "katt"});
    s.Lex1Dir = s.ActiveLexDir = sven.dir();
    s.Lex1HasAlt = true;
    s.Lex2Dir = ensv.dir();
  }
  void Type(std::string_view keys) {
    for (size_t i = 0; i < keys.size();) {
      size_t n = 1;
      if (static_cast<unsigned char>(keys[i]) >= 0xC0) {
        while (i + n < keys.size() && (static_cast<unsigned char>(keys[i + n]) & 0xC0) == 0x80) ++n;
      }
      TypeKey(s, editor, std::string(keys.substr(i, n)));
      i += n;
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
    for (const Control* c : {&s.EditPAlt1, &s.EditPAlt2, &s.EditPAlt3}) {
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
  for (const auto& c : cases) {
    EditorFixture f;
    f.s.Lex2Enabled = false;
    f.s.Lex2Dir.clear();
    f.Type(c.keys);
    EXPECT_EQ(f.editor.Text(), c.text) << c.name;
  }
}

TEST(Keystrokes, WordIsLookedUpAsItGrowsAndBackTranslatedAfterTheDigit) {
  EditorFixture f;
  f.Type("a ,,hun");
  EXPECT_TRUE(f.s.editor.WordMode);
  EXPECT_EQ(f.s.Edit1.Text, "hun");
  EXPECT_EQ(f.s.Edit2.Text, ".hund");
  EXPECT_EQ(f.s.editor.WordLen, 5);
  f.Type("d1");
  EXPECT_FALSE(f.s.editor.WordMode);
  // The taken proposal is looked up in lexicon 2.
  EXPECT_EQ(f.s.ActiveLexDir, f.s.Lex2Dir);
  EXPECT_EQ(f.s.Edit1.Text, "dog");
  EXPECT_EQ(f.Boxes(), (Lines{"hund", "byracka", "-"}));
}

TEST(Keystrokes, SwedishLettersCountTheirBytes) {
  EditorFixture f;
  f.sven.Entry(0xE4, {".\xE4pple", "apple"});
  f.Type("x ,,\xC3\xA4pple");
  EXPECT_EQ(f.s.Edit1.Text, "\xC3\xA4pple");
  EXPECT_EQ(f.s.editor.WordLen, 2 + 6);
  f.Type("1");
  EXPECT_EQ(f.editor.Text(), "x apple ");
}

TEST(Keystrokes, SpaceTakesFirst) {
  EditorFixture f;
  f.s.editor.SpaceTakesFirst = true;
  f.Type("a ,,hund b");
  EXPECT_EQ(f.editor.Text(), "a dog b");
}

TEST(Keystrokes, MoreAlternativesWhileTyping) {
  EditorFixture f;
  f.Type(",,katt");
  EXPECT_TRUE(f.s.LabelPAlt2.Visible);
  f.Type("4");
  EXPECT_EQ(f.Boxes(), (Lines{"puss", "kitty", "tabby"}));  // the marker is applied when paging
  EXPECT_EQ(f.s.EditPAlt1.Color, colours::kYellow);
  EXPECT_TRUE(f.s.LabelPAlt1.Visible);
  f.Type("0");
  EXPECT_EQ(f.Boxes(), (Lines{"cat", "puss", "kitty"}));
  EXPECT_FALSE(f.s.LabelPAlt1.Visible);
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
  EXPECT_EQ(f.s.Edit1.Text, "byracka");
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
  f.s.Lex2Enabled = false;  // lexicon 2 off and lexicon 1 a full lexicon
  f.DoubleClickWord("dog");
  EXPECT_NE(f.s.Edit2.Text, ".dog");

  EditorFixture g;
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
  EXPECT_EQ(f.s.Edit1.Text, "&#1076;");
}

TEST(ProposalClick, BeforeAnyKeyOnlyBackTranslates) {
  EditorFixture f;
  SetEdit1Text(f.s, "hund");
  EditPAltClick(f.s, &f.editor, 1);
  EXPECT_EQ(f.editor.Text(), kIntroductionText);
  EXPECT_EQ(f.s.Edit1.Text, "dog");
  EXPECT_EQ(f.s.ActiveLexDir, f.s.Lex2Dir);
}

TEST(ProposalClick, ReplacesTheWordBeingTyped) {
  EditorFixture f;
  f.Type("I have a ,,hund");
  EditPAltClick(f.s, &f.editor, 2);
  EXPECT_EQ(f.editor.Text(), "I have a hound");
  EXPECT_EQ(f.s.Edit1.Text, "hound");
  EXPECT_EQ(f.Boxes(), (Lines{"jakthund", "-", "-"}));
}

TEST(ColourMarkers, Parse) {
  struct Case {
    const char* text;
    bool present;
    Colour box, fontColour;
    const char* shown;
  };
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
  EXPECT_TRUE(f.s.LabelPAlt1.Visible);
  LabelPAlt2Click(f.s);
  EXPECT_EQ(f.Boxes(), (Lines{"l3", "l4", "l5"}));
  EXPECT_FALSE(f.s.LabelPAlt2.Visible);
  LabelPAlt2Click(f.s);  // nothing further: stays
  EXPECT_EQ(f.Boxes(), (Lines{"l3", "l4", "l5"}));
  LabelPAlt1Click(f.s);
  LabelPAlt1Click(f.s);
  EXPECT_EQ(f.Boxes(), (Lines{"l1", "l2", "l3"}));
  EXPECT_FALSE(f.s.LabelPAlt1.Visible);
  EXPECT_TRUE(f.s.LabelPAlt2.Visible);
  LabelPAlt1Click(f.s);  // at the first lines: stays
  EXPECT_EQ(f.Boxes(), (Lines{"l1", "l2", "l3"}));
}

}  // namespace
}  // namespace ordvik
