/*
 * Turns link templates into addresses and hands them to the page viewer. LoadWebList fills the
 * list's table, with ReadWebBlock taking in the lines that stand before a link. OpenWebLink starts
 * from a proposal's text and OpenWebListItem from a clicked row; both build templates with
 * BuildWebAddress and end in OpenAddress. The tables and the current entry numbers, WebCount and
 * WebListIndex, live in MediaState and count from 1.
 */
#include "media/web_links.h"

#include <algorithm>

#include "base/codepage.h"
#include "base/int_reader.h"
#include "base/program_paths.h"
#include "media/companions.h"
#include "media/web_file.h"
#include "state/shared_state.h"

namespace ordvik {

int WebNumber(std::string_view line) {
  return ReadStandardInt(line).value_or(0);
}

// Needs a line that passed IsReplacementLine, since a shorter one has no third byte to start from.
// "a=bc" gives the code 'a' and the text "bc".
void SetReplacement(WebEntry& entry, int k, std::string_view line) {
  entry.Code[k] = line[0];
  entry.Text[k] = std::string(line.substr(2, 20));
}

void SetPlaceholderTable(WebEntry& entry) {
  for (int k = 1; k <= kWebReplacements; ++k) {
    entry.Code[k] = '?';
    entry.Text[k].assign(1, '?');
  }
}

void ReadWebBlock(WebFileReader& in, std::string& line, MediaState& m, WebEntry* entry,
                  bool countInEntry) {
  for (int k = 1; IsReplacementLine(line) && k <= kWebReplacements; ++k) {
    if (entry) {
      SetReplacement(*entry, k, line);
      if (countInEntry) entry->EntryReplCount = k;
    }
    m.ReplCount = k;
    line = in.Next();
  }
  // An empty line counts as the number 0. The number stays in `line`; LoadWebList passes over it
  // because a link needs at least 4 bytes.
  if (IsNumberLine(line)) {
    const int n = WebNumber(line);
    if (m.WebSlotLimit > 0) {
      m.WebWordSource = n;
      if (entry) entry->WordSource = n;
    } else {
      m.WebSlotLimit = n;
      if (entry) entry->SlotLimit = n;
    }
  }
}

namespace {

bool IsTemplate(std::string_view line) {
  return !line.empty() && (line[0] == '<' || line[0] == '>');
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The entry whose table a template borrows: its second byte, or its second and third, as a
// number; 0 for none.
int BorrowedEntry(std::string_view line) {
  if (line.size() <= 3 || !IsDigit(line[1])) return 0;
  // `<12"a"` borrows from entry 12 and `<7"a"` from entry 7.
  if (IsDigit(line[2])) return (line[1] - '0') * 10 + (line[2] - '0');
  return line[1] - '0';
}

// Only codes and texts are copied; the target keeps its own count and numbers.
void CopyTable(const WebEntry& from, WebEntry& to) {
  to.Code = from.Code;
  to.Text = from.Text;
}

size_t Utf8Length(std::string_view s) {
  size_t n = 0;
  // Bytes of the form 10xxxxxx continue a character and are not counted, so "å" has length 1.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// The word of a web proposal, as WebWordSource chooses it.
std::string ProposalWord(const SharedState& s) {
  switch (s.media.WebWordSource) {
    case 1: {
      // The headword without its leading dot.
      const std::string& head = s.Edit2.Text;
      // ".hus" gives "hus", while a headword of two characters or fewer gives an empty word. The
      // address is then built from the quoted parts alone.
      if (Utf8Length(head) <= 2) return {};
      // The first character is dropped whole, even when it takes several bytes.
      size_t i = 1;
      while (i < head.size() && (static_cast<unsigned char>(head[i]) & 0xC0) == 0x80) ++i;
      return head.substr(i);
    }
    case 2:
      return Utf8Length(s.lookup.EditPAlt1.Text) > 1 ? s.lookup.EditPAlt1.Text : std::string();
    default:
      return s.lookup.Edit1.Text;
  }
}

// ">" names a file of the active lexicon's folder; the address goes to the viewer. A file name
// that leads out of that folder (by "..", or by the word put in) is not opened.
void OpenAddress(SharedState& s, char kind, std::string address) {
  if (address.empty()) return;
  if (kind == '>') {
    std::string path = s.ActiveLexDir;
    path.push_back(kSeparator);
    path.append(address);
    if (!LiesInside(path, s.ActiveLexDir)) {
      Tell(s, "Webbförslaget öppnas inte: filen " + address + " ligger utanför lexikonmappen " +
                  s.ActiveLexDir + ".");
      return;
    }
    address = std::move(path);
  }
  // The address is stored even when there is no Starter to start the viewer with.
  s.ViewerUrl = std::move(address);
  if (s.Starter) StartPageViewer(s, *s.Starter);
}

std::string LineText(const SharedState& s, const std::string& line) {
  return s.chars.Utf8Lex ? line : CodePageToUtf8(line, s.chars);
}

}  // namespace

std::string BuildWebAddress(std::string_view line, std::string_view word, const WebEntry* table,
                            int replCount) {
  std::string coded;
  if (table) {
    for (char byte : word) {
      bool matched = false;
      // The pair " =+" turns "a b" into "a+b". The search goes on after a match, so a byte listed
      // twice gets both texts.
      for (int k = 1; k <= std::min(replCount, kWebReplacements); ++k) {
        if (table->Code[k] == byte) {
          coded.append(table->Text[k]);
          matched = true;
        }
      }
      if (!matched) coded.push_back(byte);
    }
  } else {
    coded.assign(word);
  }
  std::string out;
  bool inLiteral = false;
  bool expectLiteral = true;
  for (char c : line) {
    // With the word "hus", `<"a=""&b"` gives "a=hus&b": the first quote opens a part, the second
    // closes it, the third puts in the word and opens the next part. Characters outside the
    // quotes, such as the kind and the entry number, are dropped.
    if (c != '"') {
      if (inLiteral) out.push_back(c);
    } else if (expectLiteral) {
      if (inLiteral) expectLiteral = false;
      inLiteral = !inLiteral;
    } else {
      out.append(coded);
      inLiteral = true;
      expectLiteral = true;
    }
  }
  return out;
}

void OpenWebLink(SharedState& s, std::string_view text) {
  MediaState& m = s.media;
  const bool inTable = m.WebCount >= 1 && m.WebCount <= kWebEntries;
  m.WebWordSource = inTable ? m.WebTable[m.WebCount].WordSource : 0;
  if (!IsTemplate(text)) {
    OpenAddress(s, '<', std::string(text));
    return;
  }
  // Tested before anything is built, as ">" would otherwise make it a file of the lexicon folder.
  if (text.substr(0, 2) == ">&") {
    LoadWebList(s);
    return;
  }
  // A table borrowed from an entry past the table's end copies nothing.
  const int borrowed = BorrowedEntry(text);
  if (inTable && borrowed >= 1 && borrowed <= kWebEntries) {
    // The copy replaces the entry's own table and stays there after this click.
    CopyTable(m.WebTable[borrowed], m.WebTable[m.WebCount]);
  }
  const WebEntry* table = m.WebCount > 0 && inTable ? &m.WebTable[m.WebCount] : nullptr;
  OpenAddress(s, text[0], BuildWebAddress(text, ProposalWord(s), table, m.ReplCount));
}

void LoadWebList(SharedState& s) {
  MediaState& m = s.media;
  if (m.WebListPath.empty() || !FileExists(m.WebListPath)) return;
  ListBoxControl& box = m.ListBoxWebLista;
  box.Items.clear();
  box.ItemIndex = -1;
  box.Visible = true;
  m.WebListIndex = 0;
  m.WebListTable = {};
  SetPlaceholderTable(m.WebListTable[1]);

  WebFileReader in{m.WebListPath};
  // Links past the hundredth are left out, with their blocks.
  const auto next = [&]() -> WebEntry* {
    return m.WebListIndex < kWebListEntries ? &m.WebListTable[m.WebListIndex + 1] : nullptr;
  };
  std::string line = " ";
  while (in.More() && line != kWebEndMarker) {
    line = in.Next();
    // A number line and its link may come in different turns of the loop; both reach the same
    // entry because WebListIndex moves only when a link is stored.
    ReadWebBlock(in, line, m, next(), true);
    if (line.size() >= 4 && IsTemplate(line) && line != kWebEndMarker && next()) {
      ++m.WebListIndex;
      WebEntry& e = m.WebListTable[m.WebListIndex];
      const int borrowed = BorrowedEntry(line);
      if (borrowed >= 1 && borrowed <= kWebListEntries) {
        // The list's tables carry their own counts, so a borrowed table brings its count.
        const WebEntry& from = m.WebListTable[borrowed];
        CopyTable(from, e);
        e.EntryReplCount = from.EntryReplCount;
      }
      e.Line = line;
      // One row is added for each stored entry, so row r belongs to entry r + 1; OpenWebListItem
      // relies on this.
      box.Items.push_back(LineText(s, line));
    }
  }
}

void OpenWebListItem(SharedState& s) {
  MediaState& m = s.media;
  ListBoxControl& box = m.ListBoxWebLista;
  // Without a chosen row, WebListIndex keeps its value, which after loading is the last link read.
  if (box.ItemIndex >= 0) m.WebListIndex = box.ItemIndex + 1;
  if (m.WebListIndex < 1 || m.WebListIndex > kWebListEntries) return;
  const WebEntry& e = m.WebListTable[m.WebListIndex];
  m.WebWordSource = e.WordSource;
  m.ReplCount = e.EntryReplCount;
  const std::string line = LineText(s, e.Line);
  if (!IsTemplate(line)) {
    OpenAddress(s, '<', line);
    return;
  }
  // A '#' as the fourth byte, as in `<12#"a"`, closes the list on the click; otherwise it stays
  // open for another choice.
  if (line.size() > 3 && line[3] == '#') box.Visible = false;
  OpenAddress(s, line[0], BuildWebAddress(line, s.lookup.Edit1.Text, &e, m.ReplCount));
}

// Only the visibility changes; the links and the chosen row are kept.
void ListBoxWebListaDismiss(SharedState& s) {
  s.media.ListBoxWebLista.Visible = false;
}

}  // namespace ordvik
