#pragma once
// Spelling as you type: whether it is on and which language the user chose.

#include <string>

namespace ordvik {

struct SpellingState {
  bool On = true;
  /// A dictionary name the user chose ("sv_SE"); empty: the language lexicon 1 names.
  std::string ChosenLanguage;
  /// Counts changes of what is marked (switching, a language, a word added or ignored), so the
  /// window marks the text again only after one.
  unsigned Revision = 0;
};

}  // namespace ordvik
