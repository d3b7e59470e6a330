#pragma once
// Indexes of entry and comment files, kept between lookups while the file stays the same.
// A lookup that reread and split a letter file on every keystroke spends its time finding line
// ends; the index answers the same questions with binary searches and gives exactly what a
// fresh read from the file's start would give.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lexicon/index_cache.h"
#include "lexicon/lookup_state.h"
#include "text/codepage.h"

namespace ordvik {

class EntryFileIndex {
 public:
  explicit EntryFileIndex(std::string bytes);

  /// Does to the lookup state what reading the file from its start for the sort key `key`
  /// does: the record found, the content lines stored behind lookup.AccBase, the counts and
  /// LineNo. Returns the line read last (empty for an empty file).
  /// A one-letter word has the key of its letter's header record (".a" for the letter a), which
  /// the scan never reads: its lines stand in the header record after the letter line, as the
  /// tools place them, and the scan for that key reads them from there. A header record that
  /// holds only its letter leaves the state as it was.
  std::string Scan(LookupState& lookup, std::string_view key) const;
  /// The heap bytes the index holds, the file's own bytes among them.
  size_t HeldBytes() const;

 private:
  std::string ReadHeaderRecord(LookupState& lookup) const;
  struct Record {
    size_t head;          // line index of the headword line
    size_t firstContent;  // into content_
    size_t contentCount;  // non-empty content lines
  };
  std::string bytes_;
  std::vector<std::string_view> lines_;
  size_t firstHead_ = 0;  // index of the first headword line, lines_.size() when none
  std::vector<Record> records_;
  std::vector<size_t> content_;
  std::vector<std::string> keys_;
  std::vector<size_t> largestKeyUpTo_;             // [i]: a record among 1..i with the largest key
  std::vector<std::vector<size_t>> withMoreThan_;  // [k]: records with more than k lines
  size_t readable_ = 0;  // the scan never reads a record whose headword line ends the file
};

class CommentFileIndex {
 public:
  CommentFileIndex(std::string_view bytes, const CharacterState& chars);

  /// The comment lines, converted to UTF-8, of every record whose headword line equals `key`,
  /// in file order. A record ends at an empty line, a line beginning with "." or the file's
  /// last line (which is never shown); the line that ends a record is itself tested as a
  /// headword line.
  std::vector<std::string_view> CommentsOf(std::string_view key) const;
  /// The heap bytes the index holds, the converted text among them.
  size_t HeldBytes() const;

 private:
  std::string_view Line(size_t i) const {
    return std::string_view(text_).substr(spans_[i].first, spans_[i].second);
  }
  std::string text_;  // all lines, converted, one after the other
  std::vector<std::pair<size_t, size_t>> spans_;
  std::unordered_map<std::string_view, std::vector<size_t>> headwordLines_;
};

/// The index of an entry file, built on first use and again whenever the file changes.
/// Throws FileReadError when the file exists but cannot be read.
std::shared_ptr<const EntryFileIndex> EntryIndexFor(const std::filesystem::path& path,
                                                    const FileStamp& stamp);
/// The index of a comment file under the conversion state that reads it.
std::shared_ptr<const CommentFileIndex> CommentIndexFor(const std::filesystem::path& path,
                                                        const FileStamp& stamp,
                                                        const CharacterState& chars);

}  // namespace ordvik
