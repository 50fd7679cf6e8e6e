/*
 * Collects continuations under a mutex and runs them in posting order on the thread that calls
 * Pump.
 */
#include "platform/online/MainThreadQueue.h"

#include <exception>

#include <spdlog/spdlog.h>

namespace vestrel::platform {

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(_mutex);
  _queued.push_back(std::move(work));
}

int MainThreadQueue::Pump() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(_mutex);
    // Swapping the batch out releases the lock before any work runs, so a continuation can call
    // Post without deadlocking.
    batch.swap(_queued);
  }
  for (auto& work : batch) {
    try {
      work();
    } catch (const std::exception& e) {
      // A continuation must not take the frame down with it.
      spdlog::error("online continuation failed: {}", e.what());
    }
  }
  return static_cast<int>(batch.size());
}

bool MainThreadQueue::empty() const {
  std::lock_guard lock(_mutex);
  return _queued.empty();
}

}  // namespace vestrel::platform
