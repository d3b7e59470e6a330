/*
 * Finds the words of a UTF-8 line and judges them with a Hunspell dictionary. ResolveDictionary
 * turns a language code into a dictionary name, Open loads it, and MisspelledWordsOfLine splits a
 * line with WordsOfLine and asks the checker about each word. The checker converts words to the
 * dictionary's character set on the way in and suggestions back to UTF-8 on the way out. User
 * words live in two places: in the memory of one checker, and in a list file that AddUserWords
 * rewrites as a whole.
 */
#include "spell/spell_check.h"

#include <hunspell.hxx>

#include <algorithm>
#include <filesystem>
#include <set>

#include "base/atomic_file_writer.h"
#include "base/line_reader.h"
#include "base/utf8.h"

namespace ordvik {
namespace {

// The code point of the valid sequence of `length` bytes at s[i].
char32_t CodePointAt(std::string_view s, size_t i, size_t length) {
  // Without the cast, bytes above 0x7F would turn negative where char is signed. As an example,
  // "å" is C3 A5, which gives 0xC0 | 0x25 = 0xE5.
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  switch (length) {
    case 1:
      return b(0);
    case 2:
      return ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu);
    case 3:
      return ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
    default:
      return ((b(0) & 0x07u) << 18) | ((b(1) & 0x3Fu) << 12) | ((b(2) & 0x3Fu) << 6) |
             (b(3) & 0x3Fu);
  }
}

// The reverse of CodePointAt: the size of the code point decides between one and four bytes.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// A joiner counts as part of a word only by its neighbours, which WordsOfLine checks; a digit
// belongs to a run but disqualifies it.
enum class CharKind { kLetter, kDigit, kJoiner, kOther };

// Letters of the alphabetic scripts; punctuation, symbols, spaces and the ideographic scripts
// (which no dictionary of ours splits into words) separate words.
CharKind KindOf(char32_t c) {
  if (c < 0x80) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return CharKind::kLetter;
    if (c >= '0' && c <= '9') return CharKind::kDigit;
    if (c == '\'' || c == '-') return CharKind::kJoiner;
    return CharKind::kOther;
  }
  // This has to come before the range from 0x2000 to 0x2BFF, which holds the same code point and
  // would make it a separator.
  if (c == 0x2019) return CharKind::kJoiner;  // the typographic apostrophe
  if (c < 0xC0 || c == 0xD7 || c == 0xF7) return CharKind::kOther;
  if (c == 0x037E || c == 0x0387) return CharKind::kOther;  // Greek question mark, ano teleia
  if (c >= 0x2000 && c <= 0x2BFF) return CharKind::kOther;
  if (c >= 0x2E00 && c <= 0xA4CF) return CharKind::kOther;  // CJK and its punctuation
  if (c >= 0xAC00 && c <= 0xD7FF) return CharKind::kOther;
  if (c >= 0xE000 && c <= 0xFAFF) return CharKind::kOther;  // private use, CJK compatibility
  if (c >= 0xFE00 && c <= 0xFFFF) return CharKind::kOther;  // forms, full width, specials
  if (c >= 0x1F000) return CharKind::kOther;                // symbols, CJK extensions
  // What no range above caught is a letter, combining accents included, so a letter written as
  // base and accent does not break its word.
  return CharKind::kLetter;
}

struct CharAt {
  CharKind kind;
  size_t length;  // 0 at a byte that is not valid UTF-8
};

// The sequence is validated first because CodePointAt reads its bytes unchecked.
CharAt CharacterAt(std::string_view s, size_t i) {
  const size_t n = ValidUtf8SequenceAt(s, i);
  if (n == 0) return {CharKind::kOther, 0};
  return {KindOf(CodePointAt(s, i, n)), n};
}

// True for a regular file, also through a symbolic link. The error_code form makes a missing file
// give false instead of an exception.
bool FileReadable(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

bool HasDictionary(std::string_view folder, std::string_view name) {
  const std::filesystem::path base = std::filesystem::path(folder) / std::string(name);
  return FileReadable(base.string() + ".aff") && FileReadable(base.string() + ".dic");
}

// A dictionary name is a file name of its folder and nothing more.
bool PlainName(std::string_view name) {
  // Dots and slashes fail the test, so a name joined to a folder stays in that folder: "sv_SE"
  // passes, "../sv" does not.
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
  });
}

