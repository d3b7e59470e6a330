// Lookups over lexicon files made of arbitrary bytes. Beside what the sanitizers catch, the
// entry scan and the comment display are compared with straightforward versions that split the
// whole file into lines first, so a slip of the buffered reader at a chunk boundary shows too.
//
// Input: the last byte holds the flags, the two before it where the 64 KiB chunk boundary falls;
// from the start come the word typed into Edit1, the entry file, the comment file and the list
// file, each but the last ended by a backslash and one more byte (a doubled backslash is one
// backslash), as FuzzedDataProvider reads them.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "base/line_reader.h"
#include "fuzz_support.h"
#include "lexicon/file_letter.h"
#include "lexicon/lexicon_files.h"
#include "lexicon/lookup.h"
#include "state/shared_state.h"

namespace ordvik {
namespace {

constexpr size_t kChunk = 1 << 16;  // the reader's chunk: its boundary is where slips happen

enum Flag : uint8_t {
  kUtf8Lex = 1 << 0,
  kOffsetBits = 3 << 1,
  kTwoByte = 1 << 3,
  kConvertAll = 1 << 4,
  kExtension = 1 << 5,  // the letter's entry file also in the extension folder "<lex>utv"
  kStretch = 1 << 6,    // a filler line moves the entry file's bytes up to the chunk boundary
  kTypeHalfFirst = 1 << 7,
};

[[noreturn]] void Finding(const std::string& what) {
  fuzz::Finding("lookup_fuzzer", what);
}

/// The folders of one process: a lexicon, its extension folder and a second lexicon folder.
class Folders {
 public:
  Folders() {
    std::filesystem::create_directory(Lex());
    std::filesystem::create_directory(Extension());
  }
  std::filesystem::path Lex() const { return folder_.Root() / "lex"; }
  std::filesystem::path Extension() const { return folder_.Root() / "lexutv"; }
  std::filesystem::path Other() const { return folder_.Root() / "eget"; }

  void Write(const std::filesystem::path& path, std::string_view bytes) {
    if (path.empty()) return;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) Finding("cannot write " + path.string());
    written_.push_back(path);
  }
  /// Removes what this input wrote, so no file outlives the input that made it.
  void Clear() {
    std::error_code ec;
    for (const auto& p : written_) std::filesystem::remove(p, ec);
    written_.clear();
  }

 private:
  fuzz::TempFolder folder_;
  std::vector<std::filesystem::path> written_;
};

std::vector<std::string_view> Lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  ForEachLine(bytes, [&](std::string_view l) { lines.push_back(l); });
  return lines;
}

bool Dotted(std::string_view line) {
  return !line.empty() && line[0] == '.';
}

bool HoldsPhraseMark(std::string_view line) {
  return line.size() > 1 && line.substr(0, line.size() - 1).find_first_of(" ;") != line.npos;
}

struct EntryScan {
  std::array<std::string, kEntrySlots + 1> buffer;
  int entryCount = 0, shownCount = 0, lastLineIndex = 0, lineNo = 0;
  std::string lastLine;
};

// The scan as the rules tell it, over the lines of the whole file.
EntryScan ReferenceEntryScan(std::string_view bytes, std::string_view word) {
  const auto lines = Lines(bytes);
  EntryScan r;
  size_t next = 0;
  std::string cur;
  while (next < lines.size()) {  // up to the header record
    cur = lines[next++];
    ++r.lineNo;
    if (Dotted(cur)) break;
  }
  std::string key = "." + std::string(word);
  key[1] = 'A';
  std::string prev = SortKey(cur);
  // A one-letter word has the header's key: its lines follow the header's letter line.
  if (next < lines.size() && cur.size() == 2 && prev == key) {
    const std::string header = cur;
    const int lineNo = r.lineNo;
    std::vector<std::string> found;
    bool letterLine = true;
    while (next < lines.size()) {
      cur = lines[next++];
      ++r.lineNo;
      if (Dotted(cur)) break;
      if (cur.empty()) continue;
      if (!(letterLine && cur == header.substr(1))) found.push_back(cur);
      letterLine = false;
    }
    if (found.empty()) {
      r.lineNo = lineNo;
      cur = header;
    } else {
      r.buffer[1] = header;
      for (size_t k = 0; k < found.size() && 2 + k <= kMaxStoredSlot; ++k)
        r.buffer[2 + k] = found[k];
      r.entryCount = std::min(1 + static_cast<int>(found.size()), kMaxStoredSlot);
      r.shownCount = std::min(r.entryCount, 4);
      r.lastLineIndex = 1 + static_cast<int>(found.size());
    }
    prev = key;  // nothing more is read
  }
  while (next < lines.size() && KeyLess(prev, key)) {  // records up to the first not below
    r.buffer[1] = cur;
    std::string_view line;
    int slot = 2;
    while (next < lines.size()) {
      line = lines[next++];
      ++r.lineNo;
      if (Dotted(line)) break;
      if (line.empty()) continue;
      if (slot <= kMaxStoredSlot) r.buffer[slot] = line;
      r.entryCount = std::min(slot, kMaxStoredSlot);
      r.shownCount = std::min(r.entryCount, 4);
      r.lastLineIndex = slot++;
    }
    prev = SortKey(cur);
    cur = line;
  }
  r.lastLine = cur;
  // "#?#" from the third slot on takes itself and the line before it away.
  if (r.entryCount > 3) {
    for (int i = 3; i <= r.entryCount; ++i) {
      if (r.buffer[i] != "#?#") continue;
      for (int k = i - 1; k + 2 <= kEntrySlots; ++k) r.buffer[k] = r.buffer[k + 2];
      r.buffer[kEntrySlots - 1].clear();
      r.buffer[kEntrySlots].clear();
      r.entryCount -= 2;
      r.lastLineIndex -= 2;
      r.shownCount = std::min(r.entryCount, 4);
    }
  }
  return r;
}

