#pragma once
// The program's start: the window's creation, the lexicons chosen and its first activation, as
// far as they decide state. Every front end and test fixture starts through StartProgram (the
// window through its two halves, BeginStart and FinishStart), so the window, the command line,
// the benchmarks and the tests begin from the same state.

#include <optional>
#include <string>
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

/// What a front end starts with besides the defaults. A lexicon is named as its panel's file box
/// takes it: a folder's "aalt.lex", a folder, or a list file.
struct StartupChoices {
  std::string programDir;
  /// Lexicon 1, chosen through its "OK" as the user chooses it; the default pair's when absent.
  std::optional<std::string> lex1;
  /// Lexicon 2, chosen through its "OK"; the default pair's when absent.
  std::optional<std::string> lex2;
  /// Lexicon 2 switched off after it is chosen, as its menu item does.
  bool lex2Off = false;
};

/// Starts the program's state as the window does and as a user who chose the lexicons at once
/// leaves it: BeginStart, then FinishStart. A commit a killed tool left in a chosen folder is
/// finished before anything is read from it. Every front end without a window of its own starts
/// through this.
void StartProgram(SharedState& s, const StartupChoices& choices);

/// The start up to the first activation: FormCreate, lexicon 1's and lexicon 2's "OK" for the
/// lexicons named, lexicon 2 switched off when asked. The window calls it at its creation and
/// FinishStart at its activations, so nothing it asks at the first activation shows before the
/// window does.
void BeginStart(SharedState& s, const StartupChoices& choices);

/// The rest of the start: the first activation. Only the first call after BeginStart does
/// anything, so the window may call it at every activation.
void FinishStart(SharedState& s);

/// The file box text that chooses the lexicon folder or list file `path`: a folder's "aalt.lex",
/// as the panels show a folder; a file as it stands.
std::string LexiconFileBoxText(const std::string& path);

}  // namespace ordvik
