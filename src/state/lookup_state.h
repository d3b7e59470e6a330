#pragma once
// State of the lookup: overwritten by each lookup, read afterwards by the proposal boxes, the
// digit replacement and the text check.

#include <array>
#include <string>

#include "state/controls.h"

namespace ordvik {

/// Slots 1..103 of the entry buffer; index 0 is unused so slot numbers read as in the rules.
inline constexpr int kEntrySlots = 103;
inline constexpr int kMaxStoredSlot = 101;

struct LookupState {
  // The lookup area's boxes the lookup writes and reads.
  Control Edit1{"Inordruta"};
  Control EditPAlt1{"Utordruta"}, EditPAlt2{"Utordruta"}, EditPAlt3{"Utordruta"};
  Control LabelPAlt1{"Återgå", false};
  Control LabelPAlt2{"Fler Alternativ"};
  MemoControl SynEdit3;
  Control Edit5{"", false};  ///< the message box of the lookup area

  std::string SearchWord;  ///< the word looked up, in lexicon bytes
  unsigned char FileLetter = 0;
  std::string AltPath, ComPath;
  std::string ListPath;
  std::array<std::string, kEntrySlots + 1> EntryBuffer;
  int EntryCount = 0;
  int ShownCount = 0;
  int LastLineIndex = 0;  ///< a plain integer: a record may hold far more than 255 lines
  int AccBase = 0;
  int LineNo = 0;
  int LookupPass = 0;
  bool ExtensionExists = false;  ///< an extension folder holds the entry file of the letter
  bool ExactHit = false;
  bool HeadwordMatch = false;
  bool CallMedia = false;
  std::string MediaWord;
  std::string MediaWordCopy;
  std::string ListFileDir;
  bool HasComment = false;
  int MediaTimerInterval = 0;  ///< set by a list hit whose word begins with "."
};

}  // namespace ordvik
