// to-list, reverse-list, reverse, insert, count, check, merge-lists: the lexicon maintenance
// tools from the command line. Standard output gets the lines the tool adds to the output box,
// each as soon as the tool makes it, standard error the status box's messages.
#include <ostream>
#include <utility>

#include "base/line_reader.h"
#include "cli/cli.h"
#include "lexicon/lexicon_files.h"
#include "state/shared_state.h"
#include "text/ansi_check.h"
#include "tools/lexicon_tools.h"

namespace ordvik::cli {

namespace {

// Runs the lexicon tools with their output streamed to the terminal or a pipe. Each command parses
// its arguments, checks the inputs it needs, and passes a lambda to RunTool, which wires a
// ToolOutput to the two streams and turns the outcome into an exit status. Separators, Offset,
// ListLineForm and LockWaitFor translate options into what the tools take. The order matters:
// usage errors come first, then missing inputs, and the tool starts only after both. An absent
// separator option keeps the SeparatorTexts default.
SeparatorTexts Separators(const Args& a) {
  SeparatorTexts s;
  if (auto v = a.Value("--sep")) s.translation = *v;
  if (auto v = a.Value("--csep")) s.comment = *v;
  if (auto v = a.Value("--cont")) s.continuation = *v;
  return s;
}

// How a list line reaches standard output: as the output box shows it (UTF-8, LF), or with
// --ansi as "Spara som ANSI" writes it (8-bit at the offset, CR LF), ready for insertion into an
// 8-bit lexicon. Characters 8-bit text cannot hold are refused, as the window asks before it
// saves them garbled, unless --force.
struct LineForm {
  bool ansi = false;
  bool force = false;
  /// The lines come from letter files, whose end records carry the mark "ÿÿÿ".
  bool endRecords = false;
  // RunTool reads this only when ansi is set, but to-list and reverse-list also pass it to the
  // tool itself.
  CharacterState chars;
};

// The end record of a letter file as lexicon to list shows it: "." + letter + "ÿÿÿ". Its mark
// is no text of the lexicon: under an offset it has no 8-bit byte, and insertion never takes it
// for a headword, so it is not counted against --ansi.
bool IsEndRecordLine(std::string_view line) {
  if (line.size() < 2 || line[0] != '.') return false;
  const size_t letter = static_cast<unsigned char>(line[1]) < 0x80 ? 1 : 2;
  return line.substr(1 + letter, kEndMark.size()) == kEndMark;
}

size_t Unstorable(std::string_view line, const LineForm& form) {
  if (form.endRecords && IsEndRecordLine(line)) return 0;
  return UnstorableInAnsi(line, form.chars);
}

// How many characters of the tool's lines --ansi would write wrong. The tool runs once without
// writing a line, so that a refused list leaves nothing half written on standard output; only
// the list tools take --ansi, and they change no file. Nullopt when the run failed; its error is
// told.
template <typename Fn>
std::optional<size_t> CountUnstorable(Io io, const LineForm& form, Fn& fn) {
  size_t lost = 0;
  ToolOutput counting;
  counting.onLine = [&](std::string_view line) { lost += Unstorable(line, form); };
  counting.onMessage = [](std::string_view) {};
  try {
    fn(counting);
  } catch (const FileReadError& e) {
    io.err << "ordvik-lex: " << e.what() << "\n";
    return std::nullopt;
  }
  return lost;
}

std::string UnstorableText(size_t lost) {
  return std::to_string(lost) + " tecken i listan kan inte skrivas som 8-bitarstext (ANSI)";
}

// Runs a tool with its lines streamed to stdout and its messages to stderr; a file error stops
// it with its message and status 1. A failed write stops it too, before it commits anything.
template <typename Fn>
int RunTool(Io io, const LineForm& form, Fn&& fn) {
  if (form.ansi && !form.force) {
    const auto lost = CountUnstorable(io, form, fn);
    if (!lost) return kExitFailed;
    if (*lost > 0) {
      io.err << "ordvik-lex: " << UnstorableText(*lost)
             << " och skulle bli fel; ingenting skrevs. Skriv listan utan --ansi (UTF-8), ange "
                "rätt --offset, eller --force för att skriva den ändå\n";
      return kExitFailed;
    }
  }
  size_t garbled = 0;
  ToolOutput out;
  out.onLine = [&](std::string_view line) {
    if (form.ansi) {
      if (form.force) garbled += Unstorable(line, form);
      io.out << Utf8ToCodePage(line, form.chars) << "\r\n";
    } else {
      io.out << line << '\n';
    }
    CheckOutput(io.out);
  };
  out.onMessage = [&](std::string_view message) { io.err << message << '\n'; };
  out.onFlush = [&] {
    io.out.flush();
    CheckOutput(io.out);
  };
  try {
    fn(out);
  } catch (const FileReadError& e) {
    io.err << "ordvik-lex: " << e.what() << "\n";
    return kExitFailed;
  }
  if (garbled > 0) io.err << "ordvik-lex: " << UnstorableText(garbled) << " och blev fel\n";
  return out.refused ? kExitFailed : kExitOk;
}

// For tools without --ansi: the default LineForm prints lines as the output box shows them.
template <typename Fn>
int RunTool(Io io, Fn&& fn) {
  const LineForm asShown;
  return RunTool(io, asShown, std::forward<Fn>(fn));
}

// --offset N: the code-point offset the lexicon's 8-bit text is read and written at.
std::optional<int32_t> Offset(const Args& a, Io io, const std::string& usage) {
  const auto offset = a.IntValue("--offset", 0);
  // The usage error is printed here and its status dropped; the empty result tells the caller to
  // return kExitUsage without another message.
  if (!offset) UsageError(io, "--offset kräver ett heltal", usage);
  return offset;
}

LineForm ListLineForm(const Args& a, int32_t offset) {
  LineForm form;
  form.ansi = a.Has("--ansi");
  form.force = a.Has("--force");
  form.chars.CodeOffset = form.chars.Lex1Offset = form.chars.Lex2Offset = offset;
  return form;
}

// A run that finds its lexicon taken says so once and waits; with --no-wait it gives up.
LockWait LockWaitFor(const Args& a, Io io) {
  // The callback's result decides whether to go on waiting, so a constant false gives up at once
  // and prints nothing from here.
  if (a.Has("--no-wait")) return [](const std::string&) { return false; };
  // The lambda outlives this call, so it holds its own copy of io. The flag told lives inside the
  // lambda and needs mutable to change between calls.
  return [io, told = false](const std::string& message) mutable {
    // std::endl flushes, so the message is visible before the wait begins.
    if (!told) io.err << "ordvik-lex: " << message << std::endl;
    told = true;
    return true;
  };
}

// A starting point to copy: commands that take separators put their own flags in the empty first
// set and add --offset to the second where they need it.
const Args::Options kSeparatorOptions = {{}, {"--sep", "--csep", "--cont"}};

// Demands an exact number of positionals. An empty result means that the error is already printed,
// so callers only return kExitUsage.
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
  const std::string usage =
      "to-list [--comments] [--to-utf8] [--ansi [--force]] [--offset N] [--sep S] [--csep S] "
      "[--cont S] DIR";
  Args::Options options = kSeparatorOptions;
  options.flags = {"--comments", "--to-utf8", "--ansi", "--force"};
  options.valued.insert("--offset");
  const auto a = ParseOrFail(args, options, 1, io, usage);
  if (!a) return kExitUsage;
  const auto offset = Offset(*a, io, usage);
  if (!offset) return kExitUsage;
  const std::string dir = WithoutTrailingSeparator(a->Positionals()[0]);
  if (!RequireLexiconFolder(io, dir)) return kExitFailed;
  LineForm form = ListLineForm(*a, *offset);
  form.endRecords = true;
  return RunTool(io, form, [&](ToolOutput& out) {
    LexiconToList(dir, Separators(*a), a->Has("--comments"), a->Has("--to-utf8"), form.chars, out);
  });
}

int RunReverseList(const std::vector<std::string>& args, Io io) {
  const std::string usage =
      "reverse-list [--ansi [--force]] [--offset N] [--sep S] [--csep S] [--cont S] FILE";
  Args::Options options = kSeparatorOptions;
  options.flags = {"--ansi", "--force"};
  options.valued.insert("--offset");
  const auto a = ParseOrFail(args, options, 1, io, usage);
  if (!a) return kExitUsage;
  const auto offset = Offset(*a, io, usage);
  if (!offset) return kExitUsage;
  if (!RequireInputFile(io, a->Positionals()[0])) return kExitFailed;
  const LineForm form = ListLineForm(*a, *offset);
  return RunTool(io, form, [&](ToolOutput& out) {
    ReverseList(a->Positionals()[0], Separators(*a), form.chars, out);
  });
}

int RunReverse(const std::vector<std::string>& args, Io io) {
  const std::string usage =
      "reverse [--utf8] [--offset N [--latin1-headwords]] [--no-wait] SRC DST";
  const auto a = ParseOrFail(args, {{"--utf8", "--no-wait", "--latin1-headwords"}, {"--offset"}}, 2,
                             io, usage);
  if (!a) return kExitUsage;
  const auto offset = Offset(*a, io, usage);
  if (!offset) return kExitUsage;
  // Offset 0 covers both an absent option and an explicit 0, and either is refused with
  // --latin1-headwords.
  if (a->Has("--latin1-headwords") && *offset == 0) {
    UsageError(io, "--latin1-headwords kräver --offset", usage);
    return kExitUsage;
  }
  // The offset places the new headwords in the letter files its lookups will read.
  CharacterState chars;
  chars.CodeOffset = chars.Lex1Offset = chars.Lex2Offset = *offset;
  chars.Utf8Lex = a->Has("--utf8");
  const std::string source = WithoutTrailingSeparator(a->Positionals()[0]);
  // Only the source is required to exist here; the destination goes to ReverseLexicon unchecked.
  if (!RequireLexiconFolder(io, source)) return kExitFailed;
  return RunTool(io, [&](ToolOutput& out) {
    ReverseLexicon(source, WithoutTrailingSeparator(a->Positionals()[1]), chars, out, {},
                   LockWaitFor(*a, io), a->Has("--latin1-headwords"));
  });
}

int RunInsert(const std::vector<std::string>& args, Io io) {
  const std::string usage =
      "insert [--utf8] [--force] [--no-wait] [--sep S] [--csep S] [--cont S] LIST DST";
  Args::Options options = kSeparatorOptions;
  options.flags = {"--utf8", "--force", "--no-wait"};
  const auto a = ParseOrFail(args, options, 2, io, usage);
  if (!a) return kExitUsage;
  CharacterState chars;
  chars.Utf8Lex = a->Has("--utf8");
  if (!RequireInputFile(io, a->Positionals()[0])) return kExitFailed;
  bool utf8Refused = false;
  const int rc = RunTool(io, [&](ToolOutput& out) {
    InsertList(a->Positionals()[0], WithoutTrailingSeparator(a->Positionals()[1]), Separators(*a),
               chars, out, {}, LockWaitFor(*a, io), a->Has("--force"));
    // Compared inside the lambda because the ToolOutput is gone once RunTool returns. If
    // InsertList throws, the flag stays false and no hint is printed.
    utf8Refused = out.refused && out.lastMessage == kUtf8ListRefusal;
  });
  // The hint comes after the tool's own message and names the ways forward; the status stays the
  // one RunTool gave.
  if (utf8Refused) {
    io.err << "ordvik-lex: skriv listan med to-list --ansi eller reverse-list --ansi, ange --utf8 "
              "om lexikonet är ett UTF-8-lexikon, eller --force för att sortera in den ändå\n";
  }
  return rc;
}

int RunCount(const std::vector<std::string>& args, Io io) {
  const auto a = ParseOrFail(args, {}, 1, io, "count DIR");
  if (!a) return kExitUsage;
  const std::string dir = WithoutTrailingSeparator(a->Positionals()[0]);
  if (!RequireLexiconFolder(io, dir)) return kExitFailed;
  return RunTool(io, [&](ToolOutput& out) { WordCount(dir, CharacterState{}, out); });
}

int RunCheck(const std::vector<std::string>& args, Io io) {
  const std::string usage = "check [--once] [--to-utf8] [--utf8] [--offset N] LEXDIR TEXTFILE";
  const auto a = ParseOrFail(args, {{"--once", "--to-utf8", "--utf8"}, {"--offset"}}, 2, io, usage);
  if (!a) return kExitUsage;
  const auto offset = a->IntValue("--offset", 0);
  if (!offset) return UsageError(io, "--offset kräver ett heltal", usage);
  if (!RequireLexicon(io, WithoutTrailingSeparator(a->Positionals()[0])) ||
      !RequireInputFile(io, a->Positionals()[1])) {
    return kExitFailed;
  }
  const CommandProgramFolder program(std::nullopt);
  SharedState s;
  StartForCommand(s, program.str(), a->Positionals()[0]);
  s.chars.Utf8Lex = a->Has("--utf8");
  s.chars.CodeOffset = s.chars.Lex1Offset = s.chars.Lex2Offset = *offset;
  return RunTool(io, [&](ToolOutput& out) {
    TextCheck(s, a->Positionals()[1], a->Has("--once"), a->Has("--to-utf8"), out);
  });
}

int RunMergeLists(const std::vector<std::string>& args, Io io) {
  const std::string usage =
      "merge-lists [--ansi [--force]] [--offset N] [--width W] [--sep S] FILE1 FILE2";
  const auto a =
      ParseOrFail(args, {{"--ansi", "--force"}, {"--width", "--sep", "--offset"}}, 2, io, usage);
  if (!a) return kExitUsage;
  const auto offset = Offset(*a, io, usage);
  if (!offset) return kExitUsage;
  if (!RequireInputFile(io, a->Positionals()[0]) || !RequireInputFile(io, a->Positionals()[1]))
    return kExitFailed;
  return RunTool(io, ListLineForm(*a, *offset), [&](ToolOutput& out) {
    MergeLists(a->Positionals()[0], a->Positionals()[1], a->Value("--width").value_or("40"),
               a->Value("--sep").value_or(" /"), out);
  });
}

}  // namespace ordvik::cli
