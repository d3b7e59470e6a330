#include "app/menus.h"

#include <utility>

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
                       Inactive("Nytt1", "Nytt"),
                       Inactive("GetUtfil1", "Hämta UTF8-kodad Utfil"),
                       Inactive("GetANSI1", "Hämta ANSI-kodad  Utfil"),
                       Inactive("GetFiltrerad1", "Hämta filtrerad Utfil"),
                       {"Hack1", s.Hack1.Caption, "Hack1Click", s.Hack1.Enabled},
                       Inactive("SaveCtrlS1", "Spara Utfil  Ctrl-S"),
                       Inactive("SaveUtfil1", "Spara UTF8-kodad Utfil som"),
                       Inactive("SaveOfUtfil1", "Spara ANSI-kodad Utfil som"),
                       Inactive("SaveHtml1", "Spara HTML-Unicode som UTF-8"),
                       Inactive("SaveOvers1", "Spara översättning"),
                       Inactive("Print1", "Skriv ut Utfil"),
                       Acts("Exit1", "Exit"),
                   }});
  menus.push_back({"Redigera",
                   "Redigera",
                   "",
                   true,
                   {
                       Inactive("Find2", "Sök i Utfilruta"),
                       Inactive("Replace2", "Byt ut i Utfilruta"),
                       Inactive("Cut1", "Klipp ut"),
                       Inactive("Copy1", "Kopiera"),
                       Inactive("Paste1", "Klistra in"),
                       Inactive("SelectAll1", "Markera allt"),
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
  menus.push_back({"Options",
                   "Options",
                   "",
                   true,
                   {
                       Inactive("WordWrap1", "Öppna WordWrap"),
                       Inactive("abortradslut1", "Ta bort Radslut"),
                       Inactive("addradslut1", "Lägg in Radslut"),
                       Inactive("Font1", "Font"),
                       Inactive("Bildbort1", "Dölj bild"),
                   }});
  menus.push_back({"Lexikonhantering",
                   "Lexikonhantering",
                   "",
                   true,
                   {
                       Inactive("Lexomv1", "Lexikonomvändning"),
                       Inactive("LexList1", "Lexikon till lista"),
                       Inactive("Listomv1", "Listomvändning"),
                       Inactive("Insortering1", "Insortering"),
                       Inactive("InsortStav1", "Insortering i stavningsordlista"),
                       Inactive("Textkontroll1", "Textkontroll"),
                       Inactive("Rknaord1", "Räkna ord i Lexikon1"),
                       Inactive("SamList1", "Listsammanläggning"),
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
  menus.push_back({"Musskrift", "Musskrift", "MusskriftClick", false, {}});
  menus.push_back({"Tangentbord",
                   "Tangentbord",
                   "",
                   true,
                   {
                       Inactive("Enbytesbord1", "Enbytesbord"),
                       Inactive("Tvabytesbord1", "Tvåbytesbord"),
                       // The lexicon's code conversion names the item; switching it is not in
                       // the program yet.
                       Inactive("Kodomv1", s.Kodomv1.Caption),
                   }});
  menus.push_back({"Spelled",
                   "Spelled speech",
                   "",
                   true,
                   {
                       Inactive("Spsp1", "Spelled speech"),
                       Inactive("Lasa1", "Lära Läsa"),
                   }});
  menus.push_back({"Internet",
                   "Internet",
                   "",
                   true,
                   {
                       Inactive("HTML1", "HTML-läsare"),
                       Inactive("Browse1", "Browse"),
                   }});
  // Places kept in the menu bar; they have no items and no action.
  menus.push_back({"TeckenStavning", "Tecken/Stavning", "", false, {}});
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

std::vector<MenuItem> EditorContextMenu(const SharedState&) {
  return {
      Inactive("MenuItem2", "Hämta ANSI-kodad Utfil"),
      Inactive("MenuItem3", "Hämta UTF8-kodad Utfil"),
      Inactive("MenuItem4", "Spara UTF8-kodad Utfil som"),
      Inactive("MenuItem5", "Spara ANSI-kodad Utfil som"),
      Inactive("MenuItem6", "Rensa"),
  };
}

}  // namespace ordvik
