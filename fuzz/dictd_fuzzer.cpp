// Dictionaries in the dictd format (an index and a data file, plain or gzip) made of arbitrary
// bytes. The index is compared with a straightforward reading of its lines, the entries read
// from both files with the definitions cut by hand from the data; each definition's parts must
// be trimmed, non-empty pieces of its text. Some inputs go through the whole import into a new
// lexicon folder, which must then hold only regular files, or not exist after a refusal.
//
// Input: a flag byte, the index (a random-length string), then the data file's bytes.

#include <fuzzer/FuzzedDataProvider.h>
#include <zlib.h>

#include "fuzz_support.h"
#include "tools/dictd_import.h"
#include "tools/dictzip.h"
#include "tools/import_error.h"

namespace ordvik {
namespace {

constexpr const char* kName = "dictd_fuzzer";

enum Flag : uint8_t {
  kCompress = 1 << 0,    // the data is gzipped here, so the definitions behind it are reached
  kDzName = 1 << 1,      // the data file is named .dict.dz whatever it holds
  kImport = 1 << 2,      // the whole import into a new lexicon
  kUtf8 = 1 << 3,        // the imported lexicon keeps UTF-8
  kTwoMembers = 1 << 4,  // the gzip data in two members, as gzip allows
};

bool Blank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<uint64_t> PlainNumber(std::string_view digits) {
  static constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  if (digits.empty()) return std::nullopt;
  unsigned __int128 v = 0;
  for (const char c : digits) {
    const size_t d = kAlphabet.find(c);
    if (d == kAlphabet.npos) return std::nullopt;
    v = v * 64 + d;
    if (v > UINT64_MAX) return std::nullopt;
  }
  return static_cast<uint64_t>(v);
}

// Nullopt where the index is refused.
std::optional<std::vector<DictdIndexEntry>> ReferenceIndex(std::string_view bytes) {
  std::vector<DictdIndexEntry> entries;
  size_t lineNo = 0;
  for (const std::string& line : fuzz::PlainLines(bytes)) {
    ++lineNo;
    if (Trimmed(line).empty()) continue;
    std::vector<std::string_view> fields;
    std::string_view rest = line;
    for (size_t tab; (tab = rest.find('\t')) != rest.npos; rest.remove_prefix(tab + 1)) {
      fields.push_back(rest.substr(0, tab));
    }
    fields.push_back(rest);
    if (fields.size() < 3) return std::nullopt;
    const std::string_view headword = Trimmed(fields[0]);
    if (headword.starts_with("00database") || headword.starts_with("00-database")) continue;
    const auto offset = PlainNumber(fields[1]), length = PlainNumber(fields[2]);
    if (!offset || !length) return std::nullopt;
    entries.push_back({std::string(headword), *offset, *length, lineNo});
  }
  return entries;
}

std::string Gzip(std::string_view bytes) {
  z_stream z{};
  if (deflateInit2(&z, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    fuzz::Finding(kName, "zlib does not start");
  }
  std::string out(deflateBound(&z, bytes.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) fuzz::Finding(kName, "zlib does not finish");
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

void CheckPart(std::string_view part, std::string_view definition, const char* what) {
  if (part.empty() || Trimmed(part) != part || definition.find(part) == definition.npos) {
    fuzz::Finding(kName, std::string(what) + " \"" + fuzz::Show(part) +
                             "\" is not a trimmed piece of its definition");
  }
}

template <typename Fn>
bool Refused(Fn&& fn) {
  try {
    fn();
    return false;
  } catch (const ImportError&) {
    return true;
  }
}

}  // namespace
}  // namespace ordvik

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ordvik;
  static const fuzz::TempFolder folder;

  FuzzedDataProvider in(data, size);
  const uint8_t flags = in.ConsumeIntegral<uint8_t>();
  const std::string index = in.ConsumeRandomLengthString();
  const std::string text = in.ConsumeRemainingBytesAsString();

  const auto want = ReferenceIndex(index);
  std::vector<DictdIndexEntry> got;
  if (Refused([&] { got = ParseDictdIndex(index); }) != !want) {
    fuzz::Finding(kName, want ? "a good index refused" : "a bad index accepted");
  }
  if (want) {
    if (got.size() != want->size()) fuzz::Finding(kName, "index entries differ in number");
    for (size_t i = 0; i < got.size(); ++i) {
      const DictdIndexEntry &g = got[i], &w = (*want)[i];
      if (g.headword != w.headword || g.offset != w.offset || g.length != w.length ||
          g.lineNo != w.lineNo) {
        fuzz::Finding(kName, "index entry " + std::to_string(i + 1) + " \"" +
                                 fuzz::Show(g.headword) + "\" differs from the reference");
      }
    }
  }

  // The data file: gzipped here, or the bytes as they are under either name.
  std::string file = text;
  if (flags & kCompress) {
    file = Gzip(text);
    if (flags & kTwoMembers)
      file = Gzip(text.substr(0, text.size() / 2)) + Gzip(text.substr(text.size() / 2));
  }
  const bool dz = flags & (kDzName | kCompress);
  const auto indexPath = folder.Write("ord.index", index);
  const auto dictPath = folder.Write(dz ? "ord.dict.dz" : "ord.dict", file);
  std::string plain;
  const bool dataRefused = Refused([&] { plain = ReadDictdData(dictPath); });
  if ((flags & kCompress) && (dataRefused || plain != text)) {
    fuzz::Finding(kName, "gzip data does not read back as it was");
  }
  if (!dz && !IsGzip(text) && (dataRefused || plain != text)) {
    fuzz::Finding(kName, "a plain data file does not read as it is");
  }

  // Every entry is its definition, cut from the data by its position and length.
  bool cutsFit = want.has_value() && !dataRefused;
  if (cutsFit) {
    for (const DictdIndexEntry& e : *want) {
      cutsFit = cutsFit && e.offset <= plain.size() && e.length <= plain.size() - e.offset;
    }
  }
  std::vector<ImportedEntry> entries;
  if (Refused([&] { entries = ReadDictd(indexPath, dictPath); }) != !cutsFit) {
    fuzz::Finding(kName, cutsFit ? "a good dictionary refused" : "a bad dictionary accepted");
  }
  if (cutsFit) {
    if (entries.size() != want->size()) fuzz::Finding(kName, "entries differ in number");
    for (size_t i = 0; i < entries.size(); ++i) {
      const DictdIndexEntry& e = (*want)[i];
      const std::string_view definition = std::string_view(plain).substr(e.offset, e.length);
      if (entries[i].headword != e.headword) fuzz::Finding(kName, "an entry's headword");
      for (const auto& t : entries[i].translations) CheckPart(t, definition, "translation");
      for (const auto& c : entries[i].comments) CheckPart(c, definition, "comment");
    }
  }

  if (flags & kImport) {
    const auto dst = folder.Root() / "lex";
    const bool refused =
        Refused([&] { ImportDictd(indexPath, dictPath, dst, {(flags & kUtf8) != 0}); });
    if (refused && std::filesystem::exists(dst))
      fuzz::Finding(kName, "a refused import left its folder");
    if (!refused && !cutsFit) fuzz::Finding(kName, "an import of a bad dictionary");
    if (!refused) {
      for (const auto& f : std::filesystem::directory_iterator(dst)) {
        if (!f.is_regular_file())
          fuzz::Finding(kName, "the new lexicon holds " + f.path().string());
      }
    }
    for (const auto& f : std::filesystem::directory_iterator(folder.Root())) {
      const auto name = f.path().filename();
      if (name != "lex" && name != indexPath.filename() && name != dictPath.filename()) {
        fuzz::Finding(kName, "the import left " + fuzz::Show(name.string()));
      }
    }
  }
  folder.Empty();
  return 0;
}
