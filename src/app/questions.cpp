/*
 * Filters a fixed list of panels by their Visible flag and returns the names of those showing.
 */
#include "app/questions.h"

#include <utility>

#include "state/shared_state.h"

namespace ordvik {

std::vector<std::string_view> QuestionsInFront(const SharedState& s) {
  // The returned views point at these literals, so they outlive the call. With PanelTab1 and
  // PanelAlert both visible, PanelAlert comes last and ends up in front.
  const std::pair<std::string_view, const Control*> questions[] = {
      {"PanelTab1", &s.PanelTab1},
      {"PanelBrN", &s.PanelBrN},
      {"PanelRecover", &s.recovery.PanelRecover},
      {"PanelRecoverKeep", &s.recovery.PanelRecoverKeep},
      {"PanelExit", &s.output.PanelExit},
      {"PanelAnsiVarning", &s.output.PanelAnsiVarning},
      {"PanelKommVarning", &s.PanelKommVarning},
      {"PanelAlert", &s.hex.PanelAlert},
  };
  std::vector<std::string_view> shown;
  for (const auto& [name, panel] : questions) {
    if (panel->Visible) shown.push_back(name);
  }
  return shown;
}

}  // namespace ordvik
