/*
 * Decides which dictionary applies, changes the spelling settings in SharedState, and answers
 * questions about words from dictionaries that a SpellingSession holds open. Questions about a
 * line or a word go through CheckerFor, which gets its key from SpellingDictionary and opens a
 * dictionary on first need. Added and ignored words are passed to the checkers already open; one
 * opened later picks them up from the word list file and from ignored_. Changes to settings or
 * words raise spelling.Revision, so a view can tell that its marks are out of date.
 */
#include "spell/spelling.h"

#include "base/file_dialog.h"
#include "base/line_reader.h"
#include "state/shared_state.h"

namespace ordvik {

const std::vector<SpellingLanguageChoice>& SpellingLanguageChoices() {
  static const std::vector<SpellingLanguageChoice> kChoices = {
      {"StavLexikon1", "Lexikonets språk", ""}, {"StavSvenska1", "Svenska", "sv_SE"},
      {"StavEngelska1", "Engelska", "en_US"},   {"StavRyska1", "Ryska", "ru_RU"},
      {"StavGrekiska1", "Grekiska", "el_GR"},
  };
  return kChoices;
}

std::string SpellingDictionary(const SharedState& s) {
  if (!s.spelling.On) return {};
  if (!s.spelling.ChosenLanguage.empty()) return s.spelling.ChosenLanguage;
  if (s.Lex1Dir.empty()) return {};
  return LexiconSpellingLanguage(s.Lex1Dir);
}

void StavningClick(SharedState& s) {
  s.spelling.On = !s.spelling.On;
  ++s.spelling.Revision;
}

void ChooseSpellingLanguage(SharedState& s, std::string_view dictionary) {
  s.spelling.ChosenLanguage = std::string(dictionary);
  // Picking a language also turns checking on, even when the pick is the empty one that follows
  // lexicon 1.
  s.spelling.On = true;
  ++s.spelling.Revision;
}

std::string SpellingLanguageCaption(const SharedState& s, const SpellingLanguageChoice& choice) {
  // An empty ChosenLanguage equals the empty Dictionary of the first choice, so that item is
  // ticked while lexicon 1 decides. The tick does not depend on whether checking is on.
  const bool chosen = s.spelling.ChosenLanguage == choice.Dictionary;
  return (chosen ? "\xE2\x9C\x93 " : "    ") + std::string(choice.Caption);  // ✓
}

std::string StavningCaption(const SharedState& s) {
  return s.spelling.On ? "Stäng stavningskontroll" : "Öppna stavningskontroll";
}

void SpellingSession::InsortStav1Click(SharedState& s, FileDialogs& dialogs) {
  FileDialogRequest request =
      FileDialogRequest::Open("OpenDialogStav", "Lista att sortera in i stavningsordlistan");
  request.filter = "Listor (*.txt);;Alla filer (*)";
  const auto chosen = dialogs.Choose(request);
  if (!chosen) return;
  InsertListIntoWordList(s, *chosen, s.tools.EditPSam4.Text);
}

// The pointer leads into open_. Map entries stay in place when others are added, and no method
// here erases one, so it stays valid as long as the session.
const SpellChecker* SpellingSession::CheckerFor(const SharedState& s) {
  const std::string name = SpellingDictionary(s);
  if (name.empty()) return nullptr;
  auto found = open_.find(name);
  if (found == open_.end()) {
    std::optional<SpellChecker> checker;
    if (const auto resolved = ResolveDictionary(folder_, name)) {
      checker = SpellChecker::Open(folder_, *resolved);
    }
    if (checker) {
      if (!s.ProgramDir.empty()) checker->ReadUserWords(UserWordListPath(s.ProgramDir));
      for (const std::string& word : ignored_) checker->Ignore(word);
    }
    // A dictionary that could not be opened is stored too, as an empty optional, so later calls
    // return nullptr without trying again.
    found = open_.emplace(name, std::move(checker)).first;
  }
  return found->second ? &*found->second : nullptr;
}

std::vector<Misspelling> SpellingSession::MisspelledWords(const SharedState& s,
                                                          std::string_view line) {
  const SpellChecker* checker = CheckerFor(s);
  if (!checker) return {};
  return MisspelledWordsOfLine(*checker, line, 1);
}

std::vector<std::string> SpellingSession::Suggestions(const SharedState& s, std::string_view word,
                                                      size_t limit) {
  const SpellChecker* checker = CheckerFor(s);
  if (!checker) return {};
  std::vector<std::string> all = checker->Suggest(word);
  if (all.size() > limit) all.resize(limit);
  return all;
}

void SpellingSession::AddToWordList(SharedState& s, std::string_view word) {
  const std::string path = UserWordListPath(s.ProgramDir);
  // The file comes first: if writing fails, the open checkers and Revision stay as they were.
  if (!AddUserWord(path, word)) {
    Tell(s, "Ordet kunde inte läggas till i ordlistan " + path);
    return;
  }
  for (auto& [name, checker] : open_) {
    if (checker) checker->AcceptUserWord(word);
  }
  ++s.spelling.Revision;
}

void SpellingSession::Ignore(SharedState& s, std::string_view word) {
  ignored_.emplace_back(word);
  for (auto& [name, checker] : open_) {
    if (checker) checker->Ignore(word);
  }
  ++s.spelling.Revision;
}

size_t SpellingSession::InsertListIntoWordList(SharedState& s, const std::string& listPath,
                                               std::string_view separator) {
  std::string bytes;
  try {
    bytes = ReadWholeFile(listPath);
  } catch (const FileReadError& e) {
    Tell(s, e.what());
    return 0;
  }
  // These views are used until the last loop below, so bytes must stay alive and unchanged until
  // then.
  std::vector<std::string_view> words;
  ForEachLine(bytes, [&](std::string_view line) {
    // With separator " / ", "hund / dog" becomes "hund"; a line without it is kept whole, since
    // find gives npos. An empty separator would be found at 0 and cut every line to nothing, hence
    // the test.
    if (!separator.empty()) line = line.substr(0, line.find(separator));
    words.push_back(line);
  });
  const std::string wordList = UserWordListPath(s.ProgramDir);
  const std::optional<size_t> added = AddUserWords(wordList, words);
  // Only an empty optional means failure; a count of 0 is a success with nothing new.
  if (!added) {
    Tell(s, "Ordlistan " + wordList + " kunde inte läsas eller skrivas; inga ord lades till");
    return 0;
  }
  for (auto& [name, checker] : open_) {
    if (!checker) continue;
    for (std::string_view word : words) checker->AcceptUserWord(word);
  }
  ++s.spelling.Revision;
  return *added;
}

}  // namespace ordvik
