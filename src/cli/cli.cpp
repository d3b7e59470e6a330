/*
 * Takes a command line from its words to an exit status. Run wraps Dispatch, which answers version
 * and help requests itself and hands other known names to a function from CommandTable. Those
 * functions split their arguments with Args::Parse and report bad usage through UsageError.
 * Failures travel either as a returned status or as an exception, and Run turns both into a status
 * after a last check of the streams.
 */
#include "cli/cli.h"

#include <charconv>
#include <new>
#include <ostream>

#include "app/version.h"
#include "cli/fd_output.h"
#include "cli/help.h"

namespace ordvik::cli {

// Reads options from the left until the first word that does not look like one; the rest become
// positionals, even those that begin with "--".
std::optional<Args> Args::Parse(const std::vector<std::string>& args, const Options& options,
                                std::string& error) {
  Args parsed;
  size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A bare "--" is too short to be an option, so it ends the loop and stays as the first
    // positional. "-5" ends it too.
    if (a.size() < 3 || a.rfind("--", 0) != 0) break;
    if (options.flags.count(a)) {
      parsed.flags_.insert(a);
    } else if (options.valued.count(a)) {
      if (i + 1 >= args.size()) {
        error = "flaggan " + a + " saknar värde";
        return std::nullopt;
      }
      // The next word is taken whatever it looks like, so "--offset -5" gives "-5". When an option
      // is repeated, the last value stands.
      parsed.values_[a] = args[++i];
    } else {
      error = "okänd flagga " + a;
      return std::nullopt;
    }
  }
  parsed.positionals_.assign(args.begin() + static_cast<long>(i), args.end());
  return parsed;
}

std::optional<std::string> Args::Value(const std::string& name) const {
  const auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

// The two failures differ: an absent option gives the fallback, while a value that is not a number
// gives nullopt, which callers report as bad usage.
std::optional<int> Args::IntValue(const std::string& name, int fallback) const {
  const auto v = Value(name);
  if (!v) return fallback;
  int n = 0;
  const char* end = v->data() + v->size();
  const auto [ptr, ec] = std::from_chars(v->data(), end, n);
  // The whole value must be used up: "12x" stops at the x and is refused. An empty value or one
  // too large for int sets ec.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return n;
}

int UsageError(Io io, const std::string& message, const std::string& usage) {
  io.err << "ordvik-lex: " << message << "\n";
  if (!usage.empty()) io.err << "Användning: ordvik-lex " << usage << "\n";
  return kExitUsage;
}

void CheckOutput(const std::ostream& out) {
  if (!out) throw OutputFailed();
}

namespace {

using CommandFunction = int (*)(const std::vector<std::string>&, Io);

// Built on first use. A new command needs a row here to be reached; its help comes separately,
// from Commands() and FindCommand.
const std::map<std::string, CommandFunction, std::less<>>& CommandTable() {
  static const std::map<std::string, CommandFunction, std::less<>> kCommands = {
      {"letter", RunLetter},
      {"decode", RunDecode},
      {"encode", RunEncode},
      {"lookup", RunLookup},
      {"import-dictd", RunImportDictd},
      {"type", RunType},
      {"to-list", RunToList},
      {"reverse-list", RunReverseList},
      {"reverse", RunReverse},
      {"insert", RunInsert},
      {"count", RunCount},
      {"check", RunCheck},
      {"merge-lists", RunMergeLists},
      {"hex", RunHex},
      {"unhex", RunUnhex},
      {"keytable", RunKeyTable},
      {"keylookup", RunKeyLookup},
      {"speak", RunSpeak},
      {"make-sounds", RunMakeSounds},
      {"make-spsp", RunMakeSpsp},
      {"wubi", RunWubi},
      {"import-wubi", RunImportWubi},
      {"spell", RunSpell},
  };
  return kCommands;
}

bool IsHelpRequest(const std::string& arg) {
  return arg == "--help" || arg == "-h";
}

int Dispatch(const std::vector<std::string>& args, Io io) {
  if (args.size() == 1 && args[0] == "--version") {
    io.out << "ordvik-lex " << ProgramVersion() << "\n";
    return kExitOk;
  }
  if (args.empty()) {
    std::string names;
    for (const CommandHelp& c : Commands())
      names += (names.empty() ? "" : " | ") + std::string(c.name);
    io.err << "ordvik-lex: ange ett kommando\n"
           << "Användning: ordvik-lex {" << names << "} ...\n"
           << "ordvik-lex --help listar kommandona.\n";
    return kExitUsage;
  }
  // "help", "--help" and "help CMD" answer on standard output and succeed.
  if (args[0] == "help" || IsHelpRequest(args[0])) {
    if (args.size() == 1) {
      io.out << ProgramHelp();
      return kExitOk;
    }
    // args[1] exists here, since the case of a single argument has returned above.
    const CommandHelp* command = FindCommand(args[1]);
    if (!command || args.size() > 2) {
      return UsageError(io, "okänt kommando " + args[1], "help [KOMMANDO]");
    }
    io.out << CommandHelpText(*command);
    return kExitOk;
  }
  const auto& commands = CommandTable();
  const auto it = commands.find(args[0]);
  if (it == commands.end()) {
    return UsageError(io, "okänt kommando " + args[0] + " (ordvik-lex --help listar kommandona)",
                      "");
  }
  // Help is answered here only when it is the sole argument; in "lookup --help x" the command gets
  // the words as they are. A command without a help entry also falls through to its own function.
  if (args.size() == 2 && IsHelpRequest(args[1])) {
    if (const CommandHelp* command = FindCommand(args[0])) {
      io.out << CommandHelpText(*command);
      return kExitOk;
    }
  }
  return it->second(std::vector<std::string>(args.begin() + 1, args.end()), io);
}

}  // namespace

std::vector<std::string> CommandNames() {
  std::vector<std::string> names;
  // The map is sorted, so the names come in alphabetical order, not in the order of the table.
  for (const auto& [name, function] : CommandTable()) names.push_back(name);
  return names;
}

// OutputFailed is caught ahead of std::exception, from which it derives; otherwise the same
// failure would be reported twice, once there and once after the flush.
int Run(const std::vector<std::string>& args, Io io) {
  int rc = kExitOk;
  try {
    rc = Dispatch(args, io);
  } catch (const OutputFailed&) {
    rc = kExitFailed;  // told below, with the cause
  } catch (const std::bad_alloc&) {
    io.err << "ordvik-lex: minnet räckte inte till\n";
    rc = kExitFailed;
  } catch (const std::exception& e) {
    io.err << "ordvik-lex: " << e.what() << "\n";
    rc = kExitFailed;
  }
  // Buffered output may meet its first write error only here, so the stream is tested after the
  // flush.
  io.out.flush();
  if (!io.out) {
    io.err << "ordvik-lex: utdata kunde inte skrivas" << OutputFailureReason(io.out) << "\n";
    // An earlier failure keeps its own status: a usage error still returns 2.
    if (rc == kExitOk) rc = kExitFailed;
  }
  io.err.flush();
  // With standard error gone too there is nobody to tell, but the status still says it.
  if (!io.err && rc == kExitOk) rc = kExitFailed;
  return rc;
}

}  // namespace ordvik::cli
