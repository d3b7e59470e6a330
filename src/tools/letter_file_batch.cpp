#include "tools/letter_file_batch.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "base/atomic_file_writer.h"
#include "base/commit_journal.h"
#include "base/error_text.h"
#include "base/line_reader.h"
#include "tools/letter_file_update.h"

namespace ordvik {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const fs::path& path, const std::string& what, int error) {
  std::string message = "Filen ";
  message.append(path.string()).append(" kunde inte skrivas: ").append(what);
  if (error != 0) message.append(" (").append(ErrorText(error)).append(")");
  throw FileReadError(message);
}

// One write may take only part of the bytes: if 4 of 10 go out, the loop goes on with the last 6.
// An interrupted call is retried, and a return of 0 counts as failure, so the loop cannot spin.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

void LetterFileBatch::Add(const fs::path& path, std::string_view bytes, bool keepBackup) {
  Begin(path, keepBackup);
  Append(bytes);
  End();
}

void LetterFileBatch::Begin(const fs::path& path, bool keepBackup) {
  for (auto it = staged_.begin(); it != staged_.end(); ++it) {
    if (it->path == path) {
      staged_.erase(it);
      break;
    }
  }
  std::string why;
  const auto target = ResolveWriteTarget(path, why);
  if (!target) Fail(path, why, 0);
  try {
    staged_.push_back({path, *target, TempFile(*target), keepBackup});
  } catch (const std::system_error& e) {
    Fail(path, "ingen tillfällig fil", e.code().value());
  }
}

void LetterFileBatch::Append(std::string_view bytes) {
  const Staged& s = staged_.back();
  if (!WriteAll(s.temp.fd(), bytes)) Fail(s.path, "skrivningen misslyckades", errno);
}

void LetterFileBatch::End() {
  const int fd = staged_.back().temp.fd();
#if defined(__linux__)
  // Start writing it out now, so that Commit waits for data already on its way.
  ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

void LetterFileBatch::Commit() {
  // One journal in each folder a file is replaced in (a letter file linked elsewhere is
  // replaced in the folder of the file it names), naming only files of that folder: a journal
  // is obeyed only so far.
  std::vector<std::pair<fs::path, std::vector<PendingRename>>> byFolder;
  for (Staged& s : staged_) {
    if (::fsync(s.temp.fd()) != 0) Fail(s.path, "skrivningen misslyckades", errno);
    std::error_code ec;
    const auto old = fs::status(s.target, ec);
    // The new file keeps the rights the old one had.
    if (!ec && fs::exists(old)) fs::permissions(s.temp.path(), old.permissions(), ec);
    const fs::path parent = s.target.has_parent_path() ? s.target.parent_path() : fs::path(".");
    // One folder reached by two spellings must get one journal, not two under one name.
    fs::path folder = fs::canonical(parent, ec);
    if (ec) folder = parent;
    auto it = std::find_if(byFolder.begin(), byFolder.end(),
                           [&](const auto& entry) { return entry.first == folder; });
    if (it == byFolder.end()) it = byFolder.insert(byFolder.end(), {folder, {}});
    it->second.push_back({folder / s.temp.path().filename(), folder / s.target.filename(),
                          s.keepBackup ? folder / BackupPath(s.target).filename() : fs::path()});
  }
  if (byFolder.empty()) return;
  const SignalDeferral deferral;
  // Every journal is in place before the first rename, so a kill anywhere among the renames
  // leaves each folder's rest to its journal.
  for (const auto& [folder, renames] : byFolder) WriteCommitJournal(folder, renames);
  // The journals own the new files now: whatever happens, they stay for them.
  for (Staged& s : staged_) s.temp.Keep();
  for (const auto& [folder, renames] : byFolder) ApplyCommitJournal(folder, renames);
  staged_.clear();
}

}  // namespace ordvik
