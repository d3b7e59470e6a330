// Sounds recorded with espeak-ng: "make-sounds" speaks every headword of a lexicon into its
// ljud/ folder, which the media step plays for a looked-up word; "make-spsp" records the sounds
// of spelled speech, the letters by their Swedish names, the digits, the marks and two pauses.
// espeak-ng is started without a shell and reads the text on its standard input, so no word
// ever becomes part of a command line.

#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <vector>

#include "base/atomic_file_writer.h"
#include "base/error_text.h"
#include "base/line_reader.h"
#include "base/temp_files.h"
#include "base/utf8.h"
#include "cli/cli.h"
#include "lexicon/lexicon_files.h"
#include "media/entry_media.h"
#include "text/char_tables.h"
#include "text/codepage.h"

extern char** environ;

namespace ordvik::cli {
namespace fs = std::filesystem;

namespace {

// The speech program: espeak-ng from the PATH, or the one ORDVIK_ESPEAK names (tests).
std::string EspeakProgram() {
  const char* named = std::getenv("ORDVIK_ESPEAK");
  return named && *named ? named : "espeak-ng";
}

// Writes `bytes` to a pipe whose reader may already be gone. The write then fails with EPIPE,
// which the exit status of the reader reports; the SIGPIPE it raises is held back and taken
// from this thread, so it never ends the process that called.
void WriteIgnoringBrokenPipe(int fd, std::string_view bytes) {
  sigset_t pipeOnly, before;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  sigset_t pending;
  sigpending(&pending);
  const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipeOnly, &before);
  bool broken = false;
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      broken = errno == EPIPE;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (broken && !alreadyPending) {
    const timespec none{};
    while (sigtimedwait(&pipeOnly, nullptr, &none) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

// Speaks `text` with `voice` into the WAV file `out`, written beside it and renamed into place
// so that a failed run never leaves half a sound. Throws std::runtime_error with a Swedish
// message.
void Speak(const std::string& voice, std::string_view text, const fs::path& out) {
  const fs::path part = FreshTempName(out);
  int in[2];
  if (::pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("kan inte starta espeak-ng");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  std::string program = EspeakProgram(), v = "-v", w = "-w", stdinFlag = "--stdin";
  std::string voiceArg = voice, file = part.string();
  char* argv[] = {program.data(), v.data(),         voiceArg.data(), w.data(),
                  file.data(),    stdinFlag.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  if (spawned != 0) {
    ::close(in[1]);
    throw std::runtime_error("kan inte starta " + program + ": " + ErrorText(spawned) +
                             " (Debian-paketet espeak-ng)");
  }
  std::string line(text);
  line += '\n';
  WriteIgnoringBrokenPipe(in[1], line);
  ::close(in[1]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  std::error_code ec;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fs::is_regular_file(part, ec) ||
      fs::file_size(part, ec) == 0) {
    fs::remove(part, ec);
    throw std::runtime_error(program + " kunde inte tala in " + out.filename().string());
  }
  fs::rename(part, out, ec);
  if (ec) {
    fs::remove(part, ec);
    throw std::runtime_error("kan inte skriva " + out.string());
  }
}

// Silence as 22050 Hz 16-bit mono PCM, the form espeak-ng writes.
std::string SilentWav(double seconds) {
  const auto le = [](uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
  };
  const auto data = static_cast<uint32_t>(seconds * 22050) * 2;
  std::string wav = "RIFF" + le(36 + data, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2);
  wav += le(22050, 4) + le(44100, 4) + le(2, 2) + le(16, 2) + "data" + le(data, 4);
  wav.append(data, '\0');
  return wav;
}

// A headword's sound: the file the media step looks for (the word without the leading "." and
// trailing blanks, named as a media file is) and the text spoken, the word's letters as the
// lexicon's charset gives them.
struct HeadwordSound {
  std::string file;
  std::string spoken;
  auto operator<=>(const HeadwordSound&) const = default;
};

std::optional<HeadwordSound> SoundOf(std::string_view headword, const CharacterState& chars) {
  std::string_view word = headword.substr(1);
  while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
  if (word.ends_with(kEndMark)) return std::nullopt;
  std::string file = MediaFileName("", word, ".wav");
  if (file.empty()) return std::nullopt;
  // A Latin-1 lexicon's word reads as its file name does; an offset shifts the letters.
  std::string spoken = chars.Utf8Lex           ? std::string(word)
                       : chars.CodeOffset == 0 ? BytesToDisplayUtf8(word)
                                               : CodePageToUtf8(word, chars);
  return HeadwordSound{std::move(file), std::move(spoken)};
}

// The headwords of every entry file of the folder, each file's header record left out.
std::vector<HeadwordSound> HeadwordsOf(const fs::path& dir) {
  // An 8-bit lexicon's letters are read under the offset its teck.tab names.
  const CharsetOfCode charset = CharsetOf(TeckTabCharsetCode(dir / "teck.tab"));
  CharacterState chars;
  chars.CodeOffset = charset.offset;
  chars.Utf8Lex = charset.utf8;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && name.size() > 7 && name.ends_with("alt.lex"))
      files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<HeadwordSound> words;
  for (const fs::path& file : files) {
    bool header = true;
    ForEachLine(ReadWholeFile(file), [&](std::string_view line) {
      if (line.empty() || line[0] != '.') return;
      if (header) {
        header = false;
        return;
      }
      if (auto sound = SoundOf(line, chars)) words.push_back(std::move(*sound));
    });
  }
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end(),
                          [](const auto& a, const auto& b) { return a.file == b.file; }),
              words.end());
  return words;
}

struct SpspSound {
  const char* name;  ///< the file name without ".wav"
  const char* said;  ///< what is spoken; empty for a pause
  double pause;
};

// The letters by their Swedish names, in both cases; the digits and marks as Swedish words.
const std::vector<SpspSound>& SpspSounds() {
  static const std::vector<SpspSound> sounds = [] {
    const std::pair<const char*, const char*> letters[] = {
        {"a", "a"},   {"b", "be"},   {"c", "se"}, {"d", "de"}, {"e", "e"},        {"f", "eff"},
        {"g", "ge"},  {"h", "hå"},   {"i", "i"},  {"j", "ji"}, {"k", "kå"},       {"l", "ell"},
        {"m", "emm"}, {"n", "enn"},  {"o", "o"},  {"p", "pe"}, {"q", "ku"},       {"r", "ärr"},
        {"s", "ess"}, {"t", "te"},   {"u", "u"},  {"v", "ve"}, {"w", "dubbelve"}, {"x", "ex"},
        {"y", "y"},   {"z", "säta"}, {"å", "å"},  {"ä", "ä"},  {"ö", "ö"}};
    const std::pair<const char*, const char*> upper[] = {
        {"A", "a"},   {"B", "be"},   {"C", "se"}, {"D", "de"}, {"E", "e"},        {"F", "eff"},
        {"G", "ge"},  {"H", "hå"},   {"I", "i"},  {"J", "ji"}, {"K", "kå"},       {"L", "ell"},
        {"M", "emm"}, {"N", "enn"},  {"O", "o"},  {"P", "pe"}, {"Q", "ku"},       {"R", "ärr"},
        {"S", "ess"}, {"T", "te"},   {"U", "u"},  {"V", "ve"}, {"W", "dubbelve"}, {"X", "ex"},
        {"Y", "y"},   {"Z", "säta"}, {"Å", "å"},  {"Ä", "ä"},  {"Ö", "ö"}};
    const std::pair<const char*, const char*> others[] = {{"0", "noll"},
                                                          {"1", "ett"},
                                                          {"2", "två"},
                                                          {"3", "tre"},
                                                          {"4", "fyra"},
                                                          {"5", "fem"},
                                                          {"6", "sex"},
                                                          {"7", "sju"},
                                                          {"8", "åtta"},
                                                          {"9", "nio"},
                                                          {"dot", "punkt"},
                                                          {"frg", "frågetecken"},
                                                          {"utrp", "utropstecken"},
                                                          {"tgon", "tagg börjar"},
                                                          {"tgoff", "tagg slutar"},
                                                          {"nyrad", "ny rad"},
                                                          {",", "komma"},
                                                          {";", "semikolon"},
                                                          {":", "kolon"},
                                                          {"-", "bindestreck"},
                                                          {"'", "apostrof"},
                                                          {"\"", "citattecken"},
                                                          {"(", "parentes"},
                                                          {")", "slutparentes"}};
    std::vector<SpspSound> all;
    for (const auto& [name, said] : letters) all.push_back({name, said, 0});
    for (const auto& [name, said] : upper) all.push_back({name, said, 0});
    for (const auto& [name, said] : others) all.push_back({name, said, 0});
    all.push_back({"paus1", "", 0.15});
    all.push_back({"paus3", "", 0.5});
    return all;
  }();
  return sounds;
}

}  // namespace

int RunMakeSounds(const std::vector<std::string>& args, Io io) {
  const std::string usage = "make-sounds [--voice V] LEXDIR";
  std::string error;
  const auto a = Args::Parse(args, {{}, {"--voice"}}, error);
  if (!a) return UsageError(io, error, usage);
  if (a->Positionals().size() != 1) return UsageError(io, "ange en lexikonmapp", usage);
  const std::string dir = WithoutTrailingSeparator(a->Positionals()[0]);
  if (!RequireLexiconFolder(io, dir)) return kExitFailed;
  const std::string voice = a->Value("--voice").value_or("sv");
  const std::vector<HeadwordSound> words = HeadwordsOf(dir);
  const fs::path ljud = fs::path(dir) / "ljud";
  fs::create_directories(ljud);
  size_t made = 0, kept = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    const fs::path out = ljud / words[i].file;
    io.err << "\rLjud " << (i + 1) << " av " << words.size();
    io.err.flush();
    // A sound already there is the user's, or an earlier run's: kept.
    if (FileExists(out)) {
      ++kept;
      continue;
    }
    Speak(voice, words[i].spoken, out);
    ++made;
  }
  io.err << "\n";
  io.out << made << " ljud inspelade, " << kept << " fanns redan, i " << ljud.string() << "\n";
  CheckOutput(io.out);
  return kExitOk;
}

int RunMakeSpsp(const std::vector<std::string>& args, Io io) {
  const std::string usage = "make-spsp [--voice V] FOLDER";
  std::string error;
  const auto a = Args::Parse(args, {{}, {"--voice"}}, error);
  if (!a) return UsageError(io, error, usage);
  if (a->Positionals().size() != 1) return UsageError(io, "ange en mapp", usage);
  const fs::path folder = a->Positionals()[0];
  const std::string voice = a->Value("--voice").value_or("sv");
  fs::create_directories(folder);
  size_t made = 0;
  for (const SpspSound& sound : SpspSounds()) {
    const fs::path out = folder / (std::string(sound.name) + ".wav");
    if (FileExists(out)) continue;
    if (sound.pause > 0) {
      AtomicFileWriter file(out);
      file.Write(SilentWav(sound.pause));
      file.Commit();
    } else {
      Speak(voice, sound.said, out);
    }
    ++made;
  }
  io.out << made << " ljud inspelade i " << folder.string() << "\n";
  CheckOutput(io.out);
  return kExitOk;
}

}  // namespace ordvik::cli