// Gives a view into the same bytes, so the result lives no longer than the text passed in. Only
// blanks and tabs go; line ends stay.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::vector<WordSpan> WordsOfLine(std::string_view line) {
  std::vector<WordSpan> words;
  size_t i = 0;
  while (i < line.size()) {
    const CharAt first = CharacterAt(line, i);
    if (first.kind != CharKind::kLetter && first.kind != CharKind::kDigit) {
      // An invalid byte has length 0, and without the minimum of 1 the loop would stand still on
      // it.
      i += std::max<size_t>(first.length, 1);
      continue;
    }
    const size_t start = i;
    bool digit = false;
    size_t end = i;
    while (end < line.size()) {
      const CharAt c = CharacterAt(line, end);
      if (c.kind == CharKind::kLetter || c.kind == CharKind::kDigit) {
        digit = digit || c.kind == CharKind::kDigit;
        end += c.length;
        continue;
      }
      // An apostrophe or a hyphen stays inside a word only between two of its characters.
      if (c.kind == CharKind::kJoiner && end + c.length < line.size()) {
        // Looks one character past the joiner. In "don't" a letter follows and the run goes on; in
        // "a--b" another hyphen follows, so "a" and "b" become separate words.
        const CharAt next = CharacterAt(line, end + c.length);
        if (next.kind == CharKind::kLetter || next.kind == CharKind::kDigit) {
          // Steps over the joiner alone; the next turn takes the character after it and so also
          // notices a digit.
          end += c.length;
          continue;
        }
      }
      break;
    }
    // One digit drops the whole run, joined parts included: "covid-19" yields no word, not
    // "covid".
    if (!digit) words.push_back({start, end - start});
    i = end;
  }
  return words;
}

// Tries the name as given, then the usual country, then the folder's other countries; each step
// demands both the .aff and the .dic file.
std::optional<std::string> ResolveDictionary(std::string_view folder, std::string_view language) {
  if (!PlainName(language)) return std::nullopt;
  if (HasDictionary(folder, language)) return std::string(language);
  static constexpr std::pair<std::string_view, std::string_view> kUsual[] = {
      {"sv", "sv_SE"}, {"en", "en_US"}, {"ru", "ru_RU"}, {"el", "el_GR"}, {"de", "de_DE"},
      {"fr", "fr_FR"}, {"es", "es_ES"}, {"it", "it_IT"}, {"pt", "pt_PT"}, {"nl", "nl_NL"},
  };
  for (const auto& [code, name] : kUsual) {
    if (code == language && HasDictionary(folder, name)) return std::string(name);
  }
  // A directory is listed in no fixed order, so the sorted set makes the choice repeatable: with
  // en_AU and en_GB but no en_US, "en" gives en_AU.
  std::set<std::string> candidates;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty listing, and the result is
  // nullopt.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string file = entry.path().filename().string();
    // The underscore keeps a code from matching a longer one that begins with the same letters.
    const std::string prefix = std::string(language) + "_";
    if (file.size() > 4 && file.rfind(prefix, 0) == 0 && file.ends_with(".aff")) {
      const std::string name = file.substr(0, file.size() - 4);
      if (HasDictionary(folder, name)) candidates.insert(name);
    }
  }
  if (candidates.empty()) return std::nullopt;
  return *candidates.begin();
}

std::string LexiconSpellingLanguage(std::string_view lexiconDir) {
  const auto bytes = ReadFileIfReadable(std::filesystem::path(lexiconDir) / "stavning.tab");
  if (!bytes) return {};
  LineCursor lines(*bytes);
  std::string_view first;
  if (!lines.Next(first)) return {};
  first = Trimmed(first);
  // A blank first line, or one that is no plain name, counts as naming no language.
  return PlainName(first) ? std::string(first) : std::string();
}

std::string UserWordListPath(std::string_view programDir) {
  return (std::filesystem::path(programDir) / "ordlista.txt").string();
}

std::optional<SpellChecker> SpellChecker::Open(std::string_view folder, std::string_view name) {
  // Both files are looked for beforehand because Hunspell's constructor returns no error when one
  // is missing.
  if (!PlainName(name) || !HasDictionary(folder, name)) return std::nullopt;
  const std::filesystem::path base = std::filesystem::path(folder) / std::string(name);
  SpellChecker checker;
  checker.name_ = std::string(name);
  checker.hunspell_ = std::make_unique<Hunspell>((base.string() + ".aff").c_str(),
                                                 (base.string() + ".dic").c_str());
  const std::string encoding = checker.hunspell_->get_dict_encoding();
  // The flag set here steers both conversions, ToDictionary and FromDictionary; a UTF-8 dictionary
  // leaves it false and words pass unchanged.
  if (encoding == "ISO8859-7" || encoding == "ISO-8859-7") {
    checker.greek8bit_ = true;
  } else if (encoding != "UTF-8") {
    return std::nullopt;  // a character set this program does not convert
  }
  return checker;
}

// These are defined here, where Hunspell is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it. A checker that was moved from holds no dictionary
// and must not be asked about words.
SpellChecker::SpellChecker(SpellChecker&&) noexcept = default;
SpellChecker& SpellChecker::operator=(SpellChecker&&) noexcept = default;
SpellChecker::~SpellChecker() = default;

// ISO-8859-7 holds the Greek letters U+0384..U+03CE at their code point less 720, and ASCII.
std::string SpellChecker::ToDictionary(std::string_view utf8, bool& representable) const {
  // The flag tells a failure apart from an empty word, as both return an empty string.
  representable = true;
  if (!greek8bit_) return std::string(utf8);
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const size_t n = ValidUtf8SequenceAt(utf8, i);
    if (n == 0) {
      representable = false;
      return {};
    }
    const char32_t c = CodePointAt(utf8, i, n);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c >= 0x0384 && c <= 0x03CE) {
      // For example, alpha is U+03B1, 945, and becomes 225, or 0xE1. The ends of the range land on
      // 0xB4 and 0xFE.
      out += static_cast<char>(c - 720);
    } else {
      representable = false;
      return {};
    }
    i += n;
  }
  return out;
}

