#pragma once
// The window's creation and its first activation, as far as they decide state.

#include <string_view>

namespace ordvik {

struct SharedState;

/// The default pair, stored as the program has always written them; chosen at every start.
inline constexpr std::string_view kDefaultLex1 = "lex\\sven\\aalt.lex";
inline constexpr std::string_view kDefaultLex2 = "lex\\ensv\\aalt.lex";

/// Window creation: resets `s` to its start-up values for the program folder `programDir` (the
/// current folder at start, passed in so that nothing here depends on it), clears the temporary
/// files killed runs left (SweepTemporariesAtStart) and chooses the default lexicons through the
/// same steps as the user's "OK".
void FormCreate(SharedState& s, std::string_view programDir);

/// Window activation. The first call fills the language lists, takes up the code conversion
/// table and asks about the page viewer's count; later calls do nothing. A language list that
/// cannot be read leaves the lists empty and says so in Edit5.
void FormActivate(SharedState& s);

}  // namespace ordvik
