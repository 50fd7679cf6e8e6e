#pragma once

#include "engine/time/IClock.h"

namespace engine {

// A clock that only moves when told to.
class TestClock final : public IClock {
public:
  explicit TestClock(double start = 0.0) : _now(start) {}
  double Now() const override { return _now; }

  // Negative steps are ignored: real time never runs backwards.
  void Advance(double seconds);
  // Moves to an absolute time; a time before the current one is ignored.
  void Set(double seconds);

private:
  double _now;
};

}  // namespace engine
