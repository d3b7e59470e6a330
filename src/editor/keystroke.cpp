#include "editor/keystroke.h"

#include <algorithm>

#include "editor/code_conversion.h"
#include "lexicon/alternatives.h"
#include "lexicon/lookup.h"
#include "lexicon/phrase_mode.h"
#include "text/char_tables.h"
#include "text/output_commands.h"

namespace ordvik {
namespace {

constexpr int kMaxSelectionLookup = 250;

bool IsCommandDigit(const std::string& key) {
  return key.size() == 1 && key[0] >= '0' && key[0] <= '7';
}

const Control& Box(const SharedState& s, int k) {
  return k == 1 ? s.lookup.EditPAlt1 : k == 2 ? s.lookup.EditPAlt2 : s.lookup.EditPAlt3;
}

// The editor inserts a line break for Enter.
std::string Inserted(const std::string& key) {
  return key == "\r" ? "\r\n" : key;
}

struct DigitResult {
  bool handled = false;  // a replacement was attempted: the key does not reach the word
  std::string insert;
};

// Replaces the typed word (WordStart, WordLen) by proposal k and looks the proposal up in the
// other lexicon. An empty box or the end record replaces nothing and inserts nothing; a web
// proposal opens its link as a click on its box does, and leaves the text as it is.
DigitResult ReplaceWord(SharedState& s, EditorBuffer& editor, int k) {
  const std::string& text = Box(s, k).Text;
  if (text.empty() || IsEndRecordProposal(s, text)) return {true, ""};
  if (IsWebProposal(s, k)) {
    EditPAltClick(s, &editor, k);
    return {true, ""};
  }
  s.editor.ReplLen = static_cast<int>(text.size());
  s.editor.AfterWordDigit = true;
  EditPAltClick(s, &editor, k);
  return {true, " "};
}

// The digits of a word being typed: 1 to 3 take a proposal (falling back to a lower one when
// the record has too few), 5 keeps the word, 6 keeps the commas, 7 takes the headword.
DigitResult WordDigit(SharedState& s, EditorBuffer& editor, char digit) {
  const int entryCount = s.lookup.EntryCount;
  if (digit == '3' && entryCount <= 3) digit = '2';
  if (digit == '2' && entryCount <= 2) digit = '1';
  switch (digit) {
    case '1':
      return ReplaceWord(s, editor, 1);
    case '2':
      return ReplaceWord(s, editor, 2);
    case '3':
      return ReplaceWord(s, editor, 3);
    case '0':
      if (s.lookup.LabelPAlt1.Visible) LabelPAlt1Click(s);
      return {};
    case '4':
      if (s.lookup.LabelPAlt2.Visible) LabelPAlt2Click(s);
      return {};
    case '5':
      s.lookup.EditPAlt1.Text = s.lookup.Edit1.Text;
      return ReplaceWord(s, editor, 1);
    case '6':
      s.lookup.EditPAlt1.Text = ",," + s.lookup.Edit1.Text;
      return ReplaceWord(s, editor, 1);
    case '7': {
      const std::string& head = s.Edit2.Text;
      s.lookup.EditPAlt1.Text = !head.empty() && head[0] == '.' ? head.substr(1) : head;
      return ReplaceWord(s, editor, 1);
    }
    default:
      return {};
  }
}

// A digit right after a replacement chooses again for the proposal just inserted; 0 and 4 page
// the boxes. None of them is typed into the text.
std::string DigitAfterReplacement(SharedState& s, EditorBuffer& editor, char digit) {
  EditorState& e = s.editor;
  e.WordLen = e.ReplLen;
  e.WordStart = editor.Caret() - e.ReplLen - 1;
  if (digit == '0' || digit == '4') {
    WordDigit(s, editor, digit);
    return "";
  }
  if (digit == '7') return "";
  const bool wordMode = e.WordMode;
  e.WordMode = true;  // so that taking the proposal replaces the inserted one
  e.ChoosingAgain = true;
  const DigitResult r = WordDigit(s, editor, digit);
  e.ChoosingAgain = false;
  if (r.insert.empty()) e.WordMode = wordMode;
  e.AfterWordDigit = true;
  return r.insert;
}

// Keys after a selection lookup. A digit chooses, pages or returns and changes nothing in the
// text; any other key goes right after the selected text, which stays whole.
std::string KeyAfterSelection(SharedState& s, EditorBuffer& editor, const std::string& key) {
  EditorState& e = s.editor;
  const bool lookupsEnabled = s.LookupsEnabled;
  s.LookupsEnabled = false;
  s.ActiveLexDir = s.Lex1Dir;
  std::string insert;
  if (IsCommandDigit(key)) {
    const char d = key[0];
    if (d >= '1' && d <= '3') {
      SetEdit1Text(s, Box(s, d - '0').Text);
      e.AfterSelDigit = true;
      e.SelMode = false;
    } else if (d == '4') {
      if (s.lookup.LabelPAlt2.Visible) LabelPAlt2Click(s);
    } else if (d == '0') {
      if (s.lookup.LabelPAlt1.Visible) LabelPAlt1Click(s);
    } else {
      e.SelMode = false;
    }
  } else {
    e.SelMode = false;
    editor.Select(editor.Caret(), 0);
    insert = Inserted(key);
  }
  s.LookupsEnabled = lookupsEnabled;
  return insert;
}

// A digit after a reading digit: 4 and 0 go on paging; nothing is typed.
void DigitAfterReadingDigit(SharedState& s, char digit) {
  EditorState& e = s.editor;
  s.LookupsEnabled = false;
  e.AfterSelDigit = false;
  if (digit == '4') {
    if (s.lookup.LabelPAlt2.Visible) LabelPAlt2Click(s);
    e.AfterSelDigit = true;
  } else if (digit == '0') {
    if (s.lookup.LabelPAlt1.Visible) LabelPAlt1Click(s);
    e.AfterSelDigit = true;
  }
  s.LookupsEnabled = true;
}

// True when the selection changed and was looked up.
bool CheckSelection(SharedState& s, EditorBuffer& editor) {
  std::string selected = editor.SelText();
  const bool changed = selected != s.editor.LastSelection;
  if (changed) SelectionLookup(s, editor);
  s.editor.LastSelection = std::move(selected);
  return changed;
}

// Digits that replace the whole lookup word, wherever in it the caret stands.
bool TakesAProposal(const EditorState& e, const std::string& key) {
  if (key == " ") return e.SpaceTakesFirst;
  return key.size() == 1 && key[0] >= '1' && key[0] <= '7' && key[0] != '4';
}

// The word ends and stays in the text as typed.
void EndWord(EditorState& e) {
  e.WordMode = false;
  e.PendingRemoval = false;
  e.AfterWordDigit = false;
}

bool CommaBeforeCaret(EditorBuffer& editor) {
  const int caret = editor.SelStart();
  return caret >= 2 && editor.TextRange(caret - 1, 1) == ",";
}

bool CaretInsideWord(const EditorState& e, EditorBuffer& editor) {
  const int caret = editor.SelStart();
  return editor.SelLength() == 0 && caret >= e.WordStart + 2 && caret <= e.WordStart + e.WordLen;
}

// What the input box holds of the word the editor holds after its two commas: the commas and
// the digits 0 and 4 typed into it are not part of the lookup.
std::string LookupWordOf(std::string_view typed) {
  std::string word;
  for (const char c : typed) {
    if (c != ',' && c != '0' && c != '4') word.push_back(c);
  }
  return word;
}

}  // namespace

std::string SynEdit2KeyPress(SharedState& s, EditorBuffer& editor, const std::string& key) {
  EditorState& e = s.editor;
  const auto ch = static_cast<unsigned char>(key.empty() ? 0 : key[0]);
  e.PrevChar = e.LastChar;
  e.LastChar = ch;
  if (!e.EditorInUse) {
    editor.Clear();
    e.EditorInUse = true;
  }
  if (e.SearchMode) {
    editor.Select(editor.SelStart(), 0);
    return Inserted(key);
  }
  // A key typed with the caret moved inside the word types as an ordinary key; only a digit that
  // takes a proposal still replaces the whole word.
  if (e.WordMode && !TakesAProposal(e, key) &&
      (editor.SelLength() != 0 || editor.SelStart() != e.WordStart + e.WordLen)) {
    EndWord(e);
  }
  const bool digit = IsCommandDigit(key);
  if (!digit) {
    e.AfterWordDigit = false;
    e.AfterSelDigit = false;
    if (s.Lex2Enabled) s.LookupsEnabled = true;
  }
  if (e.AfterSelDigit) {
    DigitAfterReadingDigit(s, static_cast<char>(ch));
    return "";
  }
  if (e.AfterWordDigit) return DigitAfterReplacement(s, editor, static_cast<char>(ch));
  if (e.SelMode) return KeyAfterSelection(s, editor, key);

  if (!digit) e.EditorArmed = true;
  if (e.PendingRemoval) {
    editor.Delete(e.WordStart, e.WordLen);
    e.PendingRemoval = false;
  }
  if (ch >= 65 && ch <= 122 && !e.WordMode) {
    s.ActiveLexDir = s.Lex2Dir;
    if (!e.FirstLetterSeen) {
      e.FirstLetterSeen = true;
      SetEdit1Text(s, "");
    }
  }

  char digitKey = digit ? static_cast<char>(ch) : '\0';
  // A line break ends the word: it stays as typed, and what follows is ordinary text.
  if (e.WordMode && key == "\r") e.WordMode = false;
  if (e.WordMode && key == " ") {
    if (e.SpaceTakesFirst) {
      digitKey = '1';
    } else {
      e.WordMode = false;
      e.PendingRemoval = true;
    }
  }
  // The word starts at the comma before the caret: two comma keys whose first went elsewhere
  // (the caret moved, or Backspace took it) start none.
  if (e.PrevChar == ',' && e.LastChar == ',' && CommaBeforeCaret(editor)) {
    e.WordMode = true;
    SetEdit1Text(s, "");
    s.ActiveLexDir = s.Lex1Dir;
    e.WordLen = 1;
    e.WordStart = editor.Caret() - 1;
  }

  if (e.WordMode && digitKey) {
    const DigitResult r = WordDigit(s, editor, digitKey);
    if (r.handled) return r.insert;
  }

  std::string typed = key;
  if (e.WordMode) {
    if (typed == "_") typed = " ";
    if (typed != "," && typed != "0" && typed != "4") SetEdit1Text(s, s.lookup.Edit1.Text + typed);
  }
  std::string insert = Inserted(typed);
  if (e.WordMode) e.WordLen += static_cast<int>(insert.size());
  return insert;
}

void SynEdit2KeyDown(SharedState& s) {
  s.VisaLex1.Visible = false;
  s.VisaLex1.Text = "Visa lexikon";
  // The caption and the state go together, so the next click shows the excerpt again.
  s.ShowingLexicon = false;
}

bool SynEdit2KeyUp(SharedState& s, EditorBuffer& editor) {
  const bool lookedUp = CheckSelection(s, editor);
  // Re-coding the typed key is the rules' own edit: the word grows by what it writes.
  const RulesEdit own(s);
  return ApplyCodeConv(s, editor) || lookedUp;
}

void SynEdit2MouseUp(SharedState& s, EditorBuffer& editor) {
  // A click chooses where the next key goes: a digit after it no longer replaces a proposal.
  s.editor.AfterWordDigit = false;
  // The click gave the editor the focus and sends the keys there: an open phrase box closes,
  // inserting nothing.
  s.Focus = KeyTarget::Editor;
  if (s.phrase.PhraseMode) EndPhraseMode(s);
  CheckSelection(s, editor);
}

void SynEdit2TextChanged(SharedState& s, EditorBuffer& editor, const TextChange& change) {
  EditorState& e = s.editor;
  if (e.RulesEditing > 0) return;
  const bool word = e.WordMode;
  EndWord(e);
  const bool insideWord = change.Removed > 0 && change.Inserted == 0 &&
                          change.Start >= e.WordStart + 2 &&
                          change.Start + change.Removed <= e.WordStart + e.WordLen;
  if (!word || !e.EditingKeyDown || !insideWord) return;
  // Backspace or Delete corrected the word: it is what the editor now holds after its commas.
  e.WordMode = true;
  e.WordLen -= change.Removed;
  // The word's letters after its two commas.
  if (e.WordStart + 1 > editor.Length()) return;
  SetEdit1Text(s, LookupWordOf(editor.TextRange(e.WordStart + 2, std::max(e.WordLen - 2, 0))));
}

void SynEdit2CaretMoved(SharedState& s, EditorBuffer& editor) {
  EditorState& e = s.editor;
  if (e.RulesEditing > 0) return;
  const bool keep = e.WordMode && CaretInsideWord(e, editor);
  EndWord(e);
  e.WordMode = keep;
}

KeystrokeWatcher::KeystrokeWatcher(SharedState& s, EditorBuffer& editor, Runner run)
    : s_(s), editor_(editor), run_(std::move(run)) {
  editor_.SetWatcher(this);
}

KeystrokeWatcher::~KeystrokeWatcher() {
  editor_.SetWatcher(nullptr);
}

// Only these states reach into the text, and only the rules' own edits keep them.
bool KeystrokeWatcher::Listening() const {
  const EditorState& e = s_.editor;
  return e.RulesEditing == 0 && (e.WordMode || e.PendingRemoval || e.AfterWordDigit);
}

// What the editor did by itself is shown after the event that made it do so.
void KeystrokeWatcher::TextChanged(const TextChange& change) {
  ++s_.editor.ShowRevision;
  Run([&] { SynEdit2TextChanged(s_, editor_, change); });
}

void KeystrokeWatcher::CaretMoved() {
  ++s_.editor.ShowRevision;
  Run([&] { SynEdit2CaretMoved(s_, editor_); });
}

void KeystrokeWatcher::Edited() {
  Run([&] { SynEdit2Change(s_); });
}

void KeystrokeWatcher::Run(const std::function<void()>& handler) {
  if (run_) {
    run_(handler);
  } else {
    handler();
  }
}

void SelectionLookup(SharedState& s, EditorBuffer& editor) {
  EditorState& e = s.editor;
  if (e.SearchMode || !s.LookupsEnabled || e.LineEndToolRunning || e.WordMode) return;
  const std::string selected = editor.SelText();
  if (selected.size() > kMaxSelectionLookup) return;

  s.Label22.Text = "  " + std::to_string(editor.LineOf(editor.SelStart())) + "   1";
  s.Label22.Visible = true;
  if (selected.empty()) return;

  if (s.Lex2Enabled) {
    s.ActiveLexDir = s.Lex2Dir;
  } else if (!s.Lex1HasAlt) {
    s.ActiveLexDir = s.Lex1Dir;
  } else {
    return;
  }

  // The first word of the selection, looked up as it grows, as if typed into the input box.
  SetEdit1Text(s, "");
  bool taken = false;
  for (size_t i = 0; i < selected.size();) {
    size_t n = 1;
    while (i + n < selected.size() &&
           (static_cast<unsigned char>(selected[i + n]) & 0xC0) == 0x80) {
      ++n;
    }
    const auto first = static_cast<unsigned char>(selected[i]);
    if (first >= '0') {
      SetEdit1Text(s, s.lookup.Edit1.Text + selected.substr(i, n));
      taken = true;
    } else if (taken && first == ' ') {
      break;
    }
    i += n;
  }

  std::string whole = selected.substr(0, 255);
  const int start = editor.SelStart();
  if (start >= 3 && editor.TextRange(start - 2, 2) == "&#") {
    whole = "&#" + whole;  // a numeric character reference is looked up whole
  }
  e.SelMode = true;
  if (whole != s.lookup.Edit1.Text) SetEdit1Text(s, whole);
}

}  // namespace ordvik
