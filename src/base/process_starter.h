#pragma once
// Starting another program, as the rules ask for it; the window and the tests each give one.

#include <string>

namespace ordvik {

/// Starts a program: the window starts it as a separate process, without arguments and without
/// waiting; tests record the calls.
class ProcessStarter {
 public:
  virtual ~ProcessStarter() = default;
  /// False when the program could not be started.
  virtual bool StartDetached(const std::string& program) = 0;
};

}  // namespace ordvik
