#pragma once
// The search of a list-form lexicon: every line holding the word is shown in the comment box
// with the lines around it.

#include <string_view>

namespace ordvik {

struct SharedState;

inline constexpr std::string_view kListHitSeparator = "__________________";

/// One pass over the list file lookup.ListPath for lookup.SearchWord.
void ListSearch(SharedState& s);

}  // namespace ordvik
