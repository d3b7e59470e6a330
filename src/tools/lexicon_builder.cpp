#include "tools/lexicon_builder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <system_error>
#include <unordered_map>

#include "base/codepage.h"
#include "base/error_text.h"
#include "base/latin1_bytes.h"
#include "base/line_reader.h"
#include "base/temp_files.h"
#include "lexicon/file_letter.h"
#include "lexicon/lexicon_files.h"
#include "tools/import_error.h"
#include "tools/offset_text.h"

namespace ordvik {
namespace fs = std::filesystem;
namespace {

struct Record {
  std::string headword;  // UTF-8, as first seen
  std::string line;      // "." + the headword in lexicon bytes
  unsigned char letter = 0;
  bool notHeld = false;  // a headword in the offset's script with a character it cannot hold
  std::vector<std::string> content, comments;
};

// One side of the lexicon's text: how a line of it becomes lexicon bytes.
enum class Side { Latin1, Script, Utf8 };

Side HeadwordSide(const LexiconEncoding& e) {
  if (e.utf8 || e.offset == 0) return Side::Latin1;
  return e.scriptHeadwords ? Side::Script : Side::Latin1;
}
Side TranslationSide(const LexiconEncoding& e) {
  if (e.utf8 || e.offset == 0) return Side::Latin1;
  return e.scriptHeadwords ? Side::Utf8 : Side::Script;
}
// Comments (pronunciation, glosses) are read, never typed: UTF-8 shows them right whatever the
// offset, where Latin-1 bytes would be read as the offset's letters.
Side CommentSide(const LexiconEncoding& e) {
  return e.utf8 || e.offset == 0 ? Side::Latin1 : Side::Utf8;
}

// The bytes of a text, or nullopt when the offset cannot hold it.
std::optional<std::string> ToLexiconBytes(std::string_view utf8, Side side,
                                          const LexiconEncoding& e) {
  if (e.utf8) return std::string(utf8);
  switch (side) {
    case Side::Latin1:
      return Utf8ToLatin1Bytes(utf8);
    case Side::Script:
      return Utf8ToOffsetBytes(utf8, e.offset);
    case Side::Utf8:
      break;
  }
  return std::string(utf8);
}

// A content or comment line never begins with "." (it would start a record) and is never empty
// (it would end a comment record). The blank in front keeps the text whole and visible.
// False when the line was empty or there already.
bool AddLine(std::vector<std::string>& lines, std::string line) {
  if (line.empty()) return false;
  if (line[0] == '.') line.insert(0, 1, ' ');
  if (std::find(lines.begin(), lines.end(), line) != lines.end()) return false;
  lines.push_back(std::move(line));
  return true;
}

void AddTranslation(Record& r, const std::string& utf8, const LexiconEncoding& e,
                    std::vector<LeftOutTranslation>& leftOut, LexiconCounts& counts) {
  const Side side = TranslationSide(e);
  if (side == Side::Script && !HoldsScriptLetter(utf8, e.offset)) {
    // The dictionaries explain a sense in the headword's language, at times where a
    // translation should stand ("2. biträdande präst"): no translation, but worth keeping.
    leftOut.push_back({r.headword, utf8, LeftOutReason::KeptAsComment});
    AddLine(r.comments, utf8);
    return;
  }
  if (std::optional<std::string> bytes = ToLexiconBytes(utf8, side, e)) {
    if (!AddLine(r.content, std::move(*bytes))) ++counts.repeated;
  } else {
    leftOut.push_back({r.headword, utf8, LeftOutReason::NotHeld});
  }
}

std::optional<SkipReason> WhySkipped(const Record& r, const LexiconEncoding& e,
                                     const CharacterState& chars) {
  if (r.notHeld) return SkipReason::NotInScript;
  const std::string_view bytes = std::string_view(r.line).substr(1);
  if (r.letter == '?' || LetterFileName(r.letter, kEntrySuffix).empty()) {
    return SkipReason::NoFileLetter;
  }
  if (bytes == std::string(1, static_cast<char>(r.letter)) + std::string(kEndMark)) {
    return SkipReason::ReservedLine;
  }
  if (!e.utf8) {
    // The word as the lookup gets it typed: the original, or the shown form once marks are gone.
    const std::string typed =
        HeadwordSide(e) == Side::Script ? CodePageToUtf8(bytes, chars) : r.headword;
    if (Utf8ToCodePage(typed, chars) != bytes) return SkipReason::NotTypeable;
  }
  if (r.content.empty()) return SkipReason::NoTranslation;
  return std::nullopt;
}

// Header and end record of a letter, two lines each, as every tool writes them.
std::pair<std::vector<std::string>, std::vector<std::string>> FrameOf(unsigned char letter) {
  std::vector<std::string> lines;
  ForEachLine(HeaderAndEndRecords(letter), [&](std::string_view l) { lines.emplace_back(l); });
  return {{lines[0], lines[1]}, {lines[2], lines[3]}};
}

LetterFiles BuildLetterFiles(unsigned char letter, std::vector<const Record*>& records) {
  std::vector<std::pair<std::string, const Record*>> keyed;
  keyed.reserve(records.size());
  for (const Record* r : records) keyed.emplace_back(SortKey(r->line), r);
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return KeyLess(a.first, b.first);
    return KeyLess(a.second->line, b.second->line);
  });
  const auto [header, end] = FrameOf(letter);
  LetterFiles files;
  files.entryLines = header;
  files.commentLines = header;
  // A one-letter word has the header's key, and the lookup reads it from the header record.
  for (const auto& [key, r] : keyed) {
    if (r->line.size() != 2) continue;
    for (const std::string& l : r->content) AddLine(files.entryLines, l);
    for (const std::string& l : r->comments) AddLine(files.commentLines, l);
  }
  for (const auto& [key, r] : keyed) {
    if (r->line.size() == 2) continue;
    files.entryLines.push_back(r->line);
    files.entryLines.insert(files.entryLines.end(), r->content.begin(), r->content.end());
    if (r->comments.empty()) continue;
    files.commentLines.push_back(r->line);
    files.commentLines.insert(files.commentLines.end(), r->comments.begin(), r->comments.end());
  }
  files.entryLines.insert(files.entryLines.end(), end.begin(), end.end());
  files.commentLines.insert(files.commentLines.end(), end.begin(), end.end());
  return files;
}

