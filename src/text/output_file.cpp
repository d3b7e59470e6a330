#include "text/output_file.h"

#include <algorithm>
#include <system_error>

#include "base/atomic_file_writer.h"
#include "base/line_reader.h"
#include "base/utf8.h"

namespace ordvik {
namespace {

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

std::string JoinFileLines(std::string_view bytes,
                          std::string (*convert)(std::string_view, const CharacterState&),
                          const CharacterState& chars) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  bool first = true;
  ForEachLine(bytes, [&](std::string_view line) {
    if (!first) out += "\r\n";
    first = false;
    out += convert(line, chars);
  });
  return out;
}

std::string PathText(const std::filesystem::path& path) {
  const auto u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

}  // namespace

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

LineEnd FirstLineEnd(std::string_view bytes) {
  const size_t e = bytes.find_first_of("\r\n");
  if (e == std::string_view::npos) return LineEnd::CrLf;
  if (bytes[e] == '\n') return LineEnd::Lf;
  return e + 1 < bytes.size() && bytes[e + 1] == '\n' ? LineEnd::CrLf : LineEnd::Cr;
}

std::string Utf8FileToEditorText(std::string_view bytes) {
  return JoinFileLines(
      bytes, [](std::string_view line, const CharacterState&) { return BytesToDisplayUtf8(line); },
      CharacterState{});
}

std::string AnsiFileToEditorText(std::string_view bytes, const CharacterState& chars) {
  // Bytes 128..191 that the conversion copies raw are not UTF-8 on their own; as their Latin-1
  // characters they still go back to the same bytes on an 8-bit save.
  return JoinFileLines(
      bytes,
      [](std::string_view line, const CharacterState& state) {
        return BytesToDisplayUtf8(CodePageToUtf8(line, state));
      },
      chars);
}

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
    i = e + ((text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n') ? 2 : 1);
  }
}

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
  state.loadedLineEnd = FirstLineEnd(bytes);
  state.OutputIsAnsi = false;
  return result;
}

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
    return {false, e.what()};
  }
  return {true, {}};
}

namespace {

SaveResult FinishSave(const std::filesystem::path& target, std::string_view bytes, bool ansi,
                      OutputFileState& state) {
  SaveResult result = ReplaceFileAtomically(target, bytes);
  if (!result.ok) return result;
  // Only now is the text safe on disk: a failed save must still let "Exit" ask.
  state.TextChanged = false;
  state.OutputIsAnsi = ansi;
  state.LastSavedFile = PathText(target);
  return result;
}

}  // namespace

SaveResult SaveUtf8(const std::filesystem::path& target, std::string_view text,
                    OutputFileState& state) {
  return FinishSave(target, EditorTextToUtf8File(text, state.loadedLineEnd), false, state);
}

SaveResult SaveAnsi(const std::filesystem::path& target, std::string_view text,
                    const CharacterState& chars, OutputFileState& state) {
  return FinishSave(target, EditorTextToAnsiFile(text, chars), true, state);
}

}  // namespace ordvik
