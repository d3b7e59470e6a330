#pragma once
// A vocabulary that goes back into the lexicon: every ",," word replaced by a proposal is kept
// with the proposal, and "Spara översättning" writes them as a list file the lexicon tools'
// Insortering reads, and as a tab-separated file (word, translation, sentence) for flash-card
// programs. The pairs are kept beside the recovery file, so a crash does not lose them.

#include <filesystem>
#include <string>
#include <string_view>

namespace ordvik {

class EditorBuffer;
class FileDialogs;
struct SharedState;

/// A proposal replaced the ",," word `word`. `again`: a digit right after the replacement chose
/// another proposal for the last word, which takes the place of its translation.
void RecordReplacement(SharedState& s, std::string_view word, std::string_view translation,
                       bool again);

/// The list file: "word / translation" lines with the tools' separator, CR LF, in the bytes of
/// lexicon 1 (its code page, or UTF-8 for a UTF-8 lexicon).
std::string VocabularyListBytes(const SharedState& s);

/// The tab-separated file, UTF-8 with LF: word, translation and the sentence of `text` (the
/// editor's, lines joined by CR LF) the translation went into, found in the order the pairs were
/// taken.
std::string VocabularyTsvBytes(const SharedState& s, std::string_view text);

/// The sentence of `text` around the byte `at`: from after the previous . ! ? or line end to the
/// next one, that mark included, without the blanks around it.
std::string SentenceAround(std::string_view text, size_t at);

/// The file that keeps the pairs between a crash and the next start, in the recovery folder.
std::filesystem::path VocabularyFilePath(const std::filesystem::path& folder);
/// At start: the pairs of a session that did not end cleanly come back.
void StartVocabulary(SharedState& s);
/// A clean end: the kept pairs go with the recovery file.
void RemoveVocabularyFile(const SharedState& s);

/// "Spara översättning": asks for the list file's name and writes the list there and the
/// tab-separated file beside it (the same name with .tsv). Only a refusal or a failure is told:
/// the message box is for what went wrong.
void SaveOvers1Click(SharedState& s, FileDialogs& dialogs, const EditorBuffer& editor);

}  // namespace ordvik
