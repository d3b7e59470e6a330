// keytable and keylookup: the key tables of the special keyboards and one lookup in them, as
// the keyboards load and look them up.
#include <filesystem>
#include <ostream>

#include "base/program_paths.h"
#include "cli/cli.h"
#include "cli/json_writer.h"
#include "input/key_tables.h"
#include "state/shared_state.h"

namespace ordvik::cli {
namespace {

// The program started in its folder with lexicon 1 chosen; false when either folder is missing
// (told on stderr).
bool StartInFolders(Io io, SharedState& s, const std::string& programDir, const std::string& lex1) {
  // With the error code passed in, a failed check does not throw; it reads as a missing folder and
  // ends in the same message.
  std::error_code ec;
  if (!std::filesystem::is_directory(programDir, ec)) {
    io.err << "ordvik-lex: programmappen finns inte: " << programDir << "\n";
    return false;
  }
  // Tested before the start, so the state is not touched unless both folders are there.
  if (!RequireLexiconFolder(io, lex1)) return false;
  StartForCommand(s, programDir, lex1);
  return true;
}

// A file that exists but cannot be read is told; what was loaded or found is still printed.
void TellMessages(Io io, const SharedState& s) {
  if (!s.PendingMessage.empty()) io.err << "ordvik-lex: " << s.PendingMessage << "\n";
}

// Copies the whole range in table order, so an entry's place in the printed array is its place
// counted from the table's beginning.
std::vector<std::string> AsVector(const CodeTable& table) {
  return std::vector<std::string>(table.begin(), table.end());
}

}  // namespace

int RunKeyTable(const std::vector<std::string>& args, Io io) {
  const std::string usage = "keytable [--keyboard N] PROGRAMDIR LEX1DIR";
  std::string error;
  const auto a = Args::Parse(args, {{}, {"--keyboard"}}, error);
  if (!a) return UsageError(io, error, usage);
  // Without the option the number is 0; a value that is no integer gives nullopt and ends as a
  // usage error.
  const auto keyboard = a->IntValue("--keyboard", 0);
  if (!keyboard) return UsageError(io, "--keyboard kräver ett heltal", usage);
  const auto& pos = a->Positionals();
  if (pos.size() != 2) return UsageError(io, "ange programmappen och lexikon 1", usage);

  SharedState s;
  if (!StartInFolders(io, s, pos[0], pos[1])) return kExitFailed;
  // LoadKeyTables gets nothing but the state, so the number has to be in it before the call.
  s.KeyboardNumber = *keyboard;
  LoadKeyTables(s);
  TellMessages(io, s);
  // A reference into the state, so the JSON below shows what the load left there.
  const KeyboardState& k = s.keys;
  JsonObject json;
  json.Str("file", k.KeyTableFile)
      .StrArray("char", AsVector(k.KeyCharTable))
      .StrArray("info", AsVector(k.KeyInfoTable))
      .StrArray("cell", AsVector(k.CellTable));
  io.out << json.Done() << "\n";
  return kExitOk;
}

// Puts the options and the key into a fresh state, runs one lookup on it and prints the fields the
// lookup leaves behind. The exit status does not tell whether the key was found.
int RunKeyLookup(const std::vector<std::string>& args, Io io) {
  const std::string usage =
      "keylookup [--keyboard N] [--code C] [--two-byte] [--offset N] [--grid-tb2] PROGRAMDIR "
      "LEX1DIR KEY";
  std::string error;
  const auto a = Args::Parse(
      args, {{"--two-byte", "--grid-tb2"}, {"--keyboard", "--code", "--offset"}}, error);
  if (!a) return UsageError(io, error, usage);
  const auto keyboard = a->IntValue("--keyboard", 0);
  if (!keyboard) return UsageError(io, "--keyboard kräver ett heltal", usage);
  const auto code = a->IntValue("--code", 0);
  // The range keeps the narrowing to unsigned char further down exact: 256 would turn into 0 and
  // -1 into 255. The nullopt test comes first because the other two dereference the value.
  if (!code || *code < 0 || *code > 255) {
    return UsageError(io, "--code kräver ett heltal från 0 till 255", usage);
  }
  // Unlike the code, the offset has no range check here; any integer that parses is passed on.
  const auto offset = a->IntValue("--offset", 0);
  if (!offset) return UsageError(io, "--offset kräver ett heltal", usage);
  const auto& pos = a->Positionals();
  if (pos.size() != 3) return UsageError(io, "ange programmappen, lexikon 1 och en nyckel", usage);

  SharedState s;
  if (!StartInFolders(io, s, pos[0], pos[1])) return kExitFailed;
  s.KeyboardNumber = *keyboard;
  s.chars.TwoByteMode = a->Has("--two-byte");
  s.chars.CodeOffset = *offset;
  // One flag sets two fields, in different parts of the state, and both must be set before the
  // lookup.
  if (a->Has("--grid-tb2")) {
    s.keys.PanelMus.Visible = true;
    s.chars.ConvertAllBytes = true;
  }
  // An alias, not a copy: the key and code written through it are what LookupKeyTable sees, and
  // its results are read back the same way.
  KeyboardState& k = s.keys;
  k.LookupKey = pos[2];
  k.CurrentCode = static_cast<unsigned char>(*code);
  LookupKeyTable(s);
  TellMessages(io, s);
  JsonObject json;
  json.Str("key", k.LookupKey).Str("full", k.LookupFull).Bool("numbered", k.NumberedMatch);
  io.out << json.Done() << "\n";
  return kExitOk;
}

}  // namespace ordvik::cli
