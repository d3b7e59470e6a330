// The tools' output in the output box: lines arrive batch by batch while the tool runs, with a
// repaint after each batch, and end up exactly as one edit would have left them.
#include "tools/tool_panels.h"

#include <gtest/gtest.h>

#include "base/line_reader.h"
#include "support/temp_lexicon.h"
#include "tools/lexicon_tools.h"

namespace ordvik {
namespace {

std::string ReadIfAny(const std::string& path) {
  return FileExists(path) ? ReadWholeFile(path) : std::string();
}

std::string Numbered(const std::string& prefix, int n, const std::string& end) {
  std::string text;
  for (int i = 0; i < n; ++i) text += prefix + std::to_string(i) + end;
  return text;
}

TEST(ToolPanels, ListMergeReachesTheOutputBoxInBatches) {
  testing::TempDir dir;
  const int n = 5000;
  SharedState s = MakeStartupState();
  s.tools.EditPSamList1.Text = dir.Write("first.txt", Numbered("w", n, "\r\n")).string();
  s.tools.EditPSamList2.Text = dir.Write("second.txt", Numbered("t", n, "\r\n")).string();
  s.tools.EditPSamList3.Text = "0";
  s.tools.EditPSamList4.Text = "|";
  MemoryEditor editor("before");
  std::vector<size_t> shown;  // the output box's length at each repaint
  ButtonPSamList4Click(s, editor, [&] { shown.push_back(editor.Text().size()); });

  std::string expected = "before";
  for (int i = 0; i < n; ++i) expected += "\r\nw" + std::to_string(i) + "|t" + std::to_string(i);
  EXPECT_EQ(editor.Text(), expected);
  // Several batches, each shown while the rest was still to come.
  ASSERT_GE(shown.size(), 3u);
  EXPECT_LT(shown.front(), expected.size() / 2);
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]);
  EXPECT_EQ(shown.back(), expected.size());
}

TEST(ToolPanels, ListMergeWidthBeyondTheLimitIsSaidInTheStatusBox) {
  testing::TempDir dir;
  SharedState s = MakeStartupState();
  s.tools.EditPSamList1.Text = dir.Write("first.txt", "hus\r\n").string();
  s.tools.EditPSamList2.Text = dir.Write("second.txt", "house\r\n").string();
  MemoryEditor editor("x");
  for (const auto& [width, refused] :
       {std::pair{"1000000000", true}, std::pair{"1001", true}, std::pair{"1000", false}}) {
    s.tools.EditPSamList3.Text = width;
    s.tools.Edit3.Text.clear();
    s.tools.Edit3.Visible = false;
    ButtonPSamList4Click(s, editor);
    EXPECT_EQ(s.tools.Edit3.Visible, refused) << width;
    if (refused) {
      EXPECT_EQ(s.tools.Edit3.Text, kMergeWidthRefusal);
    }
  }
  EXPECT_EQ(editor.Text(), "x\r\nhus" + std::string(998, ' ') + " /house");
  // A list that is not there stays as quiet as it always was.
  s.tools.EditPSamList3.Text = "40";
  s.tools.EditPSamList1.Text = (dir.path() / "saknas.txt").string();
  ButtonPSamList4Click(s, editor);
  EXPECT_FALSE(s.tools.Edit3.Visible);
}

// The window's insertion refuses a UTF-8 list for an 8-bit lexicon ("UTF-lista" not ticked)
// and says what to do in the status box; ticked, the same list goes in.
TEST(ToolPanels, InsertionRefusesUtf8ListUnlessUtfListIsTicked) {
  testing::TempDir dir;
  const auto list = dir.Write("l.txt", "k\xC3\xB6k / kitchen\r\n");
  for (const bool ticked : {false, true}) {
    SharedState s = MakeStartupState();
    MemoryEditor editor;
    Insortering1Click(s);
    s.tools.CheckBoxPSam3.Checked = ticked;
    EditPSam1Change(s, list.string());
    const std::string target = (dir.path() / (ticked ? "utf" : "ansi")).string();
    EditPSam3Change(s, target);
    ButtonPSam4Click(s, editor);
    const bool inserted = ReadIfAny(target + "/kalt.lex").find("kitchen") != std::string::npos;
    EXPECT_EQ(inserted, ticked);
    EXPECT_EQ(s.tools.Edit3.Text == kUtf8ListRefusal, !ticked);
    if (!ticked) {
      EXPECT_EQ(s.tools.Edit3.Text, kUtf8ListRefusal);
      EXPECT_TRUE(s.tools.ProgressBar1.Visible);
    }
  }
}

}  // namespace
}  // namespace ordvik
