#pragma once
// The output file under the editor: reading a text file into the editor's form (UTF-8, lines
// joined by CR LF) and writing the editor's text back, as UTF-8 or as 8-bit code-page text.
// A save goes through a temporary file in the target's folder and a rename, so a failed write
// never costs the user the file that was there.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/codepage.h"
#include "base/editor_buffer.h"
#include "state/output_file_state.h"

namespace ordvik {

struct OpenResult {
  bool ok = false;
  std::string message;  ///< Swedish, set when !ok
  std::string text;     ///< the editor text: UTF-8, lines joined by CR LF
};

struct SaveResult {
  bool ok = false;
  std::string message;  ///< Swedish, set when !ok
};

/// The largest file the editor opens, and the longest stretch of a line without a blank it takes:
/// the editor's layout of a longer unbroken stretch grows much faster than its length (a 1 MB
/// line without a blank took more than half a minute), so such a file is refused, with its
/// figure, before anything is shown. A text of 64 MB in lines opens in about two seconds and
/// keeps some 5 bytes of memory per byte of the file.
inline constexpr uint64_t kEditorFileLimit = uint64_t{64} << 20;
inline constexpr size_t kEditorUnbrokenLimit = size_t{128} << 10;

/// The longest stretch of bytes without a blank, a tab or a line end.
size_t LongestUnbrokenStretch(std::string_view bytes);

/// Reads a file for the editor into `bytes`. Not ok, with a Swedish message, when the file is
/// missing, cannot be read, is no regular file, or is over either limit.
OpenResult ReadEditorFile(const std::filesystem::path& path, std::string& bytes);

/// The first line end in the bytes, or CR LF when there is none.
LineEnd FirstLineEnd(std::string_view bytes);

/// File bytes as the editor holds them when read as UTF-8: bytes outside valid UTF-8 become
/// their Latin-1 characters, lines (ended by CR LF, LF or a lone CR) joined by CR LF.
std::string Utf8FileToEditorText(std::string_view bytes);
/// File bytes as the editor holds them when read as 8-bit text under the conversion state.
std::string AnsiFileToEditorText(std::string_view bytes, const CharacterState& chars);

/// The editor's lines: the text split at CR LF, LF or a lone CR. An empty text has no lines; a
/// text ending in a line end has an empty last line, as the editor shows it.
std::vector<std::string_view> EditorLines(std::string_view text);

/// File bytes of the editor text: each line followed by `lineEnd`.
std::string EditorTextToUtf8File(std::string_view text, LineEnd lineEnd);
/// File bytes of the editor text as 8-bit: each line through Utf8ToCodePage, then CR LF.
std::string EditorTextToAnsiFile(std::string_view text, const CharacterState& chars);

/// Reads the file with the UTF-8 rule; on success records its line end and clears OutputIsAnsi.
OpenResult OpenUtf8(const std::filesystem::path& path, OutputFileState& state);
/// Reads the file as 8-bit text; on success sets OutputIsAnsi.
OpenResult OpenAnsi(const std::filesystem::path& path, const CharacterState& chars,
                    OutputFileState& state);

/// Writes the editor text as UTF-8 with the line end last read. TextChanged is cleared, and
/// OutputIsAnsi and LastSavedFile are set, only when the file is safely in place.
SaveResult SaveUtf8(const std::filesystem::path& target, std::string_view text,
                    OutputFileState& state);
/// Writes the editor text as 8-bit text with CR LF; the state changes as with SaveUtf8.
SaveResult SaveAnsi(const std::filesystem::path& target, std::string_view text,
                    const CharacterState& chars, OutputFileState& state);
/// The same saves of the editor's lines as it gives them, written a piece at a time: a large
/// text is not held once more as a whole, nor as the file's bytes.
SaveResult SaveUtf8(const std::filesystem::path& target, const EditorBuffer& editor,
                    OutputFileState& state);
SaveResult SaveAnsi(const std::filesystem::path& target, const EditorBuffer& editor,
                    const CharacterState& chars, OutputFileState& state);

/// Replaces the target with the bytes through a temporary file in the same folder, flushed to
/// disk and renamed over it. On failure the target is untouched and no temporary file remains.
SaveResult ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace ordvik
