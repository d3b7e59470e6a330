#pragma once
// The media of a looked-up word: its sound, picture or animation, comment document and web
// proposals, found by file name in the "ljud", "bild", "kom" and "web" folders of the lexicon,
// the output file and the latest list hit. The picture panel and its two timers live here too.

#include <string>
#include <string_view>

namespace ordvik {

struct SharedState;
struct MediaState;

/// The file name of a medium: prefix, the word and the extension, with the word's code-page bytes
/// named by their Latin-1 characters as the letter files are. Empty when the word cannot be part
/// of a file name (empty, or holding "/" or NUL): such a word has no media.
std::string MediaFileName(std::string_view prefix, std::string_view word, std::string_view ext);

/// Runs after every lookup for lookup.MediaWord: plays its sound through Klangbox, shows its
/// picture, loads its comment document into SynEdit3 and appends its web proposals to the entry
/// buffer. A web file that exists but cannot be read ends the step with a message in Edit5.
void MediaStep(SharedState& s);

/// Shows whichever of JpgPath, BmpPath and AnimPath exists, the last one found winning. When
/// none exists, a picture still on screen keeps its time (it never stays beside another word).
void ShowPicture(SharedState& s);

/// The picture's time is up: the panel goes and the menu offers "Visa bild".
void Timer5Timer(SharedState& s);
/// The next animation frame, shown while pictures are kept; otherwise the panel goes.
void Timer6Timer(SharedState& s);
/// A click on the small picture enlarges it to the animation's first frame; a click on the large
/// one steps a frame by hand.
void ImagePBild1Click(SharedState& s);
/// A double click on the large picture shrinks it and lets the animation run.
void ImagePBild1DblClick(SharedState& s);
/// The window could not make a picture of the file ImagePBild1 was given (a damaged JPEG, a
/// file that is no picture): the panel goes, and Edit5 says which file it was.
void ImagePBild1LoadFailed(SharedState& s);
/// "Visa bild" keeps pictures on screen; "Dölj bild" lets them time out again.
void Bildbort1Click(SharedState& s);

/// How a proposal box shows a web proposal line: a line marked with "#" in its first or second
/// byte loses the marker and the blanks and digits after it.
struct ProposalDisplay {
  std::string text;
  bool black = false;  ///< an unmarked line is shown black, whole
};
ProposalDisplay WebProposalDisplay(std::string_view line);

}  // namespace ordvik
