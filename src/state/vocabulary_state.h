#pragma once
// The words the user took from the proposals this session: each ",," word and the translation
// that replaced it.

#include <string>
#include <vector>

namespace ordvik {

struct VocabularyPair {
  std::string Word;         ///< the looked-up word, as Edit1 showed it (UTF-8)
  std::string Translation;  ///< the proposal put into the text (UTF-8)
};

struct VocabularyState {
  std::vector<VocabularyPair> Pairs;
};

}  // namespace ordvik
