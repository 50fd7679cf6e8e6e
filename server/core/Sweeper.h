#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace vestrel::server {

// Runs a piece of housekeeping (expiring lobbies, freeing idle relays) on its own thread every
// period until it is destroyed.
class Sweeper {
public:
  Sweeper(std::chrono::milliseconds period, std::function<void()> sweep);
  ~Sweeper();
  Sweeper(const Sweeper&) = delete;
  Sweeper& operator=(const Sweeper&) = delete;

private:
  std::mutex _mutex;
  std::condition_variable _wake;
  bool _stopping = false;
  std::thread _thread;
};

}  // namespace vestrel::server
