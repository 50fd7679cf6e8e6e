#pragma once

namespace vestrel {

// How a task counts: the counter's growth since the task was handed out, or its whole value.
enum class CalculationMode : int {
  Relative = 0,
  Absolute = 1,
};

constexpr bool IsValidCalculationMode(int value) { return value == 0 || value == 1; }

}  // namespace vestrel
