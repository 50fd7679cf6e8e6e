#include "server/core/ServerClock.h"

#include <chrono>

namespace vestrel::server {

std::int64_t ServerClock::Now() const {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + _offset.load();
}

}  // namespace vestrel::server
