#pragma once
// Fixture lexicons written from a compact description into a temporary folder.

#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ordvik::testing {

/// A temporary folder, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  /// Writes bytes to a file below the folder, creating folders on the way; returns its path.
  std::filesystem::path Write(const std::string& relative, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

/// Joins lines with CR LF after each.
std::string CrLf(std::initializer_list<std::string_view> lines);
std::string CrLf(const std::vector<std::string>& lines);

/// A lexicon folder in a temporary folder. Letter files get the header record before and the
/// end record after the given lines, as the tools write them.
class TempLexicon {
 public:
  explicit TempLexicon(std::string name = "lex");
  std::string dir() const;  ///< the lexicon folder, without a trailing separator
  const TempDir& root() const { return root_; }
  /// Writes letter + "alt.lex": header record, the lines, end record. Also writes aalt.lex
  /// (header and end record only) unless it exists, so the folder counts as a full lexicon.
  void Entry(unsigned char letter, std::initializer_list<std::string_view> lines);
  void Comment(unsigned char letter, std::initializer_list<std::string_view> lines);
  /// Writes a file of the lexicon folder with exactly these bytes.
  std::filesystem::path Raw(const std::string& name, std::string_view bytes) const;

 private:
  TempDir root_;
  std::string name_;
};

/// The names of the entries of a folder, sorted.
std::set<std::string> FolderNames(const std::filesystem::path& dir);

}  // namespace ordvik::testing
