#pragma once
// The three proposal boxes: taking a proposal, paging through further content lines, and the
// colour markers of content lines.

#include <string>
#include <string_view>

#include "state/controls.h"

namespace ordvik {

struct SharedState;

class EditorBuffer;

/// What a colour marker ("#z cat", "#x 16711680 blue cat") asks of its box.
struct ColourMarker {
  bool present = false;
  Colour box = colours::kWindow;
  Colour text = colours::kBlack;
  std::string shown;  ///< the text after the marker
};

ColourMarker ParseColourMarker(std::string_view text);

/// Box k (1..3) shows a web proposal of the latest lookup (a line of its web file), or a link
/// template ("<", ">").
bool IsWebProposal(const SharedState& s, int k);
/// `text` in a box stands for the end record of a letter file: its content line or its
/// headword. It is no word to put into the text.
bool IsEndRecordProposal(const SharedState& s, std::string_view text);

/// Takes proposal k (1..3): replaces the typed word in the editor and looks the proposal up in
/// the other lexicon. The editor may be null (no editor to write into). A web proposal opens its
/// link instead; the end record changes nothing.
void EditPAltClick(SharedState& s, EditorBuffer* editor, int k);

/// "Fler Alternativ": the boxes move one content line down. Does nothing when nothing follows,
/// nor while the label is hidden.
void LabelPAlt2Click(SharedState& s);
/// "Återgå": the boxes move one content line up. Does nothing at the first three lines,
/// nor while the label is hidden.
void LabelPAlt1Click(SharedState& s);

void FormatProposalBoxes(SharedState& s);

/// Colours the proposals' panel; "Återgå" and "Fler Alternativ" lie on it and take the text
/// colour that reads on it (white on the reading lookup's blue).
void SetPanelAlt1Colour(SharedState& s, Colour colour);

/// Gives proposal box 1 its text; a new text runs the box's change handler, as typing would.
void SetEditPAlt1Text(SharedState& s, std::string text);
/// Box 1 changed: a proposal is there to show in its entry file, so "Visa lexikon" appears.
void EditPAlt1Change(SharedState& s);

}  // namespace ordvik
