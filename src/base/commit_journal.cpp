#include "base/commit_journal.h"

#include <sys/stat.h>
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
// Shows that the list is whole: a journal cut off exactly between two lines would otherwise pass
// for a shorter one.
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
  // A missing backup is stored as an empty field, which ReadPath turns back into the empty path
  // DoRename takes as "keep none".
  if (path.empty()) return {};
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  // Worked out from the names alone, without following links. For the folder "/lex", "/lex/a.lex"
  // is stored as "a.lex", while "/gammal/a.lex" would become "../gammal/a.lex" and is kept
  // absolute instead.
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
      // A tab is byte 0x09, so its halves 0 and 9 give "%09". "%" needs the same treatment, or a
      // name that really contains "%09" would come back with a tab.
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
    // Two characters must follow the "%", and both must be digits as Escaped writes them, with A
    // to F in upper case; otherwise the whole text is refused.
    if (i + 2 >= text.size()) return std::nullopt;
    const int hi = digit(text[i + 1]);
    const int lo = digit(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  return out;
}

// Keeps empty fields: "a", tab, "b", tab gives "a", "b" and "", so a rename without a backup still
// has three. The views point into the caller's bytes.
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
    // One call may take only part of the bytes; the loop offers the rest again. An interrupted
    // call is simply repeated.
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail("Journalen kunde inte skrivas:", path, errno);
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

// The name of `path` when it is a plain file name of `folder`, as this program writes every
// name of a journal; nothing for a path elsewhere, below a subfolder, or "." and "..".
std::optional<std::string> PlainNameIn(const fs::path& folder, const fs::path& path) {
  const fs::path name = path.filename();
  if (name.empty() || name == "." || name == ".." || path != folder / name) return std::nullopt;
  return name.string();
}

// Whether the name holds nothing, or a regular file itself: a symbolic link is not followed.
bool AbsentOrFile(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  return S_ISREG(st.st_mode);
}

std::string BackupNameOf(std::string name) {
  name.replace(name.size() >= 3 ? name.size() - 3 : 0, 3, "bak");
  return name;
}

// The refused journal goes out of the way under a name of its own, so the next run is not
// stopped by it and the user can still read what it asked for. Empty when it could not move.
fs::path SetAside(const fs::path& folder) {
  const fs::path journal = folder / kJournalName;
  for (int n = 1; n <= 100; ++n) {
    const fs::path aside =
        folder / (std::string(kRefusedJournalName) + (n == 1 ? "" : "-" + std::to_string(n)));
    struct stat st {};
    if (::lstat(aside.c_str(), &st) == 0) continue;
    std::error_code ec;
    fs::rename(journal, aside, ec);
    if (ec) return {};
    FlushFolder(folder);
    return aside;
  }
  return {};
}

[[noreturn]] void Refuse(const fs::path& folder, const std::string& why) {
  const fs::path journal = folder / kJournalName;
  const fs::path aside = SetAside(folder);
  std::string message = "Journalen " + PathText(journal) + " har inte använts: " + why +
                        ". Programmet skriver aldrig en sådan journal; ingen fil har ändrats";
  message += aside.empty() ? ", men journalen kunde inte läggas undan: ta bort den."
                           : ", och journalen ligger kvar som " + PathText(aside) +
                                 " så att du kan se vad den begärde.";
  throw FileReadError(message);
}

void DoRename(const PendingRename& r) {
  std::error_code ec;
  // Its new file gone: this rename was done before the run stopped.
  if (!fs::exists(fs::symlink_status(r.from, ec))) return;
  // The old file is kept before the rename takes its name away. Where nothing stands at the target
  // there is nothing to keep.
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
  // A rename onto another name of the same file does nothing, and such a backup is what a run
  // killed after its backup and before its rename leaves: the temporary name must go then too.
  std::error_code ignored;
  fs::remove(temp, ignored);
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
  // The size test keeps front and back from being called on an empty list. The two marker lines
  // alone are a valid journal with no renames.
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
    // Only the backup may be empty; a rename needs both its ends.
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
    // Flushed before the file gets the journal's name, so that name does not lead to a
    // half-written list after a power cut. The folder is flushed last, to make the name itself
    // last.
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
  // A set, so a folder that receives many files is flushed once. The journal's own folder is
  // included from the start.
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

std::string JournalRefusal(const fs::path& folder, const std::vector<PendingRename>& renames,
                           JournalTargetNames targets) {
  for (const PendingRename& r : renames) {
    const auto from = PlainNameIn(folder, r.from);
    const auto to = PlainNameIn(folder, r.to);
    const auto backup =
        r.backup.empty() ? std::optional<std::string>("") : PlainNameIn(folder, r.backup);
    if (!from || !to || !backup) {
      const fs::path& outside = !from ? r.from : !to ? r.to : r.backup;
      return "den nämner " + PathText(outside) + ", som inte är en fil direkt i mappen";
    }
    // The program's own files of the folder (its lock, its journal) are nobody's target.
    if (to->rfind(".ordvik-", 0) == 0 || (targets != nullptr && !targets(*to))) {
      return "den vill ersätta " + *to + ", som inte är en bokstavsfil";
    }
    if (!IsTemporaryNameOf(*from, *to)) {
      return "den vill flytta " + *from + ", som inte är programmets tillfälliga fil till " + *to;
    }
    if (!backup->empty() && *backup != BackupNameOf(*to)) {
      return "den vill spara " + *to + " som " + *backup + ", som inte är filens säkerhetskopia";
    }
    for (const fs::path* p : {&r.from, &r.to, &r.backup}) {
      if (!p->empty() && !AbsentOrFile(*p)) {
        return "den rör " + p->filename().string() +
               ", som inte är en vanlig fil (en symbolisk länk, en mapp eller annat)";
      }
    }
  }
  return {};
}

bool FinishPendingCommit(const fs::path& folder, JournalTargetNames targets) {
  const fs::path journal = folder / kJournalName;
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(journal, ec);
  if (!fs::exists(st)) return false;
  if (!fs::is_regular_file(st)) Refuse(folder, "den är ingen vanlig fil");
  const auto renames = ParseJournal(folder, ReadWholeFile(journal));
  if (!renames) {
    throw FileReadError("Journalen " + PathText(journal) +
                        " är skadad; lexikonet kan vara hälften gammalt, hälften nytt. Kontrollera "
                        "bokstavsfilerna och ta sedan bort journalen.");
  }
  if (const std::string why = JournalRefusal(folder, *renames, targets); !why.empty()) {
    Refuse(folder, why);
  }
  ApplyCommitJournal(folder, *renames);
  return true;
}

bool FinishInterruptedCommit(const fs::path& folder, JournalTargetNames targets) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(folder / kJournalName, ec))) return false;
  // A journal under a held lock belongs to a living run, in the middle of its renames.
  const auto lock = FolderLock::TryTake(folder);
  if (!lock) return false;
  const bool finished = FinishPendingCommit(folder, targets);
  RemoveStaleTemporaries(folder);
  return finished;
}

}  // namespace ordvik
