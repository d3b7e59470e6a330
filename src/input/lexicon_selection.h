#pragma once
// Choosing lexicon 1 (for writing) and lexicon 2 (for reading): the two selection panels, the
// language list, the colour signals of Label2 and Label14, switching lexicon 2 off, and the
// side files a lexicon brings along (teck.tab, phrase table, code conversion table).

#include <string>

#include "base/file_dialog.h"
#include "lexicon/lexicon2_switch.h"

namespace ordvik {

struct SharedState;

/// Menu "Lexikon1", or a click on Label1 or Label2: opens lexicon 1's panel.
void Lex1ValClick(SharedState& s);
/// Menu "Lexikon2", or a click on Label13 or Label14: opens lexicon 2's panel.
void Lex2ValClick(SharedState& s);

/// Reads the language list at LanguageListPath into both list boxes, 20 pixels per pair.
void FillLanguageLists(SharedState& s);
/// Chooses both lexicons of the n-th listed pair (from 1), as their OK buttons would.
void ChooseLanguagePair(SharedState& s, int n);
/// A click in either list chooses the pair of that list's selected item.
void ListBoxPLex1Click(SharedState& s);
void ListBoxP2Lex1Click(SharedState& s);

/// "Browse" of lexicon 1: the picked file's folder becomes lexicon 1 at once; the panel stays.
void ButtonPLex1Click(SharedState& s, FileDialogs& dialogs);
/// "Browse" of lexicon 2.
void ButtonP2Lex1Click(SharedState& s, FileDialogs& dialogs);

/// "OK" of lexicon 1: confirms the path in EditPLex1.
void ButtonPLex2Click(SharedState& s);
/// "OK" of lexicon 2: confirms the path in EditP2Lex1; fewer than 3 bytes switch lexicon 2 off.
void ButtonP2Lex2Click(SharedState& s);
/// A click on lexicon 2's "Filnamn:": the folder part of the file box, without the ".lex" test.
void LabelP2Lex2Click(SharedState& s);

/// "Avbryt" of either panel.
void ButtonPLex3Click(SharedState& s);
void ButtonP2Lex3Click(SharedState& s);

/// "Ja" and "Nej" of the teck.tab question. Running the teck.tab is not part of the program
/// yet, so both only close the question.
void ButtonPTab1Click(SharedState& s);
void ButtonPTab2Click(SharedState& s);

/// Takes up the phrase table "OrdFras2.tab" of lexicon 2's folder and then of lexicon 1's, so
/// that lexicon 1's wins when both folders have one.
void ChoosePhraseTableForLex2(SharedState& s);

/// Takes up the "KodOmv.tab" in `folder` when there is one: it becomes CodeConvPath and the
/// menu item Kodomv1 is enabled and named after what a click would do.
void PickUpCodeConv(SharedState& s, const std::string& folder);

}  // namespace ordvik
