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
#include "base/codepage.h"
#include "base/error_text.h"
#include "base/line_reader.h"
#include "base/temp_files.h"
#include "base/utf8.h"
#include "cli/cli.h"
#include "lexicon/headword_sounds.h"
#include "speech/spsp_sounds.h"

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
