/*
 * Gives whole seconds, loading the atomic offset at each call so another thread's change takes
 * effect.
 */
#include "server/core/ServerClock.h"

#include <chrono>

namespace vestrel::server {

std::int64_t ServerClock::Now() const {
  using namespace std::chrono;
  if (_standing) return *_standing + _offset.load();
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + _offset.load();
}

}  // namespace vestrel::server
