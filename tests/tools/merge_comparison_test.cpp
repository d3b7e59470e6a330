// The one-pass reversal and insertion against the one-at-a-time reference, on generated
// lexicons and lists full of the cases that make merging hard.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "base/line_reader.h"
#include "lexicon/lexicon_files.h"
#include "support/temp_lexicon.h"
#include "tools/letter_file_update.h"
#include "tools/lexicon_tools.h"
#include "tools/piecewise_insertion.h"
#include "tools/piecewise_reversal.h"
#include "tools/reference_merge.h"

namespace ordvik {
namespace {

namespace fs = std::filesystem;

// Pieces that collide often: mixed case, 8-bit and UTF-8 letters, bytes above the end
// record's, punctuation the insertion trims.
const char* const kFirst[] = {"h", "H", "k", "\xE4", "\xC3\xA4", "d"};
const char* const kRest[] = {
    "us",       "und", "a", "\xF6", "\xC3\xB6", "\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF",
    "\xC3\xBF", "b",   " ", ".",    "us."};
// Translations: repeats, position codes, the removal code, the currency sign, the text that a
// merge drops, one-byte words, words whose letter names a file nobody created.
const char* const kTranslations[] = {"house",
                                     "home",
                                     "House",
                                     "2home",
                                     "0house",
                                     "12dog",
                                     "1hus",
                                     "\xC2\xA4home",
                                     "Ingen \xC3\xB6vers.",
                                     "dog",
                                     "h",
                                     "hus",
                                     "hund",
                                     "k\xF6k",
                                     "\xC3\xA4ta",
                                     "\xE9t\xE9",
                                     "2",
                                     "hus.",
                                     "d\xFF"};

class Generator {
 public:
  explicit Generator(unsigned seed) : rng_(seed) {}
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool Chance(int percent) { return Pick(100) < percent; }
  template <size_t N>
  std::string From(const char* const (&pool)[N]) {
    return pool[Pick(static_cast<int>(N))];
  }

  std::string Word() {
    std::string w = From(kFirst);
    const int parts = Pick(3);
    for (int k = 0; k < parts; ++k) w += From(kRest);
    if (mixedCase_)
      for (size_t k = 1; k < w.size(); ++k)
        if (w[k] >= 'a' && w[k] <= 'z' && Chance(20)) w[k] = static_cast<char>(w[k] - 32);
    return w;
  }
  /// Letters after the first in upper case now and then: a headword then equals, in lower case,
  /// a record whose key sorts far from its own.
  void MixCase() { mixedCase_ = true; }

  // A letter file: header, records mostly in order, now and then out of order, empty lines,
  // records without content, no end record, LF line ends, a missing final line end.
  std::string LetterFile(unsigned char letter) {
    std::vector<std::vector<std::string>> records;
    const int count = Pick(12);
    for (int r = 0; r < count; ++r) {
      std::vector<std::string> rec{"." + Word()};
      const int lines = Pick(4);
      for (int k = 0; k < lines; ++k) rec.push_back(Chance(10) ? "" : From(kTranslations));
      records.push_back(rec);
    }
    std::sort(records.begin(), records.end(),
              [](const auto& a, const auto& b) { return SortKey(a[0]) < SortKey(b[0]); });
    if (Chance(30) && records.size() > 2) std::swap(records[0], records[records.size() - 1]);
    std::vector<std::string> lines;
    if (Chance(10)) lines.push_back("preamble");
    if (!Chance(10)) {
      lines.push_back("." + std::string(1, static_cast<char>(letter)));
      lines.push_back(std::string(1, static_cast<char>(letter)));
    }
    for (const auto& rec : records) lines.insert(lines.end(), rec.begin(), rec.end());
    if (Chance(10)) lines.push_back(".x");
    if (!Chance(15)) {
      lines.push_back("." + std::string(1, static_cast<char>(letter)) + std::string(kEndMark));
      lines.emplace_back(kEndContent);
    }
    if (Chance(10) && records.size() > 1) lines.push_back(".hund");
    const std::string end = Chance(15) ? "\n" : "\r\n";
    std::string bytes;
    for (const auto& l : lines) bytes += l + end;
    if (Chance(10) && !bytes.empty()) bytes.resize(bytes.size() - end.size());
    return bytes;
  }

  void Lexicon(const fs::path& dir) {
    fs::create_directories(dir);
    for (unsigned char letter : std::string("hkd\xE4"
                                            "21")) {
      if (Chance(80)) Write(dir / LetterFileName(letter, kEntrySuffix), LetterFile(letter));
      if (Chance(40)) Write(dir / LetterFileName(letter, kCommentSuffix), LetterFile(letter));
    }
  }

