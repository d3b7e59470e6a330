/*
 * Drives the font panel's click handlers on a fresh startup state: text goes into the panel's edit
 * boxes, a click reads it, and the outcome is checked in the list of applied fonts, the pending
 * message and the panel's visibility. Choosing in the font dialog only fills the boxes;
 * ButtonPF2Click is the step that applies them. An empty pending message means the click was
 * accepted, while a refused size leaves the fonts as they were.
 */
#include "text/font_panel.h"

#include <gtest/gtest.h>

#include "state/shared_state.h"

namespace ordvik {
namespace {

// The result refers into s.fonts.Applied, so read it before another click changes that list. A
// missing control is recorded as a failure without stopping the test, and the static default keeps
// the returned reference valid.
const FontChoice& FontOf(const SharedState& s, const std::string& control) {
  for (const FontTarget& t : s.fonts.Applied) {
    if (t.control == control) return t.font;
  }
  ADD_FAILURE() << "no font for " << control;
  static const FontChoice none;
  return none;
}

TEST(FontPanel, CharacterSetFieldGivesFontCharsetAndTheFontsCharacterSet) {
  struct Case {
    std::string field;
    int fontCharset, charset;
  };
  // The stored number and the font's character set can differ: 300 is kept as 300, but the font
  // gets 300 - 256 = 44, and 255 becomes 4. A leading blank is accepted, whereas a trailing one, a
  // name other than UNICODE or an empty field gives 0.
  const Case cases[] = {
      {"UNICODE", 255, 4}, {"255", 255, 4},        {"134", 134, 134},
      {"300", 300, 44},    {"ANSI_CHARSET", 0, 0}, {"ansi_charset", 0, 0},
      {" 77", 77, 77},     {"77 ", 0, 0},          {"", 0, 0},
  };
  for (const Case& k : cases) {
    SharedState s = MakeStartupState();
    // 99 matches no expected result, so the cases expecting 0 fail if the click leaves the old
    // value standing.
    s.fonts.FontCharset = 99;
    s.fonts.EditPF3.Text = k.field;
    ButtonPF2Click(s);
    ASSERT_EQ(s.PendingMessage, "") << k.field;
    EXPECT_EQ(s.fonts.FontCharset, k.fontCharset) << k.field;
    // Checked first because the loop below would pass on an empty list.
    ASSERT_EQ(s.fonts.Applied.size(), 11u);
    for (const FontTarget& t : s.fonts.Applied) EXPECT_EQ(t.font.charset, k.charset) << k.field;
  }
}

TEST(FontPanel, StyleGoesToTextBoxesButLookupAndProposalBoxesStayPlain) {
  SharedState s = MakeStartupState();
  s.fonts.EditPF1.Text = "DejaVu Sans Mono";
  s.fonts.EditPF2.Text = "14";
  s.fonts.EditPF4.Text = "fsBold";
  ButtonPF2Click(s);
  ASSERT_EQ(s.PendingMessage, "");
  const std::vector<std::string> order = {"Form1",          "SynEdit2",  "SynEdit3", "SynEdit6",
                                          "SynEditKinteck", "MemoWW",    "Edit1",    "Edit2",
                                          "EditPAlt1",      "EditPAlt2", "EditPAlt3"};
  ASSERT_EQ(s.fonts.Applied.size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    const FontTarget& t = s.fonts.Applied[i];
    EXPECT_EQ(t.control, order[i]);
    EXPECT_EQ(t.font.name, "DejaVu Sans Mono");
    EXPECT_EQ(t.font.pointSize, 14);
    // Indexes 0 to 5, Form1 to MemoWW, take the bold style; the five from Edit1 on stay plain.
    EXPECT_EQ(t.font.bold, i < 6) << t.control;
    EXPECT_FALSE(t.font.italic);
  }
  EXPECT_FALSE(s.fonts.PanelFont.Visible);

  // The state carries over between passes, so "fsbold" right after "fsBold,fsItalic" shows that a
  // name in the wrong case clears both styles.
  for (const auto& [field, bold, italic] :
       {std::tuple{"fsItalic", false, true}, std::tuple{"fsBold,fsItalic", true, true},
        std::tuple{"fsbold", false, false}, std::tuple{"", false, false}}) {
    s.fonts.EditPF4.Text = field;
    ButtonPF2Click(s);
    ASSERT_EQ(s.PendingMessage, "");
    EXPECT_EQ(FontOf(s, "SynEdit2").bold, bold) << field;
    EXPECT_EQ(FontOf(s, "SynEdit2").italic, italic) << field;
    EXPECT_EQ(s.fonts.FormFont.bold, bold) << field;
  }
}

TEST(FontPanel, SizeThatIsNotAWholeNumberChangesNothing) {
  SharedState s = MakeStartupState();
  ButtonPF2Click(s);
  ASSERT_EQ(s.PendingMessage, "");
  const auto before = s.fonts.Applied;
  // The counter catches a repeated application of identical fonts, which comparing the lists would
  // miss.
  const int applications = s.fonts.Applications;
  Font1Click(s);
  for (const char* size : {"12.5", "", "tolv", "12pt"}) {
    // Name and character set are valid and new, so applying the fields before checking the size
    // would show up: UNICODE would turn FontCharset from 0 into 255.
    s.fonts.EditPF1.Text = "Annan";
    s.fonts.EditPF2.Text = size;
    s.fonts.EditPF3.Text = "UNICODE";
    // Otherwise the previous pass's message could satisfy the search.
    s.PendingMessage.clear();
    ButtonPF2Click(s);
    EXPECT_NE(s.PendingMessage.find("heltal"), std::string::npos) << size;
    EXPECT_EQ(s.fonts.Applied, before);
    EXPECT_EQ(s.fonts.Applications, applications);
    EXPECT_EQ(s.fonts.FontCharset, 0);
    EXPECT_TRUE(s.fonts.PanelFont.Visible);
  }
}

// A size the window cannot hold on the screen (its editor would be pushed off it) is refused as
// a slip is: no font changes and the panel stays; the sizes at the ends of the range apply.
TEST(FontPanel, SizeOutsideWhatTheWindowHoldsChangesNothing) {
  SharedState s = MakeStartupState();
  ButtonPF2Click(s);
  const auto before = s.fonts.Applied;
  const int applications = s.fonts.Applications;
  // 0 and 41 sit just outside the range; -13 is a whole number, so it gets the range message.
  for (const char* size : {"0", "-13", "41", "72", "100000"}) {
    Font1Click(s);
    s.fonts.EditPF2.Text = size;
    s.PendingMessage.clear();
    ButtonPF2Click(s);
    EXPECT_EQ(s.PendingMessage, std::string("Storleken ") + size +
                                    " ryms inte i fönstret: välj från 1 till 40 punkter. Ingen "
                                    "font ändrades.");
    EXPECT_EQ(s.fonts.Applied, before) << size;
    EXPECT_EQ(s.fonts.Applications, applications) << size;
    EXPECT_TRUE(s.fonts.PanelFont.Visible) << size;
  }
  for (const int size : {1, 40}) {
    // An accepted size closes the panel, so each pass opens it again.
    Font1Click(s);
    s.fonts.EditPF2.Text = std::to_string(size);
    s.PendingMessage.clear();
    ButtonPF2Click(s);
    EXPECT_EQ(s.PendingMessage, "");
    EXPECT_EQ(s.fonts.FormFont.pointSize, size);
    EXPECT_FALSE(s.fonts.PanelFont.Visible);
  }
}

// Stands in for the user: an empty answer means cancel, and offered keeps the font the dialog was
// opened with.
class ScriptedFontDialog : public FontDialog {
 public:
  std::optional<FontChoice> answer;
  FontChoice offered;
  std::optional<FontChoice> Choose(const FontChoice& current) override {
    offered = current;
    return answer;
  }
};

TEST(FontPanel, NewFontFillsTheFieldsWithoutApplying) {
  SharedState s = MakeStartupState();
  ScriptedFontDialog dialog;
  FontChoice chosen{"Liberation Mono", 12, true, true, false, false, 204};
  dialog.answer = chosen;
  ButtonPF1Click(s, dialog);
  EXPECT_EQ(dialog.offered.name, "Courier New");
  EXPECT_EQ(s.fonts.EditPF1.Text, "Liberation Mono");
  EXPECT_EQ(s.fonts.EditPF2.Text, "12");
  EXPECT_EQ(s.fonts.EditPF3.Text, "204");
  EXPECT_EQ(s.fonts.EditPF4.Text, "fsBold,fsItalic");
  EXPECT_TRUE(s.fonts.Applied.empty());

  // Adding underline to bold and italic empties the whole style field.
  chosen.underline = true;
  dialog.answer = chosen;
  ButtonPF1Click(s, dialog);
  EXPECT_EQ(s.fonts.EditPF4.Text, "");

  // Cancelled: the fields show the form's own font.
  dialog.answer.reset();
  ButtonPF1Click(s, dialog);
  // Nothing was applied above, so the form still has its startup font.
  EXPECT_EQ(s.fonts.EditPF1.Text, "Courier New");
  EXPECT_EQ(s.fonts.EditPF2.Text, "10");
}

}  // namespace
}  // namespace ordvik