fs::path WithoutTrailingSeparator(const fs::path& p) {
  return p.has_filename() ? p : p.parent_path();
}

std::string CrLfJoined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out.append(l).append("\r\n");
  return out;
}

// The name of a folder an import of `dst` writes into: hidden, and never dst + "a" or dst +
// "utv", which would be taken for extension folders.
std::string StagingPrefix(const fs::path& dst) {
  std::string prefix(1, '.');
  prefix.append(dst.filename().string()).append(".ny-");
  return prefix;
}

// Removes the folders killed imports of `dst` left beside it: those no living import holds.
void RemoveStaleStagingFolders(const fs::path& dst) {
  const fs::path parent = dst.has_parent_path() ? dst.parent_path() : fs::path(".");
  const std::string prefix = StagingPrefix(dst);
  std::error_code ec;
  std::vector<fs::path> stale;
  for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename().string().rfind(prefix, 0) != 0) continue;
    if (!it->is_directory() || it->is_symlink()) continue;
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) stale.push_back(it->path());
    ::close(fd);
  }
  for (const fs::path& p : stale) fs::remove_all(p, ec);
}

// The folder the lexicon is written into; removed with its contents unless it was renamed. Its
// writer holds an flock on it, so that a later import can tell it from one a killed run left,
// and every file in it is listed for the signal handler.
class StagingFolder {
 public:
  explicit StagingFolder(const fs::path& dst) {
    RemoveStaleStagingFolders(dst);
    const fs::path parent = dst.parent_path();
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string name = StagingPrefix(dst) + std::to_string(rd());
      const fs::path candidate = parent.empty() ? fs::path(name) : parent / name;
      std::error_code ec;
      if (fs::create_directory(candidate, ec)) {
        path_ = candidate;
        listing_ = std::make_unique<ListedForRemoval>(path_, true);
        fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ >= 0) ::flock(fd_, LOCK_EX | LOCK_NB);
        return;
      }
      if (ec)
        throw ImportError("Kan inte skapa en mapp bredvid " + dst.string() + ": " + ErrorText(ec));
    }
    throw ImportError("Kan inte skapa en mapp bredvid " + dst.string());
  }
  ~StagingFolder() {
    if (!path_.empty()) {
      std::error_code ec;
      fs::remove_all(path_, ec);
    }
    if (fd_ >= 0) ::close(fd_);
  }
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;

  const fs::path& path() const { return path_; }

  void Write(const fs::path& path, const std::vector<std::string>& lines) {
    files_.push_back(std::make_unique<ListedForRemoval>(path, false));
    const std::string bytes = CrLfJoined(lines);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw ImportError("Kan inte skriva filen " + path.string());
  }

  /// Renames the folder to `dst`; afterwards it is no longer removed.
  void MoveTo(const fs::path& dst) {
    std::error_code ec;
    fs::rename(path_, dst, ec);
    if (ec == std::errc::directory_not_empty || ec == std::errc::file_exists) {
      throw ImportError("Målmappen finns redan och är inte tom: " + dst.string());
    }
    if (ec)
      throw ImportError("Kan inte flytta det nya lexikonet till " + dst.string() + ": " +
                        ErrorText(ec));
    files_.clear();
    listing_.reset();
    path_.clear();
    const fs::path parent = dst.has_parent_path() ? dst.parent_path() : fs::path(".");
    FlushFolder(parent);
  }

 private:
  fs::path path_;
  int fd_ = -1;
  std::unique_ptr<ListedForRemoval> listing_;
  std::vector<std::unique_ptr<ListedForRemoval>> files_;
};

}  // namespace

