#pragma once

#include <chrono>

#include "engine/time/IClock.h"

namespace engine {

// Monotonic real time (steady clock), counted from construction.
class SystemClock final : public IClock {
public:
  SystemClock();
  double Now() const override;

private:
  std::chrono::steady_clock::time_point _origin;
};

}  // namespace engine
