// lookup: one lookup per word in one program state, printed as JSON lines.
#include <ostream>

#include "base/line_reader.h"
#include "cli/cli.h"
#include "cli/lookup_json.h"
#include "lexicon/lexicon_files.h"
#include "lexicon/lookup.h"
#include "state/shared_state.h"
#include "text/char_tables.h"

namespace ordvik::cli {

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

  const CommandProgramFolder program(std::nullopt);
  SharedState s;
  if (a->Has("--reading")) {
    StartForCommand(s, program.str(), std::nullopt, lexicon);
    s.ActiveLexDir = s.Lex2Dir;  // as a selection in the editor looks it up
  } else {
    StartForCommand(s, program.str(), lexicon);
  }
  s.chars.Utf8Lex = a->Has("--utf8");
  s.chars.CodeOffset = s.chars.Lex1Offset = s.chars.Lex2Offset = *offset;
  if (!a->Has("--utf8") && !a->Value("--offset")) {
    // Without options the lexicon is read as its teck.tab, run with "Ja", sets it.
    const CharsetOfCode charset =
        CharsetOf(TeckTabCharsetCode(std::filesystem::path(lexicon) / "teck.tab"));
    s.chars.Utf8Lex = charset.utf8;
    s.chars.CodeOffset = s.chars.Lex1Offset = s.chars.Lex2Offset = charset.offset;
  }
  // What the start had to say (a refused journal, say) is told, as the window's message box
  // tells it, and the lookups go on.
  if (!s.PendingMessage.empty()) io.err << "ordvik-lex: " << s.PendingMessage << "\n";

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
