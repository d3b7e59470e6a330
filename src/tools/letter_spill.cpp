/*
 * Gathers records per letter in memory, moves them to one unnamed file when they outgrow the
 * budget, and hands a letter's records back in the order added. A record goes in through Open, the
 * Put functions and then Added; Seal ends the adding, Take collects a letter, and SpillCursor
 * decodes the fields. Runs are appended at end_, and pieces_ notes where each letter's share lies.
 */
#include "tools/letter_spill.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "base/error_text.h"
#include "base/regular_file.h"

namespace ordvik {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const fs::path& folder, const std::string& what, int error) {
  std::string message = "Arbetsfilen i ";
  message.append(folder.string()).append(" ").append(what);
  if (error != 0) message.append(" (").append(ErrorText(error)).append(")");
  throw FileReadError(message);
}

// A file without a name in the folder: nothing of it stays when the process ends. Where the
// file system cannot make one, a named file is made and its name removed at once.
int OpenUnnamed(const fs::path& folder) {
#if defined(O_TMPFILE)
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
#endif
  std::string name = (folder / ".ordvik-spill-XXXXXX").string();
  const int named = ::mkstemp(name.data());
  if (named >= 0) ::unlink(name.c_str());
  return named;
}

}  // namespace

// Writes seven bits per byte, lowest first, with the high bit set while more follow: 300 becomes
// AC 02, which Count reads back as 44 + (2 << 7).
void PutCount(std::string& out, size_t n) {
  while (n >= 0x80) {
    out.push_back(static_cast<char>(0x80 | (n & 0x7F)));
    n >>= 7;
  }
  out.push_back(static_cast<char>(n));
}

void PutText(std::string& out, std::string_view text) {
  PutCount(out, text.size());
  out.append(text);
}

size_t SpillCursor::Count() {
  size_t n = 0;
  for (int shift = 0; !rest_.empty(); shift += 7) {
    const auto byte = static_cast<unsigned char>(rest_.front());
    rest_.remove_prefix(1);
    n |= static_cast<size_t>(byte & 0x7F) << shift;
    if (byte < 0x80) break;
  }
  return n;
}

// The result points into the cursor's bytes instead of copying them, so the string behind them
// must outlive it.
std::string_view SpillCursor::Text() {
  const size_t n = std::min(Count(), rest_.size());
  const std::string_view text = rest_.substr(0, n);
  rest_.remove_prefix(n);
  return text;
}

LetterSpill::LetterSpill(fs::path folder, size_t budget)
    : folder_(std::move(folder)), budget_(budget) {}

LetterSpill::~LetterSpill() {
  if (fd_ >= 0) ::close(fd_);
}

void LetterSpill::Added(unsigned char letter) {
  any_[letter] = true;
  // opened_ is the buffer's length at Open, so only the new record is counted. Another Open in
  // between would spoil the difference.
  heldBytes_ += held_[letter].size() - opened_;
  if (heldBytes_ > budget_) WriteRun();
}

void LetterSpill::WriteRun() {
  if (fd_ < 0) {
    fd_ = OpenUnnamed(folder_);
    if (fd_ < 0) Fail(folder_, "kunde inte skapas", errno);
  }
  for (size_t letter = 0; letter < held_.size(); ++letter) {
    std::string& bytes = held_[letter];
    if (bytes.empty()) continue;
    std::string_view rest = bytes;
    while (!rest.empty()) {
      const ssize_t n = ::pwrite(fd_, rest.data(), rest.size(), static_cast<off_t>(end_));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) Fail(folder_, "kunde inte skrivas", n < 0 ? errno : ENOSPC);
      rest.remove_prefix(static_cast<size_t>(n));
      end_ += static_cast<uint64_t>(n);
    }
    // end_ has already passed the letter's bytes: 40 bytes written from offset 100 leave it at
    // 140, and the piece starts at 140 - 40.
    pieces_[letter].push_back({end_ - bytes.size(), bytes.size()});
    // The room stays for the next run: the letters fill again at about the same rate.
    bytes.clear();
  }
  heldBytes_ = 0;
}

void LetterSpill::Seal() {
  // With no run written, the records stay in memory and Take copies them from there.
  if (fd_ < 0) return;
  WriteRun();
  for (std::string& bytes : held_) std::string().swap(bytes);
}

// Pieces are copied in run order and the bytes still held come last, which keeps the order of
// adding. Taking empties the letter, so a second call returns an empty string although Has stays
// true.
std::string LetterSpill::Take(unsigned char letter) {
  uint64_t size = held_[letter].size();
  for (const Piece& p : pieces_[letter]) size += p.size;
  std::string out;
  out.resize(size);
  char* at = out.data();
  for (const Piece& p : pieces_[letter]) {
    uint64_t done = 0;
    while (done < p.size) {
      const ssize_t n = ::pread(fd_, at + done, p.size - done, static_cast<off_t>(p.offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) Fail(folder_, "kunde inte läsas", n < 0 ? errno : EIO);
      done += static_cast<uint64_t>(n);
    }
    at += p.size;
  }
  std::string& rest = held_[letter];
  if (!rest.empty()) std::memcpy(at, rest.data(), rest.size());
  heldBytes_ -= rest.size();
  std::string().swap(rest);
  pieces_[letter].clear();
  return out;
}

}  // namespace ordvik