LexiconPlan PlanLexicon(const std::vector<ImportedEntry>& entries,
                        const LexiconEncoding& encoding) {
  CharacterState chars;
  chars.Utf8Lex = encoding.utf8;
  if (!encoding.utf8) chars.CodeOffset = chars.Lex1Offset = chars.Lex2Offset = encoding.offset;
  LexiconPlan plan;
  LexiconCounts& counts = plan.counts;
  std::vector<Record> records;
  std::unordered_map<std::string, size_t> byLine;
  const auto lineOf = [&](const std::string& headword, bool& held) {
    const std::optional<std::string> head =
        ToLexiconBytes(headword, HeadwordSide(encoding), encoding);
    held = head.has_value();
    return std::string(".").append(head ? *head : Utf8ToLatin1Bytes(headword));
  };
  const auto addRecord = [&](const std::string& headword, std::string line, bool held) {
    Record r;
    r.headword = headword;
    r.notHeld = !held;
    r.letter = FileLetterOf(std::string_view(line).substr(1), LetterMode::Primary, chars);
    byLine.emplace(line, records.size());
    r.line = std::move(line);
    records.push_back(std::move(r));
  };
  std::vector<std::pair<size_t, const std::string*>> forms;
  for (const ImportedEntry& e : entries) {
    bool held = false;
    std::string line = lineOf(e.headword, held);
    const auto found = byLine.find(line);
    const size_t at = found != byLine.end() ? found->second : records.size();
    if (found == byLine.end()) addRecord(e.headword, std::move(line), held);
    Record& r = records[at];
    for (const std::string& c : e.comments) {
      if (auto bytes = ToLexiconBytes(c, CommentSide(encoding), encoding))
        AddLine(r.comments, std::move(*bytes));
    }
    for (const std::string& t : e.translations)
      AddTranslation(r, t, encoding, plan.leftOut, counts);
    for (const std::string& f : e.alsoFoundAs) forms.emplace_back(at, &f);
  }

  // A further form that the lookup would not bring to its record gets a copy of the record.
  const size_t headwordRecords = records.size();
  for (const auto& [at, form] : forms) {
    bool held = false;
    std::string line = lineOf(*form, held);
    const std::string mainLine = records[at].line;
    if (line == mainLine) continue;
    const unsigned char letter =
        FileLetterOf(std::string_view(line).substr(1), LetterMode::Primary, chars);
    if ((held && letter == records[at].letter && SortKey(line) == SortKey(mainLine)) ||
        byLine.count(line)) {
      ++counts.formsReached;  // through the record's own key, or a record of its own
      continue;
    }
    const std::vector<std::string> content = records[at].content, comments = records[at].comments;
    addRecord(*form, std::move(line), held);
    records.back().content = content;
    records.back().comments = comments;
  }

  std::map<unsigned char, std::vector<const Record*>> byLetter;
  for (const unsigned char letter : kStandardLetters) byLetter[letter];
  for (size_t i = 0; i < records.size(); ++i) {
    const Record& r = records[i];
    const bool form = i >= headwordRecords;
    if (const auto why = WhySkipped(r, encoding, chars)) {
      if (form) {
        counts.formsMissed.push_back({r.headword, *why});
      } else {
        plan.skipped.push_back({r.headword, *why});
        counts.ofSkipped += r.content.size();
      }
      continue;
    }
    byLetter[r.letter].push_back(&r);
    if (form) {
      ++counts.formRecords;
    } else {
      ++plan.headwords;
      counts.translationsHeld += r.content.size();
    }
  }
  for (auto& [letter, list] : byLetter) plan.letters[letter] = BuildLetterFiles(letter, list);
  return plan;
}

