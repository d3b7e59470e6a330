/*
 * Builds the main menu and the editor's context menu as plain values, and finds items by the name
 * a script gives. A fixed table holds the layout with blank places for the items that follow the
 * state; MainMenu copies it and swaps in the live items. Only the item's name links a place to its
 * live item, so both spellings must stay equal. Name lookup goes through the finished main menu
 * first, then the context menu.
 */
#include "app/menus.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "spell/spelling.h"
#include "state/shared_state.h"

namespace ordvik {
namespace {

// An item whose feature the program has.
MenuItem Acts(std::string name, std::string caption, Command command) {
  return {std::move(name), std::move(caption), command, true};
}

// The place of an item whose caption and availability follow the state.
MenuItem Live(std::string name, Command command) {
  // The blank caption and false are placeholders. If LiveMenuItems had no item of this name,
  // MainMenu would leave them, and the item would show empty and disabled.
  return {std::move(name), {}, command, false};
}

// An item shown for its place in the menu but not usable yet (or never: some have no action).
MenuItem Inactive(std::string name, std::string caption, Command command) {
  // The command is kept although the item is disabled, so MenuItemsNamed still finds it:
  // "Replace2" gives an item with Enabled false.
  return {std::move(name), std::move(caption), command, false};
}

// Paired by position with SpellingLanguageChoices(): entry 0 is the command of choice 0, and so
// on. Reordering one list without the other would put one language's caption on another's command.
// Both loops over the choices stop at the shorter list, so a sixth choice would get no item until
// a command is added here.
constexpr Command kSpellingLanguageCommands[] = {Command::StavLexikon1, Command::StavSvenska1,
                                                 Command::StavEngelska1, Command::StavRyska1,
                                                 Command::StavGrekiska1};

// The menus as they stand in every state, each item that follows the state a place that
// LiveMenuItems fills. Built once: nothing here reads the state.
std::vector<Menu> FixedMenus() {
  std::vector<Menu> menus;
  // The caption of GetANSI1 has two blanks before its last word, and lookup compares inner blanks
  // exactly. A script that writes only one blank matches MenuItem2 of the context menu instead,
  // which has the same command.
  menus.push_back({"Arkiv",
                   "Arkiv",
                   Command::None,
                   true,
                   {
                       Acts("Nytt1", "Nytt", Command::Nytt1),
                       Acts("GetUtfil1", "Hämta UTF8-kodad Utfil", Command::GetUtfil1),
                       Acts("GetANSI1", "Hämta ANSI-kodad  Utfil", Command::GetANSI1),
                       Inactive("GetFiltrerad1", "Hämta filtrerad Utfil", Command::GetFiltrerad1),
                       Live("Hack1", Command::Hack1),
                       Acts("SaveCtrlS1", "Spara Utfil  Ctrl-S", Command::SaveCtrlS1),
                       Acts("SaveUtfil1", "Spara UTF8-kodad Utfil som", Command::SaveUtfil1),
                       Acts("SaveOfUtfil1", "Spara ANSI-kodad Utfil som", Command::SaveOfUtfil1),
                       Inactive("SaveHtml1", "Spara HTML-Unicode som UTF-8", Command::SaveHtml1),
                       Acts("SaveOvers1", "Spara översättning", Command::SaveOvers1),
                       Acts("Print1", "Skriv ut Utfil", Command::Print1),
                       Acts("SavePdf1", "Spara som PDF", Command::SavePdf1),
                       Acts("Exit1", "Exit", Command::Exit1),
                   }});
  menus.push_back({"Redigera",
                   "Redigera",
                   Command::None,
                   true,
                   {
                       Acts("Undo1", "Ångra", Command::Undo1),
                       Acts("Redo1", "Gör om", Command::Redo1),
                       Acts("Find2", "Sök i Utfilruta", Command::Find2),
                       Inactive("Replace2", "Byt ut i Utfilruta", Command::Replace2),
                       Acts("Cut1", "Klipp ut", Command::Cut1),
                       Acts("Copy1", "Kopiera", Command::Copy1),
                       Acts("Paste1", "Klistra in", Command::Paste1),
                       Acts("SelectAll1", "Markera allt", Command::SelectAll1),
                   }});
  menus.push_back({"Lexikonval",
                   "Lexikonval",
                   Command::None,
                   true,
                   {
                       Acts("Lex1Val", "Lexikon1", Command::Lex1Val),
                       Acts("Lex2Val", "Lexikon2", Command::Lex2Val),
                       Live("Lex2off", Command::Lex2off),
                   }});
  menus.push_back({"Options",
                   "Options",
                   Command::None,
                   true,
                   {
                       Live("WordWrap1", Command::WordWrap1),
                       Live("abortradslut1", Command::abortradslut1),
                       Live("addradslut1", Command::addradslut1),
                       Acts("Font1", "Font", Command::Font1),
                       Live("Bildbort1", Command::Bildbort1),
                   }});
  // This caption is also that of Lexhant1 under Bruksanvisningar. A script that gives just
  // "Lexikonhantering" gets Lexhant1, because a menu with items is not itself a candidate in the
  // lookup.
  menus.push_back({"Lexikonhantering",
                   "Lexikonhantering",
                   Command::None,
                   true,
                   {
                       Acts("Lexomv1", "Lexikonomvändning", Command::Lexomv1),
                       Acts("LexList1", "Lexikon till lista", Command::LexList1),
                       Acts("Listomv1", "Listomvändning", Command::Listomv1),
                       Acts("Insortering1", "Insortering", Command::Insortering1),
                       Acts("InsortStav1", "Insortering i stavningsordlista", Command::InsortStav1),
                       Acts("Textkontroll1", "Textkontroll", Command::Textkontroll1),
                       Acts("Rknaord1", "Räkna ord i Lexikon1", Command::Rknaord1),
                       Acts("SamList1", "Listsammanläggning", Command::SamList1),
                   }});
  menus.push_back({"Bruksanvisningar",
                   "Bruksanvisningar",
                   Command::None,
                   true,
                   {
                       Acts("Bruks1", "Bruksanvisning", Command::Bruks1),
                       Acts("Lexhant1", "Lexikonhantering", Command::Lexhant1),
                       Acts("HProg1", "Hjälpprogram", Command::HProg1),
                       Acts("wubi", "Wubi", Command::wubi),
                       Acts("MenuItem1", "Internet", Command::MenuItem1),
                       Acts("FrasMod1", "Om Frasmod", Command::FrasMod1),
                       Acts("Tbordbruk1", "Tangentbord", Command::Tbordbruk1),
                       Acts("ByToHexbruk1", "ByToHex", Command::ByToHexbruk1),
                   }});
  menus.push_back({"Musskrift", "Musskrift", Command::Musskrift, true, {}});
  menus.push_back({"Tangentbord",
                   "Tangentbord",
                   Command::None,
                   true,
                   {
                       Acts("Enbytesbord1", "Enbytesbord", Command::Enbytesbord1),
                       Acts("Tvabytesbord1", "Tvåbytesbord", Command::Tvabytesbord1),
                       Live("Kodomv1", Command::Kodomv1),
                   }});
  menus.push_back({"Spelled",
                   "Spelled speech",
                   Command::None,
                   true,
                   {
                       Acts("Spsp1", "Spelled speech", Command::Spsp1),
                       Inactive("Lasa1", "Lära Läsa", Command::Lasa1),
                   }});
  menus.push_back({"Internet",
                   "Internet",
                   Command::None,
                   true,
                   {
                       Acts("HTML1", "HTML-läsare", Command::HTML1),
                       Acts("Browse1", "Browse", Command::Browse1),
                   }});
  // Built apart from the others because its length depends on the number of choices: Stavning1
  // first, then one place for each choice that has a command.
  Menu spelling{"TeckenStavning", "Tecken/Stavning", Command::None, true, {}};
  spelling.Items.push_back(Live("Stavning1", Command::Stavning1));
  const std::vector<SpellingLanguageChoice>& choices = SpellingLanguageChoices();
  for (size_t i = 0; i < choices.size() && i < std::size(kSpellingLanguageCommands); ++i) {
    spelling.Items.push_back(Live(std::string(choices[i].ItemName), kSpellingLanguageCommands[i]));
  }
  menus.push_back(std::move(spelling));
  // A place kept in the menu bar; it has no items and no action.
  menus.push_back({"Oversatt", "Översätt", Command::None, false, {}});
  menus.push_back({"ByToHex1",
                   "ByToHex",
                   Command::None,
                   true,
                   {
                       Acts("ByToHex2", "ByToHex", Command::ByToHex2),
                       Acts("HexToBy2", "HexToBy", Command::HexToBy2),
                       Acts("Klippblock1", "Kopiera block", Command::Klippblock1),
                       Acts("Klistrablock1", "Klistra block", Command::Klistrablock1),
                   }});
  return menus;
}

}  // namespace

// Each Name here must equal one given to Live in FixedMenus, since MainMenu drops a live item that
// has no place. Captions and availability come from the state's controls, except for the spelling
// items: their captions are worked out by calls, and they are enabled in every state.
std::vector<MenuItem> LiveMenuItems(const SharedState& s) {
  std::vector<MenuItem> live = {
      {"Hack1", s.Hack1.Caption, Command::Hack1, s.Hack1.Enabled},
      {"Lex2off", s.Lex2off.Caption, Command::Lex2off, s.Lex2off.Enabled},
      {"WordWrap1", s.WordWrap1.Caption, Command::WordWrap1, s.WordWrap1.Enabled},
      {"abortradslut1", s.abortradslut1.Caption, Command::abortradslut1, s.abortradslut1.Enabled},
      {"addradslut1", s.addradslut1.Caption, Command::addradslut1, s.addradslut1.Enabled},
      {"Bildbort1", s.media.Bildbort1.Caption, Command::Bildbort1, s.media.Bildbort1.Enabled},
      {"Kodomv1", s.Kodomv1.Caption, Command::Kodomv1, s.Kodomv1.Enabled},
      {"Stavning1", StavningCaption(s), Command::Stavning1, true},
  };
  const std::vector<SpellingLanguageChoice>& choices = SpellingLanguageChoices();
  for (size_t i = 0; i < choices.size() && i < std::size(kSpellingLanguageCommands); ++i) {
    live.push_back({std::string(choices[i].ItemName), SpellingLanguageCaption(s, choices[i]),
                    kSpellingLanguageCommands[i], true});
  }
  return live;
}

std::vector<Menu> MainMenu(const SharedState& s) {
  // Built on the first call and shared by later ones. Only the copy below takes the state's items,
  // so the table keeps its blank places.
  static const std::vector<Menu> fixed = FixedMenus();
  std::vector<Menu> menus = fixed;
  const std::vector<MenuItem> live = LiveMenuItems(s);
  for (Menu& menu : menus) {
    for (MenuItem& item : menu.Items) {
      const auto found = std::find_if(live.begin(), live.end(),
                                      [&](const MenuItem& l) { return l.Name == item.Name; });
      if (found != live.end()) item = *found;
    }
  }
  return menus;
}

std::string_view MenuShortcut(Command command) {
  return command == Command::SaveCtrlS1 ? "Ctrl+S" : "";
}

// The span looks into a static array, so it stays valid after the call. It holds all five commands
// even when fewer choices are offered.
std::span<const Command> SpellingLanguageCommands() {
  return kSpellingLanguageCommands;
}

namespace {

// A caption as it reads: without the blanks and the check mark that mark a chosen language.
std::string_view Readable(std::string_view caption) {
  constexpr std::string_view kCheck = "\xE2\x9C\x93";  // ✓
  // The mark is removed first and the blanks after it, so a mark, a blank and "Svenska" read as
  // "Svenska", and so does the word with blanks alone in front. A mark that follows a blank would
  // stay, as do blanks inside or at the end. The result is a view into the caller's caption and
  // must not outlive it.
  if (caption.starts_with(kCheck)) caption.remove_prefix(kCheck.size());
  while (caption.starts_with(' ')) caption.remove_prefix(1);
  return caption;
}

// The name is split at its first bar: "Arkiv|Nytt" has it at 5, so "Arkiv" must equal the menu
// caption and "Nytt" the readable item caption. An item's own name is not accepted after the bar,
// so "Arkiv|Nytt1" does not match Nytt1. The npos test has to come before the comparisons, because
// without a bar both halves would be the whole name.
bool Names(const MenuItem& item, std::string_view menuCaption, std::string_view name) {
  if (name == item.Name || name == Readable(item.Caption)) return true;
  const size_t bar = name.find('|');
  return bar != std::string_view::npos && name.substr(0, bar) == menuCaption &&
         name.substr(bar + 1) == Readable(item.Caption);
}

}  // namespace

// "ByToHex" returns two items, ByToHexbruk1 and ByToHex2, since both have that caption but
// different commands. "ByToHex|ByToHex" leaves only ByToHex2, and "Bruksanvisningar|ByToHex" only
// ByToHexbruk1. A name that matches nothing gives an empty vector.
std::vector<MenuItem> MenuItemsNamed(const SharedState& s, std::string_view name) {
  std::vector<MenuItem> found;
  auto consider = [&](const MenuItem& item, std::string_view menuCaption) {
    // This leaves out Oversatt, which has no command. Enabled is not tested, so a caller has to
    // look at it in the returned item.
    if (item.Action == Command::None || !Names(item, menuCaption, name)) return;
    const bool known = std::any_of(found.begin(), found.end(),
                                   [&](const MenuItem& f) { return f.Action == item.Action; });
    if (!known) found.push_back(item);
  };
  for (const Menu& menu : MainMenu(s)) {
    if (menu.Items.empty()) consider({menu.Name, menu.Caption, menu.Action, menu.Enabled}, "");
    for (const MenuItem& item : menu.Items) consider(item, menu.Caption);
  }
  // Searched last so that the main menu's item is the one kept: "Ångra" matches Undo1 and then
  // PopUndo1, which is dropped for having the same command.
  for (const MenuItem& item : EditorContextMenu(s)) consider(item, "");
  return found;
}

// The state is not used, so the items are the same for every state. Their names differ from the
// main menu's even where the command is shared, so "PopUndo1" still picks out the item here. Rensa
// is the one item whose command the main menu does not offer.
std::vector<MenuItem> EditorContextMenu(const SharedState&) {
  return {
      Acts("MenuItem2", "Hämta ANSI-kodad Utfil", Command::GetANSI1),
      Acts("MenuItem3", "Hämta UTF8-kodad Utfil", Command::GetUtfil1),
      Acts("MenuItem4", "Spara UTF8-kodad Utfil som", Command::SaveUtfil1),
      Acts("MenuItem5", "Spara ANSI-kodad Utfil som", Command::SaveOfUtfil1),
      Acts("MenuItem6", "Rensa", Command::MenuItem6),
      // The editor's own editing, as in the Redigera menu.
      {"PopUndo1", "Ångra", Command::Undo1, true},
      {"PopRedo1", "Gör om", Command::Redo1, true},
      {"PopCut1", "Klipp ut", Command::Cut1, true},
      {"PopCopy1", "Kopiera", Command::Copy1, true},
      {"PopPaste1", "Klistra in", Command::Paste1, true},
      {"PopSelectAll1", "Markera allt", Command::SelectAll1, true},
  };
}

}  // namespace ordvik
