#pragma once
// The key-table file of the special keyboards and the mouse grid: which file applies, the three
// code tables loaded from it, and the lookup of a key pair or a numbered entry.
//
// A line of the file is one of four kinds (columns are byte positions from 1):
// - plain "NNN?value": code NNN (columns 1-3) writes the value from column 5 on;
// - info ",NNN?value": code NNN is described by the value from column 6 on;
// - pair ".LT value": the lead byte L and trail byte T write the value from column 5;
// - numbered ".LNNN?value": lead L with trail code NNN writes the value from column 7.
// Any other line is a remark.

#include <string>
#include <string_view>

namespace ordvik {

struct SharedState;

/// The key-table file that applies now: the last that exists of ProgramDir/mustecken.tab,
/// TillbDir/mustecken.tab, Lex1Dir/mustecken.tab, and for the menu keyboards
/// TillbDir/musteck1.tab (KeyboardNumber 102) or TillbDir/musteck2.tab (2002). Empty for none.
std::string ChooseKeyTableFile(const SharedState& s);

/// Rebuilds the three code tables from their defaults (each code its own byte) and the plain and
/// info entries of the key-table file, which it stores in KeyTableFile. A file that exists but
/// cannot be read is told to the user; the tables keep what was loaded before the failure.
void LoadKeyTables(SharedState& s);

/// Looks LookupKey (lead byte, trail byte) up in the key-table file: a pair entry for both bytes,
/// else a numbered entry for the lead and CurrentCode. Sets LookupKey to the short value found
/// and LookupFull to the whole value; a numbered match sets NumberedMatch. A key of exactly two
/// bytes left at the end, found or not, is converted with CodePageToUtf8, which turns an
/// unlisted pair into its character. While the mouse panel is shown with "TB2" on, no file is
/// read and only that conversion happens.
void LookupKeyTable(SharedState& s);

/// While GridShift is set: looks up LeadBytes with each trail code 1..63, putting each result
/// into CellTable and into the grid cells 2..64, so the keyboard and the grid show every
/// character the stored lead offers. LookupKey ends as LeadBytes; CurrentCode is kept.
void FillSecondStage(SharedState& s);

}  // namespace ordvik
