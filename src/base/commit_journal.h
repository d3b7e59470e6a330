#pragma once
// The commit of a run that replaces several files as one unit. The run writes each new file
// completely and flushes it; then the journal, listing every rename still to do, is put in the
// folder and flushed before the first rename and removed after the last. A run killed between
// the two leaves the journal, and whoever next takes the folder's lock finishes those renames
// before anything else, so the folder never stays half old, half new.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/line_reader.h"

namespace ordvik {

/// The journal's name in the folder it commits to.
inline constexpr std::string_view kJournalName = ".ordvik-journal";
/// What a journal that is refused is renamed to, for the user to look at.
inline constexpr std::string_view kRefusedJournalName = ".ordvik-journal.avvisad";

/// The names a journal may rename onto, in its own folder: a lexicon folder's letter files.
/// Null lets any plain file name of the folder be a target.
using JournalTargetNames = bool (*)(std::string_view name);

/// One rename of the commit: `from` (a complete, flushed new file) over `to`. With a `backup`
/// path, the file at `to` as it is just before the rename is kept there first.
struct PendingRename {
  std::filesystem::path from, to, backup;
};

/// Makes `backup` hold the file `file` as it is now without taking `file` from its place: a hard
/// link (a copy where links fail) under a temporary name, renamed over the old backup. The error
/// of the step that failed, if any.
std::error_code LinkAsBackup(const std::filesystem::path& file,
                             const std::filesystem::path& backup);

/// Puts the journal of the renames into `folder` and flushes it to disk. From here on the new
/// files belong to the journal: a caller must no longer remove them. Throws FileReadError
/// (Swedish) when it cannot be written; nothing has changed then.
void WriteCommitJournal(const std::filesystem::path& folder,
                        const std::vector<PendingRename>& renames);
/// Does the renames of the journal just written, flushes every folder renamed into and removes
/// the journal. Throws FileReadError when a rename fails: the journal stays for the next run.
void ApplyCommitJournal(const std::filesystem::path& folder,
                        const std::vector<PendingRename>& renames);

/// Finishes the commit a run left in `folder`, if any: renames whose new file is still there
/// are done (with their backups), the rest were done before. The caller holds the folder's
/// lock. Returns whether there was a journal; throws FileReadError when it cannot be finished.
///
/// A folder is data anyone can hand over, so its journal is obeyed only as far as this program
/// writes journals: every name a plain file name of the folder, each rename one of this
/// program's temporary files of a target onto that target (a name `targets` accepts), a backup
/// only under the target's backup name, and no symbolic link or other non-file among the files
/// it touches. A journal that asks for anything else is renamed to kRefusedJournalName, nothing
/// else changes, and FileReadError says so in Swedish.
bool FinishPendingCommit(const std::filesystem::path& folder, JournalTargetNames targets = nullptr);

/// Finishes a commit a killed run left in the folder, when no run holds the folder's lock now;
/// never waits. For the window when it takes a lexicon into use. Returns whether one was
/// finished; throws FileReadError when it could not be, or when the journal was refused.
bool FinishInterruptedCommit(const std::filesystem::path& folder,
                             JournalTargetNames targets = nullptr);

/// Why the renames cannot be a journal of this program for `folder` (empty when they can):
/// the rules FinishPendingCommit holds a journal to, on the names and on the files now there.
std::string JournalRefusal(const std::filesystem::path& folder,
                           const std::vector<PendingRename>& renames, JournalTargetNames targets);

/// The journal's bytes for the renames, and the renames read back from such bytes; paths are
/// kept relative to `folder` where they lie below it. Nullopt when the bytes are not a whole
/// journal.
std::string JournalBytes(const std::filesystem::path& folder,
                         const std::vector<PendingRename>& renames);
std::optional<std::vector<PendingRename>> ParseJournal(const std::filesystem::path& folder,
                                                       std::string_view bytes);

}  // namespace ordvik
