// to-list, reverse-list, reverse, insert, count, check, merge-lists: the lexicon maintenance
// tools from the command line. Standard output gets the lines the tool adds to the output box,
// standard error the status box's messages.
#include <ostream>

#include "app/shared_state.h"
#include "base/line_reader.h"
#include "cli/cli.h"
#include "tools/lexicon_tools.h"

namespace ordvik::cli {

namespace {

using Tool = void (*)(const Args&, ToolOutput&);

SeparatorTexts Separators(const Args& a) {
  SeparatorTexts s;
  if (auto v = a.Value("--sep")) s.translation = *v;
  if (auto v = a.Value("--csep")) s.comment = *v;
  if (auto v = a.Value("--cont")) s.continuation = *v;
  return s;
}

int Finish(Io io, const ToolOutput& out) {
  for (const auto& line : out.lines) io.out << line << "\n";
  for (const auto& m : out.messages) io.err << m << "\n";
  return out.refused ? kExitFailed : kExitOk;
}

// Runs a tool; a file error stops it with its message and status 1.
template <typename Fn>
int RunTool(Io io, Fn&& fn) {
  ToolOutput out;
  try {
    fn(out);
  } catch (const FileReadError& e) {
    Finish(io, out);
    io.err << "ordvik-lex: " << e.what() << "\n";
    return kExitFailed;
  }
  return Finish(io, out);
}

// A run that finds its lexicon taken says so once and waits; with --no-wait it gives up.
LockWait LockWaitFor(const Args& a, Io io) {
  if (a.Has("--no-wait")) return [](const std::string&) { return false; };
  return [io, told = false](const std::string& message) mutable {
    if (!told) io.err << "ordvik-lex: " << message << std::endl;
    told = true;
    return true;
  };
}

const Args::Options kSeparatorOptions = {{}, {"--sep", "--csep", "--cont"}};

std::optional<Args> ParseOrFail(const std::vector<std::string>& args, Args::Options options,
                                size_t positionals, Io io, const std::string& usage) {
  std::string error;
  auto a = Args::Parse(args, options, error);
  if (!a) {
    UsageError(io, error, usage);
    return std::nullopt;
  }
  if (a->Positionals().size() != positionals) {
    UsageError(io, "fel antal argument", usage);
    return std::nullopt;
  }
  return a;
}

}  // namespace

int RunToList(const std::vector<std::string>& args, Io io) {
  const std::string usage = "to-list [--comments] [--to-utf8] [--sep S] [--csep S] [--cont S] DIR";
  Args::Options options = kSeparatorOptions;
  options.flags = {"--comments", "--to-utf8"};
  const auto a = ParseOrFail(args, options, 1, io, usage);
  if (!a) return kExitUsage;
  return RunTool(io, [&](ToolOutput& out) {
    LexiconToList(WithoutTrailingSeparator(a->Positionals()[0]), Separators(*a),
                  a->Has("--comments"), a->Has("--to-utf8"), CharacterState{}, out);
  });
}

int RunReverseList(const std::vector<std::string>& args, Io io) {
  const std::string usage = "reverse-list [--sep S] [--csep S] [--cont S] FILE";
  const auto a = ParseOrFail(args, kSeparatorOptions, 1, io, usage);
  if (!a) return kExitUsage;
  return RunTool(io, [&](ToolOutput& out) {
    ReverseList(a->Positionals()[0], Separators(*a), CharacterState{}, out);
  });
}

int RunReverse(const std::vector<std::string>& args, Io io) {
  const std::string usage = "reverse [--utf8] [--no-wait] SRC DST";
  const auto a = ParseOrFail(args, {{"--utf8", "--no-wait"}, {}}, 2, io, usage);
  if (!a) return kExitUsage;
  CharacterState chars;
  chars.Utf8Lex = a->Has("--utf8");
  return RunTool(io, [&](ToolOutput& out) {
    ReverseLexicon(WithoutTrailingSeparator(a->Positionals()[0]),
                   WithoutTrailingSeparator(a->Positionals()[1]), chars, out, {},
                   LockWaitFor(*a, io));
  });
}

int RunInsert(const std::vector<std::string>& args, Io io) {
  const std::string usage = "insert [--utf8] [--no-wait] [--sep S] [--csep S] [--cont S] LIST DST";
  Args::Options options = kSeparatorOptions;
  options.flags = {"--utf8", "--no-wait"};
  const auto a = ParseOrFail(args, options, 2, io, usage);
  if (!a) return kExitUsage;
  CharacterState chars;
  chars.Utf8Lex = a->Has("--utf8");
  return RunTool(io, [&](ToolOutput& out) {
    InsertList(a->Positionals()[0], WithoutTrailingSeparator(a->Positionals()[1]), Separators(*a),
               chars, out, {}, LockWaitFor(*a, io));
  });
}

int RunCount(const std::vector<std::string>& args, Io io) {
  const auto a = ParseOrFail(args, {}, 1, io, "count DIR");
  if (!a) return kExitUsage;
  return RunTool(io, [&](ToolOutput& out) {
    WordCount(WithoutTrailingSeparator(a->Positionals()[0]), CharacterState{}, out);
  });
}

int RunCheck(const std::vector<std::string>& args, Io io) {
  const std::string usage = "check [--once] [--to-utf8] [--utf8] [--offset N] LEXDIR TEXTFILE";
  const auto a = ParseOrFail(args, {{"--once", "--to-utf8", "--utf8"}, {"--offset"}}, 2, io, usage);
  if (!a) return kExitUsage;
  const auto offset = a->IntValue("--offset", 0);
  if (!offset) return UsageError(io, "--offset kräver ett heltal", usage);
  SharedState s = MakeStartupState();
  s.chars.Utf8Lex = a->Has("--utf8");
  s.chars.CodeOffset = s.chars.Lex1Offset = s.chars.Lex2Offset = *offset;
  SelectLexicon1ForCli(s, a->Positionals()[0]);
  return RunTool(io, [&](ToolOutput& out) {
    TextCheck(s, a->Positionals()[1], a->Has("--once"), a->Has("--to-utf8"), out);
  });
}

int RunMergeLists(const std::vector<std::string>& args, Io io) {
  const std::string usage = "merge-lists [--width W] [--sep S] FILE1 FILE2";
  const auto a = ParseOrFail(args, {{}, {"--width", "--sep"}}, 2, io, usage);
  if (!a) return kExitUsage;
  return RunTool(io, [&](ToolOutput& out) {
    MergeLists(a->Positionals()[0], a->Positionals()[1], a->Value("--width").value_or("40"),
               a->Value("--sep").value_or(" /"), out);
  });
}

}  // namespace ordvik::cli
