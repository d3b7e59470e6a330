/*
 * Creates, backs up and rewrites the letter files of a lexicon folder, and merges one translation
 * into an entry file. New files hold just the header and end records, and are either written at
 * once or staged in a batch that the caller commits. Replacement goes through
 * ReplaceFileAtomically, and a failed save surfaces as FileReadError. A merge reads the backup,
 * writes the letter file and then carries the outcome to the lookup area, so the backup must be
 * made first.
 */
#include "tools/letter_file_update.h"

#include <system_error>

#include "base/atomic_file_writer.h"
#include "base/commit_journal.h"
#include "base/line_reader.h"
#include "base/utf8.h"
#include "lexicon/alternatives.h"
#include "lexicon/lexicon_files.h"
#include "state/shared_state.h"
#include "text/output_file.h"
#include "tools/entry_file_merger.h"
#include "tools/letter_file_batch.h"

namespace ordvik {

namespace fs = std::filesystem;

bool IsNoTranslation(std::string_view line) {
  return line == kNoTranslation || line == "Ingen \xF6vers.";
}

bool IsEndRecordLine(std::string_view line) {
  // The size check keeps substr(2) in range. The letter at index 1 may be any byte, so only the
  // dot and the mark decide.
  if (line.size() < 2 || line[0] != '.') return false;
  const std::string_view mark = line.substr(2);
  return mark == kEndMark || mark == "\xFF\xFF\xFF";
}

void EnsureLetterFile(const fs::path& path, unsigned char letter) {
  if (path.empty() || FileExists(path)) return;
  const SaveResult r = ReplaceFileAtomically(path, HeaderAndEndRecords(letter));
  if (!r.ok) throw FileReadError(r.message);
}

void PrepareLetterFiles(const fs::path& folder) {
  LetterFileBatch batch;
  PrepareLetterFiles(folder, batch);
  batch.Commit();
}

void PrepareLetterFiles(const fs::path& folder, LetterFileBatch& batch) {
  PrepareLetterFiles(folder, batch, {});
}

void PrepareLetterFiles(const fs::path& folder, LetterFileBatch& batch,
                        const std::bitset<256>& writtenByCaller) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::string dir = folder.string();
  for (unsigned char letter : kStandardLetters) {
    for (std::string_view suffix : {kCommentSuffix, kEntrySuffix}) {
      if (suffix == kEntrySuffix && writtenByCaller[letter]) continue;
      const fs::path path = LetterFilePath(dir, letter, suffix);
      if (!path.empty() && !FileExists(path)) batch.Add(path, HeaderAndEndRecords(letter), false);
    }
  }
}

fs::path BackupPath(const fs::path& path) {
  std::string name = path.filename().string();
  // For aalt.lex the replacement starts at 8 - 3 = 5 and gives aalt.bak. A name shorter than three
  // characters is replaced whole.
  name.replace(name.size() >= 3 ? name.size() - 3 : 0, 3, "bak");
  return path.parent_path() / name;
}

bool LetterFileBackup(const fs::path& path) {
  std::error_code ec;
  if (!FileExists(path)) return false;
  const fs::path backup = BackupPath(path);
  fs::remove(backup, ec);
  fs::rename(path, backup, ec);
  // rename sets ec anew, so the result reflects the move alone, whatever remove reported.
  return !ec;
}

std::error_code KeepAsBackup(const fs::path& path) {
  // Through a link, the backup goes beside the file the link names, as the new file does.
  std::string why;
  const auto file = ResolveWriteTarget(path, why);
  if (!file) return std::make_error_code(std::errc::invalid_argument);
  return LinkAsBackup(*file, BackupPath(*file));
}

void RewriteLetterFile(const fs::path& path, std::string_view bytes) {
  // KeepAsBackup returns an error code, which tests true on failure, so a file whose backup failed
  // is left unreplaced.
  if (FileExists(path) && KeepAsBackup(path)) {
    throw FileReadError("Säkerhetskopian " + BackupPath(path).string() + " kunde inte skrivas");
  }
  const SaveResult r = ReplaceFileAtomically(path, bytes);
  if (!r.ok) throw FileReadError(r.message);
}

void ApplyMergeOutcome(SharedState& s, const MergeOutcome& outcome) {
  // Hidden first, so that NotPlaced, which sets no text, does not leave an earlier message
  // showing.
  s.lookup.Edit5.Visible = false;
  const auto shown = [&](std::string_view bytes) {
    return s.chars.Utf8Lex ? BytesToDisplayUtf8(bytes) : CodePageToUtf8(bytes, s.chars);
  };
  switch (outcome.kind) {
    case MergeOutcome::Kind::NotPlaced:
      break;
    case MergeOutcome::Kind::NewRecord:
      s.lookup.Edit5.Text = shown(outcome.message);
      s.lookup.Edit5.Visible = true;
      s.Edit2.Text = shown(outcome.headword);
      break;
    case MergeOutcome::Kind::Existing:
      s.lookup.Edit5.Text = shown(outcome.message);
      s.lookup.Edit5.Visible = true;
      SetEditPAlt1Text(s, shown(outcome.alt1));
      s.lookup.EditPAlt2.Text.clear();
      s.lookup.EditPAlt3.Text.clear();
      s.lookup.EditPAlt2.Visible = s.lookup.EditPAlt3.Visible = false;
      s.lookup.LabelPAlt1.Visible = s.lookup.LabelPAlt2.Visible = false;
      break;
  }
  if (s.ActiveLexDir == s.Lex1Dir) SetPanelAlt1Colour(s, colours::kActiveCaptionGradient);
  if (s.ActiveLexDir == s.Lex2Dir) SetPanelAlt1Colour(s, colours::kBlue);
}

// Without a backup nothing is read or written, and the default NotPlaced outcome goes to the
// lookup area. The save comes before ApplyMergeOutcome, so a failed one throws with the boxes
// unchanged.
MergeOutcome MergeEntryIntoLetterFile(SharedState& s, const fs::path& p, const fs::path& b,
                                      std::string_view t, std::string_view a) {
  MergeOutcome outcome;
  if (FileExists(b)) {
    EntryFileMerger merger(ReadWholeFile(b));
    outcome = merger.Add(t, a);
    const SaveResult r = ReplaceFileAtomically(p, merger.Bytes());
    if (!r.ok) throw FileReadError(r.message);
  }
  ApplyMergeOutcome(s, outcome);
  return outcome;
}

}  // namespace ordvik
