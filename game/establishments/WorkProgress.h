#pragma once

#include <string>

#include "game/content/TimeSpan.h"

namespace vestrel {

// What a producing building shows at one moment: how far the work or growth is, the countdown or
// count-up, whether it can be collected and how many whole hours are drawn.
struct WorkProgress {
  bool working = false;
  float fill = 0.0f;
  TimeSpan shown;  // the time left (workers) or grown (garden), never negative
  bool collectable = false;
  int hoursDrawn = 0;

  // "h:m:s" in plain numbers without leading zeros, the hours counted in full (26:0:5).
  static std::string Caption(TimeSpan span);
};

}  // namespace vestrel
