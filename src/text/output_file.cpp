/*
 * Turns the bytes of a file into editor text and editor text back into bytes, keeping the encoding
 * and line end in OutputFileState. An open passes through ReadEditorFile, which refuses a file
 * before anything is converted; the lines are then joined by CR LF and the state is updated. A
 * save feeds lines from a string or from the editor buffer through one shared routine, which
 * converts them and writes them in pieces. Both directions touch the state after success alone, so
 * a failed open or save leaves it describing the previous text.
 */
#include "text/output_file.h"

#include <algorithm>
#include <system_error>

#include "base/atomic_file_writer.h"
#include "base/line_reader.h"
#include "base/utf8.h"

namespace ordvik {
namespace {

// CrLf leaves the switch by its break, so the return at the end also gives CR LF for a value
// outside the enumeration.
std::string_view LineEndBytes(LineEnd lineEnd) {
  switch (lineEnd) {
    case LineEnd::Lf:
      return "\n";
    case LineEnd::Cr:
      return "\r";
    case LineEnd::CrLf:
      break;
  }
  return "\r\n";
}

// The file's lines joined by CR LF, each appended by `append` straight into the one result.
template <typename Append>
std::string JoinFileLines(std::string_view bytes, Append&& append) {
  std::string out;
  // The extra eighth is an estimate of the room for added CR bytes and for characters that take
  // more bytes in UTF-8; a result that needs more still grows.
  out.reserve(bytes.size() + bytes.size() / 8);
  bool first = true;
  ForEachLine(bytes, [&](std::string_view line) {
    // The separator goes before each line except the first, so nothing is added after the last
    // line.
    if (!first) out += "\r\n";
    first = false;
    append(out, line);
  });
  return out;
}

std::string PathText(const std::filesystem::path& path) {
  const auto u8 = path.u8string();
  // From C++20 u8string() returns char8_t characters, which do not convert to std::string by
  // themselves; copying by iterators works with either type.
  return std::string(u8.begin(), u8.end());
}

}  // namespace

// Counts bytes, not characters: "ab cde" gives 3, while "åäö" in UTF-8 gives 6. A stretch that
// runs to the end of the bytes meets no blank, so the return compares it as well.
size_t LongestUnbrokenStretch(std::string_view bytes) {
  size_t longest = 0;
  size_t run = 0;
  for (const char c : bytes) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      longest = std::max(longest, run);
      run = 0;
    } else {
      ++run;
    }
  }
  return std::max(longest, run);
}

OpenResult ReadEditorFile(const std::filesystem::path& path, std::string& bytes) {
  if (!FileExists(path)) return {false, "Filen finns inte: " + PathText(path), {}};
  const auto tooLarge = [&](uint64_t size) {
    return OpenResult{false,
                      "Filen är för stor för Utfilrutan: " + std::to_string(size) +
                          " byte, högst " + std::to_string(kEditorFileLimit) +
                          " byte går att öppna: " + PathText(path),
                      {}};
  };
  try {
    // The size is known before a byte is read, so a huge file costs no time or memory.
    if (const uint64_t size = RegularFileSize(path); size > kEditorFileLimit) {
      return tooLarge(size);
    }
    bytes = ReadWholeFile(path);
  } catch (const FileReadError& e) {
    return {false, e.what(), {}};
  }
  if (bytes.size() > kEditorFileLimit) return tooLarge(bytes.size());  // it grew meanwhile
  // Measured on the raw bytes, before conversion can change their number. A stretch of exactly
  // 131072 bytes is accepted, one of 131073 is refused.
  if (const size_t stretch = LongestUnbrokenStretch(bytes); stretch > kEditorUnbrokenLimit) {
    bytes.clear();
    return {false,
            "Filen har " + std::to_string(stretch) +
                " byte i följd utan blanksteg eller radslut; Utfilrutan tar högst " +
                std::to_string(kEditorUnbrokenLimit) + " i följd: " + PathText(path),
            {}};
  }
  return {true, {}, {}};
}

// Later line ends have no say: "a\nb\r\n" gives Lf.
LineEnd FirstLineEnd(std::string_view bytes) {
  const size_t e = bytes.find_first_of("\r\n");
  if (e == std::string_view::npos) return LineEnd::CrLf;
  if (bytes[e] == '\n') return LineEnd::Lf;
  // The bounds test comes before the look at the next byte, so a CR that is the last byte counts
  // as Cr.
  return e + 1 < bytes.size() && bytes[e + 1] == '\n' ? LineEnd::CrLf : LineEnd::Cr;
}

std::string Utf8FileToEditorText(std::string_view bytes) {
  return JoinFileLines(bytes, AppendDisplayUtf8);
}

std::string AnsiFileToEditorText(std::string_view bytes, const CharacterState& chars) {
  // Bytes 128..191 that the conversion copies raw are not UTF-8 on their own; as their Latin-1
  // characters they still go back to the same bytes on an 8-bit save.
  return JoinFileLines(bytes, [&chars](std::string& out, std::string_view line) {
    AppendDisplayUtf8(out, CodePageToUtf8(line, chars));
  });
}

