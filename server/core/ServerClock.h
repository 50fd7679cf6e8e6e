#pragma once

#include <atomic>
#include <cstdint>

namespace vestrel::server {

// The server's clock: the system's UTC time plus an offset in seconds that the command line and
// the admin route set, so that day, week and month changes can be tried without waiting.
class ServerClock {
public:
  explicit ServerClock(std::int64_t offsetSeconds = 0) : _offset(offsetSeconds) {}
  // Seconds since the epoch.
  std::int64_t Now() const;
  void SetOffset(std::int64_t seconds) { _offset = seconds; }
  std::int64_t offset() const { return _offset; }

private:
  std::atomic<std::int64_t> _offset;
};

}  // namespace vestrel::server
