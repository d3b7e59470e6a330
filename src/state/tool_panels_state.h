#pragma once
// The panels of the lexicon maintenance tools as plain data: the shared tool panel PanelSam1
// with its tool mode, the list merge panel, the text check panel, the status box Edit3 and the
// progress bar. The window copies them to its widgets.

#include <string>

#include "state/controls.h"

namespace ordvik {

/// Which tool PanelSam1 is set up for; the run button dispatches on it and sets it back to Idle.
enum class ToolMode { Idle, Reversal, LexiconToList, ListReversal, Insertion };

/// The progress bar: visibility, place and position (0..100).
struct ProgressBarControl {
  bool Visible = false;
  int Left = 10, Top = 1;
  int Position = 0;
};

inline constexpr char kSourcePromptMainLexicon[] =
    "Skriv in namnet på den mapp där huvudlexikonet finns eller Bläddra";

struct LexiconToolsState {
  ToolMode Mode = ToolMode::Idle;

  // PanelSam1, shared by reversal, lexicon to list, list reversal and insertion.
  Control PanelSam1{"", false};
  Control LabelPSam4{"", false};  ///< the title; only "Lexikon till lista" makes it visible
  Control LabelPSam1{kSourcePromptMainLexicon};
  Control EditPSam1;
  Control ButtonPSam1{"Bläddra"};
  // A row no tool uses; every tool command hides it.
  Control LabelPSam2{"", false}, EditPSam2{"", false}, ButtonPSam2{"Bläddra", false};
  Control LabelPSam3{"", false};
  Control EditPSam3{"", false};
  Control ButtonPSam3{"Bläddra", false};
  Control ButtonPSam4{"Kör", false};
  Control ButtonPSam5{"Avbryt"};
  Control LabelPSam7{"", false};
  Control LabelPSam8{"", false}, LabelPSam9{"", false};
  Control LabelPSam10{"Postskiljande tecken:"};
  Control LabelPSam11{"Före uppslagen text"};
  Control LabelPSam12{"Före kommentar"};
  Control LabelPSam13{"Radförlängning"};
  Control EditPSam4{" / "}, EditPSam5{" \\ "}, EditPSam6{"+"};
  CheckBoxControl CheckBoxPSam1{"Med kommentarer"};
  CheckBoxControl CheckBoxPSam2{"Omvandling till UTF8"};
  CheckBoxControl CheckBoxPSam3{"UTF-lista"};

  // The status box of the tools and the progress bar.
  Control Edit3{"", false};
  int Edit3FocusRequests = 0;
  /// Takes a finished run's word out of the status box after a while, so it does not stay over
  /// the controls it lies on; a message that says what went wrong stays.
  TimerControl TimerEdit3{false, 4000};
  ProgressBarControl ProgressBar1;

  // PanelSamList, the list merge.
  Control PanelSamList{"", false};
  Control LabelPSamList1{"Sammanläggning av listor"};
  Control LabelPSamList2{"Läser en rad i första listan,stegar fram listans bredd,lägger"};
  Control LabelPSamList3{"till motsvarande rad i andra listan och lägger summan i Utfilrutan."};
  Control LabelPSamList4{"Filen med första listan:"};
  Control LabelPSamList5{"Filen med andra listan:"};
  Control LabelPSamList6{"Första listans bredd i antal tecken:"};
  Control LabelPSamList7{"Du måste ange filnamn för två listor.", false, colours::kWindow,
                         colours::kRed};
  Control LabelPSamList8{"Listskiljande tecken"};
  Control LabelPSamList9{"Används endast för oformaterade listor"};
  Control EditPSamList1, EditPSamList2;
  Control EditPSamList3{"40"}, EditPSamList4{" /"};
  Control ButtonPSamList1{"Bläddra"}, ButtonPSamList2{"Bläddra"};
  Control ButtonPSamList3{"Avbryt"}, ButtonPSamList4{"KÖR"};

  // PanelTxtKontr, the text check.
  Control PanelTxtKontr{"", false};
  Control LabelTx1{"Denna procedure genomsöker en fil och listar"};
  Control LabelTx2{"alla ord som inte finns med i Lexikon1"};
  Control LabelTx3{"InfilNamn"};
  Control EditTx1;
  Control ButtonTx1{"Avbryt"}, ButtonTx2{"KÖR"}, ButtonTx3{"Bläddra"};
  CheckBoxControl CheckBoxTx1{"Töm Utfilruta och ange ord bara en gång "};
  CheckBoxControl CheckBoxTx2{"Omkoda till UTF8"};
  std::string OpenDialog9InitialDir;
};

}  // namespace ordvik
