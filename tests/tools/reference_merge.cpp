/*
 * Adds single entries to letter files held as lists of lines, where a line starting with "." opens
 * a record and the lines up to the next such line are its items. ReverseLexicon and InsertList
 * read their source, find the file letter of a headword and call Rewrite, which passes the
 * backup's lines to MergeEntry or InsertEntry and writes the result back. Before and PlaceAfterAll
 * give both merges the same ordering rule. Each rewrite starts from the result of the one before
 * it, so the order of the pairs shapes the file.
 */
#include "tools/reference_merge.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "base/line_reader.h"
#include "lexicon/file_letter.h"
#include "lexicon/lexicon_files.h"
#include "tools/letter_file_update.h"

namespace ordvik::reference {

namespace fs = std::filesystem;

namespace {

// An empty line counts as an item line, not as a headword line.
bool Dot(const std::string& s) {
  return !s.empty() && s[0] == '.';
}

std::vector<std::string> ReadLines(const fs::path& p) {
  std::vector<std::string> lines;
  ForEachLine(ReadWholeFile(p), [&](std::string_view l) { lines.emplace_back(l); });
  return lines;
}

// Binary mode keeps CR LF as written on platforms that translate line ends. The last line gets its
// line end too.
void WriteLines(const fs::path& p, const std::vector<std::string>& lines) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  for (const auto& l : lines) out << l << "\r\n";
}

// T belongs before the headword line S when T, from its second byte, is not above S without
// its "." from its second byte.
bool Before(const std::string& t, const std::string& s) {
  // A one-byte T belongs before no line. For T "apa", ".apor" sets 'a' against 'o' and gives true;
  // ".apa" runs out equal and also gives true, which is how MergeEntry meets an existing record;
  // ".ap" ends first and gives false.
  if (t.size() < 2) return false;
  const std::string tail = s.size() > 2 ? s.substr(2) : "";
  for (size_t k = 1; k < t.size(); ++k) {
    if (k - 1 >= tail.size()) return false;  // S ends first
    // Bytes above 127 must compare as unsigned to sort after the ASCII letters.
    const auto x = static_cast<unsigned char>(t[k]);
    const auto y = static_cast<unsigned char>(tail[k - 1]);
    if (x != y) return y > x;
  }
  return true;  // T ends first or with S
}

std::string Lower(const std::string& s) {
  std::string out = s;
  for (auto& c : out) c = static_cast<char>(LowerLatin1(static_cast<unsigned char>(c)));
  return out;
}

bool OldLine(const std::string& s, const std::string& a) {
  return s == a || s == std::string(kCurrencySign) + a;
}

// The index of the headword line before which a headword that belongs before no record goes:
// the end record when it is the last record, else the end of the file.
size_t PlaceAfterAll(const std::vector<std::string>& b) {
  // Only the last headword line decides; an end record further up does not count. With no headword
  // line at all the size is returned, so the record is appended.
  for (size_t i = b.size(); i-- > 0;) {
    if (Dot(b[i])) return IsEndRecordLine(b[i]) ? i : b.size();
  }
  return b.size();
}

}  // namespace

