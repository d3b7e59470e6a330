#include "app/questions.h"

#include <gtest/gtest.h>

#include <vector>

#include "state/shared_state.h"

namespace ordvik {
namespace {

// Only the questions shown stand in front, each by the name its widget carries; the hex tools'
// alert and the save questions included.
TEST(Questions, TheShownQuestionsStandInFrontInOneOrder) {
  SharedState s;
  EXPECT_TRUE(QuestionsInFront(s).empty());
  s.hex.PanelAlert.Visible = true;
  s.output.PanelExit.Visible = true;
  s.PanelTab1.Visible = true;
  s.recovery.PanelRecover.Visible = true;
  s.PanelLex1.Visible = true;  // a choice, not a question: it may be covered
  EXPECT_EQ(QuestionsInFront(s), (std::vector<std::string_view>{"PanelTab1", "PanelRecover",
                                                                "PanelExit", "PanelAlert"}));
  s.PanelTab1.Visible = s.output.PanelExit.Visible = s.hex.PanelAlert.Visible = false;
  s.PanelBrN.Visible = s.output.PanelAnsiVarning.Visible = s.PanelKommVarning.Visible = true;
  s.recovery.PanelRecover.Visible = false;
  s.recovery.PanelRecoverKeep.Visible = true;
  EXPECT_EQ(QuestionsInFront(s),
            (std::vector<std::string_view>{"PanelBrN", "PanelRecoverKeep", "PanelAnsiVarning",
                                           "PanelKommVarning"}));
}

}  // namespace
}  // namespace ordvik
