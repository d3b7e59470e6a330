// Standard output over a file descriptor: every byte arrives in order, and a write that fails
// keeps the stream bad with its cause.
#include "cli/fd_output.h"

#include "base/error_text.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>

namespace ordvik::cli {
namespace {

TEST(FdOutput, BytesArriveInOrder) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::string got;
  std::thread reader([&] {
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) got.append(buf, static_cast<size_t>(n));
  });
  std::string expected;
  {
    FdOutputBuffer buffer(fds[1]);
    std::ostream out(&buffer);
    // Small pieces, single characters and a piece larger than the buffer, interleaved.
    const std::string big(200000, 'x');
    for (int i = 0; i < 3000; ++i) {
      out << "line " << i << '\n';
      expected += "line " + std::to_string(i) + "\n";
      if (i == 1000) {
        out << big;
        expected += big;
      }
    }
    out.flush();
    EXPECT_TRUE(out.good());
    EXPECT_EQ(buffer.Error(), 0);
    EXPECT_EQ(OutputFailureReason(out), "");
  }
  ::close(fds[1]);
  reader.join();
  ::close(fds[0]);
  EXPECT_EQ(got, expected);
}

TEST(FdOutput, FullDeviceAndClosedPipeAreReported) {
  const int full = ::open("/dev/full", O_WRONLY);
  if (full < 0) GTEST_SKIP() << "no /dev/full";
  {
    FdOutputBuffer buffer(full);
    std::ostream out(&buffer);
    out << "a line\n";
    EXPECT_TRUE(out.good());  // still buffered
    out.flush();
    EXPECT_FALSE(out.good());
    EXPECT_EQ(buffer.Error(), ENOSPC);
    EXPECT_NE(OutputFailureReason(out).find(ErrorText(ENOSPC)), std::string::npos);
  }
  ::close(full);

  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  {
    FdOutputBuffer buffer(fds[1]);
    std::ostream out(&buffer);
    out << std::string(100000, 'x');  // larger than the buffer: written at once
    EXPECT_FALSE(out.good());
    EXPECT_EQ(buffer.Error(), EPIPE);
    out.clear();
    out << "more";
    out.flush();
    EXPECT_FALSE(out.good());  // a failed stream stays failed
  }
  ::close(fds[1]);
  std::signal(SIGPIPE, previous);
}

}  // namespace
}  // namespace ordvik::cli
