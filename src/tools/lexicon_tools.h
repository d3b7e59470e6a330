#pragma once
// The lexicon maintenance tools. Each run reports what it adds to the output box and to the
// status box; long runs report progress and may be stopped through the progress callback.

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/codepage.h"
#include "base/folder_lock.h"
#include "tools/letter_file_update.h"
#include "tools/list_format.h"

namespace ordvik {

struct SharedState;

/// Where a tool run's lines and messages go. A receiver that is set gets each line or message
/// as soon as the tool produces it, so no run holds its whole output; without one they collect
/// in `lines` and `messages`. A receiver may throw to stop the run (a failed write, say); the
/// run then changes no letter file it has not finished.
struct ToolOutput {
  std::function<void(std::string_view)> onLine;     ///< a line for the output box, as UTF-8
  std::function<void(std::string_view)> onMessage;  ///< a status box message
  /// Called before a run commits its letter files: whatever the receivers buffer must reach its
  /// place now, so a failure there still leaves the lexicon as it was.
  std::function<void()> onFlush;

  std::vector<std::string> lines;     ///< the lines, when no receiver takes them
  std::vector<std::string> messages;  ///< the messages in order, when no receiver takes them
  std::string lastMessage;            ///< the status box keeps showing the last one
  bool refused = false;               ///< the run was refused before it read or wrote anything

  void AddLine(std::string_view line) {
    if (onLine) {
      onLine(line);
    } else {
      lines.emplace_back(line);
    }
  }
  void AddMessage(std::string_view message) {
    lastMessage = message;
    if (onMessage) {
      onMessage(message);
    } else {
      messages.emplace_back(message);
    }
  }
  void Flush() {
    if (onFlush) onFlush();
  }
};

/// Told the position (0..100) now and then; returning false stops the run.
using ToolProgress = std::function<bool(int percent)>;

/// Thrown when the progress callback asked to stop. Every letter file is then either as it was
/// or completely rewritten.
class ToolStopped : public std::runtime_error {
 public:
  ToolStopped() : std::runtime_error("Avbrutet") {}
};

/// The progress position of a letter: (letter - "a") * 100 / 25, rounded, kept within 0..100.
int LetterProgress(unsigned char letter);

inline constexpr char kListSeparatorRefusal[] =
    "Vid listomvändning får textskiljande tecken bara vara ett tecken plus mellanslag.";
inline constexpr char kInsertSeparatorRefusal[] =
    "Vid insortering får textskiljande tecken bara vara ett tecken plus mellanslag.";
inline constexpr char kSourceMissing[] = "Källfilen finns inte";
/// The status box while another run rewrites the lexicon a tool is to write; the box is too
/// narrow for the folder's path, and the panel above shows it.
inline constexpr char kToolWaitsForLexicon[] =
    "Lexikonet ändras av en annan körning. Väntar \xE2\x80\xA6";
inline constexpr char kUtf8ListRefusal[] =
    "Listan är UTF-8 men lexikonet 8-bitars: spara listan med \"Spara som ANSI\" eller kryssa "
    "i \"UTF-lista\".";
/// The widest first column the list merge pads to.
inline constexpr int kMaxMergeWidth = 1000;
inline constexpr char kMergeWidthRefusal[] = "Första listans bredd får vara högst 1000 tecken.";

/// Every record of the folder's entry files as list lines; comments from the comment files.
void LexiconToList(const std::string& folder, const SeparatorTexts& typed, bool withComments,
                   bool toUtf8, const CharacterState& chars, ToolOutput& out,
                   const ToolProgress& progress = {});

/// Each translation of each list entry as the line "translation / headword".
void ReverseList(const std::filesystem::path& list, const SeparatorTexts& typed,
                 const CharacterState& chars, ToolOutput& out, const ToolProgress& progress = {});

/// The lookup area after a reversal: the last pair's headword in the first proposal box and
/// the last merge's messages.
struct ReversalEffects {
  bool anyPair = false;
  std::string lastHeadword;  ///< lexicon bytes
  bool anyMerge = false;
  MergeOutcome lastMerge;
};

/// Builds the reversed lexicon in `target` from `source` (letters a to ü). chars.Utf8Lex and
/// chars.Lex1Offset place the headwords, as the lookup does. Holds the lock of `target` for the
/// whole run, waiting for it as `wait` says (FolderBusy when it gives up). With
/// `latin1Headwords` the source's headwords are Latin-1 text beside another script (the Swedish
/// of a Cyrillic lexicon): they become translations in UTF-8, which every offset shows as
/// written, where their bytes would be read as letters of the script.
ReversalEffects ReverseLexicon(const std::string& source, const std::string& target,
                               const CharacterState& chars, ToolOutput& out,
                               const ToolProgress& progress = {}, const LockWait& wait = {},
                               bool latin1Headwords = false);

/// Inserts the list's entries into the lexicon folder `target`, holding its lock for the whole
/// run as ReverseLexicon does. Into an 8-bit lexicon (chars.Utf8Lex off) a list holding UTF-8
/// is refused with kUtf8ListRefusal, changing nothing, unless `acceptUtf8List`.
void InsertList(const std::filesystem::path& list, const std::string& target,
                const SeparatorTexts& typed, const CharacterState& chars, ToolOutput& out,
                const ToolProgress& progress = {}, const LockWait& wait = {},
                bool acceptUtf8List = false);

/// Two lists side by side: the first padded to `widthText` + 1 characters when not longer. A
/// width above kMaxMergeWidth is refused.
void MergeLists(const std::filesystem::path& first, const std::filesystem::path& second,
                const std::string& widthText, const std::string& separator, ToolOutput& out);

/// Headword and translation lines of every letter file of the folder.
void WordCount(const std::string& folder, const CharacterState& chars, ToolOutput& out);

/// The words of a text file that lexicon 1 does not know, found by looking each up through
/// Edit1. `once`: empty the output box first and report each word once.
void TextCheck(SharedState& s, const std::filesystem::path& textFile, bool once, bool toUtf8,
               ToolOutput& out);

}  // namespace ordvik
