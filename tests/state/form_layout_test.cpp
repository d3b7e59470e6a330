#include "state/form_layout.h"

#include <gtest/gtest.h>

#include "base/editor_buffer.h"
#include "editor/memory_editor.h"
#include "lexicon/phrase_mode.h"

namespace ordvik {
namespace {

struct Size {
  int width, height, client, lookupArea;
};

bool Equal(const Bounds& a, const Bounds& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
}

std::string Show(const Bounds& b) {
  return std::to_string(b.Left) + "," + std::to_string(b.Top) + " " + std::to_string(b.Width) +
         "x" + std::to_string(b.Height);
}

// The editor fills the window's width less 5 and reaches as far down as the rules let it, never
// past the area below the menu bar; a lookup area grown with its font pushes the editor down.
TEST(FormLayout, EditorFollowsTheWindowOnEveryResize) {
  struct Case {
    Size size;
    Bounds editor;
  };
  const Case cases[] = {
      {{950, 500, 478, 129}, {0, 129, 945, 346}},
      {{640, 420, 398, 129}, {0, 129, 635, 236}},  // narrow: the rules leave more room below
      {{1250, 760, 738, 129}, {0, 129, 1245, 606}},
      {{950, 500, 478, 180}, {0, 180, 945, 297}},  // a bigger font: the foot holds
      {{950, 500, 440, 129}, {0, 129, 945, 310}},  // a taller menu bar
      {{300, 150, 128, 129}, {0, 129, 295, 40}},   // tiny: the editor keeps a least height
  };
  SharedState s = MakeStartupState();
  for (const Case& c : cases) {
    FormResize(s, c.size.width, c.size.height, c.size.client, c.size.lookupArea);
    EXPECT_TRUE(Equal(s.SynEdit2, c.editor))
        << c.size.width << "x" << c.size.height << ": " << Show(s.SynEdit2);
    EXPECT_EQ(s.EditUppdatTop, s.SynEdit2.Top + s.SynEdit2.Height + 1);
  }
}

// The lists at the right edge keep their widths and their right edges on the window's, however
// the window is resized; the editor leaves room for the one that is shown.
TEST(FormLayout, SideListsKeepToTheRightEdge) {
  SharedState s = MakeStartupState();
  s.SynEditKinteck.Visible = true;
  s.SynEditKinteckBounds = {800, 1, 150, 470};
  for (const Size& size : {Size{1250, 760, 738, 129}, Size{640, 420, 398, 129}}) {
    FormResize(s, size.width, size.height, size.client, size.lookupArea);
    EXPECT_TRUE(Equal(s.SynEditKinteckBounds, {size.width - 150, 1, 150, size.height - 30}))
        << Show(s.SynEditKinteckBounds);
    EXPECT_EQ(s.SynEdit2.Width, size.width - 150);
    EXPECT_EQ(s.phrase.SynEdit6Bounds.Left + s.phrase.SynEdit6Bounds.Width, size.width);
    EXPECT_EQ(s.phrase.SynEdit6Bounds.Height, size.height - 100);
  }
  // The phrase table beside the editor takes the place of the character list.
  s.phrase.SynEdit6.Visible = true;
  FitToForm(s);
  EXPECT_EQ(s.SynEdit2.Width, 640 - s.phrase.SynEdit6Bounds.Width);
  // A list wider than a shrunk window keeps inside it.
  s.phrase.SynEdit6.Visible = s.SynEditKinteck.Visible = false;
  s.SynEditKinteckBounds.Width = 900;
  FitToForm(s);
  EXPECT_TRUE(Equal(s.SynEditKinteckBounds, {0, 1, 640, 390})) << Show(s.SynEditKinteckBounds);
  EXPECT_EQ(s.SynEdit2.Width, 635);
}

// A fit tells whether it placed anything elsewhere: the window shows the state again only
// then, so a change it missed would leave the screen behind the state.
TEST(FormLayout, ResizeSaysWhetherItPlacedAnythingElsewhere) {
  struct Case {
    const char* what;
    void (*change)(SharedState&);
    Size size;
    bool placed;
  };
  const Size standard{950, 500, 478, 129};
  const Case cases[] = {
      {"the same sizes again", [](SharedState&) {}, standard, false},
      {"wider", [](SharedState&) {}, {1000, 500, 478, 129}, true},
      {"lower area below the menu bar", [](SharedState&) {}, {950, 500, 470, 129}, true},
      {"a taller lookup area", [](SharedState&) {}, {950, 500, 478, 150}, true},
      {"the character list shown", [](SharedState& s) { s.SynEditKinteck.Visible = true; },
       standard, true},
      {"the word-wrap view shown", [](SharedState& s) { s.MemoWW.Visible = true; }, standard, true},
      {"the keyboard shown",
       [](SharedState& s) {
         s.onScreen.PanelTBTang1.Visible = true;
         s.PanelTBTang1Height = 110;
       },
       standard, true},
      {"the HTML reader opened", [](SharedState& s) { s.preview.HtmlMode = true; }, standard, true},
  };
  for (const Case& c : cases) {
    SharedState s = MakeStartupState();
    FormResize(s, standard.width, standard.height, standard.client, standard.lookupArea);
    c.change(s);
    EXPECT_EQ(FormResize(s, c.size.width, c.size.height, c.size.client, c.size.lookupArea),
              c.placed)
        << c.what;
    EXPECT_FALSE(FormResize(s, c.size.width, c.size.height, c.size.client, c.size.lookupArea))
        << c.what << ", fitted again";
  }
}

TEST(FormLayout, WordWrapViewKeepsToTheEditorsLeftHalf) {
  SharedState s = MakeStartupState();
  s.MemoWW.Visible = true;
  FormResize(s, 1250, 760, 738, 129);
  EXPECT_TRUE(Equal(s.MemoWWBounds, {0, 129, 622, 606})) << Show(s.MemoWWBounds);
}

// The phrase box's first key lists the table at the right edge of the window as it is now.
TEST(FormLayout, PhraseTableOpensAtTheResizedRightEdge) {
  SharedState s = MakeStartupState();
  FormResize(s, 1250, 760, 738, 129);
  s.phrase.PhraseMode = true;
  s.phrase.EditFras2.Text = ":";
  MemoryEditor editor;
  FormKeyPress(s, editor, "x");
  EXPECT_TRUE(s.phrase.SynEdit6.Visible);
  EXPECT_EQ(s.phrase.SynEdit6Bounds.Left + s.phrase.SynEdit6Bounds.Width, 1250);
  EXPECT_EQ(s.SynEdit2.Width, 1250 - s.phrase.SynEdit6Bounds.Width);
}

}  // namespace
}  // namespace ordvik
