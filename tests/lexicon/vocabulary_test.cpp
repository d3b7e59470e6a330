/*
 * Types words through the keystroke path and checks which word and translation pairs the
 * replacement gesture leaves in the state. The pairs are then followed to their destinations: the
 * list the user saves, the table beside it, and the file in the recovery folder that a later start
 * reads back. The saved list is also inserted into a fresh lexicon and looked up there. The last
 * two tests call the sentence finder and the byte conversion directly, without any typing.
 */
#include "lexicon/vocabulary.h"

#include <gtest/gtest.h>

#include "base/editor_buffer.h"
#include "base/line_reader.h"
#include "editor/key_codes.h"
#include "editor/keystroke.h"
#include "editor/memory_editor.h"
#include "input/keystroke_path.h"
#include "state/shared_state.h"

#include "base/codepage.h"
#include "support/cli_runner.h"
#include "support/scripted_dialogs.h"
#include "support/started_program.h"
#include "support/temp_lexicon.h"

namespace ordvik {
namespace {

using testing::RunCli;

// Lexicon 1 with two words, the editor in use, keys through the keystroke path as the window
// delivers them.
struct VocabularyFixture : ::testing::Test {
  testing::TempLexicon sven{"sven"};
  testing::TempDir state;
  SharedState s = MakeStartupState();
  MemoryEditor editor;
  KeystrokeWatcher watcher{s, editor};

  VocabularyFixture() {
    sven.Entry('h', {".hund", "dog", "hound"});
    sven.Entry('k', {".katt", "cat", "kitty"});
    // This assignment replaces the whole state, so the two settings below must come after it or
    // they would be lost. The entries are already on disk by then.
    s = testing::StartedWith(sven);
    s.editor.EditorInUse = true;
    s.recovery.Folder = state.path() / "ordvik";
    editor.SetWatcher(&watcher);
  }
  void Type(std::string_view keys) {
    for (char c : keys) {
      const std::string character(1, c);
      StrokeKey(s, editor, KeyOfCharacter(character), character);
    }
  }
};

TEST_F(VocabularyFixture, ReplacementsBecomeAListThatGoesBackIntoALexicon) {
  // The digit chooses a translation by its position in the record and a space takes its place: 1
  // gives dog for hund, 2 gives kitty for katt. That is why a space stands before the full stop.
  Type("Jag har en ,,hund1och en ,,katt2. Bra.");
  ASSERT_EQ(editor.Text(), "Jag har en dog och en kitty . Bra.");
  ASSERT_EQ(s.vocabulary.Pairs.size(), 2u);

  testing::ScriptedDialogs dialogs;
  const std::string list = (state.path() / "ord.txt").string();
  dialogs.answers = {list};
  SaveOvers1Click(s, dialogs, editor);
  EXPECT_EQ(ReadWholeFile(list), "hund / dog\r\nkatt / kitty\r\n");
  // The third column is the sentence the word went into. It ends at the first full stop, so "Bra."
  // is left out.
  EXPECT_EQ(ReadWholeFile(state.path() / "ord.tsv"),
            "hund\tdog\tJag har en dog och en kitty .\n"
            "katt\tkitty\tJag har en dog och en kitty .\n");
  EXPECT_EQ(s.PendingMessage, "");

  // Insortering of the list into a fresh lexicon, where the words find their translations.
  const std::string fresh = (state.path() / "egen").string();
  ASSERT_EQ(RunCli({"insert", list, fresh}).rc, 0);
  const auto found = RunCli({"lookup", fresh, "hund", "katt"});
  EXPECT_NE(found.out.find("\"boxes\":[\"dog\""), std::string::npos) << found.out;
  EXPECT_NE(found.out.find("\"boxes\":[\"kitty\""), std::string::npos) << found.out;
}

TEST_F(VocabularyFixture, ADigitRightAfterAReplacementChoosesAgainForTheSameWord) {
  // The 1 puts in dog and the 2 directly after it changes that to hound. The pair is updated in
  // place, so one pair remains, not two.
  Type("en ,,hund12 ");
  ASSERT_EQ(s.vocabulary.Pairs.size(), 1u);
  EXPECT_EQ(s.vocabulary.Pairs[0].Word, "hund");
  EXPECT_EQ(s.vocabulary.Pairs[0].Translation, "hound");
}

TEST_F(VocabularyFixture, NothingIsKeptWithoutTheGestureAndACrashKeepsThePairs) {
  Type("Jag har en hund.");
  EXPECT_TRUE(s.vocabulary.Pairs.empty());
  EXPECT_FALSE(std::filesystem::exists(VocabularyFilePath(s.recovery.Folder)));
  testing::ScriptedDialogs dialogs;
  SaveOvers1Click(s, dialogs, editor);
  EXPECT_TRUE(dialogs.asked.empty());  // nothing to save: no dialog, a word why
  EXPECT_FALSE(s.PendingMessage.empty());

  Type(" ,,katt1");
  ASSERT_TRUE(std::filesystem::exists(VocabularyFilePath(s.recovery.Folder)));
  // The next start after a crash has them back; a clean end removes them.
  SharedState next = MakeStartupState();
  // The folder is all the new state gets from the old one, so the pair below can have come from
  // nowhere but the file.
  next.recovery.Folder = s.recovery.Folder;
  StartVocabulary(next);
  ASSERT_EQ(next.vocabulary.Pairs.size(), 1u);
  EXPECT_EQ(next.vocabulary.Pairs[0].Word, "katt");
  EXPECT_EQ(next.vocabulary.Pairs[0].Translation, "cat");
  RemoveVocabularyFile(next);
  EXPECT_FALSE(std::filesystem::exists(VocabularyFilePath(s.recovery.Folder)));
}

TEST(Vocabulary, TheSentenceAroundAWord) {
  const std::string text = "Första raden. Jag har en dog! Och\r\nen cat sover";
  // The sentence keeps its end mark but not the blank before it. A line break bounds a sentence
  // too, so "Och" does not join "en cat sover".
  EXPECT_EQ(SentenceAround(text, text.find("dog")), "Jag har en dog!");
  EXPECT_EQ(SentenceAround(text, text.find("cat")), "en cat sover");
  EXPECT_EQ(SentenceAround(text, 0), "Första raden.");
}

TEST(Vocabulary, TheListIsInTheBytesOfLexiconOne) {
  SharedState s = MakeStartupState();
  s.vocabulary.Pairs = {{"\xC3\xA4pple", "apple"}, {"hus", "\xD0\xB4\xD0\xBE\xD0\xBC"}};
  // Latin-1 lexicon: ä is one byte.
  EXPECT_EQ(
      VocabularyListBytes(s),
      "\xE4pple / apple\r\nhus / " + Utf8ToCodePage("\xD0\xB4\xD0\xBE\xD0\xBC", s.chars) + "\r\n");
  // Each character number is lowered by the offset: д is 1076, and 1076 - 848 = 228, the byte E4.
  // In the same way о gives EE and м gives EC.
  s.chars.CodeOffset = 848;  // Cyrillic: дом in its code page
  EXPECT_EQ(VocabularyListBytes(s).substr(VocabularyListBytes(s).find("hus")),
            "hus / \xE4\xEE\xEC\r\n");
}

}  // namespace
}  // namespace ordvik
