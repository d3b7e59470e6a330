#pragma once
// Standard output for ordvik-lex: a buffered stream over a file descriptor that remembers why a
// write failed, so a full disk or a closed pipe is reported with its cause instead of being
// taken for success.

#include <array>
#include <ostream>
#include <streambuf>
#include <string>

namespace ordvik::cli {

class FdOutputBuffer : public std::streambuf {
 public:
  explicit FdOutputBuffer(int fd);
  FdOutputBuffer(const FdOutputBuffer&) = delete;
  FdOutputBuffer& operator=(const FdOutputBuffer&) = delete;
  ~FdOutputBuffer() override;

  /// The errno of the first failed write, 0 while every write succeeded. After a failure every
  /// further write fails too, so the stream stays bad.
  int Error() const { return error_; }

 protected:
  int_type overflow(int_type ch) override;
  int sync() override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;

 private:
  bool Drain();
  bool WriteAll(const char* data, size_t size);

  int fd_;
  int error_ = 0;
  std::array<char, 1 << 16> buffer_;
};

/// Why the stream failed, as " (reason)" when its buffer knows, else empty.
std::string OutputFailureReason(const std::ostream& out);

}  // namespace ordvik::cli
