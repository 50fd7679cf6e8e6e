/*
 * Counts seconds from its own construction, so readings of two instances are not comparable.
 */
#include "engine/time/SystemClock.h"

namespace engine {

SystemClock::SystemClock() : _origin(std::chrono::steady_clock::now()) {}

double SystemClock::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - _origin).count();
}

}  // namespace engine
