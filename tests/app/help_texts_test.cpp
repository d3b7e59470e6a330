/*
 * Checks the help memos as plain data: a fresh HelpMemos hides each topic's memo, the handler name
 * of a menu item shows one, and a double click given by memo name hides it again. The tests build
 * their own HelpMemos, so no visibility carries over.
 */
#include "app/help_texts.h"

#include <gtest/gtest.h>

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
  EXPECT_TRUE(HelpMenuClick(memos, "wubiClick"));
  EXPECT_TRUE(memos.MemoWubi.Visible);
  EXPECT_FALSE(memos.MemoBruks.Visible);
  EXPECT_TRUE(HelpMenuClick(memos, "ByToHexbruk1Click"));
  EXPECT_TRUE(memos.MemoByToHex.Visible);
  EXPECT_TRUE(memos.MemoWubi.Visible);  // memos stay until their own double click

  HelpMemoDblClick(memos, "MemoWubi");
  EXPECT_FALSE(memos.MemoWubi.Visible);
  EXPECT_TRUE(memos.MemoByToHex.Visible);

  // A handler name outside the help topics gives false.
  EXPECT_FALSE(HelpMenuClick(memos, "Lex1ValClick"));
  HelpMemoDblClick(memos, "MemoOkänd");  // nothing to hide, nothing breaks
}

}  // namespace
}  // namespace ordvik
