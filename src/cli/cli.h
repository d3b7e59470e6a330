#pragma once
// ordvik-lex: the command line to the core.

#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace ordvik {
struct SharedState;
}

namespace ordvik::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

struct Io {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

/// Options come before positional arguments; "--name" is a flag or takes the next argument.
class Args {
 public:
  struct Options {
    std::set<std::string> flags;
    std::set<std::string> valued;
  };
  /// Parses `args`; on bad usage returns nullopt and fills `error`.
  static std::optional<Args> Parse(const std::vector<std::string>& args, const Options& options,
                                   std::string& error);
  bool Has(const std::string& flag) const { return flags_.count(flag) > 0; }
  std::optional<std::string> Value(const std::string& name) const;
  /// The integer value of an option, `fallback` when absent; nullopt when it is not a number.
  std::optional<int> IntValue(const std::string& name, int fallback) const;
  const std::vector<std::string>& Positionals() const { return positionals_; }

 private:
  std::set<std::string> flags_;
  std::map<std::string, std::string> values_;
  std::vector<std::string> positionals_;
};

/// Runs one command line (without the program name). Returns the exit status. Output that could
/// not be written, its final flush included, ends the command with status 1 and a message; so
/// does an allocation failure or any other error that escapes the command.
int Run(const std::vector<std::string>& args, Io io);

/// The names of every command Run dispatches.
std::vector<std::string> CommandNames();

/// Thrown where a command stops because standard output failed; Run reports it.
class OutputFailed : public std::runtime_error {
 public:
  OutputFailed() : std::runtime_error("utdata kunde inte skrivas") {}
};

/// Throws OutputFailed when the stream has failed.
void CheckOutput(const std::ostream& out);

// What a command names on its command line must be there: unlike a missing file inside a
// lexicon folder, which the lookup quietly passes over, a missing or unreadable folder or file
// named by the user ends the command (a message on stderr; the caller returns kExitFailed).

/// A lexicon folder that exists and can be listed and entered.
bool RequireLexiconFolder(Io io, const std::string& path);
/// A regular file that can be opened for reading.
bool RequireInputFile(Io io, const std::string& path);
/// Lexicon 1 as the commands take it: a lexicon folder or a list file.
bool RequireLexicon(Io io, const std::string& path);

// The subcommands, each given the arguments after its name.
int RunLetter(const std::vector<std::string>& args, Io io);
int RunDecode(const std::vector<std::string>& args, Io io);
int RunEncode(const std::vector<std::string>& args, Io io);
int RunLookup(const std::vector<std::string>& args, Io io);
int RunImportDictd(const std::vector<std::string>& args, Io io);
int RunType(const std::vector<std::string>& args, Io io);
int RunToList(const std::vector<std::string>& args, Io io);
int RunReverseList(const std::vector<std::string>& args, Io io);
int RunReverse(const std::vector<std::string>& args, Io io);
int RunInsert(const std::vector<std::string>& args, Io io);
int RunCount(const std::vector<std::string>& args, Io io);
int RunCheck(const std::vector<std::string>& args, Io io);
int RunMergeLists(const std::vector<std::string>& args, Io io);
int RunHex(const std::vector<std::string>& args, Io io);
int RunUnhex(const std::vector<std::string>& args, Io io);
int RunKeyTable(const std::vector<std::string>& args, Io io);
int RunKeyLookup(const std::vector<std::string>& args, Io io);
int RunSpeak(const std::vector<std::string>& args, Io io);
int RunMakeSounds(const std::vector<std::string>& args, Io io);
int RunMakeSpsp(const std::vector<std::string>& args, Io io);
int RunWubi(const std::vector<std::string>& args, Io io);
int RunImportWubi(const std::vector<std::string>& args, Io io);
int RunSpell(const std::vector<std::string>& args, Io io);

/// A lexicon folder path as the commands take it: without a trailing separator.
std::string WithoutTrailingSeparator(std::string dir);

/// The program folder a command runs in: the one it names, or else a fresh empty one that is
/// removed when the command ends.
class CommandProgramFolder {
 public:
  explicit CommandProgramFolder(const std::optional<std::string>& named);
  ~CommandProgramFolder();
  CommandProgramFolder(const CommandProgramFolder&) = delete;
  CommandProgramFolder& operator=(const CommandProgramFolder&) = delete;
  const std::string& str() const { return path_; }
  bool Temporary() const { return temporary_; }

 private:
  std::string path_;
  bool temporary_ = false;
};

/// What a command does with lexicon 2 when it names none.
enum class UnnamedLex2 { Off, Default };

/// Starts `s` as the window starts, in `programDir`, with lexicon 1 (a full or list-form folder,
/// or one list file) and lexicon 2 chosen through their "OK" when named; a lexicon not named
/// stays the default pair's, except that lexicon 2 is switched off when `unnamed` says so.
/// Lexicon 1 is the active lexicon.
void StartForCommand(SharedState& s, const std::string& programDir,
                     const std::optional<std::string>& lex1,
                     const std::optional<std::string>& lex2 = std::nullopt,
                     UnnamedLex2 unnamed = UnnamedLex2::Off);

/// Prints "ordvik-lex: <message>" on stderr and returns kExitUsage.
int UsageError(Io io, const std::string& message, const std::string& usage);

}  // namespace ordvik::cli
