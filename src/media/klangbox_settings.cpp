#include "media/klangbox_settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

#include "base/line_reader.h"
#include "base/regular_file.h"

namespace ordvik {
namespace {

std::vector<std::string> AllLines(std::string_view ini) {
  std::vector<std::string> lines;
  ForEachLine(ini, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

// One stray character, a blank included, rejects the whole line. "-12" gives -12, while a lone "-"
// leaves used at 0 and gives nothing.
std::optional<int> NumberLine(const std::vector<std::string>& lines, size_t i) {
  if (i >= lines.size() || lines[i].empty()) return std::nullopt;
  int value = 0;
  size_t used = 0;
  // A geometry line is a plain decimal, perhaps negative on a screen left of the main one.
  const bool negative = lines[i][0] == '-';
  for (size_t k = negative ? 1 : 0; k < lines[i].size(); ++k, ++used) {
    const char ch = lines[i][k];
    // The limit is tested before the multiplication, so value ends at 10,000,009 at most and int
    // cannot overflow.
    if (ch < '0' || ch > '9' || value > 1'000'000) return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  if (used == 0) return std::nullopt;
  return negative ? -value : value;
}

uint32_t Little32(const unsigned char* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

}  // namespace

KlangboxOrder ParseKlangboxIni(std::string_view ini) {
  const std::vector<std::string> lines = AllLines(ini);
  KlangboxOrder order;
  if (!lines.empty()) order.mode = lines[0];
  size_t next = 1;
  if (lines.size() > 1) {
    next = 2;
    const std::string& first = lines[1];
    if (!first.empty() && first[0] != '#') order.files.push_back(first);
  }
  // Our "#" lines follow line 2 in every mode; only the list modes play them, up to the first
  // empty entry.
  const bool list = order.mode == "A" || order.mode == "B";
  bool stopped = order.files.empty();
  for (; next < lines.size() && !lines[next].empty() && lines[next][0] == '#'; ++next) {
    if (lines[next].size() < 2) stopped = true;
    if (list && !stopped) order.files.push_back(lines[next].substr(1));
  }
  order.top = NumberLine(lines, next);
  order.left = NumberLine(lines, next + 1);
  return order;
}

bool KlangboxListFinished(std::string_view ini) {
  const std::vector<std::string> lines = AllLines(ini);
  return lines.size() < 2 || lines[1].empty() || lines[1][0] == '#';
}

std::string KlangboxMarkedFinished(std::string_view ini) {
  std::vector<std::string> lines = AllLines(ini);
  if (lines.size() < 2) lines.resize(2);
  if (lines[1].empty() || lines[1][0] != '#') {
    lines[1].insert(0, 1, '#');
    size_t geometryEnd = 2;
    while (geometryEnd < lines.size() && !lines[geometryEnd].empty() &&
           lines[geometryEnd][0] == '#') {
      ++geometryEnd;
    }
    // In B, a.wav, #b.wav, 40, 700, x the "#" lines end at index 3, so the new line goes in at 5,
    // before x. A file that stops short of its geometry gets it at the end.
    geometryEnd = std::min(geometryEnd + 2, lines.size());
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(geometryEnd),
                 std::string(kKlangboxFinishedLine));
  }
  std::string out;
  for (const std::string& line : lines) out.append(line).append("\r\n");
  return out;
}

std::optional<double> WavDurationSeconds(const std::string& path) {
  FileHandle in;
  uint64_t fileSize = 0;
  try {
    in = OpenRegularFile(path);
    fileSize = OpenFileSize(in.get(), path);
  } catch (const FileReadError&) {
    return std::nullopt;
  }
  const auto readAt = [&](uint64_t at, unsigned char* into, size_t n) {
    return ::fseeko(in.get(), static_cast<off_t>(at), SEEK_SET) == 0 &&
           std::fread(into, 1, n, in.get()) == n;
  };
  std::array<unsigned char, 12> riff{};
  if (!readAt(0, riff.data(), riff.size())) return std::nullopt;
  if (std::string_view(reinterpret_cast<const char*>(riff.data()), 4) != "RIFF" ||
      std::string_view(reinterpret_cast<const char*>(riff.data()) + 8, 4) != "WAVE") {
    return std::nullopt;
  }
  uint64_t at = 12;
  uint32_t byteRate = 0;
  // Chunks in any order; a writer that streamed the file may leave the data size too large, so
  // the data is never taken to run past the end of the file.
  while (at + 8 <= fileSize) {
    std::array<unsigned char, 16> head{};
    if (!readAt(at, head.data(), 8)) return std::nullopt;
    const std::string_view id(reinterpret_cast<const char*>(head.data()), 4);
    const uint64_t size = Little32(head.data() + 4);
    if (id == "fmt ") {
      if (size < 16 || !readAt(at + 8, head.data(), 12)) return std::nullopt;
      byteRate = Little32(head.data() + 8);
    } else if (id == "data") {
      if (byteRate == 0) return std::nullopt;
      const uint64_t data = std::min(size, fileSize - (at + 8));
      return static_cast<double>(data) / byteRate;
    }
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

bool KlangboxPlaying(const std::filesystem::path& programDir) {
  const std::string lock = (programDir / kKlangboxLockName).string();
  const int fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;  // no player has ever played here
  // A shared lock for a moment: refused while a player holds its exclusive one. A player
  // starting just now retries, so the moment does not stop it.
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
  if (!held) ::flock(fd, LOCK_UN);
  ::close(fd);
  return held;
}

}  // namespace ordvik
