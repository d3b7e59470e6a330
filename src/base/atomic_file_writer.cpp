#include "base/atomic_file_writer.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace ordvik {
namespace {

std::string PathText(const std::filesystem::path& path) {
  const auto u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

// Large writes go straight through; a big buffer keeps many small ones from costing a call each.
constexpr size_t kBufferSize = 1 << 20;

}  // namespace

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& target) : target_(target) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  if (!fs::is_directory(folder, ec)) Fail("mappen finns inte");
  if (fs::is_directory(target, ec)) Fail("namnet är en mapp");
  // "x" refuses an existing name, so two writers never share a temporary file.
  int openError = 0;
  for (int n = 0; n < 100 && !file_; ++n) {
    temp_ = folder / (target.filename().string() + ".ordvik-tmp" + std::to_string(n));
    file_.reset(std::fopen(temp_.string().c_str(), "wbx"));
    if (!file_) {
      openError = errno;
      if (openError != EEXIST) break;
    }
  }
  if (!file_) {
    temp_.clear();
    Fail("kan inte skapa en fil i mappen (" + std::string(std::strerror(openError)) + ")");
  }
  std::setvbuf(file_.get(), nullptr, _IOFBF, kBufferSize);
}

AtomicFileWriter::~AtomicFileWriter() {
  if (file_) {
    file_.reset();
    std::error_code ignored;
    std::filesystem::remove(temp_, ignored);
  }
}

void AtomicFileWriter::Fail(const std::string& reason) {
  if (file_) {
    file_.reset();
    std::error_code ignored;
    std::filesystem::remove(temp_, ignored);
  }
  throw FileWriteError("Kunde inte spara " + PathText(target_) + ": " + reason +
                       ". Den tidigare filen är orörd.");
}

void AtomicFileWriter::Write(std::string_view bytes) {
  if (!file_) Fail("filen är redan stängd");
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) {
    Fail("skrivningen misslyckades (" + std::string(std::strerror(errno)) + ")");
  }
}

void AtomicFileWriter::Commit() {
  namespace fs = std::filesystem;
  if (!file_) Fail("filen är redan stängd");
  bool flushed = std::fflush(file_.get()) == 0;
#if defined(_WIN32)
  flushed = flushed && _commit(_fileno(file_.get())) == 0;
#else
  flushed = flushed && fsync(fileno(file_.get())) == 0;
#endif
  const int flushError = errno;
  const bool closed = std::fclose(file_.release()) == 0;
  if (!flushed || !closed) {
    std::error_code ignored;
    fs::remove(temp_, ignored);
    Fail("skrivningen misslyckades (" + std::string(std::strerror(flushError)) + ")");
  }
  std::error_code ec;
  const auto old = fs::status(target_, ec);
  if (!ec && fs::exists(old)) fs::permissions(temp_, old.permissions(), ec);
  fs::rename(temp_, target_, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp_, ignored);
    Fail("filen kunde inte ersättas (" + ec.message() + ")");
  }
}

}  // namespace ordvik
