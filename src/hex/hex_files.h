#pragma once
// A whole file as hex lines, and hex text back to a file (ByToHex and HexToBy).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "hex/hex_codec.h"

namespace ordvik {

class AtomicFileWriter;

/// Receives text in pieces.
using TextSink = std::function<void(std::string_view)>;

/// Streams the file's hex lines to `sink` in pieces of whole lines, each line followed by
/// `lineEnd`; the file is never held whole. Throws FileReadError when it cannot be read.
void BytesToHex(const std::filesystem::path& file, HexOptions options, std::string_view lineEnd,
                const TextSink& sink);

/// HexToBy over an editor text that comes in pieces. The first line is checked before anything
/// is created: when it is no hex line, nothing is written. The result goes through a temporary
/// file and replaces `target` only when complete.
class HexToBytesWriter {
 public:
  explicit HexToBytesWriter(std::filesystem::path target);
  ~HexToBytesWriter();
  HexToBytesWriter(const HexToBytesWriter&) = delete;
  HexToBytesWriter& operator=(const HexToBytesWriter&) = delete;

  /// Takes the next piece of text; false once the first line is known to be wrong.
  bool Feed(std::string_view piece);
  /// Writes the rest and puts the file in place; false (and nothing written) when the first line
  /// is wrong. Throws FileWriteError when the file cannot be written.
  bool Finish();

 private:
  void Start(std::string_view text);
  void Flush(bool force);

  std::filesystem::path target_;
  std::string head_;  ///< text kept until the first line is decided
  bool decided_ = false;
  bool refused_ = false;
  HexTextDecoder decoder_;
  std::string bytes_;
  size_t unsent_ = 0;  ///< written since the last write-out was started
  std::unique_ptr<AtomicFileWriter> file_;
};

/// HexToBy of a whole editor text into `target`; false when the first line is wrong.
bool HexToBytes(std::string_view text, const std::filesystem::path& target);

}  // namespace ordvik