// The views point into the caller's text, which must outlive them unchanged. "a\r\nb\n" gives "a",
// "b" and an empty line.
std::vector<std::string_view> EditorLines(std::string_view text) {
  std::vector<std::string_view> lines;
  if (text.empty()) return lines;
  size_t i = 0;
  for (;;) {
    const size_t e = text.find_first_of("\r\n", i);
    if (e == std::string_view::npos) {
      lines.push_back(text.substr(i));
      return lines;
    }
    lines.push_back(text.substr(i, e - i));
    // CR LF is stepped over as one line end; taken as two it would add an empty line between every
    // pair of lines.
    i = e + ((text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n') ? 2 : 1);
  }
}

// The last line gets a line end too: "a\r\nb" with Lf becomes "a\nb\n". An empty text has no lines
// and gives an empty file.
std::string EditorTextToUtf8File(std::string_view text, LineEnd lineEnd) {
  const std::string_view end = LineEndBytes(lineEnd);
  std::string out;
  out.reserve(text.size() + 2);
  for (std::string_view line : EditorLines(text)) {
    out += line;
    out += end;
  }
  return out;
}

std::string EditorTextToAnsiFile(std::string_view text, const CharacterState& chars) {
  std::string out;
  out.reserve(text.size() + 2);
  for (std::string_view line : EditorLines(text)) {
    out += Utf8ToCodePage(line, chars);
    out += "\r\n";
  }
  return out;
}

OpenResult OpenUtf8(const std::filesystem::path& path, OutputFileState& state) {
  std::string bytes;
  OpenResult result = ReadEditorFile(path, bytes);
  if (!result.ok) return result;
  result.text = Utf8FileToEditorText(bytes);
  // Taken from the raw bytes, since the lines of result.text are already joined by CR LF whatever
  // the file used.
  state.loadedLineEnd = FirstLineEnd(bytes);
  state.OutputIsAnsi = false;
  return result;
}

// Leaves loadedLineEnd as it was; the 8-bit save does not consult it, as it writes CR LF.
OpenResult OpenAnsi(const std::filesystem::path& path, const CharacterState& chars,
                    OutputFileState& state) {
  std::string bytes;
  OpenResult result = ReadEditorFile(path, bytes);
  if (!result.ok) return result;
  result.text = AnsiFileToEditorText(bytes, chars);
  state.OutputIsAnsi = true;
  return result;
}

SaveResult ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
  try {
    AtomicFileWriter file(target);
    file.Write(bytes);
    file.Commit();
  } catch (const FileWriteError& e) {
    // A write failure reaches the caller as a message in the result, not as an exception;
    // exceptions of other types pass through.
    return {false, e.what()};
  }
  return {true, {}};
}

namespace {

// Lines go to the file in pieces of about this size.
constexpr size_t kSavePiece = size_t{1} << 20;

// The lines the source gives, each through `convert` and followed by `lineEnd`, written through
// a temporary file that replaces the target once complete; the state changes only then.
template <typename Lines, typename Convert>
SaveResult SaveLines(const std::filesystem::path& target, Lines&& forEachLine,
                     std::string_view lineEnd, Convert&& convert, bool ansi,
                     OutputFileState& state) {
  try {
    AtomicFileWriter file(target);
    std::string piece;
    // A piece is written after the line that takes it past kSavePiece, so it can exceed that size
    // by part of a line; the extra quarter usually spares a reallocation.
    piece.reserve(kSavePiece + kSavePiece / 4);
    forEachLine([&](std::string_view line) {
      convert(piece, line);
      piece += lineEnd;
      if (piece.size() >= kSavePiece) {
        file.Write(piece);
        piece.clear();
      }
    });
    // Writes what is left below kSavePiece, which for a short text is the whole file. It must come
    // before Commit.
    file.Write(piece);
    file.Commit();
  } catch (const FileWriteError& e) {
    return {false, e.what()};
  }
  // Only now is the text safe on disk: a failed save must still let "Exit" ask.
  state.TextChanged = false;
  state.OutputIsAnsi = ansi;
  state.LastSavedFile = PathText(target);
  return {true, {}};
}

void AppendUtf8Line(std::string& out, std::string_view line) {
  out += line;
}

// The returned function holds `chars` by reference, so it must not outlive the conversion state.
auto AnsiLine(const CharacterState& chars) {
  return [&chars](std::string& out, std::string_view line) { out += Utf8ToCodePage(line, chars); };
}

// Gives the line source that SaveLines expects; the view is copied but not its characters, so the
// text must last through the save.
auto LinesOf(std::string_view text) {
  return [text](const std::function<void(std::string_view)>& line) {
    for (std::string_view l : EditorLines(text)) line(l);
  };
}

auto LinesOf(const EditorBuffer& editor) {
  return [&editor](const std::function<void(std::string_view)>& line) { editor.ForEachLine(line); };
}

}  // namespace

SaveResult SaveUtf8(const std::filesystem::path& target, std::string_view text,
                    OutputFileState& state) {
  // The line end comes from the state, so a file read as UTF-8 with LF is saved with LF again.
  return SaveLines(target, LinesOf(text), LineEndBytes(state.loadedLineEnd), AppendUtf8Line, false,
                   state);
}

SaveResult SaveAnsi(const std::filesystem::path& target, std::string_view text,
                    const CharacterState& chars, OutputFileState& state) {
  return SaveLines(target, LinesOf(text), "\r\n", AnsiLine(chars), true, state);
}

SaveResult SaveUtf8(const std::filesystem::path& target, const EditorBuffer& editor,
                    OutputFileState& state) {
  return SaveLines(target, LinesOf(editor), LineEndBytes(state.loadedLineEnd), AppendUtf8Line,
                   false, state);
}

SaveResult SaveAnsi(const std::filesystem::path& target, const EditorBuffer& editor,
                    const CharacterState& chars, OutputFileState& state) {
  return SaveLines(target, LinesOf(editor), "\r\n", AnsiLine(chars), true, state);
}

}  // namespace ordvik
