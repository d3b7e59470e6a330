#pragma once
// Web look-ups of the word at hand: a web proposal or an item of the web list is a link
// template ("<" an address, ">" a file of the lexicon folder) into which the word is put,
// re-coded byte by byte by the entry's replacement table. The address goes to the page viewer
// as it stands: nothing in it is ever run by a shell.

#include <string>
#include <string_view>

namespace ordvik {

struct SharedState;
struct WebEntry;

/// The address a template gives for `word`: the quoted parts in order, the word (re-coded by
/// the first `replCount` pairs of `table`, or as it is without a table) put between two parts
/// that are separated by two quotes.
std::string BuildWebAddress(std::string_view line, std::string_view word, const WebEntry* table,
                            int replCount);

/// A web proposal box was clicked; WebCount names its web entry. ">&" shows the web list;
/// a template is built with the word that WebWordSource names; other text is itself the
/// address. A non-empty address becomes ViewerUrl and the page viewer starts.
void OpenWebLink(SharedState& s, std::string_view text);

/// Reads the web list file next to the latest web file into WebListTable and ListBoxWebLista,
/// and shows the list. Nothing happens without a web list file.
void LoadWebList(SharedState& s);

/// The item ListBoxWebLista.ItemIndex was clicked: its link is built with the text of Edit1.
void OpenWebListItem(SharedState& s);
inline void ListBoxWebListaClick(SharedState& s) {
  OpenWebListItem(s);
}

/// Escape, or a click outside the web list: the list goes without opening anything.
void ListBoxWebListaDismiss(SharedState& s);

}  // namespace ordvik
