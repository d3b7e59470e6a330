// The checks of the folders and files a command names.
#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>

#include "base/error_text.h"
#include "base/line_reader.h"
#include "cli/cli.h"

namespace ordvik::cli {
namespace fs = std::filesystem;

namespace {

// Returns false so that a check can report and give up in one statement.
bool Fail(Io io, const std::string& message) {
  io.err << "ordvik-lex: " << message << "\n";
  return false;
}

}  // namespace

// Tests existence, then kind, then permissions, so the message names the first thing that is
// wrong. The error code passed to status only keeps it from throwing.
bool RequireLexiconFolder(Io io, const std::string& path) {
  std::error_code ec;
  const auto st = fs::status(path, ec);
  if (!fs::exists(st)) return Fail(io, "lexikonmappen finns inte: " + path);
  if (!fs::is_directory(st)) return Fail(io, path + " är ingen mapp");
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(path.c_str()), &::closedir);
  // Listing needs read permission, opening the letter files search permission.
  if (!dir || ::access(path.c_str(), X_OK) != 0) {
    // errno comes from opendir or, if that succeeded, from access. It is read before the message
    // is built, since other calls could overwrite it.
    const std::string reason = ErrorText(errno);
    return Fail(io, "lexikonmappen " + path + " kan inte läsas (" + reason + ")");
  }
  return true;
}

bool RequireInputFile(Io io, const std::string& path) {
  std::error_code ec;
  if (!fs::exists(fs::status(path, ec))) return Fail(io, "filen finns inte: " + path);
  try {
    // Opening is itself the test; the result is dropped and the exception supplies the message.
    OpenRegularFile(path);
  } catch (const FileReadError& e) {
    return Fail(io, e.what());
  }
  return true;
}

// Existence is checked here first so that a missing path is reported as a lexicon, before the
// folder or file check words it its own way.
bool RequireLexicon(Io io, const std::string& path) {
  std::error_code ec;
  const auto st = fs::status(path, ec);
  if (!fs::exists(st)) return Fail(io, "lexikonet finns inte: " + path);
  return fs::is_directory(st) ? RequireLexiconFolder(io, path) : RequireInputFile(io, path);
}

}  // namespace ordvik::cli
