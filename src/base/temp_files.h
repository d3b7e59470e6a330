#pragma once
// Temporary files written beside the file they will replace. Each gets a name no other run can
// hold (the target's name, a marker, the writer's process id and random letters, created
// exclusively), and its writer keeps an flock on it while it lives: a temporary file nobody
// holds locked and whose process is gone was left by a run that died, and the next run in its
// folder removes it. While a temporary file exists it is listed for the SIGINT/SIGTERM handler,
// which removes it before the process ends; against a kill, the window notes the folders it
// writes temporary files in, and its next start clears what a killed run left there.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace ordvik {

/// Every temporary file of the program has this in its name, followed by the writer's process
/// id and random letters: "aalt.lex.ordvik-tmp-4711-Q3xk9Z".
inline constexpr std::string_view kTempMarker = ".ordvik-tmp";

/// Whether `name` is a name this program gives a temporary file of `target` (both plain file
/// names): the target's name, the marker, a dash and letters, digits and dashes.
bool IsTemporaryNameOf(std::string_view name, std::string_view target);

/// An open, locked temporary file beside `target`. Moving it keeps the file; the destructor
/// closes and removes it unless Keep was called.
class TempFile {
 public:
  /// Creates the file in the folder of `target` (rights 0666 less the umask); throws
  /// std::system_error with the error of the last attempt.
  explicit TempFile(const std::filesystem::path& target);
  ~TempFile();
  TempFile(TempFile&& other) noexcept;
  TempFile& operator=(TempFile&& other) noexcept;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return fd_; }
  const std::filesystem::path& path() const { return path_; }
  /// The file stays when this object goes (it has been renamed, or a journal owns it now); the
  /// signal handler no longer removes it. The descriptor and its lock stay until destruction.
  void Keep();
  /// Closes the descriptor now; false with errno when close reported a write error.
  bool Close();

 private:
  void Release();
  std::filesystem::path path_;
  int fd_ = -1;
  int slot_ = -1;
  bool keep_ = false;
};

/// A temporary name beside `target` that no file has now, for steps that make the file by other
/// means than creating it (a hard link).
std::filesystem::path FreshTempName(const std::filesystem::path& target);

/// Removes the temporary files in `folder` that no living writer holds: regular files named as
/// this program names its temporary files, whose writer's process is gone and which nobody
/// holds locked. Files of older versions, which carried a counted name or no process id, go when
/// nobody holds them; with a `targetName`, only those of that target do (the others' names do
/// not say whether their writer lives). Nothing else is touched, and nothing while a commit
/// journal waits in the folder: its files are the next state of the lexicon. Returns how many
/// were removed.
size_t RemoveStaleTemporaries(const std::filesystem::path& folder,
                              std::string_view targetName = {});

/// The file of the program folder in which the window notes the folders it writes temporary
/// files in; its name holds no kTempMarker, so no sweep takes it for one.
inline constexpr std::string_view kTemporaryFoldersName = ".ordvik-mappar";

/// At the window's start: clears the temporary files that killed runs left in `programDir` and
/// in the folders noted in its kTemporaryFoldersName by processes that are gone, drops their
/// notes, and from now on notes every folder this process makes a temporary file in. Returns
/// how many files were removed; a record that cannot be read or written only costs the sweep.
size_t SweepTemporariesAtStart(const std::filesystem::path& programDir);

/// Installs handlers for SIGINT and SIGTERM that remove every listed temporary file and then end
/// the process by the same signal. Safe to call more than once.
void InstallTemporaryCleanupOnSignals();

/// Removes the listed temporary files; async-signal-safe, for another signal handler to call.
void RemoveListedTemporaries();

/// While one lives, SIGINT and SIGTERM wait: the handler notes the signal and the last guard to
/// go acts on it. Held across a commit, so a Ctrl-C never stops one half-way.
class SignalDeferral {
 public:
  SignalDeferral();
  ~SignalDeferral();
  SignalDeferral(const SignalDeferral&) = delete;
  SignalDeferral& operator=(const SignalDeferral&) = delete;
};

/// A path the SIGINT/SIGTERM handler removes while this object lives: a file, or a folder, which
/// goes after every listed file (so a folder of listed files goes whole). Going out of scope only
/// takes the path off the list.
class ListedForRemoval {
 public:
  ListedForRemoval(const std::filesystem::path& path, bool folder);
  ~ListedForRemoval();
  ListedForRemoval(const ListedForRemoval&) = delete;
  ListedForRemoval& operator=(const ListedForRemoval&) = delete;

 private:
  std::string path_;
  bool folder_;
  int slot_ = -1;
};

/// Flushes the folder itself to disk, so renames and removals in it survive a power failure.
/// False when the folder could not be opened or flushed.
bool FlushFolder(const std::filesystem::path& folder);

}  // namespace ordvik
