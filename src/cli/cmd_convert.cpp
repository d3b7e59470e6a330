// letter, decode, encode: the character conversion and the file letter from the command line.
#include <iostream>
#include <iterator>

#include "base/codepage.h"
#include "cli/cli.h"
#include "lexicon/file_letter.h"
#include "lexicon/lexicon_files.h"

namespace ordvik::cli {
namespace {

// Stream buffer iterators skip no white space, so spaces and line ends reach the conversion
// unchanged. The whole input is held in memory.
std::string ReadAll(std::istream& in) {
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// Gets the word as UTF-8 from the command line and brings it to the lexicon's own bytes before
// asking for the letter. With --utf8 those bytes are the word itself; without it they come from
// the code page at the given offset.
int RunLetter(const std::vector<std::string>& args, Io io) {
  const std::string usage = "letter [--utf8] [--offset N] [--fallback] WORD";
  std::string error;
  const auto a = Args::Parse(args, {{"--utf8", "--fallback"}, {"--offset"}}, error);
  if (!a) return UsageError(io, error, usage);
  const auto offset = a->IntValue("--offset", 0);
  // Empty only when a value was given that is not an integer; without the option the offset is 0.
  if (!offset) return UsageError(io, "--offset kräver ett heltal", usage);
  if (a->Positionals().size() != 1) return UsageError(io, "ange ett ord", usage);

  CharacterState chars;
  // One offset goes to all three fields, so the conversion and the letter cannot work from
  // different ones.
  chars.CodeOffset = chars.Lex1Offset = chars.Lex2Offset = *offset;
  chars.Utf8Lex = a->Has("--utf8");
  const std::string& word = a->Positionals()[0];
  const std::string bytes = chars.Utf8Lex ? word : Utf8ToCodePage(word, chars);
  const auto mode = a->Has("--fallback") ? LetterMode::Fallback : LetterMode::Primary;
  // The letter comes back as one Latin-1 byte and is widened to UTF-8, the form the command also
  // takes its word in.
  io.out << Latin1ByteToUtf8(FileLetterOf(bytes, mode, chars)) << "\n";
  return kExitOk;
}

// Works as a filter: text comes on standard input, so a positional argument, such as a file name,
// is refused rather than ignored.
int RunDecode(const std::vector<std::string>& args, Io io) {
  const std::string usage = "decode [--offset N] [--two-byte] [--all-bytes] < IN > OUT";
  std::string error;
  const auto a = Args::Parse(args, {{"--two-byte", "--all-bytes"}, {"--offset"}}, error);
  if (!a) return UsageError(io, error, usage);
  const auto offset = a->IntValue("--offset", 0);
  if (!offset) return UsageError(io, "--offset kräver ett heltal", usage);
  if (!a->Positionals().empty()) return UsageError(io, "för många argument", usage);
  CharacterState chars;
  chars.CodeOffset = *offset;
  chars.TwoByteMode = a->Has("--two-byte");
  chars.ConvertAllBytes = a->Has("--all-bytes");
  // No line end is added, so the output is just the converted input.
  io.out << CodePageToUtf8(ReadAll(io.in), chars);
  return kExitOk;
}

int RunEncode(const std::vector<std::string>& args, Io io) {
  const std::string usage = "encode [--offset N] < IN > OUT";
  std::string error;
  const auto a = Args::Parse(args, {{}, {"--offset"}}, error);
  if (!a) return UsageError(io, error, usage);
  const auto offset = a->IntValue("--offset", 0);
  if (!offset) return UsageError(io, "--offset kräver ett heltal", usage);
  if (!a->Positionals().empty()) return UsageError(io, "för många argument", usage);
  CharacterState chars;
  chars.CodeOffset = *offset;
  // The reverse direction of RunDecode, from UTF-8 to 8-bit text. Only the offset can be set; the
  // other character settings keep their defaults.
  io.out << Utf8ToCodePage(ReadAll(io.in), chars);
  return kExitOk;
}

}  // namespace ordvik::cli
