/*
 * Turns SIGTERM into a counter and a byte in a pipe, so the real work is done outside the handler.
 * TerminationPipe has to run first, as it makes the pipe and installs the handler; AtSafePoint
 * then compares the counter with the last value served.
 */
#include "base/termination.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace ordvik {
namespace {

int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t requests = 0;
std::sig_atomic_t served = 0;
std::function<void()> terminationSaver;

extern "C" void OnTerminate(int) {
  requests = requests + 1;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

int TerminationPipe() {
  // O_NONBLOCK lets the drain loop end on an empty pipe and keeps the handler from waiting on a
  // full one.
  if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    struct sigaction action {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a call that waits gives up
    ::sigaction(SIGTERM, &action, nullptr);
  }
  return signalPipe[0];
}

void DrainTerminationPipe() {
  char bytes[16];
  while (signalPipe[0] >= 0 && ::read(signalPipe[0], bytes, sizeof bytes) > 0) {
  }
}

bool TerminationRequested() {
  return requests != 0;
}

void SetTerminationSaver(std::function<void()> saver) {
  terminationSaver = std::move(saver);
}

void AtSafePoint() {
  const std::sig_atomic_t seen = requests;
  if (seen == served) return;
  // Marked before the saver runs, so a saver that reaches AtSafePoint itself does not start again.
  served = seen;
  if (terminationSaver) terminationSaver();
}

}  // namespace ordvik