std::string SpellChecker::FromDictionary(std::string_view bytes) const {
  if (!greek8bit_) return std::string(bytes);
  std::string out;
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    // Undoes the shift of 720 for the Greek letters. 0xBB and 0xBD are a quotation mark and a
    // fraction with the same number in Unicode, so they are not shifted.
    const bool greek = b >= 0xB4 && b != 0xBB && b != 0xBD && b != 0xFF;
    AppendUtf8(out, greek ? char32_t{b} + 720 : char32_t{b});
  }
  return out;
}

bool SpellChecker::IsCorrect(std::string_view word) const {
  bool representable = false;
  const std::string bytes = ToDictionary(word, representable);
  if (!representable) return true;
  return hunspell_->spell(bytes);
}

std::vector<std::string> SpellChecker::Suggest(std::string_view word) const {
  bool representable = false;
  const std::string bytes = ToDictionary(word, representable);
  if (!representable) return {};
  std::vector<std::string> suggestions;
  for (const std::string& s : hunspell_->suggest(bytes)) suggestions.push_back(FromDictionary(s));
  return suggestions;
}

void SpellChecker::Ignore(std::string_view word) {
  // Nothing is written to a file, so an ignored word differs from a user word only in that the
  // caller does not store it.
  AcceptUserWord(word);
}

void SpellChecker::AcceptUserWord(std::string_view word) {
  word = Trimmed(word);
  bool representable = false;
  const std::string bytes = ToDictionary(word, representable);
  // A word the character set cannot hold needs no entry, since IsCorrect passes it anyway.
  if (representable && !bytes.empty()) hunspell_->add(bytes);
}

// The words go into this checker's Hunspell object only, so a newly opened checker has to read the
// list again.
void SpellChecker::ReadUserWords(const std::string& path) {
  const auto bytes = ReadFileIfReadable(path);
  if (!bytes) return;
  ForEachLine(*bytes, [&](std::string_view line) {
    line = Trimmed(line);
    if (!line.empty()) AcceptUserWord(line);
  });
}

std::optional<size_t> AddUserWords(const std::string& path,
                                   const std::vector<std::string_view>& words) {
  std::string bytes;
  try {
    if (FileExists(path)) bytes = ReadWholeFile(path);
  } catch (const FileReadError&) {
    // An existing list that cannot be read ends the call. Going on with empty bytes would replace
    // the user's list with the new words alone.
    return std::nullopt;
  }
  std::set<std::string, std::less<>> present;
  // Lines are compared without their outer blanks, the same way as the new words.
  ForEachLine(bytes, [&](std::string_view line) { present.emplace(Trimmed(line)); });
  size_t added = 0;
  for (std::string_view word : words) {
    word = Trimmed(word);
    if (word.empty() || word.find_first_of("\r\n") != std::string_view::npos) continue;
    // Each new word enters the set too, so a word given twice in one call is added once.
    if (!present.emplace(word).second) continue;
    // A last line without an end is closed first, or the new word would run into it: "a" and then
    // "b" gives "a", line end, "b", line end.
    if (!bytes.empty() && bytes.back() != '\n') bytes += "\r\n";
    bytes += word;
    bytes += "\r\n";
    ++added;
  }
  // With nothing new the file is not touched, nor created if missing; 0 is a success, unlike
  // nullopt.
  if (added == 0) return 0;
  try {
    AtomicFileWriter writer(path);
    writer.Write(bytes);
    writer.Commit();
  } catch (const FileWriteError&) {
    return std::nullopt;
  }
  return added;
}

bool AddUserWord(const std::string& path, std::string_view word) {
  word = Trimmed(word);
  // Checked here because AddUserWords would pass over such a word and report 0, which the next
  // line would take for success.
  if (word.empty() || word.find_first_of("\r\n") != std::string_view::npos) return false;
  // True also when the word was there already.
  return AddUserWords(path, {word}).has_value();
}

std::vector<Misspelling> MisspelledWordsOfLine(const SpellChecker& checker, std::string_view line,
                                               size_t lineNumber) {
  std::vector<Misspelling> found;
  // The column is counted on from the last misspelling, so the line is walked once; this relies on
  // WordsOfLine giving words in rising order. In "ärr felx" the second word starts at byte 5,
  // after four characters, and gets column 5.
  size_t column = 1;
  size_t counted = 0;  // bytes whose characters `column` has counted
  for (const WordSpan& w : WordsOfLine(line)) {
    const std::string_view word = line.substr(w.start, w.length);
    if (checker.IsCorrect(word)) continue;
    while (counted < w.start) {
      // An invalid byte counts as one character and keeps the loop moving.
      counted += std::max<size_t>(ValidUtf8SequenceAt(line, counted), 1);
      ++column;
    }
    found.push_back({lineNumber, column, w.start, w.length, std::string(word)});
  }
  return found;
}

}  // namespace ordvik
