#pragma once

#include <string>

#include "state/shared_state.h"

namespace ordvik::cli {

/// What the lookup area shows, as one line of compact JSON (the keys of `ordvik-lex lookup`).
std::string LookupStateJson(const SharedState& s);

/// What the special keyboards show, as one line of compact JSON (the third line of `type`).
std::string KeyboardStateJson(const SharedState& s);

}  // namespace ordvik::cli