std::vector<std::string> MergeEntry(const std::vector<std::string>& b, const std::string& t,
                                    const std::string& aIn) {
  std::string a = aIn;
  const size_t n = b.size();
  bool anywhere = false;
  // Two-byte headword lines are left out because the loop below copies their records whole and
  // never offers them as a place.
  for (const auto& s : b)
    if (Dot(s) && s.size() != 2 && Before(t, s)) anywhere = true;
  const size_t fallback = (!anywhere && t.size() >= 2) ? PlaceAfterAll(b) : std::string::npos;

  std::vector<std::string> p;
  size_t i = 0;
  bool searching = true;
  // Advances the same i as the main loop, so a line taken here is lost unless it is written below.
  const auto next = [&]() -> std::optional<std::string> {
    if (i < n) return b[i++];
    return std::nullopt;
  };
  while (i < n) {
    std::string s = b[i++];
    bool ended = false;
    // A record with a two-byte headword such as ".a" is copied with its items. The loop repeats
    // because another such record may follow.
    while (s.size() == 2 && s[0] == '.') {
      p.push_back(s);
      for (;;) {
        if (i >= n) {
          ended = true;
          break;
        }
        s = b[i++];
        if (Dot(s)) break;
        p.push_back(s);
      }
      if (ended) break;
    }
    if (ended) break;
    if (searching && Dot(s) && (Before(t, s) || i - 1 == fallback)) {
      searching = false;
      if (s == "." + t) {
        // Existing record.
        p.push_back(s);
        std::optional<std::string> S = next();
        const bool already = S && OldLine(*S, a);
        // A translation that already comes first in the record is cleared, which skips the loop
        // and the appends below and leaves the record as it was.
        if (already) a.clear();
        int p200 = 200;
        std::string code;
        // One or two leading digits of A are its position and are cut off: "2hus" gives "hus" with
        // p200 2. Without digits p200 stays 200, meaning no position.
        if (!a.empty() && isdigit(static_cast<unsigned char>(a[0]))) {
          code += a[0];
          a.erase(0, 1);
          if (!a.empty() && isdigit(static_cast<unsigned char>(a[0]))) {
            code += a[0];
            a.erase(0, 1);
          }
        }
        if (!code.empty()) p200 = std::stoi(code);
        int j = 0;
        while (S && !Dot(*S) && !a.empty()) {
          ++j;
          if (j == p200) p.push_back(a);
          // With no position, the old line is replaced by A on the spot, and clearing A ends the
          // loop. With a position the old line is only dropped, since A is written where j meets
          // p200.
          if (OldLine(*S, a)) {
            S = next();
            if (p200 == 200) {
              p.push_back(a);
              a.clear();
            }
          }
          if (S && *S != a && !Dot(*S)) {
            if (!IsNoTranslation(*S)) p.push_back(*S);
            S = next();
          }
        }
        // A goes last when it has no position or one beyond the items passed. Position 0 is never
        // met by j and fails here too, so A is only taken out; if one item was passed, the
        // no-translation line is written.
        if (!a.empty() && p200 > j) p.push_back(a);
        if (p200 == 0 && j == 1) p.emplace_back(kNoTranslation);
        // S has been read ahead and may be the next record's headword line, which the main loop
        // will not see again.
        if (S) p.push_back(*S);
      } else {
        p.push_back("." + t);
        p.push_back(a);
        p.push_back(s);
      }
    } else {
      p.push_back(s);
    }
  }
  if (searching && fallback == n) {
    p.push_back("." + t);
    p.push_back(a);
  }
  return p;
}

std::vector<std::string> InsertEntry(const std::vector<std::string>& b, const std::string& h,
                                     std::vector<std::string> items, bool hasTranslations) {
  const size_t n = b.size();
  // A one-byte headword stops at a two-byte headword line by length alone, since Before is false
  // for it. The equality test ignores Latin-1 case and what TrimPunct takes off.
  const auto stops = [&](const std::string& s) {
    return (h.size() >= 2 && Before(h, s)) || Lower(std::string(TrimPunct(s))) == Lower(h) ||
           (s.size() == 2 && h.size() == 1);
  };
  bool anywhere = false;
  for (const auto& s : b)
    if (Dot(s) && stops(s)) anywhere = true;
  const size_t fallback = anywhere ? std::string::npos : PlaceAfterAll(b);

  std::vector<std::string> out;
  std::string last;
  const auto write = [&](const std::string& x) {
    out.push_back(x);
    last = x;
  };
  const auto newRecord = [&] {
    // An entry without translations opens no record. InsertList passes the same flag for the
    // comment file, so such an entry's comments go only into a record already there.
    if (!hasTranslations) return;
    if ("." + h != last) write("." + h);
    for (const auto& item : items)
      if (!item.empty() && item != last) write(item);
  };
  bool searching = true;
  size_t i = 0;
  while (i < n) {
    const std::string s = b[i];
    if (Dot(s) && searching) {
      bool exists = false;
      if (h.size() >= 2 && Before(h, s)) searching = false;
      if (Lower(std::string(TrimPunct(s))) == Lower(h)) searching = false, exists = true;
      if (s.size() == 2 && h.size() == 1) searching = false, exists = true;
      if (i == fallback) searching = false;
      if (!searching && !exists) newRecord();
      if (exists) {
        if (!s.empty() && s != last) write(s);
        // Items the record already holds are struck from the list. These lines do not update last,
        // so the first new item is compared with the headword line, not with the record's last
        // item.
        for (++i; i < n && !Dot(b[i]); ++i) {
          const std::string trimmed(TrimPunct(b[i]));
          items.erase(std::remove(items.begin(), items.end(), trimmed), items.end());
          if (!b[i].empty()) out.push_back(b[i]);
        }
        for (const auto& item : items)
          if (!item.empty() && item != last) write(item);
        continue;
      }
    }
    if (!s.empty() && s != last) write(s);
    ++i;
  }
  if (searching && fallback == n) newRecord();
  return out;
}

