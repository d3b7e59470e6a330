#pragma once
// SIGTERM asks the window to end. The handler only notes the request and writes a byte to a
// pipe the event loop watches. It is installed without SA_RESTART, so a system call that waits
// returns at once, and work that runs long (a tool's run) calls AtSafePoint between its steps,
// where the saver writes the user's text even before that work returns.

#include <functional>

namespace ordvik {

/// Installs the SIGTERM handler on the first call; the reading end of its pipe, or -1.
int TerminationPipe();
/// Empties the pipe once its byte has been seen.
void DrainTerminationPipe();
/// True once SIGTERM has come.
bool TerminationRequested();
/// What AtSafePoint runs after SIGTERM (the window writes the unsaved text).
void SetTerminationSaver(std::function<void()> saver);
/// Runs the saver, once, when SIGTERM has come since the last run.
void AtSafePoint();

}  // namespace ordvik
