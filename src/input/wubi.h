#pragma once
// Wubi input: Chinese characters written by letter codes on the two-byte keyboard. In Wubi mode
// the keyboard's input box collects a code of one to four letters; each change looks the code up
// in lexicon 1's Wubi lexicon and shows up to ten candidates on the digit keys, and a digit
// writes its candidate into the editor. A "<" typed before the digit is part of the code: the
// lexicon keeps candidates 11-20 of a code under the code followed by "<".
//
// A Wubi lexicon is the folder "wubi" in the lexicon folder, one file per first letter
// ("aalt.wub" holds every code that begins with a). A line starting with "." is a code header
// (the dot and the code), every other non-empty line a candidate of the header above it, written
// as it stands (UTF-8). Headers stand in ascending byte order.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace ordvik {

struct SharedState;
class EditorBuffer;

/// Candidates of one lookup: candidate n (1..10) at index n; index 0 unused. Candidate 10
/// belongs to the digit 0.
inline constexpr int kWubiSlots = 10;
using WubiSlots = std::array<std::string, kWubiSlots + 1>;

/// The name of a Wubi letter file after its letter: "aalt.wub".
inline constexpr std::string_view kWubiSuffix = "alt.wub";

/// Reads a Wubi letter file's lines one at a time for the code `code` (a dot and the letters
/// typed). The file's first line is the current header; while the current header is not above
/// the code (bytewise, a proper prefix below), the lines after it up to the next header (a line
/// starting with "." or an empty one) are its candidates. Since headers are sorted, the scan
/// ends past the group of the code itself: that group's first ten candidates go into the slots
/// in order and the slots after them are emptied, so a key offers only the code's characters.
/// A code the file has no group for leaves the slots alone.
class WubiGroupScan {
 public:
  WubiGroupScan(std::string_view code, WubiSlots& candidates) : code_(code), slots_(candidates) {}
  /// Takes the next line; false once the scan is over and no further line matters.
  bool Line(std::string_view line);

 private:
  std::string_view code_;
  WubiSlots& slots_;
  bool haveHeader_ = false;
  bool inCodesGroup_ = false;  ///< the current group is the code's own
  int count_ = 0;              ///< candidates of the current group so far
};

/// Scans the bytes of a whole letter file for `code` into `candidates`.
void ScanWubiBytes(std::string_view bytes, std::string_view code, WubiSlots& candidates);

/// The letter file a code typed into the box looks in: lexicon 1's "wubi" folder and the first
/// typed letter in lower case. Empty when the letter names no file.
std::filesystem::path WubiLetterFile(const SharedState& s, std::string_view typed);

/// The keys as Wubi mode shows them: the letter keys the Wubi layout's characters, the digit
/// keys the candidates of the last lookup. A drawing of the keyboard in Wubi mode ends with
/// this, so Shift, which redraws the keyboard, does not take the candidates away.
void ShowWubiKeys(SharedState& s);

/// Lexicon 1 has a Wubi lexicon: its file for a exists, which is all the button asks.
bool HasWubiLexicon(const SharedState& s);

/// "Öppna wubi" / "Stäng wubi": switches Wubi mode. On, the button turns red and the input box
/// yellow and wide enough for a whole code, and the keys show the Wubi key characters; off, the
/// button and the box are as before. A hidden button takes no click.
void ButtonTBTang3Click(SharedState& s);

/// Ends Wubi mode when the keyboard no longer offers it: the button and the box as when off.
void LeaveWubiMode(SharedState& s);

/// The lookup of the code in the input box, run on each change of the box in Wubi mode. A code
/// ending in a letter (or "<") shows its candidates on the digit keys; a code ending in a digit
/// writes that digit's candidate at the caret and empties the box. Returns what it wrote.
std::string WubiLookup(SharedState& s, EditorBuffer& editor);

/// Backspace in the input box: in Wubi mode the code loses its last character and is looked up
/// again. Returns whether the key was taken so (false outside Wubi mode).
bool WubiBackspace(SharedState& s, EditorBuffer& editor);

}  // namespace ordvik
