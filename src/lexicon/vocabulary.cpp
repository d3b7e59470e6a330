/*
 * Collects word and translation pairs in `s.vocabulary.Pairs` and turns them into two kinds of
 * text: a list in the lexicon's encoding and tab-separated rows in UTF-8. Each recorded
 * replacement rewrites the kept file from the whole list, and the start-up step reads that file
 * back into the same list. Saving on request builds both outputs from the pairs and takes each
 * example sentence from the editor text as it is at that moment.
 */
#include "lexicon/vocabulary.h"

#include <system_error>

#include "base/atomic_file_writer.h"
#include "base/codepage.h"
#include "base/editor_buffer.h"
#include "base/file_dialog.h"
#include "base/line_reader.h"
#include "state/shared_state.h"

namespace ordvik {
namespace {

// A field of the kept file or the tab-separated file holds no tab and no line end.
std::string Field(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // One space per byte keeps the row's columns and line count intact.
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

bool IsSentenceEnd(char c) {
  return c == '.' || c == '!' || c == '?' || c == '\r' || c == '\n';
}

// Bytes from 0x80 count as letters, so the UTF-8 bytes of å, ä and ö never form a word boundary.
// The cast matters where char is signed, since such bytes would then be negative.
bool IsWordByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x80 || (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

// The first place from `from` where `word` stands as a word of its own.
size_t FindWord(std::string_view text, std::string_view word, size_t from) {
  if (word.empty()) return std::string_view::npos;
  // A hit inside a longer word is passed over: "bil" in "bilar bil" is refused at 0, because "a"
  // follows, and accepted at 6.
  for (size_t at = text.find(word, from); at != std::string_view::npos;
       at = text.find(word, at + 1)) {
    const bool startOk = at == 0 || !IsWordByte(text[at - 1]);
    const size_t end = at + word.size();
    if (startOk && (end == text.size() || !IsWordByte(text[end]))) return at;
  }
  return std::string_view::npos;
}

void Keep(const SharedState& s) {
  if (s.recovery.Folder.empty()) return;
  std::string bytes;
  for (const VocabularyPair& p : s.vocabulary.Pairs) {
    bytes += Field(p.Word) + "\t" + Field(p.Translation) + "\n";
  }
  try {
    std::error_code ec;
    std::filesystem::create_directories(s.recovery.Folder, ec);
    AtomicFileWriter writer(VocabularyFilePath(s.recovery.Folder));
    writer.Write(bytes);
    writer.Commit();
  } catch (const FileWriteError&) {
    // The pairs stay in memory; the recovery file's own failure tells the user of the folder.
  }
}

// Unlike Keep, this lets FileWriteError through to the caller.
void WriteWhole(const std::filesystem::path& path, std::string_view bytes) {
  AtomicFileWriter writer(path);
  writer.Write(bytes);
  writer.Commit();
}

}  // namespace

void RecordReplacement(SharedState& s, std::string_view word, std::string_view translation,
                       bool again) {
  if (translation.empty()) return;
  auto& pairs = s.vocabulary.Pairs;
  // With no pair to correct, a repeated choice is recorded as a new pair, provided there is a
  // word.
  if (again && !pairs.empty()) {
    pairs.back().Translation = std::string(translation);
  } else if (!word.empty()) {
    pairs.push_back({std::string(word), std::string(translation)});
  } else {
    return;
  }
  Keep(s);
}

std::string VocabularyListBytes(const SharedState& s) {
  const std::string& separator = s.tools.EditPSam4.Text;
  std::string out;
  for (const VocabularyPair& p : s.vocabulary.Pairs) {
    out += Utf8ToCodePage(p.Word, s.chars) + separator + Utf8ToCodePage(p.Translation, s.chars) +
           "\r\n";
  }
  return out;
}

// `at` must not exceed the text's size. In "Hej. Han kom! Ja" with `at` 9, start stops at 4 and
// end at 12, then 13 to take in the mark; trimming gives "Han kom!".
std::string SentenceAround(std::string_view text, size_t at) {
  size_t start = at;
  while (start > 0 && !IsSentenceEnd(text[start - 1])) --start;
  size_t end = at;
  while (end < text.size() && !IsSentenceEnd(text[end])) ++end;
  if (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;  // the mark belongs
  std::string_view sentence = text.substr(start, end - start);
  while (!sentence.empty() && (sentence.front() == ' ' || sentence.front() == '\t')) {
    sentence.remove_prefix(1);
  }
  while (!sentence.empty() && (sentence.back() == ' ' || sentence.back() == '\t')) {
    sentence.remove_suffix(1);
  }
  return std::string(sentence);
}

std::string VocabularyTsvBytes(const SharedState& s, std::string_view text) {
  std::string out;
  size_t from = 0;
  for (const VocabularyPair& p : s.vocabulary.Pairs) {
    size_t at = FindWord(text, p.Translation, from);
    // The search goes on after the previous hit, so a repeated translation gets its next sentence:
    // "bil" twice in "En bil. Min bil." is found at 3, then from 6 at 12. A miss starts again from
    // the top; if that fails too, the row has an empty sentence and `from` stays.
    if (at == std::string_view::npos) at = FindWord(text, p.Translation, 0);
    std::string sentence;
    if (at != std::string_view::npos) {
      sentence = SentenceAround(text, at);
      from = at + p.Translation.size();
    }
    out += Field(p.Word) + "\t" + Field(p.Translation) + "\t" + Field(sentence) + "\n";
  }
  return out;
}

std::filesystem::path VocabularyFilePath(const std::filesystem::path& folder) {
  return folder / "ordforrad.tsv";
}

void StartVocabulary(SharedState& s) {
  if (s.recovery.Folder.empty()) return;
  const auto bytes = ReadFileIfReadable(VocabularyFilePath(s.recovery.Folder));
  if (!bytes) return;
  ForEachLine(*bytes, [&](std::string_view line) {
    const size_t tab = line.find('\t');
    // A line without a tab, or with an empty word or translation, is skipped.
    if (tab == std::string_view::npos || tab == 0 || tab + 1 >= line.size()) return;
    s.vocabulary.Pairs.push_back(
        {std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))});
  });
}

void RemoveVocabularyFile(const SharedState& s) {
  if (s.recovery.Folder.empty()) return;
  std::error_code ec;
  std::filesystem::remove(VocabularyFilePath(s.recovery.Folder), ec);
}

void SaveOvers1Click(SharedState& s, FileDialogs& dialogs, const EditorBuffer& editor) {
  if (s.vocabulary.Pairs.empty()) {
    Tell(s, "Inga översättningar att spara: ord som byts mot ett förslag efter ,, sparas här");
    return;
  }
  FileDialogRequest request =
      FileDialogRequest::Save("SaveDialogOvers", "Spara översättning", true);
  request.filter = "Listor (*.txt);;Alla filer (*)";
  request.fileName = "översättning.txt";
  const auto chosen = dialogs.Choose(request);
  if (!chosen) return;
  std::filesystem::path list(*chosen);
  std::filesystem::path tsv = list;
  tsv.replace_extension(".tsv");
  // A chosen name already ending in .tsv would make both paths equal and the second write replace
  // the list, so "ord.tsv" is paired with "ord.tsv.tsv".
  if (tsv == list) tsv += ".tsv";
  try {
    // If the list fails, the tab-separated file is not attempted; if only the latter fails, the
    // list remains.
    WriteWhole(list, VocabularyListBytes(s));
    WriteWhole(tsv, VocabularyTsvBytes(s, editor.Text()));
  } catch (const FileWriteError& e) {
    Tell(s, e.what());
  }
}

}  // namespace ordvik
