#pragma once
// Paths as the selection and start-up rules build them. Paths stay UTF-8 throughout: file names
// on disk are UTF-8 here, so a path is never turned into code-page bytes before a file is opened.

#include <filesystem>
#include <string>
#include <string_view>

namespace ordvik {

inline constexpr char kSeparator = '/';

/// A stored path (default lexicons, the language list) with "\" turned into this platform's
/// separator.
std::string NativeSeparators(std::string_view storedPath);

/// The path without its last element and without a trailing separator; empty when it has none.
std::string FolderPart(std::string_view path);

/// The lexicon folder a chosen path names: its folder part when its extension is exactly ".lex",
/// else the whole path (the user named a folder or a single list file).
std::string LexiconFolderOf(std::string_view path);

/// The file `name` in `folder`; an empty path for an empty folder, so that nothing is looked for
/// in whatever the current folder happens to be.
std::filesystem::path InFolder(std::string_view folder, std::string_view name);

/// Whether `path` lies inside `folder` (below it, not the folder itself) by its name, once "."
/// and ".." are taken away: where a path read from a file of the folder may lead. Relative
/// paths count from the current folder; links the folder's owner made are followed as theirs.
bool LiesInside(const std::filesystem::path& path, const std::filesystem::path& folder);

/// True when `folder` holds a file named `name`, the case of the letters aside.
bool FileExistsIgnoringCase(std::string_view folder, std::string_view name);

}  // namespace ordvik
