// lookup: one lookup per word in one program state, printed as JSON lines.
#include <ostream>

#include "app/shared_state.h"
#include "base/line_reader.h"
#include "cli/cli.h"
#include "cli/lookup_json.h"
#include "lexicon/lexicon_files.h"
#include "lexicon/lookup.h"
#include "text/char_tables.h"

namespace ordvik::cli {

std::string WithoutTrailingSeparator(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

void SelectLexicon1ForCli(SharedState& s, const std::string& path) {
  const std::string dir = WithoutTrailingSeparator(path);
  s.Lex1Dir = dir;
  s.ActiveLexDir = s.Lex1Dir;
  s.Lex1HasAlt = FileExists(std::filesystem::path(dir) / "aalt.lex");
  s.Lex1HasList = FileExists(std::filesystem::path(dir) / "alist.lex");
  if (FileExists(dir)) s.lookup.ListPath = dir;
}

int RunLookup(const std::vector<std::string>& args, Io io) {
  const std::string usage = "lookup [--utf8] [--offset N] [--reading] LEXDIR WORD...";
  std::string error;
  const auto a = Args::Parse(args, {{"--utf8", "--reading"}, {"--offset"}}, error);
  if (!a) return UsageError(io, error, usage);
  const auto offset = a->IntValue("--offset", 0);
  if (!offset) return UsageError(io, "--offset kräver ett heltal", usage);
  const auto& pos = a->Positionals();
  if (pos.size() < 2) return UsageError(io, "ange ett lexikon och minst ett ord", usage);

  const std::string lexicon = WithoutTrailingSeparator(pos[0]);
  if (!(a->Has("--reading") ? RequireLexiconFolder(io, lexicon) : RequireLexicon(io, lexicon)))
    return kExitFailed;

  SharedState s = MakeStartupState();
  s.chars.Utf8Lex = a->Has("--utf8");
  s.chars.CodeOffset = s.chars.Lex1Offset = s.chars.Lex2Offset = *offset;
  if (!a->Has("--utf8") && !a->Value("--offset")) {
    // Without options the lexicon is read as its teck.tab, run with "Ja", sets it.
    const CharsetOfCode charset =
        CharsetOf(TeckTabCharsetCode(std::filesystem::path(lexicon) / "teck.tab"));
    s.chars.Utf8Lex = charset.utf8;
    s.chars.CodeOffset = s.chars.Lex1Offset = s.chars.Lex2Offset = charset.offset;
  }
  if (a->Has("--reading")) {
    s.Lex2Dir = WithoutTrailingSeparator(pos[0]);
    s.ActiveLexDir = s.Lex2Dir;
  } else {
    SelectLexicon1ForCli(s, pos[0]);
  }

  try {
    for (size_t i = 1; i < pos.size(); ++i) {
      SetEdit1Text(s, pos[i]);
      io.out << LookupStateJson(s) << "\n";
      CheckOutput(io.out);
    }
  } catch (const FileReadError& e) {
    io.out.flush();
    io.err << "ordvik-lex: " << e.what() << "\n";
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace ordvik::cli
