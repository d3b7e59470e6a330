#include "lexicon_generator.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <set>
#include <stdexcept>

#include "lexicon/file_letter.h"
#include "lexicon/lexicon_files.h"

namespace ordvik::bench {
namespace {

// mt19937_64 is defined bit for bit by the standard; the library's distributions are not, so the
// draws below use plain remainders.
class Draw {
 public:
  explicit Draw(uint64_t seed) : engine_(seed) {}
  size_t Below(size_t n) { return static_cast<size_t>(engine_() % n); }
  bool OneIn(size_t n) { return Below(n) == 0; }
  char Lower() { return static_cast<char>('a' + Below(26)); }

 private:
  std::mt19937_64 engine_;
};

// Letters a Swedish, German or French word may hold; none of them is a UTF-8 continuation byte,
// so a headword never looks like UTF-8 to the conversion.
constexpr unsigned char kLatin1Letters[] = {0xE4, 0xE5, 0xF6, 0xE9, 0xFC, 0xE8, 0xE7, 0xF1};

std::string Word(Draw& draw, size_t minLength, size_t maxLength) {
  std::string w;
  const size_t n = minLength + draw.Below(maxLength - minLength + 1);
  for (size_t k = 0; k < n; ++k) w.push_back(draw.Lower());
  return w;
}

// The first byte is the file letter and the second plain ASCII: a second byte above 0xC3 would
// sort after the end record.
std::string Headword(Draw& draw, unsigned char letter) {
  std::string w(1, static_cast<char>(letter));
  w.push_back(draw.Lower());
  const size_t rest = 1 + draw.Below(10);
  for (size_t k = 0; k < rest; ++k) {
    if (draw.OneIn(14)) {
      w.push_back(static_cast<char>(kLatin1Letters[draw.Below(std::size(kLatin1Letters))]));
    } else {
      w.push_back(draw.Lower());
    }
  }
  if (draw.OneIn(40)) w.append(" ").append(Word(draw, 2, 8));  // a phrase
  return w;
}

std::string Translation(Draw& draw) {
  std::string t = Word(draw, 3, 9);
  if (draw.OneIn(3)) t.append(" ").append(Word(draw, 2, 8));
  return t;
}

std::string CommentLine(Draw& draw) {
  std::string c = Word(draw, 2, 9);
  const size_t words = 2 + draw.Below(8);
  for (size_t k = 0; k < words; ++k) c.append(" ").append(Word(draw, 1, 9));
  return c;
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string Dotted(std::string_view word) {
  std::string line(1, '.');
  return line.append(word);
}

void AppendLine(std::string& out, std::string_view line) {
  out.append(line).append("\r\n");
}

}  // namespace

ScratchFolder::ScratchFolder(std::string_view prefix) {
  std::random_device rd;
  const auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = base / (std::string(prefix) + std::to_string(rd()));
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("no temporary folder");
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

WrittenLexicon WriteLexicon(const std::filesystem::path& folder, const LexiconShape& shape) {
  Draw draw(shape.seed);
  const CharacterState latin1;
  WrittenLexicon lex;
  const size_t perLetter = static_cast<size_t>(shape.headwords) / kStandardLetters.size();

  for (const unsigned char letter : kStandardLetters) {
    WrittenLetterFiles files;
    files.letter = letter;
    files.entryPath = LetterFilePath(folder.string(), letter, kEntrySuffix).string();
    files.commentPath = LetterFilePath(folder.string(), letter, kCommentSuffix).string();

    std::set<std::string> unique;
    while (unique.size() < perLetter) {
      std::string w = Headword(draw, letter);
      if (FileLetterOf(w, LetterMode::Primary, latin1) != letter) {
        throw std::logic_error("generated headword outside its letter file");
      }
      unique.insert(std::move(w));
    }
    // All headwords of the file share their first byte, so byte order is sort-key order.
    const std::vector<std::string> headwords(unique.begin(), unique.end());

    const std::string frame = HeaderAndEndRecords(letter);
    const size_t headerEnd = frame.find("\r\n", frame.find("\r\n") + 2) + 2;
    std::string entry = frame.substr(0, headerEnd);
    const std::string letterText(1, static_cast<char>(letter));
    files.records.push_back({letterText, SortKey(Dotted(letterText)), frame.find("\r\n") + 2});

    std::vector<std::string> comments;
    for (const std::string& w : headwords) {
      const std::string line = Dotted(w);
      AppendLine(entry, line);
      files.records.push_back({w, SortKey(line), entry.size()});
      const size_t contentLines = 1 + draw.Below(6);
      for (size_t k = 0; k < contentLines; ++k) AppendLine(entry, Translation(draw));

      if (draw.OneIn(static_cast<size_t>(shape.commentOneIn))) {
        std::string record;
        AppendLine(record, line);
        if (draw.OneIn(10)) AppendLine(record, std::string("@@").append(Word(draw, 4, 12)));
        const size_t commentLines = 1 + draw.Below(3);
        for (size_t k = 0; k < commentLines; ++k) AppendLine(record, CommentLine(draw));
        comments.push_back(std::move(record));
      }
    }
    const std::string endHeadword =
        frame.substr(headerEnd, frame.find("\r\n", headerEnd) - headerEnd);
    files.records.push_back(
        {endHeadword.substr(1), SortKey(endHeadword), entry.size() + endHeadword.size() + 2});
    entry += frame.substr(headerEnd);
    for (size_t k = 1; k < files.records.size(); ++k) {
      if (!KeyLess(files.records[k - 1].key, files.records[k].key)) {
        throw std::logic_error("generated entry file out of order");
      }
    }

    // Comment records stand in any order in their file.
    for (size_t k = comments.size(); k > 1; --k)
      std::swap(comments[k - 1], comments[draw.Below(k)]);
    std::string comment = frame.substr(0, headerEnd);
    for (const std::string& record : comments) comment += record;
    comment += frame.substr(headerEnd);

    WriteFile(files.entryPath, entry);
    WriteFile(files.commentPath, comment);
    files.entrySize = entry.size();
    files.commentSize = comment.size();
    lex.headwords += headwords.size();
    lex.commentRecords += comments.size();
    lex.letters.push_back(std::move(files));
  }
  return lex;
}

size_t StopRecord(const WrittenLetterFiles& files, std::string_view word) {
  std::string key = Dotted(word);
  key[1] = 'A';
  const auto& r = files.records;
  const auto it = std::find_if(r.begin(), r.end(),
                               [&](const WrittenRecord& rec) { return !KeyLess(rec.key, key); });
  // A word above the end record's key reads the whole file, as the end record does.
  return it == r.end() ? r.size() - 1 : static_cast<size_t>(it - r.begin());
}

size_t EntryBytesToScan(const WrittenLetterFiles& files, std::string_view word) {
  const size_t stop = StopRecord(files, word);
  // The scan compares the header's key before reading any record: a word whose key is not above
  // it reads the header line alone.
  if (stop == 0) return files.records[0].headwordEnd;
  if (stop + 1 == files.records.size()) return files.entrySize;
  return files.records[stop + 1].headwordEnd;
}

}  // namespace ordvik::bench
