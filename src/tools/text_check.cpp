// Text check: every word of a text file goes through the lookup box of lexicon 1; the words
// the lexicon does not know are listed.
#include <set>

#include "base/line_reader.h"
#include "base/utf8.h"
#include "lexicon/file_letter.h"
#include "lexicon/lookup.h"
#include "state/shared_state.h"
#include "tools/lexicon_tools.h"

namespace ordvik {

namespace {

bool IsDelimiter(char ch) {
  return ch == ' ' || ch == '!' || ch == '"' || ch == ',' || ch == '.' || ch == ':' || ch == ';' ||
         ch == '?';
}

bool IsDisqualifying(char ch) {
  return ch == '(' || ch == ')' || ch == '/' || (ch >= '0' && ch <= '9') || ch == '<' ||
         ch == '>' || ch == '[' || ch == '\\' || ch == ']' || ch == '_' || ch == '{' || ch == '}';
}

}  // namespace

void TextCheck(SharedState& s, const std::filesystem::path& textFile, bool once, bool toUtf8,
               ToolOutput& out) {
  if (!FileExists(textFile)) {
    out.AddMessage(kSourceMissing);
    out.refused = true;
    return;
  }
  // The lookups run as ",," lookups in lexicon 1. Afterwards no word is being typed: a later key
  // in the editor must not reach for a word the check never typed there.
  struct EndWord {
    EditorState& e;
    ~EndWord() { e.WordMode = false; }
  } endWord{s.editor};
  s.editor.WordMode = true;
  s.ActiveLexDir = s.Lex1Dir;
  CharacterState lex1 = s.chars;
  lex1.CodeOffset = s.chars.Lex1Offset;
  // Edit1 holds UTF-8; the lookup turns it back into the file's bytes.
  const auto toEdit1 = [&](std::string_view w) {
    return s.chars.Utf8Lex ? std::string(w) : CodePageToUtf8(w, lex1);
  };
  std::set<std::string> reported;

  LineReader reader(textFile);
  std::string_view v;
  while (reader.Next(v)) {
    const std::string_view line = v.substr(0, 250);
    std::string w;
    bool candidate = true;
    for (size_t i = 0; i <= line.size(); ++i) {
      if (i < line.size() && !IsDelimiter(line[i])) {
        if (IsDisqualifying(line[i])) candidate = false;
        if (w.size() < 250) w.push_back(line[i]);
        continue;
      }
      if (!w.empty() && w[0] == '&') candidate = true;
      if (candidate) {
        SetEdit1Text(s, toEdit1(w));
        if (s.Edit2.Text != "." + s.lookup.Edit1.Text) {
          if (w[0] >= 'A' && w[0] <= 'Z') {
            std::string lowered = w;
            lowered[0] = static_cast<char>(LowerLatin1(static_cast<unsigned char>(w[0])));
            SetEdit1Text(s, toEdit1(lowered));
          }
          if (s.lookup.HeadwordMatch) candidate = false;
          if (w.size() < 3) candidate = false;
          std::string shown = toUtf8 ? CodePageToUtf8(w, lex1) : BytesToDisplayUtf8(w);
          if (once && reported.count(shown)) candidate = false;
          if (candidate) {
            out.AddLine(shown);
            // Only a check that reports each word once needs to remember them.
            if (once) reported.insert(std::move(shown));
          }
        }
      }
      w.clear();
      candidate = true;
    }
  }
}

}  // namespace ordvik
