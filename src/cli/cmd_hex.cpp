// hex, unhex: ByToHex and HexToBy from the command line.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>

#include "base/atomic_file_writer.h"
#include "base/line_reader.h"
#include "cli/cli.h"
#include "hex/hex_files.h"

namespace ordvik::cli {
namespace {

// The position of the next `c` from `from`, or the size.
size_t NextOf(std::string_view text, char c, size_t from) {
  const auto* at = static_cast<const char*>(std::memchr(text.data() + from, c, text.size() - from));
  return at ? static_cast<size_t>(at - text.data()) : text.size();
}

// A text file's lines as the editor holds them: joined by CR LF, whatever ended them in the
// file, and a final line end starts no further line.
class EditorTextFromLines {
 public:
  /// The most a piece of `size` characters gives: every character a line end, and the one
  /// pending from before.
  static constexpr size_t Room(size_t size) { return 2 * size + 2; }

  /// Writes the editor text of the next piece to `out`, which has Room(piece.size()) characters;
  /// returns the number written.
  size_t Feed(std::string_view piece, char* out) {
    char* dest = out;
    const char* data = piece.data();
    // The next CR and the next LF are each searched once past the last one, so every character
    // is looked at once for each, and a file without CR costs one search per piece for it.
    size_t cr = NextOf(piece, '\r', 0);
    size_t lf = NextOf(piece, '\n', 0);
    size_t i = 0;
    while (i < piece.size()) {
      if (cr < i) cr = NextOf(piece, '\r', i);
      if (lf < i) lf = NextOf(piece, '\n', i);
      const size_t e = std::min(cr, lf);
      if (e > i) {
        afterCr_ = false;
        dest = EndPendingLine(dest);
        std::memcpy(dest, data + i, e - i);
        dest += e - i;
      }
      if (e == piece.size()) break;
      if (data[e] == '\n' && afterCr_) {
        afterCr_ = false;  // the LF of a CR LF
      } else {
        dest = EndPendingLine(dest);
        lineEnded_ = true;
        afterCr_ = data[e] == '\r';
      }
      i = e + 1;
    }
    return static_cast<size_t>(dest - out);
  }

 private:
  char* EndPendingLine(char* dest) {
    if (lineEnded_) {
      *dest++ = '\r';
      *dest++ = '\n';
    }
    lineEnded_ = false;
    return dest;
  }

  bool lineEnded_ = false;  // a line end was read; it counts once another line follows
  bool afterCr_ = false;
};

}  // namespace

int RunHex(const std::vector<std::string>& args, Io io) {
  const std::string usage = "hex [--ascii] [--lower] FILE";
  std::string error;
  const auto a = Args::Parse(args, {{"--ascii", "--lower"}, {}}, error);
  if (!a) return UsageError(io, error, usage);
  if (a->Positionals().size() != 1) return UsageError(io, "ange en fil", usage);
  const HexOptions options{a->Has("--ascii"), a->Has("--lower")};
  try {
    BytesToHex(a->Positionals()[0], options, "\n", [&](std::string_view piece) {
      io.out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
      CheckOutput(io.out);
    });
  } catch (const FileReadError& e) {
    io.err << "ordvik-lex: " << e.what() << "\n";
    return kExitFailed;
  }
  return io.out ? kExitOk : kExitFailed;
}

int RunUnhex(const std::vector<std::string>& args, Io io) {
  const std::string usage = "unhex TEXTFILE OUT";
  std::string error;
  const auto a = Args::Parse(args, {{}, {}}, error);
  if (!a) return UsageError(io, error, usage);
  if (a->Positionals().size() != 2) return UsageError(io, "ange textfil och utfil", usage);
  const std::string& textFile = a->Positionals()[0];
  if (!FileExists(textFile)) {
    io.err << "ordvik-lex: Filen finns inte: " << textFile << "\n";
    return kExitFailed;
  }
  try {
    const FileHandle in = OpenRegularFile(textFile);
    HexToBytesWriter writer(a->Positionals()[1]);
    EditorTextFromLines lines;
    constexpr size_t kPiece = 1 << 20;
    const auto buffer = std::make_unique_for_overwrite<char[]>(kPiece);
    const auto text = std::make_unique_for_overwrite<char[]>(EditorTextFromLines::Room(kPiece));
    bool firstLineOk = true;
    size_t got = kPiece;
    while (firstLineOk && got == kPiece) {
      got = std::fread(buffer.get(), 1, kPiece, in.get());
      const size_t size = lines.Feed(std::string_view(buffer.get(), got), text.get());
      firstLineOk = writer.Feed(std::string_view(text.get(), size));
    }
    if (std::ferror(in.get())) {
      io.err << "ordvik-lex: Kan inte läsa " << textFile << "\n";
      return kExitFailed;
    }
    if (!firstLineOk || !writer.Finish()) {
      io.err << "Fel på första raden\n";
      return kExitFailed;
    }
  } catch (const FileReadError& e) {
    io.err << "ordvik-lex: " << e.what() << "\n";
    return kExitFailed;
  } catch (const FileWriteError& e) {
    io.err << "ordvik-lex: " << e.what() << "\n";
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace ordvik::cli
