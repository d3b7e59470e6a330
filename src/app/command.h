#pragma once
// Every command a menu item can give, by value: a menu item names one of these and one entry
// runs it (RunCommand), so an item without a command cannot be written.

namespace ordvik {

/// The commands are named after the items whose click they are; an item of the editor's context
/// menu that does what a main menu item does gives that item's command.
enum class Command {
  None,  ///< a menu that only opens, or a place in the menu bar without an action
  // Arkiv
  Nytt1,
  GetUtfil1,
  GetANSI1,
  GetFiltrerad1,
  Hack1,
  SaveCtrlS1,
  SaveUtfil1,
  SaveOfUtfil1,
  SaveHtml1,
  SaveOvers1,
  Print1,
  SavePdf1,
  Exit1,
  // Redigera
  Undo1,
  Redo1,
  Find2,
  Replace2,
  Cut1,
  Copy1,
  Paste1,
  SelectAll1,
  // Lexikonval
  Lex1Val,
  Lex2Val,
  Lex2off,
  // Options
  WordWrap1,
  abortradslut1,
  addradslut1,
  Font1,
  Bildbort1,
  // Lexikonhantering
  Lexomv1,
  LexList1,
  Listomv1,
  Insortering1,
  InsortStav1,
  Textkontroll1,
  Rknaord1,
  SamList1,
  // Bruksanvisningar
  Bruks1,
  Lexhant1,
  HProg1,
  wubi,
  MenuItem1,
  FrasMod1,
  Tbordbruk1,
  ByToHexbruk1,
  // Musskrift, Tangentbord, Spelled speech, Internet
  Musskrift,
  Enbytesbord1,
  Tvabytesbord1,
  Kodomv1,
  Spsp1,
  Lasa1,
  HTML1,
  Browse1,
  // Tecken/Stavning
  Stavning1,
  StavLexikon1,
  StavSvenska1,
  StavEngelska1,
  StavRyska1,
  StavGrekiska1,
  // ByToHex
  ByToHex2,
  HexToBy2,
  Klippblock1,
  Klistrablock1,
  // The editor's context menu: "Rensa"
  MenuItem6,
};

}  // namespace ordvik
