/*
 * Worker threads claim piece numbers from a shared counter, run the work unlocked and park each
 * result in a ring of slots, which the calling thread empties in order. One mutex guards the
 * counters, slots, error and stop flag; one condition variable wakes both sides.
 */
#include "tools/ordered_pieces.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace ordvik {

namespace {

/// The threads that merge: a few, since the machine is shared and a piece's merge is short.
size_t Workers() {
  // hardware_concurrency may return 0 when the count is unknown.
  const size_t cores = std::max<unsigned>(1, std::thread::hardware_concurrency());
  return std::min<size_t>(4, cores);
}

}  // namespace

void MergePiecesInOrder(size_t count, const std::function<std::string(size_t)>& work,
                        const std::function<void(std::string_view)>& out) {
  const size_t workers = std::min(Workers(), count);
  if (workers <= 1) {
    for (size_t k = 0; k < count; ++k) out(work(k));
    return;
  }
  // At most this many pieces are merged or wait to be written at a time.
  const size_t window = 2 * workers;
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::optional<std::string>> done(window);
  size_t next = 0, written = 0;
  std::exception_ptr error;
  bool stop = false;

  const auto run = [&] {
    std::unique_lock lock(mutex);
    while (true) {
      // With 4 workers the window is 8: piece 8 waits until piece 0 is written, so slot 8 % 8 = 0
      // is empty again when its result arrives.
      changed.wait(lock, [&] { return stop || next == count || next < written + window; });
      if (stop || next == count) return;
      const size_t k = next++;
      lock.unlock();
      std::optional<std::string> result;
      try {
        result = work(k);
      } catch (...) {
        lock.lock();
        // The first error wins; later ones are dropped.
        if (!error) error = std::current_exception();
        stop = true;
        changed.notify_all();
        return;
      }
      lock.lock();
      done[k % window] = std::move(result);
      changed.notify_all();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(workers);
  for (size_t t = 0; t < workers; ++t) threads.emplace_back(run);
  try {
    std::unique_lock lock(mutex);
    while (written < count) {
      changed.wait(lock, [&] { return stop || done[written % window].has_value(); });
      if (stop) break;
      std::string result = std::move(*done[written % window]);
      done[written % window].reset();
      lock.unlock();
      // Written without the lock, so merging goes on during a slow write.
      out(result);
      lock.lock();
      ++written;
      changed.notify_all();
    }
  } catch (...) {
    std::lock_guard lock(mutex);
    if (!error) error = std::current_exception();
    stop = true;
    changed.notify_all();
  }
  {
    std::lock_guard lock(mutex);
    stop = true;
    changed.notify_all();
  }
  // The threads use this call's locals by reference, so all must end before it returns or throws;
  // a piece already in work is finished first.
  for (std::thread& t : threads) t.join();
  if (error) std::rethrow_exception(error);
}

}  // namespace ordvik
