#pragma once
// Writing into the letter files of a lexicon folder: creating missing files, keeping the backup
// of a rewritten file, and the merge of one translation into one record of an entry file.

#include <bitset>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace ordvik {

struct SharedState;
class LetterFileBatch;

/// Written where a record loses its last translation, in UTF-8 like the end record.
inline constexpr std::string_view kNoTranslation = "Ingen \xC3\xB6vers.";
/// "¤" in UTF-8: a content line "¤" + A counts as A.
inline constexpr std::string_view kCurrencySign = "\xC2\xA4";

/// "Ingen övers.", in UTF-8 or as the 8-bit text older lexicons hold.
bool IsNoTranslation(std::string_view line);
/// The headword line of an end record: "." + letter + "ÿÿÿ" (UTF-8, or 8-bit in older files).
bool IsEndRecordLine(std::string_view line);

/// Creates the folder when missing, then for each of the 40 standard letters the comment file
/// and the entry file holding the header and end records, where they do not exist.
void PrepareLetterFiles(const std::filesystem::path& folder);
/// The same, the missing files staged in `batch`, so that they reach the disk together with the
/// files the caller writes there.
void PrepareLetterFiles(const std::filesystem::path& folder, LetterFileBatch& batch);
/// The same, but for the entry files of the letters in `writtenByCaller`, which the caller
/// stages itself: a missing one would otherwise be written twice, empty and then in full.
void PrepareLetterFiles(const std::filesystem::path& folder, LetterFileBatch& batch,
                        const std::bitset<256>& writtenByCaller);

/// Creates the letter file with its header and end records when it does not exist.
void EnsureLetterFile(const std::filesystem::path& path, unsigned char letter);

/// aalt.lex -> aalt.bak: the last three characters of the name replaced by "bak".
std::filesystem::path BackupPath(const std::filesystem::path& path);

/// Moves the file to its backup name, replacing an older backup. False when the move failed.
bool LetterFileBackup(const std::filesystem::path& path);

/// Makes the file as it is now its backup without taking it from its place: a link shares its
/// data without a copy (a copy where links fail), and the letter file keeps its name until a new
/// one is renamed over it. The error of the step that failed, if any.
std::error_code KeepAsBackup(const std::filesystem::path& path);

/// Replaces a letter file by new bytes: the backup becomes the file as it is now, then the new
/// bytes go in through a temporary file and a rename, so the file is never half-written.
/// Throws FileReadError (Swedish message) when it cannot be done.
void RewriteLetterFile(const std::filesystem::path& path, std::string_view bytes);

/// What one merge did, for the message box and the boxes of the lookup area.
struct MergeOutcome {
  enum class Kind { NotPlaced, NewRecord, Existing };
  Kind kind = Kind::NotPlaced;
  std::string message;   ///< Edit5's text (lexicon bytes), shown unless kind is NotPlaced
  std::string headword;  ///< Edit2's new text for a new record: "." + T
  std::string alt1;      ///< EditPAlt1 afterwards for an existing record: A without its code
};

/// The merge's effects on the lookup area: the message box, the headword box, the proposal
/// boxes, and the panel's colour for the active lexicon.
void ApplyMergeOutcome(SharedState& s, const MergeOutcome& outcome);

/// Merges the headword T with the translation A into the entry file P, reading its backup B
/// (which the caller has just made). Shows its effects in the lookup area.
MergeOutcome MergeEntryIntoLetterFile(SharedState& s, const std::filesystem::path& p,
                                      const std::filesystem::path& b, std::string_view t,
                                      std::string_view a);

}  // namespace ordvik