namespace {

// Moves the letter file to its backup and writes it anew from the backup, as every rewrite
// does; a missing letter file is created first.
template <typename Fn>
void Rewrite(const std::string& folder, unsigned char letter, std::string_view suffix, Fn&& fn) {
  const fs::path p = LetterFilePath(folder, letter, suffix);
  EnsureLetterFile(p, letter);
  // Stops before the letter file is overwritten when there is no new backup to merge from.
  if (!LetterFileBackup(p)) throw std::runtime_error("no backup of " + p.string());
  WriteLines(p, fn(ReadLines(BackupPath(p))));
}

}  // namespace

void ReverseLexicon(const std::string& source, const std::string& target,
                    const CharacterState& chars) {
  PrepareLetterFiles(target);
  // The first nine standard letters are not read as sources, and the loop relies on the table
  // holding '{' to end.
  for (auto it = kStandardLetters.begin() + 9; *it != '{'; ++it) {
    const fs::path path = LetterFilePath(source, *it, kEntrySuffix);
    if (!FileExists(path)) continue;
    const std::vector<std::string> lines = ReadLines(path);
    size_t i = 0;
    while (i < lines.size() && !Dot(lines[i])) ++i;
    if (i == lines.size()) continue;
    std::string look = lines[i++];
    bool eof = false;
    while (i < lines.size()) {
      // ReadNextEntry
      const std::string head = look.substr(0, 255);
      std::vector<std::string> ts;
      do {
        const auto read = [&] {
          if (i < lines.size()) {
            look = lines[i++];
          } else {
            eof = true;
            look.clear();
          }
        };
        read();
        while ((look.empty() || static_cast<unsigned char>(look[0]) < 33) && !eof) read();
        while (!look.empty() && static_cast<unsigned char>(look.back()) < 33) look.pop_back();
        // Lines are cut to 250 bytes, and translations after the 103rd are read but not kept.
        look = look.substr(0, 250);
        if (Dot(look)) break;
        if (!look.empty() && ts.size() < 103) ts.push_back(look);
      } while (!eof);

      if (!Dot(head) || head.size() == 1) continue;
      const std::string h = head.substr(1);
      for (const auto& t : ts) {
        // At the end of the file look is empty, so the last record's pairs are skipped. When that
        // is the end record, its marker text does not become a headword.
        if (!Dot(look)) continue;
        const unsigned char x = FileLetterOf(t, LetterMode::Primary, chars);
        // A letter that is a blank, a dot or a control byte gets no new file: unless the
        // target has one, its pair is skipped.
        const bool unfit = x <= ' ' || (x >= 0x7F && x <= 0xA0) || x == '.';
        if (LetterFileName(x, kEntrySuffix).empty() ||
            (unfit && !FileExists(LetterFilePath(target, x, kEntrySuffix))))
          continue;
        Rewrite(target, x, kEntrySuffix, [&](const auto& b) { return MergeEntry(b, t, h); });
      }
    }
  }
}

void InsertList(const std::string& list, const std::string& target, const SeparatorTexts& seps,
                const CharacterState& chars) {
  PrepareLetterFiles(target);
  ListReader reader(list, *ReaderSeparators(seps, chars));
  std::optional<ListEntry> e;
  while (reader.Next(e)) {
    if (!e || e->headword.empty()) continue;
    const unsigned char x = FileLetterOf(e->headword, LetterMode::Primary, chars);
    if (LetterFileName(x, kEntrySuffix).empty()) continue;
    const bool hasTr = !e->translations.empty();
    // An entry without translations still rewrites the file, which drops its empty lines.
    Rewrite(target, x, kEntrySuffix,
            [&](const auto& b) { return InsertEntry(b, e->headword, e->translations, hasTr); });
    if (!e->comments.empty()) {
      Rewrite(target, x, kCommentSuffix,
              [&](const auto& b) { return InsertEntry(b, e->headword, e->comments, hasTr); });
    }
  }
}

}  // namespace ordvik::reference
