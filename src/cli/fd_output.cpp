/*
 * Collects stream output in a fixed buffer and hands it to the descriptor with write() when the
 * buffer fills, on a flush and at destruction. These paths meet in WriteAll, which stores the
 * first error number; that value then stops later writes and supplies the text of the failure
 * message. The descriptor is not closed here.
 */
#include "cli/fd_output.h"
#include "base/error_text.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ordvik::cli {

FdOutputBuffer::FdOutputBuffer(int fd) : fd_(fd) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

FdOutputBuffer::~FdOutputBuffer() {
  Drain();
}

bool FdOutputBuffer::WriteAll(const char* data, size_t size) {
  while (size > 0 && error_ == 0) {
    const ssize_t n = ::write(fd_, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
    } else if (n == 0) {
      // A write of zero bytes sets no errno, so EIO stands in; otherwise the loop could repeat
      // without progress.
      error_ = EIO;
    } else {
      data += n;
      size -= static_cast<size_t>(n);
    }
  }
  return error_ == 0;
}

bool FdOutputBuffer::Drain() {
  const bool ok = WriteAll(pbase(), static_cast<size_t>(pptr() - pbase()));
  // The buffer is emptied even after a failure: the unsent bytes are dropped.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return ok;
}

FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type ch) {
  if (!Drain()) return traits_type::eof();
  // An eof argument asks only for a flush, so nothing is stored.
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  *pptr() = traits_type::to_char_type(ch);
  pbump(1);
  return ch;
}

int FdOutputBuffer::sync() {
  return Drain() ? 0 : -1;
}

std::streamsize FdOutputBuffer::xsputn(const char* s, std::streamsize n) {
  if (error_ != 0) return 0;
  const auto size = static_cast<size_t>(n);
  if (size <= static_cast<size_t>(epptr() - pptr())) {
    std::memcpy(pptr(), s, size);
    pbump(static_cast<int>(size));
    return n;
  }
  // A piece larger than the room left goes out directly after what is buffered.
  if (!Drain() || !WriteAll(s, size)) return 0;
  return n;
}

std::string OutputFailureReason(const std::ostream& out) {
  const auto* buffer = dynamic_cast<const FdOutputBuffer*>(out.rdbuf());
  if (buffer == nullptr || buffer->Error() == 0) return {};
  return std::string(" (") + ErrorText(buffer->Error()) + ")";
}

}  // namespace ordvik::cli
