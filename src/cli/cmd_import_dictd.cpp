// import-dictd: builds a lexicon folder from a dictd dictionary.
#include <ostream>

#include "cli/cli.h"
#include "tools/dictd_import.h"
#include "tools/import_error.h"

namespace ordvik::cli {
namespace {

const char* const kUsage = "import-dictd [--utf8] INDEX DICT DST";

std::string_view Why(SkipReason reason) {
  switch (reason) {
    case SkipReason::NoTranslation:
      return "saknar översättning";
    case SkipReason::NoFileLetter:
      return "har ingen bokstavsfil";
    case SkipReason::ReservedLine:
      return "har samma nyckel som filhuvudet eller filslutet";
    case SkipReason::NotTypeable:
      return "har tecken som ett 8-bitars lexikon inte kan söka på";
  }
  return "";
}

// The lexicon is complete without them, but the user should know what the dictionary lost.
void ReportSkipped(const std::vector<SkippedHeadword>& skipped, std::ostream& err) {
  constexpr size_t kShown = 10;
  for (const SkipReason reason : {SkipReason::NoTranslation, SkipReason::NoFileLetter,
                                  SkipReason::ReservedLine, SkipReason::NotTypeable}) {
    size_t count = 0;
    std::string names;
    for (const SkippedHeadword& s : skipped) {
      if (s.reason != reason) continue;
      if (++count <= kShown) names += (count > 1 ? ", " : "") + s.headword;
    }
    if (count == 0) continue;
    err << "ordvik-lex: " << count << " uppslagsord " << Why(reason)
        << " och hoppades över: " << names << (count > kShown ? ", …" : "") << "\n";
  }
}

}  // namespace

int RunImportDictd(const std::vector<std::string>& args, Io io) {
  std::string error;
  const auto parsed = Args::Parse(args, {{"--utf8"}, {}}, error);
  if (!parsed) return UsageError(io, error, kUsage);
  const auto& pos = parsed->Positionals();
  if (pos.size() != 3) return UsageError(io, "ange indexfil, ordboksfil och lexikonmapp", kUsage);
  try {
    const DictdImportSummary summary = ImportDictd(pos[0], pos[1], pos[2], parsed->Has("--utf8"));
    ReportSkipped(summary.skipped, io.err);
    return kExitOk;
  } catch (const ImportError& e) {
    io.err << "ordvik-lex: " << e.what() << "\n";
  } catch (const std::exception& e) {
    // Out of memory or a file system fault the tools did not foresee: still a message, no crash.
    io.err << "ordvik-lex: importen avbröts: " << e.what() << "\n";
  }
  return kExitFailed;
}

}  // namespace ordvik::cli
