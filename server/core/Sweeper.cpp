/*
 * Calls the sweep on one thread, waiting a period before each run; destruction raises a flag,
 * wakes the wait and joins, so a sweep already running finishes first.
 */
#include "server/core/Sweeper.h"

#include <exception>

#include <spdlog/spdlog.h>

namespace vestrel::server {

Sweeper::Sweeper(std::chrono::milliseconds period, std::function<void()> sweep)
    : _thread([this, period, sweep = std::move(sweep)] {
        // The thread may get here at once, so _thread must stay the last member: the mutex,
        // condition and flag have to exist by then.
        std::unique_lock lock(_mutex);
        while (!_wake.wait_for(lock, period, [this] { return _stopping; })) {
          // Unlocked during the sweep, so the destructor can raise the flag meanwhile.
          lock.unlock();
          try {
            sweep();
          } catch (const std::exception& e) {
            spdlog::error("housekeeping failed: {}", e.what());
          }
          lock.lock();
        }
      }) {}

Sweeper::~Sweeper() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _wake.notify_all();
  _thread.join();
}

}  // namespace vestrel::server
