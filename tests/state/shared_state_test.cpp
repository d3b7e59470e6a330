/*
 * Pins down how messages told during one event gather in the shared state for a single box, and
 * which control receives the keys of a closed panel. Tell adds a text, RunReported turns an
 * exception that escapes a handler into the same kind of message, and TypingTarget answers from
 * the focus and the visibility flags. Table rows each start from a fresh SharedState, so nothing
 * carries over.
 */
#include "state/shared_state.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "base/line_reader.h"

namespace ordvik {
namespace {

TEST(Messages, SeveralFromOneEventShowOneALine) {
  SharedState s;
  Tell(s, "");
  EXPECT_EQ(s.PendingMessage, "");
  // The empty texts before and between leave no blank line: the two real messages end up joined by
  // a single newline.
  Tell(s, "Filen finns inte: a.txt");
  Tell(s, "");
  Tell(s, "Storleken \"x\" är inte ett heltal.");
  EXPECT_EQ(s.PendingMessage, "Filen finns inte: a.txt\nStorleken \"x\" är inte ett heltal.");
}

// The box takes the caption of the event's first message; a message without one keeps the
// program's name, and a caption never arrives without its message.
TEST(Messages, TheFirstMessageNamesTheBoxsCaption) {
  struct Message {
    const char* text;
    const char* caption;  // nullptr: a message without a caption of its own
  };
  // In the second case the captioned message arrives second, so its caption is dropped; in the
  // last its text is empty, so no caption is stored either.
  struct Case {
    std::vector<Message> told;
    std::string caption;
  } cases[] = {
      {{{"Sidan saknas", "Kan inte öppna HTML-filen"}}, "Kan inte öppna HTML-filen"},
      {{{"Filen finns inte", nullptr}, {"Sidan saknas", "Kan inte öppna HTML-filen"}}, ""},
      {{{"Sidan saknas", "Kan inte öppna HTML-filen"}, {"Filen finns inte", nullptr}},
       "Kan inte öppna HTML-filen"},
      {{{"", "Kan inte öppna HTML-filen"}}, ""},
  };
  for (const Case& c : cases) {
    SharedState s;
    for (const Message& m : c.told) {
      // A null caption selects the two-argument Tell and is not passed on.
      if (m.caption) {
        Tell(s, m.text, m.caption);
      } else {
        Tell(s, m.text);
      }
    }
    EXPECT_EQ(s.PendingMessageCaption, c.caption) << c.told[0].text;
  }
}

TEST(Messages, AFailureThatStopsAHandlerBecomesAMessageAndKeepsWhatWasSet) {
  struct Case {
    const char* what;
    // The last case throws an int, which carries no text of its own, so a fixed message is
    // expected for it.
    void (*fail)();
    std::string message;
  };
  const Case cases[] = {
      {"read error", [] { throw FileReadError("Kan inte läsa filen a.lex"); },
       "Kan inte läsa filen a.lex"},
      {"bad field", [] { throw std::invalid_argument("\"x\" är inte ett giltigt heltal"); },
       "\"x\" är inte ett giltigt heltal"},
      {"not a standard exception", [] { throw 7; }, "Ett okänt fel stoppade kommandot."},
  };
  for (const Case& k : cases) {
    SharedState s;
    // Told before the failure, so it must survive, with the failure's text on the line after it.
    Tell(s, "först");
    bool after = false;
    EXPECT_NO_THROW(RunReported(s, [&] {
      // Set before the throw: a failing handler is not rolled back.
      s.lookup.Edit5.Text = "satt";
      k.fail();
      after = true;
    })) << k.what;
    EXPECT_EQ(s.lookup.Edit5.Text, "satt") << k.what;
    EXPECT_FALSE(after) << k.what;
    EXPECT_EQ(s.PendingMessage, "först\n" + k.message) << k.what;
  }
}

TEST(Messages, AHandlerThatRunsThroughTellsNothing) {
  SharedState s;
  RunReported(s, [&] { s.lookup.Edit5.Text = "klar"; });
  EXPECT_EQ(s.lookup.Edit5.Text, "klar");
  EXPECT_EQ(s.PendingMessage, "");
}

// The keys of a closed panel go to the box the rules gave the focus while it still stands, else
// to the editor.
TEST(TypingTarget, IsTheRulesFocusWhileItIsShownElseTheEditor) {
  struct Case {
    KeyTarget focus;
    bool phraseBoxShown, keyboardShown;
    KeyTarget expected;
  };
  // A box that is shown but lacks the focus gains nothing: with the focus on a hidden phrase box,
  // the keys go to the editor even though the keyboard is visible.
  const Case cases[] = {
      {KeyTarget::Editor, true, true, KeyTarget::Editor},
      {KeyTarget::Other, true, true, KeyTarget::Editor},
      {KeyTarget::PhraseBox, true, false, KeyTarget::PhraseBox},
      {KeyTarget::PhraseBox, false, true, KeyTarget::Editor},
      {KeyTarget::KeyboardBox, false, true, KeyTarget::KeyboardBox},
      {KeyTarget::KeyboardBox, true, false, KeyTarget::Editor},
  };
  for (const Case& k : cases) {
    SharedState s;
    s.Focus = k.focus;
    s.phrase.EditFras2.Visible = k.phraseBoxShown;
    s.onScreen.PanelTBTang1.Visible = k.keyboardShown;
    EXPECT_EQ(TypingTarget(s), k.expected)
        << static_cast<int>(k.focus) << k.phraseBoxShown << k.keyboardShown;
  }
}

}  // namespace
}  // namespace ordvik
