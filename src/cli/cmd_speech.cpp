// The spelled-speech commands: "speak" runs the reader over a text without a window, printing
// the sounds of each unit; "make-sounds" and "make-spsp" record sounds with espeak-ng.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "base/line_reader.h"
#include "base/program_paths.h"
#include "base/temp_files.h"
#include "base/utf8.h"
#include "cli/cli.h"
#include "cli/json_writer.h"
#include "editor/memory_editor.h"
#include "lexicon/lexicon_files.h"
#include "speech/spelled_speech.h"
#include "state/shared_state.h"

extern char** environ;

namespace ordvik::cli {
namespace fs = std::filesystem;

namespace {

// The reader hands its lists to no player here: the lists are what this command shows.
class NoPlayer : public ProcessStarter {
 public:
  bool StartDetached(const std::string&) override { return true; }
};

class NoDialogs : public FileDialogs {
 public:
  std::optional<std::string> Choose(const FileDialogRequest&) override { return std::nullopt; }
};

// The text as the editor holds it: lines joined by CR LF, a byte outside valid UTF-8 shown as
// its Latin-1 character.
std::string EditorText(const std::string& bytes) {
  std::string text;
  bool first = true;
  ForEachLine(bytes, [&](std::string_view line) {
    if (!first) text += "\r\n";
    first = false;
    text += BytesToDisplayUtf8(line);
  });
  if (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) text += "\r\n";
  return text;
}

bool RequireFolder(Io io, const std::string& what, const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return true;
  io.err << "ordvik-lex: " << what << " finns inte: " << path << "\n";
  return false;
}

}  // namespace

int RunSpeak(const std::vector<std::string>& args, Io io) {
  const std::string usage =
      "speak [--lex1 DIR] [--lex2 DIR] [--program DIR] [--output-dir DIR] TEXTFILE";
  std::string error;
  const auto a = Args::Parse(args, {{}, {"--lex1", "--lex2", "--program", "--output-dir"}}, error);
  if (!a) return UsageError(io, error, usage);
  if (a->Positionals().size() != 1) return UsageError(io, "ange en textfil", usage);
  const std::string& textFile = a->Positionals()[0];
  if (!RequireInputFile(io, textFile)) return kExitFailed;
  const auto lex1 = a->Value("--lex1");
  const auto lex2 = a->Value("--lex2");
  const auto program = a->Value("--program");
  const auto outputDir = a->Value("--output-dir");
  if (lex1 && !RequireLexicon(io, WithoutTrailingSeparator(*lex1))) return kExitFailed;
  if (lex2 && !RequireLexiconFolder(io, WithoutTrailingSeparator(*lex2))) return kExitFailed;
  if (program && !RequireFolder(io, "programmappen", *program)) return kExitFailed;
  if (outputDir && !RequireFolder(io, "textens mapp", *outputDir)) return kExitFailed;

  const CommandProgramFolder programFolder(program);
  // A fresh folder holds what a new program folder starts with that the reader needs: the
  // media player's (empty) settings file. One that cannot be made is said by the first list.
  if (programFolder.Temporary()) {
    std::ofstream(fs::path(programFolder.str()) / "Klangbox.ini", std::ios::binary);
  }
  SharedState s;
  StartForCommand(s, programFolder.str(), lex1, lex2, UnnamedLex2::Default);
  if (outputDir) s.output.OutputFileDir = WithoutTrailingSeparator(*outputDir);

  MemoryEditor editor(EditorText(ReadWholeFile(textFile)));
  NoPlayer player;
  NoDialogs dialogs;
  const SpeechContext c{s, editor, player, dialogs};
  int shown = s.speech.SpokenTexts;
  const auto report = [&] {
    if (!s.lookup.Edit5.Text.empty()) throw std::runtime_error(s.lookup.Edit5.Text);
    if (s.speech.SpokenTexts == shown) return;
    shown = s.speech.SpokenTexts;
    std::vector<std::string> playlist(s.Playlist.begin() + 1,
                                      s.Playlist.begin() + 1 + s.speech.PlaylistLength);
    io.out << JsonObject().Str("unit", s.speech.EditPSp1.Text).StrArray("playlist", playlist).Done()
           << "\n";
    CheckOutput(io.out);
  };
  editor.Select(1, 0);
  Spsp1Click(c);
  report();
  // "Nästa" until a step takes nothing: the caret stays and no delimiter waits.
  for (;;) {
    const int caret = editor.Caret();
    const bool waiting = s.speech.PendingDelimiter != " ";
    ButtonPSp2Click(c);
    report();
    if (!waiting && editor.Caret() == caret) break;
  }
  return kExitOk;
}

}  // namespace ordvik::cli
