// spell: the misspelled words of a text file, one JSON line each with its place and the
// dictionary's suggestions.
#include <ostream>

#include "base/line_reader.h"
#include "cli/cli.h"
#include "cli/json_writer.h"
#include "spell/spell_check.h"

namespace ordvik::cli {

// Opens the dictionary first and reads the text last, so a missing dictionary is reported before a
// missing text file. Misspellings do not change the exit status: a text without any prints nothing
// and also returns kExitOk.
int RunSpell(const std::vector<std::string>& args, Io io) {
  const std::string usage = "spell [--lang L] [--words FILE] [--dictionaries DIR] FILE";
  std::string error;
  const auto a = Args::Parse(args, {{}, {"--lang", "--words", "--dictionaries"}}, error);
  if (!a) return UsageError(io, error, usage);
  if (a->Positionals().size() != 1) return UsageError(io, "ange en textfil", usage);
  const std::string folder =
      a->Value("--dictionaries").value_or(std::string(kSystemDictionaryFolder));
  const std::string language = a->Value("--lang").value_or("sv");
  // The language, "sv" unless given, is first resolved to a dictionary name in the folder; failing
  // here and failing to open the named dictionary get separate messages.
  const auto name = ResolveDictionary(folder, language);
  if (!name) {
    io.err << "ordvik-lex: ingen ordlista för språket " << language << " i " << folder
           << " (Debian-paketen hunspell-sv, hunspell-en-us, hunspell-ru, hunspell-el)\n";
    return kExitFailed;
  }
  auto checker = SpellChecker::Open(folder, *name);
  if (!checker) {
    io.err << "ordvik-lex: ordlistan " << *name << " i " << folder << " kan inte läsas\n";
    return kExitFailed;
  }
  // The user's words are added before the first line is checked, since the same checker judges
  // every line.
  if (const auto words = a->Value("--words")) {
    if (!RequireInputFile(io, *words)) return kExitFailed;
    checker->ReadUserWords(*words);
  }
  const std::string& path = a->Positionals()[0];
  if (!RequireInputFile(io, path)) return kExitFailed;
  const std::string text = ReadWholeFile(path);
  size_t lineNumber = 0;
  ForEachLine(text, [&](std::string_view line) {
    // Counted before use, so the first line is 1, and lines without misspellings count too.
    ++lineNumber;
    for (const Misspelling& m : MisspelledWordsOfLine(*checker, line, lineNumber)) {
      JsonObject json;
      json.Int("line", static_cast<long long>(m.line))
          .Int("column", static_cast<long long>(m.column))
          .Str("word", m.word)
          .StrArray("suggestions", checker->Suggest(m.word));
      io.out << json.Done() << "\n";
      // Checked after each JSON line, so a failed write stops the run there and not after the
      // whole text.
      CheckOutput(io.out);
    }
  });
  return kExitOk;
}

}  // namespace ordvik::cli
