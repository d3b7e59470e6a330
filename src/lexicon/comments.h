#pragma once
// The comment display: the comment lines of the shown headword, from its letter's comment file.

#include <string>
#include <string_view>

#include "state/lookup_state.h"

namespace ordvik {

struct SharedState;

/// Fills SynEdit3 and the one-line note EditCom1 with the comments of the headword in Edit2.
void ShowComments(SharedState& s);

/// The character codes of the record's code lines ("#1076;#1086;") as RTF Unicode escapes.
std::string CharacterCodeLine(const LookupState& lookup);

/// Decodes the RTF escapes a comment line may carry (\par, \'e4 and the like), padding the
/// result with blanks to the length the line had.
std::string RtfDecodeLine(std::string_view line);

}  // namespace ordvik
