/*
 * Builds throwaway lexicon folders on disk for tests. A lexicon's files go through Raw to
 * TempDir::Write, and the letter files are first wrapped by Framed in the records from
 * HeaderAndEndRecords. The lexicon folder lies inside a TempDir that TempLexicon owns, so its
 * paths are good only while that object lives.
 */
#include "support/temp_lexicon.h"

#include <fstream>
#include <random>
#include <stdexcept>

#include "lexicon/lexicon_files.h"

namespace ordvik::testing {

TempDir::TempDir() {
  std::random_device rd;
  const auto base = std::filesystem::temp_directory_path();
  // create_directory returns false when the name is already taken, so a collision just draws
  // another number; other errors throw at once.
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = base / ("ordvik-test-" + std::to_string(rd()));
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("no temporary folder");
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(const std::string& relative, std::string_view bytes) const {
  const auto p = path_ / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + p.string());
  return p;
}

std::string CrLf(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (auto l : lines) out.append(l).append("\r\n");
  return out;
}

std::string CrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out.append(l).append("\r\n");
  return out;
}

TempLexicon::TempLexicon(std::string name) : name_(std::move(name)) {
  std::filesystem::create_directories(root_.path() / name_);
}

std::string TempLexicon::dir() const {
  return (root_.path() / name_).string();
}

namespace {
std::string Framed(unsigned char letter, std::initializer_list<std::string_view> lines) {
  std::string body;
  for (auto l : lines) body.append(l).append("\r\n");
  const std::string all = HeaderAndEndRecords(letter);
  // Offset just past the second CR LF, where the given lines go in. In "x\r\ny\r\nz" the breaks
  // are at 1 and 4, giving 6, so the lines land before z.
  const size_t endRecord = all.find("\r\n", all.find("\r\n") + 2) + 2;
  return all.substr(0, endRecord) + body + all.substr(endRecord);
}
}  // namespace

void TempLexicon::Entry(unsigned char letter, std::initializer_list<std::string_view> lines) {
  Raw(LetterFileName(letter, kEntrySuffix), Framed(letter, lines));
  // Checked after the write above, so entries for 'a' are kept; a later Entry('a') overwrites the
  // bare file.
  if (!std::filesystem::exists(root_.path() / name_ / "aalt.lex")) {
    Raw("aalt.lex", HeaderAndEndRecords('a'));
  }
}

void TempLexicon::Comment(unsigned char letter, std::initializer_list<std::string_view> lines) {
  Raw(LetterFileName(letter, kCommentSuffix), Framed(letter, lines));
}

std::filesystem::path TempLexicon::Raw(const std::string& name, std::string_view bytes) const {
  return root_.Write(name_ + "/" + name, bytes);
}

std::set<std::string> FolderNames(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    // Subfolders count too, by name only, without descending into them.
    names.insert(e.path().filename().string());
  }
  return names;
}

}  // namespace ordvik::testing
