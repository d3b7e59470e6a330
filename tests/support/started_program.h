#pragma once
// The program's state as the window starts it, for the tests: the one start-up entry with the
// lexicons a test names, in place of folders set by hand.

#include <optional>
#include <string>

#include "app/startup.h"
#include "lexicon/lexicon_files.h"
#include "state/shared_state.h"
#include "support/temp_lexicon.h"

namespace ordvik::testing {

/// `lex` as a full lexicon before any entry is written: its aalt.lex is there when it is chosen,
/// as TempLexicon::Entry would write it.
inline const TempLexicon& FullFromTheStart(const TempLexicon& lex) {
  if (!std::filesystem::exists(std::filesystem::path(lex.dir()) / "aalt.lex")) {
    lex.Raw("aalt.lex", HeaderAndEndRecords('a'));
  }
  return lex;
}

/// StartProgram in `programDir` with lexicon 1 `lex1` (a folder or a list file) and, when named,
/// lexicon 2 `lex2`, each chosen through its "OK"; without a lexicon 2 it is switched off.
inline SharedState StartedProgram(const std::string& programDir, const std::string& lex1,
                                  const std::optional<std::string>& lex2 = std::nullopt) {
  SharedState s;
  StartProgram(s, {programDir, lex1, lex2, !lex2.has_value()});
  return s;
}

/// The same with the fixture lexicon `lex1` as lexicon 1 and its temporary folder as the
/// program folder.
inline SharedState StartedWith(const TempLexicon& lex1,
                               const std::optional<std::string>& lex2 = std::nullopt) {
  return StartedProgram(lex1.root().str(), lex1.dir(), lex2);
}

}  // namespace ordvik::testing
