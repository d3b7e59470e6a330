#include "lexicon/lookup.h"

#include <sys/stat.h>

#include <algorithm>

#include "base/folder_listings.h"
#include "base/line_reader.h"
#include "lexicon/alternatives.h"
#include "lexicon/comments.h"
#include "lexicon/file_letter.h"
#include "lexicon/letter_file_index.h"
#include "lexicon/lexicon_files.h"
#include "lexicon/list_search.h"
#include "media/entry_media.h"
#include "state/shared_state.h"

namespace ordvik {
namespace {

// LetterFilePath as a string, made without parsing a path: every lookup makes four.
std::string LetterFilePathText(std::string_view folder, unsigned char letter,
                               std::string_view suffix) {
  const std::string name = LetterFileName(letter, suffix);
  if (name.empty() || folder.empty()) return {};
  std::string path(folder);
  if (path.back() != '/') path.push_back('/');
  return path.append(name);
}

// FileExists of a path held as a string.
bool IsFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

void BuildPaths(SharedState& s) {
  LookupState& L = s.lookup;
  L.AltPath = LetterFilePathText(s.ActiveLexDir, L.FileLetter, kEntrySuffix);
  L.ComPath = LetterFilePathText(s.ActiveLexDir, L.FileLetter, kCommentSuffix);
}

// Equality of two lines when the byte after the leading "." of each is ignored (both become "X").
// In two-byte mode the replacement is left out and the lines must be equal.
bool EqualIgnoringFirstLetter(std::string_view slot, std::string_view dotted, bool twoByteMode) {
  if (twoByteMode) return slot == dotted;
  if (slot.size() != dotted.size()) return false;
  if (slot.size() < 2) return slot == dotted;
  return slot[0] == dotted[0] && slot.substr(2) == dotted.substr(2);
}

// True when a blank or ";" stands anywhere but in the last position: the next headword is a
// phrase or a list of variants that begins with the looked-up word.
bool HoldsPhraseMark(std::string_view line) {
  if (line.empty()) return false;
  return line.substr(0, line.size() - 1).find_first_of(" ;") != std::string_view::npos;
}

void CancelMarkers(LookupState& L) {
  if (L.EntryCount <= 3) return;
  auto& buf = L.EntryBuffer;
  for (int i = 3; i <= L.EntryCount; ++i) {
    if (buf[i] != "#?#") continue;
    // The marker cancels itself and the line before it; later slots move down by two.
    std::move(buf.begin() + i + 1, buf.end(), buf.begin() + i - 1);
    buf[kEntrySlots - 1].clear();
    buf[kEntrySlots].clear();
    L.EntryCount -= 2;
    L.LastLineIndex -= 2;
    L.ShownCount = std::min(L.EntryCount, 4);
  }
}

void ShowResult(SharedState& s) {
  LookupState& L = s.lookup;
  CharacterState& chars = s.chars;
  chars.CodeOffset = s.ActiveLexDir == s.Lex1Dir ? chars.Lex1Offset : chars.Lex2Offset;
  s.Edit2.Text = CodePageToUtf8(L.EntryBuffer[1], chars);
  Control* boxes[] = {&s.lookup.EditPAlt1, &s.lookup.EditPAlt2, &s.lookup.EditPAlt3};
  // Colours come from the markers of the lines paging showed; a new record's lines show as
  // stored, in the boxes' own colours.
  for (Control* box : boxes) {
    box->Color = colours::kWindow;
    box->FontColor = colours::kBlack;
  }
  SetEditPAlt1Text(s, {});
  s.lookup.EditPAlt2.Text.clear();
  s.lookup.EditPAlt3.Text.clear();
  s.lookup.EditPAlt2.Visible = false;
  s.lookup.EditPAlt3.Visible = false;
  for (int k = 1; k <= 3; ++k) {
    const std::string& slot = L.EntryBuffer[k + 1];
    if (L.LastLineIndex + L.AccBase > k && !slot.empty()) {
      std::string text = chars.Utf8Lex ? slot : CodePageToUtf8(slot, chars);
      if (k == 1) {
        SetEditPAlt1Text(s, std::move(text));
      } else {
        boxes[k - 1]->Text = std::move(text);
      }
      boxes[k - 1]->Visible = true;
    }
  }
  if (L.EntryCount > L.ShownCount && L.ShownCount > 3) s.lookup.LabelPAlt2.Visible = true;
}

// One pass over the entry file; `typed` is the word as typed, which the shown headword is
// compared with.
void EntrySearch(SharedState& s, const std::string& typed) {
  LookupState& L = s.lookup;
  s.Button2.Visible = false;
  const auto stamp = StampOf(L.AltPath);
  const bool existed = stamp.has_value();
  std::string lastLine;
  if (existed) {
    if (s.ActiveLexDir == s.Lex1Dir) SetPanelAlt1Colour(s, colours::kActiveCaptionGradient);
    if (s.ActiveLexDir == s.Lex2Dir) SetPanelAlt1Colour(s, colours::kBlue);
    s.lookup.LabelPAlt1.Visible = false;
    s.lookup.LabelPAlt2.Visible = false;
    std::string key = "." + L.SearchWord;
    key[1] = 'A';  // the sort key of the search word; SearchWord is never empty here
    lastLine = ScanEntryFile(L.AltPath, *stamp, L, key);
    CancelMarkers(L);
    ShowResult(s);
    if (HoldsPhraseMark(lastLine)) SetPanelAlt1Colour(s, colours::kYellow);
  }

  const std::string dotted = "." + typed;
  const bool sameWord = s.Edit2.Text == dotted || s.Edit2.Text + " " == dotted;
  s.Edit2.Color = sameWord ? colours::kWindow : colours::kYellow;

  const bool twoByte = s.chars.TwoByteMode;
  if (!L.ExtensionExists) {
    L.AccBase = 0;
    for (int k = 1; k <= L.EntryCount; ++k) {
      if (EqualIgnoringFirstLetter(L.EntryBuffer[k], dotted, twoByte)) L.HeadwordMatch = true;
    }
  } else {
    L.AccBase += L.LastLineIndex;
  }
  if (s.Edit2.Text == dotted) L.ExactHit = true;
  if (EqualIgnoringFirstLetter(L.EntryBuffer[1], dotted, twoByte)) {
    L.ExactHit = true;
    L.HeadwordMatch = true;
  }

  ++L.LookupPass;
  const auto first = static_cast<unsigned char>(L.SearchWord[0]);
  if (!L.ExactHit && L.LookupPass == 2 && (first < 65 || first > 122)) {
    const FileLetterResult fallback = FileLetterDetail(L.SearchWord, LetterMode::Fallback, s.chars);
    if (fallback.Letter != LowerLatin1(fallback.C)) {
      // Not found under its own letter: try the letter of the word's base letter (é → e).
      L.FileLetter = fallback.Letter;
      BuildPaths(s);
      EntrySearch(s, typed);
    }
  }
}

// The word with ё and Ё written е and Е.
std::string WithoutYo(std::string_view word) {
  std::string out;
  out.reserve(word.size());
  for (size_t i = 0; i < word.size(); ++i) {
    const std::string_view two = word.substr(i, 2);
    if (two == "\xD1\x91" || two == "\xD0\x81") {
      out += two == "\xD1\x91" ? "\xD0\xB5" : "\xD0\x95";
      ++i;
    } else {
      out += word[i];
    }
  }
  return out;
}

// Extension folders sit beside the lexicon folder, named by appending "a" or "utv" to it. Only
// the presence of the letter's entry file there counts; the search reads the lexicon alone.
bool ExtensionExists(const SharedState& s) {
  const LookupState& L = s.lookup;
  if (s.ActiveLexDir.empty()) return false;
  const auto inFolder = [&](const std::string& folder) {
    return ListedFileExists(LetterFilePathText(folder, L.FileLetter, kEntrySuffix));
  };
  // The folder beside is asked first: it is mostly missing, and the letter file is asked again by
  // the search itself.
  if (inFolder(s.ActiveLexDir + "a") && IsFile(L.AltPath)) return true;
  return inFolder(s.ActiveLexDir + "utv");
}

}  // namespace

void Edit1Change(SharedState& s) {
  const FolderPass pass;  // each folder looked in is asked for once in the lookup
  LookupState& L = s.lookup;
  L.ExactHit = false;
  L.HeadwordMatch = false;
  L.LookupPass = 1;
  L.AccBase = 0;
  L.CallMedia = true;
  s.media.AnimateOn = true;
  L.SearchWord =
      s.chars.Utf8Lex ? s.lookup.Edit1.Text : Utf8ToCodePage(s.lookup.Edit1.Text, s.chars);
  L.FileLetter = FileLetterOf(L.SearchWord, LetterMode::Primary, s.chars);
  BuildPaths(s);

  L.ExtensionExists = ExtensionExists(s);

  if (s.Lex1HasList && s.ActiveLexDir == s.Lex1Dir) {
    L.ListPath = LetterFilePath(s.ActiveLexDir, L.FileLetter, kListSuffix).string();
  }
  if (L.SearchWord.empty()) return;

  if (s.ActiveLexDir != s.Lex1Dir || s.Lex1HasAlt) {
    if (L.FileLetter != '?') {
      EntrySearch(s, s.lookup.Edit1.Text);
      ShowComments(s);
    }
    // Russian is mostly printed with е for ё: a word typed with ё that is not there is looked up
    // again as printed.
    const std::string printed = WithoutYo(s.lookup.Edit1.Text);
    if (!L.ExactHit && printed != s.lookup.Edit1.Text) {
      L.LookupPass = 1;
      L.AccBase = 0;
      L.SearchWord = s.chars.Utf8Lex ? printed : Utf8ToCodePage(printed, s.chars);
      L.FileLetter = FileLetterOf(L.SearchWord, LetterMode::Primary, s.chars);
      BuildPaths(s);
      L.ExtensionExists = ExtensionExists(s);
      if (L.FileLetter != '?') {
        EntrySearch(s, printed);
        ShowComments(s);
      }
    }
  } else if (L.SearchWord.size() > 2) {
    s.lookup.SynEdit3.Clear();
    if (L.ListPath.size() > 1) ListSearch(s);
  }

  std::string media = L.SearchWord.substr(0, 255);
  while (!media.empty() && media.back() == ' ') media.pop_back();
  L.MediaWord = std::move(media);
  if (L.CallMedia) MediaStep(s);
}

void SetEdit1Text(SharedState& s, std::string text) {
  s.lookup.Edit1.Text = std::move(text);
  Edit1Change(s);
}

}  // namespace ordvik