  std::string List() {
    std::string out;
    const int n = 5 + Pick(40);
    for (int k = 0; k < n; ++k) {
      std::string line = Chance(5) ? "x" : Word();
      const int items = Pick(4);
      for (int i = 0; i < items; ++i) line += (Chance(25) ? " \\ " : " / ") + From(kTranslations);
      if (Chance(5)) line += " / hou+\r\nse";
      out += line + (Chance(10) ? "\r\n\r\n" : "\r\n");
    }
    return out;
  }

  static void Write(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }

 private:
  std::mt19937 rng_;
  bool mixedCase_ = false;
};

// Under the sanitizers the reference's file-per-pair rewrites take most of the time.
constexpr unsigned kSeeds = 80;

// Every .lex file of both folders, byte for byte.
void ExpectSameLexFiles(const fs::path& a, const fs::path& b, unsigned seed) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(a))
    if (e.path().extension() == ".lex") names.push_back(e.path().filename().string());
  size_t inB = 0;
  for (const auto& e : fs::directory_iterator(b)) inB += e.path().extension() == ".lex";
  ASSERT_EQ(names.size(), inB) << "seed " << seed;
  for (const auto& name : names) {
    ASSERT_EQ(ReadWholeFile(a / name), ReadWholeFile(b / name)) << "seed " << seed << " " << name;
  }
}

void CopyFolder(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  if (fs::exists(from)) fs::copy(from, to, fs::copy_options::recursive);
}

TEST(MergeComparison, ReversalMatchesOnePairAtATime) {
  for (unsigned seed = 1; seed <= kSeeds; ++seed) {
    testing::TempDir root;
    Generator gen(seed);
    gen.Lexicon(root.path() / "src");
    if (gen.Chance(70)) gen.Lexicon(root.path() / "old");
    CharacterState chars;
    chars.Utf8Lex = gen.Chance(30);
    CopyFolder(root.path() / "old", root.path() / "fast");
    CopyFolder(root.path() / "old", root.path() / "ref");
    ToolOutput out;
    ReverseLexicon((root.path() / "src").string(), (root.path() / "fast").string(), chars, out);
    reference::ReverseLexicon((root.path() / "src").string(), (root.path() / "ref").string(),
                              chars);
    ExpectSameLexFiles(root.path() / "fast", root.path() / "ref", seed);
    if (HasFatalFailure()) return;
  }
}

TEST(MergeComparison, InsertionMatchesOneEntryAtATime) {
  for (unsigned seed = 1; seed <= kSeeds; ++seed) {
    testing::TempDir root;
    Generator gen(seed);
    if (gen.Chance(80)) gen.Lexicon(root.path() / "old");
    const fs::path list = root.path() / "list.txt";
    Generator::Write(list, gen.List());
    CharacterState chars;
    chars.Utf8Lex = gen.Chance(30);
    CopyFolder(root.path() / "old", root.path() / "fast");
    CopyFolder(root.path() / "old", root.path() / "ref");
    ToolOutput out;
    // The lists mix UTF-8 and 8-bit bytes on purpose: the merge, not the refusal, is compared.
    InsertList(list, (root.path() / "fast").string(), {}, chars, out, {}, {}, true);
    reference::InsertList(list.string(), (root.path() / "ref").string(), {}, chars);
    ExpectSameLexFiles(root.path() / "fast", root.path() / "ref", seed);
    if (HasFatalFailure()) return;
  }
}

// Large letter files are merged a piece at a time. With pieces of a few bytes every record
// boundary the rules allow becomes one, so entries land in every piece, equal headwords in other
// case sit in earlier pieces than their key, and records merged into are left by entries that go
// elsewhere; each piece size gives the file of the one-at-a-time insertion.
TEST(MergeComparison, InsertionInPiecesMatchesOneEntryAtATime) {
  for (unsigned seed = 1; seed <= 3 * kSeeds; ++seed) {
    Generator gen(seed);
    gen.MixCase();
    const std::string file = gen.LetterFile('h');
    testing::TempDir root;
    const fs::path list = root.path() / "list.txt";
    // Besides the generated lines, a few headwords again in other case, each now and then.
    std::string text = gen.List();
    for (int k = gen.Pick(12); k > 0; --k) {
      std::string w = gen.Chance(50) ? "hus" : "hund";
      for (size_t i = 1; i < w.size(); ++i)
        if (gen.Chance(50)) w[i] = static_cast<char>(w[i] - 32);
      text += w + " / " + gen.From(kTranslations) + "\r\n";
    }
    Generator::Write(list, text);
    const bool comments = gen.Chance(30);
    std::vector<ListEntry> read;
    ListReader reader(list, *ReaderSeparators({}, {}));
    std::optional<ListEntry> e;
    while (reader.Next(e))
      if (e && !e->headword.empty()) read.push_back(*e);

    std::vector<std::string> lines;
    ForEachLine(file, [&](std::string_view l) { lines.emplace_back(l); });
    std::vector<InsertionItems> entries;
    std::vector<std::vector<std::string_view>> items;
    items.reserve(read.size());
    for (const auto& entry : read) {
      const auto& from = comments ? entry.comments : entry.translations;
      items.emplace_back(from.begin(), from.end());
      entries.push_back({entry.headword, items.back(), !entry.translations.empty()});
      lines = reference::InsertEntry(lines, entry.headword, from, !entry.translations.empty());
    }
    const std::string expected = testing::CrLf(lines);
    for (const size_t pieceBytes : {size_t{1}, size_t{12}, size_t{60}, kInsertionPieceBytes}) {
      std::string merged;
      InsertInPieces(
          file, entries, [&](std::string_view part) { merged.append(part); }, pieceBytes);
      ASSERT_EQ(merged, entries.empty() ? file : expected)
          << "seed " << seed << ", pieces of " << pieceBytes;
    }
  }
}

