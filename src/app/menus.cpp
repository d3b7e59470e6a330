#include "app/menus.h"

#include <utility>

#include "app/shared_state.h"
#include "spell/spelling.h"

namespace ordvik {
namespace {

// An item whose feature the program has; its handler is its name with "Click".
MenuItem Acts(std::string name, std::string caption) {
  std::string handler = name + "Click";
  return {std::move(name), std::move(caption), std::move(handler), true};
}

// An item shown for its place in the menu but not usable yet (or never: some have no action).
MenuItem Inactive(std::string name, std::string caption) {
  MenuItem item = Acts(std::move(name), std::move(caption));
  item.Enabled = false;
  return item;
}

}  // namespace

std::vector<Menu> MainMenu(const SharedState& s) {
  std::vector<Menu> menus;
  menus.push_back({"Arkiv",
                   "Arkiv",
                   "",
                   true,
                   {
                       Acts("Nytt1", "Nytt"),
                       Acts("GetUtfil1", "Hämta UTF8-kodad Utfil"),
                       Acts("GetANSI1", "Hämta ANSI-kodad  Utfil"),
                       Inactive("GetFiltrerad1", "Hämta filtrerad Utfil"),
                       {"Hack1", s.Hack1.Caption, "Hack1Click", s.Hack1.Enabled},
                       Acts("SaveCtrlS1", "Spara Utfil  Ctrl-S"),
                       Acts("SaveUtfil1", "Spara UTF8-kodad Utfil som"),
                       Acts("SaveOfUtfil1", "Spara ANSI-kodad Utfil som"),
                       Inactive("SaveHtml1", "Spara HTML-Unicode som UTF-8"),
                       Acts("SaveOvers1", "Spara översättning"),
                       Acts("Print1", "Skriv ut Utfil"),
                       Acts("SavePdf1", "Spara som PDF"),
                       Acts("Exit1", "Exit"),
                   }});
  menus.push_back({"Redigera",
                   "Redigera",
                   "",
                   true,
                   {
                       Acts("Undo1", "Ångra"),
                       Acts("Redo1", "Gör om"),
                       Acts("Find2", "Sök i Utfilruta"),
                       Inactive("Replace2", "Byt ut i Utfilruta"),
                       Acts("Cut1", "Klipp ut"),
                       Acts("Copy1", "Kopiera"),
                       Acts("Paste1", "Klistra in"),
                       Acts("SelectAll1", "Markera allt"),
                   }});
  menus.push_back({"Lexikonval",
                   "Lexikonval",
                   "",
                   true,
                   {
                       Acts("Lex1Val", "Lexikon1"),
                       Acts("Lex2Val", "Lexikon2"),
                       {"Lex2off", s.Lex2off.Caption, "Lex2offClick", s.Lex2off.Enabled},
                   }});
  menus.push_back(
      {"Options",
       "Options",
       "",
       true,
       {
           {"WordWrap1", s.WordWrap1.Caption, "WordWrap1Click", s.WordWrap1.Enabled},
           {"abortradslut1", s.abortradslut1.Caption, "abortradslut1Click",
            s.abortradslut1.Enabled},
           {"addradslut1", s.addradslut1.Caption, "addradslut1Click", s.addradslut1.Enabled},
           Acts("Font1", "Font"),
           {"Bildbort1", s.media.Bildbort1.Caption, "Bildbort1Click", s.media.Bildbort1.Enabled},
       }});
  menus.push_back({"Lexikonhantering",
                   "Lexikonhantering",
                   "",
                   true,
                   {
                       Acts("Lexomv1", "Lexikonomvändning"),
                       Acts("LexList1", "Lexikon till lista"),
                       Acts("Listomv1", "Listomvändning"),
                       Acts("Insortering1", "Insortering"),
                       Acts("InsortStav1", "Insortering i stavningsordlista"),
                       Acts("Textkontroll1", "Textkontroll"),
                       Acts("Rknaord1", "Räkna ord i Lexikon1"),
                       Acts("SamList1", "Listsammanläggning"),
                   }});
  menus.push_back({"Bruksanvisningar",
                   "Bruksanvisningar",
                   "",
                   true,
                   {
                       Acts("Bruks1", "Bruksanvisning"),
                       Acts("Lexhant1", "Lexikonhantering"),
                       Acts("HProg1", "Hjälpprogram"),
                       Acts("wubi", "Wubi"),
                       Acts("MenuItem1", "Internet"),
                       Acts("FrasMod1", "Om Frasmod"),
                       Acts("Tbordbruk1", "Tangentbord"),
                       Acts("ByToHexbruk1", "ByToHex"),
                   }});
  menus.push_back({"Musskrift", "Musskrift", "MusskriftClick", true, {}});
  menus.push_back({"Tangentbord",
                   "Tangentbord",
                   "",
                   true,
                   {
                       Acts("Enbytesbord1", "Enbytesbord"),
                       Acts("Tvabytesbord1", "Tvåbytesbord"),
                       {"Kodomv1", s.Kodomv1.Caption, "Kodomv1Click", s.Kodomv1.Enabled},
                   }});
  menus.push_back({"Spelled",
                   "Spelled speech",
                   "",
                   true,
                   {
                       Acts("Spsp1", "Spelled speech"),
                       Inactive("Lasa1", "Lära Läsa"),
                   }});
  menus.push_back({"Internet",
                   "Internet",
                   "",
                   true,
                   {
                       Acts("HTML1", "HTML-läsare"),
                       Acts("Browse1", "Browse"),
                   }});
  Menu spelling{"TeckenStavning", "Tecken/Stavning", "", true, {}};
  spelling.Items.push_back({"Stavning1", StavningCaption(s), "Stavning1Click", true});
  for (const SpellingLanguageChoice& choice : SpellingLanguageChoices()) {
    const std::string name(choice.ItemName);
    spelling.Items.push_back({name, SpellingLanguageCaption(s, choice), name + "Click", true});
  }
  menus.push_back(std::move(spelling));
  // A place kept in the menu bar; it has no items and no action.
  menus.push_back({"Oversatt", "Översätt", "", false, {}});
  menus.push_back({"ByToHex1",
                   "ByToHex",
                   "",
                   true,
                   {
                       Acts("ByToHex2", "ByToHex"),
                       Acts("HexToBy2", "HexToBy"),
                       Acts("Klippblock1", "Kopiera block"),
                       Acts("Klistrablock1", "Klistra block"),
                   }});
  return menus;
}

std::string_view MenuShortcut(std::string_view itemName) {
  return itemName == "SaveCtrlS1" ? "Ctrl+S" : "";
}

std::vector<MenuItem> EditorContextMenu(const SharedState&) {
  return {
      Acts("MenuItem2", "Hämta ANSI-kodad Utfil"),
      Acts("MenuItem3", "Hämta UTF8-kodad Utfil"),
      Acts("MenuItem4", "Spara UTF8-kodad Utfil som"),
      Acts("MenuItem5", "Spara ANSI-kodad Utfil som"),
      Acts("MenuItem6", "Rensa"),
      // The editor's own editing, as in the Redigera menu.
      {"PopUndo1", "Ångra", "Undo1Click", true},
      {"PopRedo1", "Gör om", "Redo1Click", true},
      {"PopCut1", "Klipp ut", "Cut1Click", true},
      {"PopCopy1", "Kopiera", "Copy1Click", true},
      {"PopPaste1", "Klistra in", "Paste1Click", true},
      {"PopSelectAll1", "Markera allt", "SelectAll1Click", true},
  };
}

}  // namespace ordvik
