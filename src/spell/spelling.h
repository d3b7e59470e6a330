#pragma once
// The rules of spelling as the user types: in which language the editor's text is checked, the
// menu's switches, and the words of a line the window underlines.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "spell/spell_check.h"

namespace ordvik {

struct SharedState;
class FileDialogs;

/// The longest line, in characters, that is checked: a line of a length no page shows whole is
/// passed over, so a key in it stays quick.
inline constexpr int kLongestCheckedLine = 20000;

/// The languages the menu offers by name, with the dictionary each stands for.
struct SpellingLanguageChoice {
  std::string_view ItemName;    ///< the menu item's name, e.g. "StavSvenska1"
  std::string_view Caption;     ///< "Svenska"
  std::string_view Dictionary;  ///< "sv_SE"; empty for the language of lexicon 1
};
const std::vector<SpellingLanguageChoice>& SpellingLanguageChoices();

/// The dictionary the editor's text is checked with: the one the user chose, else the one lexicon
/// 1 names in its stavning.tab; empty while checking is off or no language is named.
std::string SpellingDictionary(const SharedState& s);

/// The menu item that switches checking on and off.
void StavningClick(SharedState& s);
/// A language chosen in the menu; an empty dictionary follows lexicon 1 again.
void ChooseSpellingLanguage(SharedState& s, std::string_view dictionary);
/// The caption of a language item: the chosen one is marked.
std::string SpellingLanguageCaption(const SharedState& s, const SpellingLanguageChoice& choice);

/// The caption of the item that switches checking on and off.
std::string StavningCaption(const SharedState& s);

/// The dictionaries of the session, opened once each, with the user's word list read into them.
class SpellingSession {
 public:
  explicit SpellingSession(std::string dictionaryFolder = std::string(kSystemDictionaryFolder))
      : folder_(std::move(dictionaryFolder)) {}

  /// The checker for the state's dictionary; nullptr while checking is off or the dictionary
  /// is not installed.
  const SpellChecker* CheckerFor(const SharedState& s);
  /// The misspelled words of one line of the editor (UTF-8); none while checking is off.
  std::vector<Misspelling> MisspelledWords(const SharedState& s, std::string_view line);
  /// Suggestions for a word, best first, at most `limit`.
  std::vector<std::string> Suggestions(const SharedState& s, std::string_view word,
                                       size_t limit = 8);
  /// "Lägg till i ordlistan": into the user's word list in the program folder and into every
  /// open dictionary. Tells the user when the list cannot be written.
  void AddToWordList(SharedState& s, std::string_view word);
  /// "Ignorera": known for the rest of the session.
  void Ignore(SharedState& s, std::string_view word);
  /// "Insortering i stavningsordlista": the headwords of a list file (the text before the
  /// first separator of each line, or the whole line) into the user's word list. Returns how
  /// many were new; tells the user only when the list could not be read or written.
  size_t InsertListIntoWordList(SharedState& s, const std::string& listPath,
                                std::string_view separator);
  /// The menu item: asks for the list file, whose lines are "word / translation" with the
  /// separator of the tools' panels.
  void InsortStav1Click(SharedState& s, FileDialogs& dialogs);

 private:
  std::string folder_;
  std::map<std::string, std::optional<SpellChecker>> open_;
  std::vector<std::string> ignored_;
};

}  // namespace ordvik