// The reversal's merge a piece at a time: pairs in key order, pieces of a few bytes, against the
// single-entry merge of each pair in turn.
TEST(MergeComparison, ReversalInPiecesMatchesOnePairAtATime) {
  for (unsigned seed = 1; seed <= 3 * kSeeds; ++seed) {
    Generator gen(seed);
    const std::string file = gen.LetterFile('h');
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int k = gen.Pick(30); k > 0; --k)
      pairs.emplace_back(gen.Chance(10) ? gen.From(kTranslations) : gen.Word(),
                         gen.From(kTranslations));
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
      return std::string_view(a.first).substr(1) < std::string_view(b.first).substr(1);
    });
    std::vector<std::string> lines;
    ForEachLine(file, [&](std::string_view l) { lines.emplace_back(l); });
    for (const auto& [t, a] : pairs) lines = reference::MergeEntry(lines, t, a);
    const std::string expected = testing::CrLf(lines);
    // Pieces of few bytes, and pieces of few pairs where the pairs all go before one record.
    const std::pair<size_t, size_t> sizes[] = {{1, kReversalPiecePairs},
                                               {12, kReversalPiecePairs},
                                               {60, kReversalPiecePairs},
                                               {kReversalPieceBytes, 1},
                                               {kReversalPieceBytes, 3},
                                               {40, 2},
                                               {kReversalPieceBytes, kReversalPiecePairs}};
    for (const auto& [pieceBytes, piecePairs] : sizes) {
      std::string merged;
      MergeInPieces(
          file, pairs.size(),
          [&](size_t k, ReversalPair& p) {
            p.translation = pairs[k].first;
            p.headword = pairs[k].second;
          },
          [&](std::string_view part) { merged.append(part); }, pieceBytes, piecePairs);
      ASSERT_EQ(merged, expected) << "seed " << seed << ", pieces of " << pieceBytes << " bytes, "
                                  << piecePairs << " pairs";
    }
  }
}

// Sorted input, the case where every entry lands in the same place of one file.
TEST(MergeComparison, InsertionOfManyEntriesIntoOneGap) {
  testing::TempDir root;
  std::string list;
  for (int k = 0; k < 200; ++k) list += "h" + std::to_string(1000 - k) + "x / a / b\r\n";
  for (int k = 0; k < 200; ++k) list += "h" + std::to_string(1000 - k) + "x / c / a\r\n";
  const fs::path file = root.path() / "list.txt";
  Generator::Write(file, list);
  ToolOutput out;
  InsertList(file, (root.path() / "fast").string(), {}, {}, out);
  reference::InsertList(file.string(), (root.path() / "ref").string(), {}, {});
  ExpectSameLexFiles(root.path() / "fast", root.path() / "ref", 0);
  EXPECT_NE(ReadWholeFile(root.path() / "fast" / "halt.lex").find(".h1000x\r\na\r\nb\r\nc\r\n"),
            std::string::npos);
}

// The line at `place` of a crowded record: mostly words of a small pool, those of the first 199
// lines apart from those after them, so merges match lines on both sides of the 200th; now and
// then the currency-sign form, "Ingen övers." in both encodings, or an empty line.
std::string CrowdedLine(Generator& gen, int place) {
  const int kind = gen.Pick(40);
  if (kind == 0) return std::string(kNoTranslation);
  if (kind == 1) return "Ingen \xF6vers.";
  if (kind == 2) return "";
  const std::string word = "w" + std::to_string(place < 199 ? gen.Pick(200) : 200 + gen.Pick(60));
  return kind < 9 ? "\xC2\xA4" + word : word;
}

