#include "base/commit_journal.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "base/error_text.h"
#include "base/folder_lock.h"
#include "base/temp_files.h"

namespace ordvik {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFirstLine = "ordvik-journal 1";
constexpr std::string_view kLastLine = "slut";

std::string PathText(const fs::path& path) {
  const auto u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int error) {
  std::string message = what + " " + PathText(path);
  if (error != 0) message.append(" (").append(ErrorText(error)).append(")");
  throw FileReadError(message);
}

// A path as the journal keeps it: relative to the folder when it lies below it, so the
// journal still holds when the folder is reached by another way.
std::string StoredPath(const fs::path& folder, const fs::path& path) {
  if (path.empty()) return {};
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  const fs::path relative = absolute.lexically_relative(fs::absolute(folder, ec));
  const std::string text = relative.string();
  if (!relative.empty() && text.rfind("..", 0) != 0) return text;
  return absolute.string();
}

fs::path ReadPath(const fs::path& folder, const std::string& stored) {
  if (stored.empty()) return {};
  const fs::path p(stored);
  return p.is_absolute() ? p : folder / p;
}

// Tab, line ends and "%" inside a name are written as %XX.
std::string Escaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    if (ch == '%' || ch == '\t' || ch == '\n' || ch == '\r') {
      const auto byte = static_cast<unsigned char>(ch);
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 15]);
    } else {
      out.push_back(ch);
    }
  }
  return out;
}

std::optional<std::string> Unescaped(std::string_view text) {
  const auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int hi = digit(text[i + 1]);
    const int lo = digit(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  return out;
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

void WriteAll(int fd, std::string_view bytes, const fs::path& path) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail("Journalen kunde inte skrivas:", path, errno);
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void DoRename(const PendingRename& r) {
  std::error_code ec;
  // Its new file gone: this rename was done before the run stopped.
  if (!fs::exists(fs::symlink_status(r.from, ec))) return;
  if (!r.backup.empty() && fs::is_regular_file(r.to, ec)) {
    if (const std::error_code backupError = LinkAsBackup(r.to, r.backup)) {
      Fail("Säkerhetskopian kunde inte skrivas:", r.backup, backupError.value());
    }
  }
  fs::rename(r.from, r.to, ec);
  if (ec) Fail("Filen kunde inte ersättas:", r.to, ec.value());
}

}  // namespace

std::error_code LinkAsBackup(const fs::path& file, const fs::path& backup) {
  std::error_code ec;
  fs::path temp;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = FreshTempName(backup);
    ec.clear();
    fs::create_hard_link(file, temp, ec);
    if (ec != std::errc::file_exists) break;
  }
  if (ec) {
    ec.clear();
    fs::copy_file(file, temp, fs::copy_options::overwrite_existing, ec);
  }
  if (!ec) fs::rename(temp, backup, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
  }
  return ec;
}

std::string JournalBytes(const fs::path& folder, const std::vector<PendingRename>& renames) {
  std::string out(kFirstLine);
  out.push_back('\n');
  for (const PendingRename& r : renames) {
    out.append(Escaped(StoredPath(folder, r.from))).push_back('\t');
    out.append(Escaped(StoredPath(folder, r.to))).push_back('\t');
    out.append(Escaped(StoredPath(folder, r.backup))).push_back('\n');
  }
  out.append(kLastLine).push_back('\n');
  return out;
}

std::optional<std::vector<PendingRename>> ParseJournal(const fs::path& folder,
                                                       std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // cut off inside a line
    lines.push_back(bytes.substr(0, end));
    bytes.remove_prefix(end + 1);
  }
  if (lines.size() < 2 || lines.front() != kFirstLine || lines.back() != kLastLine) {
    return std::nullopt;
  }
  std::vector<PendingRename> renames;
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    const auto fields = Fields(lines[i]);
    if (fields.size() != 3) return std::nullopt;
    const auto from = Unescaped(fields[0]);
    const auto to = Unescaped(fields[1]);
    const auto backup = Unescaped(fields[2]);
    if (!from || !to || !backup || from->empty() || to->empty()) return std::nullopt;
    renames.push_back({ReadPath(folder, *from), ReadPath(folder, *to), ReadPath(folder, *backup)});
  }
  return renames;
}

void WriteCommitJournal(const fs::path& folder, const std::vector<PendingRename>& renames) {
  const fs::path journal = folder / kJournalName;
  try {
    TempFile temp(journal);
    WriteAll(temp.fd(), JournalBytes(folder, renames), journal);
    if (::fsync(temp.fd()) != 0) Fail("Journalen kunde inte skrivas:", journal, errno);
    std::error_code ec;
    fs::rename(temp.path(), journal, ec);
    if (ec) Fail("Journalen kunde inte skrivas:", journal, ec.value());
    temp.Keep();
  } catch (const std::system_error& e) {
    Fail("Journalen kunde inte skrivas:", journal, e.code().value());
  }
  if (!FlushFolder(folder)) Fail("Mappen kunde inte skrivas till disken:", folder, errno);
}

void ApplyCommitJournal(const fs::path& folder, const std::vector<PendingRename>& renames) {
  std::set<fs::path> folders{folder};
  for (const PendingRename& r : renames) {
    DoRename(r);
    folders.insert(r.to.has_parent_path() ? r.to.parent_path() : fs::path("."));
  }
  // The new names reach the disk before the journal goes; without it nothing says they must.
  for (const fs::path& f : folders) {
    if (!FlushFolder(f)) Fail("Mappen kunde inte skrivas till disken:", f, errno);
  }
  std::error_code ec;
  fs::remove(folder / kJournalName, ec);
  if (ec) Fail("Journalen kunde inte tas bort:", folder / kJournalName, ec.value());
  FlushFolder(folder);
}

bool FinishPendingCommit(const fs::path& folder) {
  const fs::path journal = folder / kJournalName;
  if (!FileExists(journal)) return false;
  const auto renames = ParseJournal(folder, ReadWholeFile(journal));
  if (!renames) {
    throw FileReadError("Journalen " + PathText(journal) +
                        " är skadad; lexikonet kan vara hälften gammalt, hälften nytt. Kontrollera "
                        "bokstavsfilerna och ta sedan bort journalen.");
  }
  ApplyCommitJournal(folder, *renames);
  return true;
}

bool FinishInterruptedCommit(const fs::path& folder) {
  if (!FileExists(folder / kJournalName)) return false;
  // A journal under a held lock belongs to a living run, in the middle of its renames.
  const auto lock = FolderLock::TryTake(folder);
  if (!lock) return false;
  const bool finished = FinishPendingCommit(folder);
  RemoveStaleTemporaries(folder);
  return finished;
}

}  // namespace ordvik
