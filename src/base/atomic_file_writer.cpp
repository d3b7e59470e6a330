/*
 * Bytes go through a buffered stream into a temporary file, which takes the target's name only at
 * the end. The constructor follows links to the real file and opens the stream. Write and
 * StartWriteOut may then alternate freely until one Commit, which closes the stream. Errors up to
 * and including the rename go through Fail, which drops stream and temporary file and throws, so
 * any later call finds the writer closed.
 */
#include "base/atomic_file_writer.h"
#include "base/error_text.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace ordvik {
namespace {

namespace fs = std::filesystem;

std::string PathText(const fs::path& path) {
  const auto u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

// Large writes go straight through; a big buffer keeps many small ones from costing a call each.
constexpr size_t kBufferSize = 1 << 20;

// As many links as the system itself follows before it gives up.
constexpr int kMaxLinks = 40;

}  // namespace

std::optional<fs::path> ResolveWriteTarget(const fs::path& target, std::string& why) {
  fs::path path = target;
  for (int hops = 0;; ++hops) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(path, ec);
    // Tested before ec, which may also be set for a missing name: a new file, or the missing end
    // of a link, is a usable target.
    if (st.type() == fs::file_type::not_found) return path;
    if (ec) {
      why = "namnet kan inte undersökas (" + ErrorText(ec) + ")";
      return std::nullopt;
    }
    if (fs::is_regular_file(st)) return path;
    if (fs::is_directory(st)) {
      why = "namnet är en mapp";
      return std::nullopt;
    }
    if (!fs::is_symlink(st)) {
      why = "namnet är ingen vanlig fil";
      return std::nullopt;
    }
    // Forty links are followed; if the path reached with hops at 40 is still a link, it is
    // refused.
    if (hops == kMaxLinks) {
      why = "de symboliska länkarna går runt";
      return std::nullopt;
    }
    const fs::path link = fs::read_symlink(path, ec);
    if (ec) {
      why = "länken kan inte läsas (" + ErrorText(ec) + ")";
      return std::nullopt;
    }
    // A relative link counts from the folder holding it: /a/b/x pointing to ../c gives /a/b/../c.
    path = link.is_absolute() ? link : path.parent_path() / link;
  }
}

AtomicFileWriter::AtomicFileWriter(const fs::path& target) : target_(target) {
  std::string why;
  const auto resolved = ResolveWriteTarget(target, why);
  if (!resolved) Fail(why);
  resolved_ = *resolved;
  std::error_code ec;
  const fs::path folder = resolved_.has_parent_path() ? resolved_.parent_path() : fs::path(".");
  if (!fs::is_directory(folder, ec)) Fail("mappen finns inte");
  // What killed runs left in the folder goes: this target's leftovers, and those of any
  // target whose writer is gone.
  RemoveStaleTemporaries(folder, resolved_.filename().string());
  try {
    temp_.emplace(resolved_);
  } catch (const std::system_error& e) {
    Fail("kan inte skapa en fil i mappen (" + std::string(ErrorText(e.code().value())) + ")");
  }
  // The stream gets its own descriptor, so fclose leaves temp_->fd() open.
  const int fd = ::fcntl(temp_->fd(), F_DUPFD_CLOEXEC, 0);
  if (fd >= 0) file_.reset(::fdopen(fd, "wb"));
  if (!file_) {
    if (fd >= 0) ::close(fd);
    Fail("kan inte skapa en fil i mappen (" + std::string(ErrorText(errno)) + ")");
  }
  std::setvbuf(file_.get(), nullptr, _IOFBF, kBufferSize);
}

AtomicFileWriter::~AtomicFileWriter() = default;

// Its message promises an untouched old file, so it may be called only before the rename has
// succeeded.
void AtomicFileWriter::Fail(const std::string& reason) {
  file_.reset();
  temp_.reset();
  throw FileWriteError("Kunde inte spara " + PathText(target_) + ": " + reason +
                       ". Den tidigare filen är orörd.");
}

void AtomicFileWriter::Write(std::string_view bytes) {
  if (!file_) Fail("filen är redan stängd");
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) {
    Fail("skrivningen misslyckades (" + std::string(ErrorText(errno)) + ")");
  }
}

void AtomicFileWriter::StartWriteOut() {
  if (!file_) Fail("filen är redan stängd");
  // Empties the stream's buffer first, since the kernel can only start writing bytes it has
  // received.
  if (std::fflush(file_.get()) != 0) {
    Fail("skrivningen misslyckades (" + std::string(ErrorText(errno)) + ")");
  }
#if defined(__linux__)
  ::sync_file_range(fileno(file_.get()), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

void AtomicFileWriter::Commit() {
  if (!file_) Fail("filen är redan stängd");
  bool flushed = std::fflush(file_.get()) == 0 && ::fsync(fileno(file_.get())) == 0;
  // Saved at once, because fclose may overwrite errno.
  const int flushError = errno;
  // release() gives up ownership, so Closer cannot close the stream a second time.
  const bool closed = std::fclose(file_.release()) == 0;
  if (!flushed || !closed) {
    Fail("skrivningen misslyckades (" + std::string(ErrorText(flushError)) + ")");
  }
  std::error_code ec;
  const auto old = fs::status(resolved_, ec);
  // A new target has no rights to copy. A failure here does not stop the commit, as the rename
  // sets ec anew.
  if (!ec && fs::exists(old)) fs::permissions(temp_->path(), old.permissions(), ec);
  // A Ctrl-C now would leave the old file in place and the rename undone, never half of it.
  const SignalDeferral deferral;
  fs::rename(temp_->path(), resolved_, ec);
  if (ec) Fail("filen kunde inte ersättas (" + ErrorText(ec) + ")");
  temp_->Keep();
  temp_.reset();
  const fs::path folder = resolved_.has_parent_path() ? resolved_.parent_path() : fs::path(".");
  // Thrown without Fail, since the target has already been replaced.
  if (!FlushFolder(folder)) {
    throw FileWriteError("Kunde inte spara " + PathText(target_) +
                         ": mappen kunde inte skrivas till disken (" + ErrorText(errno) + ")");
  }
}

}  // namespace ordvik