struct CommentView {
  std::vector<std::string> lines;
  std::string note;
  bool noteVisible = false;
  bool hasComment = false;
};

// Every line equal to the key, converted, starts a record: the lines after it up to a "." line,
// an empty line or the file's last line are its comments.
CommentView ReferenceComments(std::string_view bytes, std::string_view key,
                              const CharacterState& chars) {
  std::vector<std::string> lines;
  for (std::string_view l : Lines(bytes)) lines.push_back(CodePageToUtf8(l, chars));
  CommentView v;
  for (size_t k = 0; k < lines.size();) {
    if (lines[k] != key) {
      ++k;
      continue;
    }
    size_t j = k + 1;
    for (; j + 1 < lines.size() && !lines[j].empty() && lines[j][0] != '.'; ++j) {
      v.hasComment = true;
      if (lines[j].rfind("@@", 0) == 0) {
        v.note = "  " + lines[j].substr(2);
        v.noteVisible = true;
      } else {
        v.lines.push_back(lines[j]);
      }
    }
    k = j;
  }
  return v;
}

using fuzz::Show;

void CompareEntryScan(const SharedState& s, std::string_view entryBytes, Colour base) {
  const LookupState& L = s.lookup;
  const EntryScan r = ReferenceEntryScan(entryBytes, L.SearchWord);
  const auto differ = [&](const std::string& what) {
    Finding("entry scan of \"" + Show(L.SearchWord) + "\" differs from the reference: " + what);
  };
  if (L.LineNo != r.lineNo) {
    differ("lines read " + std::to_string(L.LineNo) + ", reference " + std::to_string(r.lineNo));
  }
  if (L.EntryCount != r.entryCount) differ("EntryCount");
  if (L.ShownCount != r.shownCount) differ("ShownCount");
  if (L.LastLineIndex != r.lastLineIndex) differ("LastLineIndex");
  for (int k = 1; k <= std::max(1, r.entryCount); ++k) {
    if (L.EntryBuffer[k] != r.buffer[k]) {
      differ("slot " + std::to_string(k) + " \"" + Show(L.EntryBuffer[k]) + "\", reference \"" +
             Show(r.buffer[k]) + "\"");
    }
  }
  const Colour expected = HoldsPhraseMark(r.lastLine) ? colours::kYellow : base;
  if (!(s.PanelAlt1.Color == expected)) {
    differ("panel colour; the last line read is \"" + Show(r.lastLine) + "\"");
  }
}

void CompareComments(const SharedState& s, std::string_view commentBytes) {
  const CommentView v = ReferenceComments(commentBytes, s.Edit2.Text, s.chars);
  const auto differ = [&](const std::string& what) {
    Finding("comments of \"" + Show(s.Edit2.Text) + "\" differ from the reference: " + what);
  };
  if (s.lookup.HasComment != v.hasComment) differ("HasComment");
  if (s.EditCom1.Text != v.note || s.EditCom1.Visible != v.noteVisible) differ("EditCom1");
  // A record starting "QFZ" is rewritten into character codes after the scan.
  if (!v.lines.empty() && v.lines[0] == "QFZ") return;
  if (s.lookup.SynEdit3.Lines != v.lines) {
    differ(std::to_string(s.lookup.SynEdit3.Lines.size()) + " lines, reference " +
           std::to_string(v.lines.size()));
  }
}

