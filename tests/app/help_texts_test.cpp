#include "app/help_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace ordvik {
namespace {

TEST(HelpMemos, HiddenAtStartWithTheirTexts) {
  const HelpMemos memos;
  ASSERT_EQ(HelpTopics().size(), 8u);
  for (const HelpTopic& topic : HelpTopics()) {
    const MemoControl* memo = memos.Find(topic.Memo);
    ASSERT_NE(memo, nullptr) << topic.Memo;
    EXPECT_FALSE(memo->Visible) << topic.Memo;
    // ASSERT rather than EXPECT, because Lines[0] below must not be read from an empty memo.
    ASSERT_GT(memo->Lines.size(), 3u) << topic.Memo;
    EXPECT_NE(memo->Lines[0].find("dubbelklicka"), std::string::npos) << topic.Memo;
  }
  EXPECT_EQ(memos.Find("MemoOkänd"), nullptr);
}

TEST(HelpMemos, ItemShowsItsOwnMemoAndDoubleClickHidesIt) {
  HelpMemos memos;
  EXPECT_TRUE(HelpMenuClick(memos, Command::wubi));
  EXPECT_TRUE(memos.MemoWubi.Visible);
  EXPECT_FALSE(memos.MemoBruks.Visible);
  EXPECT_TRUE(HelpMenuClick(memos, Command::ByToHexbruk1));
  EXPECT_TRUE(memos.MemoByToHex.Visible);
  EXPECT_TRUE(memos.MemoWubi.Visible);  // memos stay until their own double click

  HelpMemoDblClick(memos, "MemoWubi");
  EXPECT_FALSE(memos.MemoWubi.Visible);
  EXPECT_TRUE(memos.MemoByToHex.Visible);

  EXPECT_FALSE(HelpMenuClick(memos, Command::Lex1Val));
  HelpMemoDblClick(memos, "MemoOkänd");  // nothing to hide, nothing breaks
}

// The keyboard help tells what a learner needs to write a paragraph: correcting from the
// keyboard's box, and writing with the desktop's own Russian or Greek layout instead.
TEST(HelpMemos, TheKeyboardHelpTellsHowToCorrectAndHowToUseTheDesktopsLayout) {
  const HelpMemos memos;
  std::string text;
  for (const std::string& line : memos.MemoTbord.Lines) text += line + "\n";
  for (const char* told : {"Backsteg, Delete, piltangenterna, Home och End", "setxkbmap ru",
                           "setxkbmap gr", "markering eller dubbelklick"}) {
    EXPECT_NE(text.find(told), std::string::npos) << told;
  }
  std::string wubi;
  for (const std::string& line : memos.MemoWubi.Lines) wubi += line + " ";
  EXPECT_EQ(wubi.find("närmaste kod"), std::string::npos);
  EXPECT_NE(wubi.find("Blanksteg, punkt, kommatecken"), std::string::npos);
}

}  // namespace
}  // namespace ordvik
