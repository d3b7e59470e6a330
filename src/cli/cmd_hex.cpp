// hex, unhex: ByToHex and HexToBy from the command line.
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

// The next CR or LF from `from`, or the size. Two plain searches: a set search would test every
// character against both, which costs more than the decoding.
size_t NextLineEnd(std::string_view text, size_t from) {
  const char* start = text.data() + from;
  const size_t rest = text.size() - from;
  const auto* lf = static_cast<const char*>(std::memchr(start, '\n', rest));
  const size_t limit = lf ? static_cast<size_t>(lf - start) : rest;
  const auto* cr = static_cast<const char*>(std::memchr(start, '\r', limit));
  return from + (cr ? static_cast<size_t>(cr - start) : limit);
}

// A text file's lines as the editor holds them: joined by CR LF, whatever ended them in the
// file, and a final line end starts no further line.
class EditorTextFromLines {
 public:
  void Feed(std::string_view piece, std::string& out) {
    size_t i = 0;
    while (i < piece.size()) {
      const size_t e = NextLineEnd(piece, i);
      if (e > i) {
        afterCr_ = false;
        EndPendingLine(out);
        out.append(piece.substr(i, e - i));
      }
      if (e == piece.size()) break;
      if (piece[e] == '\n' && afterCr_) {
        afterCr_ = false;  // the LF of a CR LF
      } else {
        EndPendingLine(out);
        lineEnded_ = true;
        afterCr_ = piece[e] == '\r';
      }
      i = e + 1;
    }
  }

 private:
  void EndPendingLine(std::string& out) {
    if (lineEnded_) out.append("\r\n");
    lineEnded_ = false;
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
    const auto buffer = std::make_unique<char[]>(kPiece);
    std::string text;
    bool firstLineOk = true;
    size_t got = kPiece;
    while (firstLineOk && got == kPiece) {
      got = std::fread(buffer.get(), 1, kPiece, in.get());
      text.clear();
      lines.Feed(std::string_view(buffer.get(), got), text);
      firstLineOk = writer.Feed(text);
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