void CheckNewLexiconTarget(const fs::path& target) {
  const fs::path dst = WithoutTrailingSeparator(target);
  std::error_code ec;
  const fs::file_status st = fs::status(dst, ec);
  if (st.type() == fs::file_type::not_found) return;
  if (ec) throw ImportError("Kan inte undersöka " + dst.string() + ": " + ErrorText(ec));
  if (!fs::is_directory(st))
    throw ImportError("Målet finns redan och är ingen mapp: " + dst.string());
  const bool empty = fs::is_empty(dst, ec);
  if (ec) throw ImportError("Kan inte läsa mappen " + dst.string() + ": " + ErrorText(ec));
  if (!empty) throw ImportError("Målmappen finns redan och är inte tom: " + dst.string());
}

void WriteNewFolder(const std::vector<NamedLines>& files, const fs::path& target) {
  const fs::path dst = WithoutTrailingSeparator(target);
  CheckNewLexiconTarget(dst);
  if (dst.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(dst.parent_path(), ec);
    if (ec) {
      throw ImportError("Kan inte skapa mappen " + dst.parent_path().string() + ": " +
                        ErrorText(ec));
    }
  }
  StagingFolder staging(dst);
  for (const NamedLines& file : files) {
    if (file.name.empty()) continue;  // a letter that names no file
    staging.Write(staging.path() / file.name, *file.lines);
  }
  staging.MoveTo(dst);
}

void WriteNewLexicon(const LexiconPlan& plan, const fs::path& target) {
  std::vector<NamedLines> files;
  for (const auto& [letter, letterFiles] : plan.letters) {
    files.push_back({LetterFileName(letter, kEntrySuffix), &letterFiles.entryLines});
    files.push_back({LetterFileName(letter, kCommentSuffix), &letterFiles.commentLines});
  }
  WriteNewFolder(files, target);
}

}  // namespace ordvik
