#pragma once

#include <atomic>
#include <mutex>

namespace engine {

// An opened library's start, between its first use and its stop: whichever thread comes first
// starts it while the others wait, and a start and a stop never cross.
class LibraryStart {
public:
  // Runs start (returns whether it started) unless the library is started already.
  template <class Start>
  bool Ensure(Start&& start) {
    if (_started.load(std::memory_order_acquire)) return true;
    const std::lock_guard lock(_lock);
    if (_started.load(std::memory_order_relaxed)) return true;
    if (!start()) return false;
    _started.store(true, std::memory_order_release);
    return true;
  }

  // Runs stop when the library is started; the next Ensure starts it again.
  template <class Stop>
  void End(Stop&& stop) {
    const std::lock_guard lock(_lock);
    if (!_started.load(std::memory_order_relaxed)) return;
    stop();
    _started.store(false, std::memory_order_release);
  }

private:
  std::atomic<bool> _started{false};
  std::mutex _lock;
};

}  // namespace engine
