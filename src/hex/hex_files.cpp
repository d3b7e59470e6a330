#include "hex/hex_files.h"

#include <cstring>

#include "base/atomic_file_writer.h"
#include "hex/byte_file.h"

namespace ordvik {
namespace {

// Whole lines per read, so only the file's last line is ever filled up.
constexpr size_t kReadSize = ByteFile::kPiece;
static_assert(kReadSize % kHexEntriesPerLine == 0);
constexpr size_t kFlushSize = 1 << 20;
constexpr size_t kWriteOutSize = size_t{8} << 20;

}  // namespace

void BytesToHex(const std::filesystem::path& file, HexOptions options, std::string_view lineEnd,
                const TextSink& sink) {
  ByteFile in(file);
  const auto buffer = std::make_unique<char[]>(kReadSize);
  const auto out =
      std::make_unique_for_overwrite<char[]>(HexLinesSize(kReadSize, lineEnd.size()) + 1);
  for (;;) {
    const size_t got = in.Read(buffer.get(), kReadSize);
    if (got == 0) break;
    const char* end =
        WriteHexLines(std::string_view(buffer.get(), got), options, lineEnd, out.get());
    sink(std::string_view(out.get(), static_cast<size_t>(end - out.get())));
    if (got < kReadSize) break;
  }
}

HexToBytesWriter::HexToBytesWriter(std::filesystem::path target) : target_(std::move(target)) {}

HexToBytesWriter::~HexToBytesWriter() = default;

bool HexToBytesWriter::Feed(std::string_view piece) {
  if (refused_) return false;
  if (decided_) {
    decoder_.Feed(piece, bytes_);
    Flush(false);
    return true;
  }
  head_.append(piece);
  // The first line is decided by its line end, or by a 98th character without one.
  if (head_.find_first_of("\r\n") == std::string::npos && head_.size() <= kHexLineLength) {
    return true;
  }
  if (!HexFirstLineOk(head_)) {
    refused_ = true;
    return false;
  }
  Start(head_);
  head_.clear();
  return true;
}

void HexToBytesWriter::Start(std::string_view text) {
  decided_ = true;
  file_ = std::make_unique<AtomicFileWriter>(target_);
  decoder_.Feed(text, bytes_);
  Flush(false);
}

void HexToBytesWriter::Flush(bool force) {
  if (bytes_.size() >= kFlushSize || (force && !bytes_.empty())) {
    file_->Write(bytes_);
    unsent_ += bytes_.size();
    bytes_.clear();
    // The disk writes while the rest is decoded, instead of all at once in the final flush.
    if (unsent_ >= kWriteOutSize) {
      file_->StartWriteOut();
      unsent_ = 0;
    }
  }
}

bool HexToBytesWriter::Finish() {
  if (refused_) return false;
  if (!decided_) {
    // The whole text is one line without a line end.
    if (!HexFirstLineOk(head_)) {
      refused_ = true;
      return false;
    }
    Start(head_);
    head_.clear();
  }
  decoder_.Finish(bytes_);
  Flush(true);
  file_->Commit();
  file_.reset();
  return true;
}

bool HexToBytes(std::string_view text, const std::filesystem::path& target) {
  if (!HexFirstLineOk(text)) return false;
  HexToBytesWriter writer(target);
  // Pieces keep the buffered result small for a text of any size.
  for (size_t at = 0; at < text.size(); at += kFlushSize) writer.Feed(text.substr(at, kFlushSize));
  return writer.Finish();
}

}  // namespace ordvik
