/*
 * Reads the viewer's settings and rewrites its window count, working on the file as a list of
 * lines. Reading and counting both normalise the list first, so index 0 is the count and the
 * address follows at index 1.
 */
#include "viewer_settings.h"

#include <algorithm>

#include "base/atomic_file_writer.h"
#include "base/int_reader.h"
#include "base/line_reader.h"

namespace ordvik {
namespace {

std::vector<std::string> Lines(std::string_view bytes) {
  std::vector<std::string> lines;
  ForEachLine(bytes, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

// The file's lines with the count line first, inserted when the file has none.
std::vector<std::string> WithCountLine(std::string_view bytes) {
  std::vector<std::string> lines = Lines(bytes);
  // A file starting "sida.html", "40" gets "0" in front. With no number in either line nothing is
  // inserted, and the first line stands as a count of 0.
  const bool noCountLine = !lines.empty() && !ReadStandardInt(lines[0]) && lines.size() >= 2 &&
                           ReadStandardInt(lines[1]);
  if (lines.empty() || noCountLine) lines.insert(lines.begin(), "0");
  return lines;
}

// A missing line and one that is no number give the same empty result.
std::optional<int> NumberAt(const std::vector<std::string>& lines, size_t i) {
  if (i >= lines.size()) return std::nullopt;
  return ReadStandardInt(lines[i]);
}

}  // namespace

ViewerSettings ReadViewerSettings(std::string_view bytes) {
  const std::vector<std::string> lines = WithCountLine(bytes);
  ViewerSettings v;
  v.count = std::max(0, NumberAt(lines, 0).value_or(0));
  if (lines.size() > 1) v.address = lines[1];
  v.top = NumberAt(lines, 2);
  v.left = NumberAt(lines, 3);
  v.height = NumberAt(lines, 4);
  v.width = NumberAt(lines, 5);
  return v;
}

std::string WithCountChanged(std::string_view bytes, int delta) {
  std::vector<std::string> lines = WithCountLine(bytes);
  const int count = std::max(0, NumberAt(lines, 0).value_or(0));
  // The old count is raised to 0 before delta is added: "-3" with +1 gives 1, and 0 with -1 stays
  // 0.
  lines[0] = std::to_string(std::max(0, count + delta));
  std::string out;
  for (const std::string& line : lines) out.append(line).append("\r\n");
  return out;
}

bool ChangeViewerCount(const std::filesystem::path& ini, int delta) {
  try {
    const std::string old = FileExists(ini) ? ReadWholeFile(ini) : std::string();
    AtomicFileWriter file(ini);
    file.Write(WithCountChanged(old, delta));
    file.Commit();
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace ordvik
