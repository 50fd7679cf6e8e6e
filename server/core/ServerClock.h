#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

namespace vestrel::server {

// The server's clock: the system's UTC time plus an offset in seconds that the command line and
// the admin route set, so that day, week and month changes can be tried without waiting.
class ServerClock {
public:
  explicit ServerClock(std::int64_t offsetSeconds = 0) : _offset(offsetSeconds) {}
  // A clock that stands still at `at` seconds, moved only by its offset: tests that step time by
  // whole seconds must not see the real second turn over between two steps.
  static ServerClock StandingAt(std::int64_t at) { return ServerClock(0, at); }
  // Seconds since the epoch.
  std::int64_t Now() const;
  void SetOffset(std::int64_t seconds) { _offset = seconds; }
  std::int64_t offset() const { return _offset; }

private:
  ServerClock(std::int64_t offsetSeconds, std::optional<std::int64_t> standing)
      : _offset(offsetSeconds), _standing(standing) {}

  std::atomic<std::int64_t> _offset;
  const std::optional<std::int64_t> _standing;
};

}  // namespace vestrel::server