// Headwords of a reversal source: words of the same pool, now and then with a place code.
std::string CrowdedHeadword(Generator& gen) {
  const std::string word = "w" + std::to_string(gen.Pick(400));
  const int kind = gen.Pick(60);
  if (kind == 0) return "0" + word;
  if (kind == 1) return "2" + word;
  if (kind == 2) return std::to_string(150 + gen.Pick(60)) + word;
  return word;
}

// Many headwords sharing one translation: the target record grows past 200 lines, where a
// translation that matches none of the first 199 goes in before the 200th. Reversed twice, so
// the second run finds every line again.
TEST(MergeComparison, ReversalIntoOneCrowdedRecord) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    testing::TempDir root;
    Generator gen(seed);
    // Records of fewer, exactly and more than 199 lines before the run.
    const int sizes[] = {0, 150, 198, 199, 200, 230};
    std::vector<std::string> target{".h", "h", ".house"};
    for (int k = 0; k < sizes[seed - 1]; ++k) target.push_back(CrowdedLine(gen, k));
    target.insert(target.end(),
                  {".hus", "w1", ".h" + std::string(kEndMark), std::string(kEndContent)});
    fs::create_directories(root.path() / "old");
    Generator::Write(root.path() / "old" / "halt.lex", testing::CrLf(target));
    std::vector<std::string> source{".w", "w"};
    const int pairs = 300 + gen.Pick(150);
    for (int k = 0; k < pairs; ++k) {
      source.push_back("." + CrowdedHeadword(gen));
      source.emplace_back(gen.Chance(90) ? "house" : "hus");
    }
    // Every word of the lines after the 199th once more, so that each is found there.
    for (int k = 200; k < 260; ++k)
      source.insert(source.end(), {".w" + std::to_string(k), "house"});
    source.insert(source.end(), {".w" + std::string(kEndMark), std::string(kEndContent)});
    fs::create_directories(root.path() / "src");
    Generator::Write(root.path() / "src" / "walt.lex", testing::CrLf(source));
    CopyFolder(root.path() / "old", root.path() / "fast");
    CopyFolder(root.path() / "old", root.path() / "ref");
    for (int run = 0; run < 2; ++run) {
      ToolOutput out;
      ReverseLexicon((root.path() / "src").string(), (root.path() / "fast").string(), {}, out);
      reference::ReverseLexicon((root.path() / "src").string(), (root.path() / "ref").string(), {});
      ExpectSameLexFiles(root.path() / "fast", root.path() / "ref", seed);
      if (HasFatalFailure()) return;
    }
    // The record did grow past the 200th line.
    const std::string merged = ReadWholeFile(root.path() / "fast" / "halt.lex");
    EXPECT_GT(std::count(merged.begin(), merged.end(), '\n'), 250) << "seed " << seed;
  }
}

// Many entries under a few headwords, in turns: a record grows long, its repeats are dropped
// when the next entry goes elsewhere, items equal to a line with its punctuation trimmed go.
TEST(MergeComparison, InsertionIntoCrowdedRecords) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    testing::TempDir root;
    Generator gen(seed);
    std::vector<std::string> target{".h", "h", ".hus"};
    for (int k = gen.Pick(120); k > 0; --k) target.push_back(CrowdedLine(gen, k));
    target.insert(target.end(),
                  {".hus", "w2", ".h" + std::string(kEndMark), std::string(kEndContent)});
    fs::create_directories(root.path() / "fast");
    fs::create_directories(root.path() / "ref");
    Generator::Write(root.path() / "fast" / "halt.lex", testing::CrLf(target));
    Generator::Write(root.path() / "ref" / "halt.lex", testing::CrLf(target));
    const char* const heads[] = {"hus", "Hus", "hund", "hus."};
    std::string list;
    for (int k = 300 + gen.Pick(200); k > 0; --k) {
      list += gen.Chance(80) ? "hus" : heads[gen.Pick(4)];
      for (int i = 1 + gen.Pick(3); i > 0; --i) {
        const std::string word = "w" + std::to_string(gen.Pick(400));
        list += " / " + (gen.Chance(10) ? word + "." : word);
      }
      list += "\r\n";
    }
    const fs::path file = root.path() / "list.txt";
    Generator::Write(file, list);
    ToolOutput out;
    InsertList(file, (root.path() / "fast").string(), {}, {}, out);
    reference::InsertList(file.string(), (root.path() / "ref").string(), {}, {});
    ExpectSameLexFiles(root.path() / "fast", root.path() / "ref", seed);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace ordvik
