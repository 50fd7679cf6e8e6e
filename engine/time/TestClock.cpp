/*
 * Holds a time that only moves forward; a NaN argument is ignored too.
 */
#include "engine/time/TestClock.h"

namespace engine {

void TestClock::Advance(double seconds) {
  if (seconds > 0.0) _now += seconds;
}

void TestClock::Set(double seconds) {
  if (seconds > _now) _now = seconds;
}

}  // namespace engine
