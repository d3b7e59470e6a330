#pragma once
// The panels that ask the user a question and wait for the answer. While one is shown it stands
// in front of every other overlay, so no list or memo opened later can hide what is asked.

#include <string_view>
#include <vector>

namespace ordvik {

struct SharedState;

/// The question panels shown now, by their controls' names (which their widgets carry), in the
/// order the window raises them: the last stands in front of all.
std::vector<std::string_view> QuestionsInFront(const SharedState& s);

}  // namespace ordvik
