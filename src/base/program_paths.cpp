/*
 * Turns stored or chosen path text into folders and file paths, and answers two questions about
 * them. The string helpers work on the text alone and split only at kSeparator, so a stored path
 * has to pass through NativeSeparators first. The case-blind lookup reads the disk, while the
 * containment test compares names.
 */
#include "base/program_paths.h"

#include <algorithm>
#include <system_error>

#include "base/line_reader.h"

namespace ordvik {

std::string NativeSeparators(std::string_view storedPath) {
  std::string out(storedPath);
  std::replace(out.begin(), out.end(), '\\', kSeparator);
  return out;
}

std::string FolderPart(std::string_view path) {
  const size_t slash = path.rfind(kSeparator);
  if (slash == std::string_view::npos) return {};
  return std::string(path.substr(0, slash));
}

std::string LexiconFolderOf(std::string_view path) {
  const size_t slash = path.rfind(kSeparator);
  const size_t dot = path.rfind('.');
  // A dot before the last separator belongs to a folder: "a.b/c" has no extension.
  const bool hasExtension =
      dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
  if (hasExtension && path.substr(dot) == ".lex") return FolderPart(path);
  return std::string(path);
}

std::filesystem::path InFolder(std::string_view folder, std::string_view name) {
  if (folder.empty()) return {};
  return std::filesystem::path(std::string(folder)) / std::string(name);
}

namespace {
// Folds A to Z only; UTF-8 bytes of letters such as Å stay unchanged, so those must match exactly.
std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}
}  // namespace

bool FileExistsIgnoringCase(std::string_view folder, std::string_view name) {
  if (folder.empty()) return false;
  // An exact match spares listing the folder.
  if (FileExists(InFolder(folder, name))) return true;
  const std::string wanted = LowerAscii(name);
  std::error_code ec;
  for (std::filesystem::directory_iterator it(std::string(folder), ec), end; !ec && it != end;
       it.increment(ec)) {
    if (LowerAscii(it->path().filename().string()) == wanted && FileExists(it->path())) {
      return true;
    }
  }
  return false;
}

bool LiesInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  if (path.empty() || folder.empty()) return false;
  std::error_code ec;
  const auto normal = [&ec](const std::filesystem::path& p) {
    std::filesystem::path r = std::filesystem::absolute(p, ec).lexically_normal();
    // Left in, "/a/b/" would end in an empty element that never equals the "c" of "/a/b/c".
    if (r.has_parent_path() && r.filename().empty()) r = r.parent_path();  // a final separator
    return r;
  };
  const std::filesystem::path inner = normal(path);
  const std::filesystem::path outer = normal(folder);
  if (ec) return false;
  auto i = inner.begin();
  // Whole elements are compared, so "/a/bc" is not inside "/a/b".
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (i == inner.end() || *i != *o) return false;
  }
  // Nothing left over means both paths are the same folder.
  return i != inner.end();
}

}  // namespace ordvik