// Lines before the first "." line are skipped by every reader, so a filler line there puts the
// input's own bytes across the chunk boundary without changing what they mean.
std::string Stretched(std::string_view bytes, uint16_t cut) {
  const size_t at = cut % (bytes.size() + 1);
  return std::string(kChunk - at - 2, 'x') + "\r\n" + std::string(bytes);
}

SharedState StateFor(const CharacterState& chars) {
  SharedState s = MakeStartupState();
  const auto table = s.chars.CodeConvTable;
  s.chars = chars;
  s.chars.CodeConvTable = table;
  return s;
}

void RunLookup(SharedState& s, const std::string& word) {
  try {
    SetEdit1Text(s, word);
  } catch (const FileReadError& e) {
    Finding(std::string("FileReadError for a readable file: ") + e.what());
  }
}

}  // namespace
}  // namespace ordvik

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ordvik;
  static Folders folders;

  FuzzedDataProvider in(data, size);
  const uint8_t flags = in.ConsumeIntegral<uint8_t>();
  const uint16_t cut = in.ConsumeIntegral<uint16_t>();
  const std::string word = in.ConsumeRandomLengthString(64);
  std::string entry = in.ConsumeRandomLengthString();
  const std::string comment = in.ConsumeRandomLengthString();
  const std::string list = in.ConsumeRemainingBytesAsString();
  // Only the entry file: the comment and list readers take the same path through the reader,
  // and three stretched files a run would slow the fuzzer threefold.
  if (flags & kStretch) entry = Stretched(entry, cut);

  static constexpr int32_t kOffsets[] = {0, 720, 848, 0};
  CharacterState chars;
  chars.Utf8Lex = flags & kUtf8Lex;
  chars.Lex1Offset = chars.Lex2Offset = chars.CodeOffset = kOffsets[(flags & kOffsetBits) >> 1];
  chars.TwoByteMode = flags & kTwoByte;
  chars.ConvertAllBytes = flags & kConvertAll;

  // The files go under the word's letter and under its fallback letter, where a second pass
  // may look.
  const std::string bytes = chars.Utf8Lex ? word : Utf8ToCodePage(word, chars);
  const FileLetterResult primary = FileLetterDetail(bytes, LetterMode::Primary, chars);
  const FileLetterResult fallback = FileLetterDetail(bytes, LetterMode::Fallback, chars);
  for (const unsigned char letter : {primary.Letter, fallback.Letter}) {
    if (letter == '<' || letter == '>') Finding("file letter '" + std::string(1, letter) + "'");
    const std::string lex = folders.Lex().string();
    folders.Write(LetterFilePath(lex, letter, kEntrySuffix), entry);
    folders.Write(LetterFilePath(lex, letter, kCommentSuffix), comment);
    folders.Write(LetterFilePath(lex, letter, kListSuffix), list);
    if (flags & kExtension) {
      folders.Write(LetterFilePath(folders.Extension().string(), letter, kEntrySuffix), entry);
    }
  }
  const bool typeHalfFirst = flags & kTypeHalfFirst;
  const bool searched = !bytes.empty() && primary.Letter != '?';

  // Writing lookup in a full lexicon.
  {
    SharedState s = StateFor(chars);
    s.Lex1Dir = s.ActiveLexDir = folders.Lex().string();
    s.Lex1HasAlt = true;
    if (typeHalfFirst) RunLookup(s, word.substr(0, word.size() / 2));
    RunLookup(s, word);
    const LookupState& L = s.lookup;
    if (searched && !typeHalfFirst && !L.ExtensionExists && L.LookupPass == 2 &&
        FileExists(L.AltPath)) {
      CompareEntryScan(s, entry, colours::kActiveCaptionGradient);
    }
    if (searched && !typeHalfFirst && FileExists(L.ComPath)) CompareComments(s, comment);
  }

  // List-form lexicon: the list file is searched instead.
  {
    SharedState s = StateFor(chars);
    s.Lex1Dir = s.ActiveLexDir = folders.Lex().string();
    s.Lex1HasAlt = false;
    s.Lex1HasList = true;
    if (typeHalfFirst) RunLookup(s, word.substr(0, word.size() / 2));
    RunLookup(s, word);
  }

  // Reading lookup in lexicon 2.
  {
    SharedState s = StateFor(chars);
    s.Lex1Dir = folders.Other().string();
    s.Lex2Dir = s.ActiveLexDir = folders.Lex().string();
    RunLookup(s, word);
    const LookupState& L = s.lookup;
    if (searched && !L.ExtensionExists && L.LookupPass == 2 && FileExists(L.AltPath)) {
      CompareEntryScan(s, entry, colours::kBlue);
    }
  }

  folders.Clear();
  return 0;
}
