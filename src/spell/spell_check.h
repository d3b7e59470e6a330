#pragma once
// Spelling of the text a user writes: the words of a line, a dictionary of the language the user
// writes in (a Hunspell dictionary of the system), and the user's own word list.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Hunspell;

namespace ordvik {

/// A word of a line: its first byte (from 0) and its length in bytes, UTF-8.
struct WordSpan {
  size_t start = 0;
  size_t length = 0;
};

/// The words of one line of UTF-8 text that spelling judges: runs of letters, with an
/// apostrophe or a hyphen between letters kept inside the word ("don't", "CD-skiva"). Runs that
/// hold a digit are left out, and so is a byte that is not valid UTF-8.
std::vector<WordSpan> WordsOfLine(std::string_view line);

/// Where the program looks for dictionaries: `folder`/LANG.aff and LANG.dic.
inline constexpr std::string_view kSystemDictionaryFolder = "/usr/share/hunspell";

/// The dictionary name a language code stands for in `folder`: the name itself when its files
/// are there ("sv_SE"), else the usual country of a two-letter code ("sv" → "sv_SE", "en" →
/// "en_US"), else the first LANG_* of the folder. nullopt when none is there.
std::optional<std::string> ResolveDictionary(std::string_view folder, std::string_view language);

/// The language a lexicon folder names for the text written with it: the first line of its
/// stavning.tab ("en_US"); empty when it names none, and spelling stays off.
std::string LexiconSpellingLanguage(std::string_view lexiconDir);

/// The user's own word list in the program folder: one word per line, UTF-8.
std::string UserWordListPath(std::string_view programDir);

class SpellChecker {
 public:
  /// A checker for the dictionary `name` of `folder`; nullopt when its files cannot be read.
  static std::optional<SpellChecker> Open(std::string_view folder, std::string_view name);
  SpellChecker(SpellChecker&&) noexcept;
  SpellChecker& operator=(SpellChecker&&) noexcept;
  ~SpellChecker();

  const std::string& Name() const { return name_; }
  /// True when the dictionary, the user's words or the ignored words know the word (UTF-8). A
  /// word the dictionary's character set cannot hold is no word of its language and passes.
  bool IsCorrect(std::string_view word) const;
  /// Suggestions for a misspelled word, best first (UTF-8).
  std::vector<std::string> Suggest(std::string_view word) const;
  /// Known from now on, in this checker only ("Ignorera").
  void Ignore(std::string_view word);
  /// Known from now on: the user's word list (read with ReadUserWords, kept by AddUserWord).
  void AcceptUserWord(std::string_view word);
  /// Reads the user's words of `path` into the checker; a missing file is an empty list.
  void ReadUserWords(const std::string& path);

 private:
  SpellChecker() = default;
  std::string ToDictionary(std::string_view utf8, bool& representable) const;
  std::string FromDictionary(std::string_view bytes) const;

  std::string name_;
  bool greek8bit_ = false;  // the dictionary's own bytes are ISO-8859-7, not UTF-8
  std::unique_ptr<Hunspell> hunspell_;
};

/// Adds `word` to the user's word list at `path` (created if missing), unless it is there; the
/// file is replaced atomically. False when it could not be written.
bool AddUserWord(const std::string& path, std::string_view word);
/// Adds the words that are not there yet in one replacement of the file; how many were new, or
/// nullopt when it could not be read or written. Empty words and words with a line end are
/// passed over.
std::optional<size_t> AddUserWords(const std::string& path,
                                   const std::vector<std::string_view>& words);

struct Misspelling {
  size_t line = 1;    ///< from 1
  size_t column = 1;  ///< in characters, from 1
  size_t start = 0;   ///< first byte in the line, from 0
  size_t length = 0;  ///< bytes
  std::string word;
};

/// The misspelled words of one line.
std::vector<Misspelling> MisspelledWordsOfLine(const SpellChecker& checker, std::string_view line,
                                               size_t lineNumber);

}  // namespace ordvik
