// import-wubi: builds a Wubi lexicon folder from a Wubi table.
#include <ostream>

#include "cli/cli.h"
#include "tools/import_error.h"
#include "tools/wubi_import.h"

namespace ordvik::cli {
namespace {

// Builds a lexicon folder from a Wubi table, prints the totals on standard output and tells on
// standard error which rows were left out. RunImportWubi checks the arguments, leaves the work to
// ImportWubi and reports from the summary it returns. Rows left out are grouped by reason and do
// not fail the run.
const char* const kUsage = "import-wubi [--key-table FILE] TABLE DIR";

std::string_view Why(WubiLeftOutReason reason) {
  switch (reason) {
    case WubiLeftOutReason::NoCode:
      return "saknar kod";
    case WubiLeftOutReason::BadCode:
      return "har en kod som inte är en till fyra bokstäver a-z";
    case WubiLeftOutReason::BadWeight:
      return "har en vikt som inte är ett tal";
    case WubiLeftOutReason::BadText:
      return "är tomma eller börjar med punkt";
    case WubiLeftOutReason::Duplicate:
      return "står två gånger under samma kod";
    case WubiLeftOutReason::BeyondTwenty:
      return "kommer efter de tjugo första under sin kod";
  }
  return "";
}

constexpr size_t kShown = 10;

void ReportLeftOut(const std::vector<WubiLeftOut>& leftOut, std::ostream& err) {
  for (const WubiLeftOutReason reason :
       {WubiLeftOutReason::NoCode, WubiLeftOutReason::BadCode, WubiLeftOutReason::BadWeight,
        WubiLeftOutReason::BadText, WubiLeftOutReason::Duplicate,
        WubiLeftOutReason::BeyondTwenty}) {
    size_t count = 0;
    std::string examples;
    for (const WubiLeftOut& l : leftOut) {
      if (l.reason != reason) continue;
      // Counting goes on past the limit while the examples stop: 25 rows give the number 25, ten
      // examples and ", …".
      if (++count > kShown) continue;
      examples += count > 1 ? ", " : "";
      examples += l.text;
      // Rows without a code, such as those left out for lacking one, are shown without empty
      // parentheses.
      if (!l.code.empty()) examples += " (" + l.code + ")";
    }
    if (count == 0) continue;
    err << "ordvik-lex: " << count << " rader " << Why(reason)
        << " och lämnades utanför: " << examples << (count > kShown ? ", …" : "") << "\n";
  }
}

}  // namespace

int RunImportWubi(const std::vector<std::string>& args, Io io) {
  std::string error;
  const auto parsed = Args::Parse(args, {{}, {"--key-table"}}, error);
  if (!parsed) return UsageError(io, error, kUsage);
  const auto& pos = parsed->Positionals();
  if (pos.size() != 2) return UsageError(io, "ange Wubi-tabell och Wubi-mapp", kUsage);
  try {
    // Without --key-table the importer gets an empty string as that argument.
    const WubiImportSummary summary =
        ImportWubi(pos[0], pos[1], parsed->Value("--key-table").value_or(""));
    io.out << summary.codes << " koder och " << summary.candidates << " tecken skrivna i "
           << summary.files << " filer\n";
    CheckOutput(io.out);
    ReportLeftOut(summary.leftOut, io.err);
    return kExitOk;
  } catch (const ImportError& e) {
    io.err << "ordvik-lex: " << e.what() << "\n";
  } catch (const OutputFailed&) {
    // Handlers are tried in order, so this one must stand before std::exception; otherwise a
    // failed write could be reported as an interrupted import instead of reaching the caller.
    throw;
  } catch (const std::exception& e) {
    io.err << "ordvik-lex: importen avbröts: " << e.what() << "\n";
  }
  return kExitFailed;
}

}  // namespace ordvik::cli
