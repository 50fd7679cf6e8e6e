#pragma once

#include <cstdint>
#include <limits>

namespace vestrel {

// Sums of saved counters and amounts stop at the int limits instead of wrapping: a counter read
// from a damaged save may already stand at the limit.
class SaturatingInt {
public:
  static constexpr int Clamp(std::int64_t value) {
    constexpr std::int64_t low = std::numeric_limits<int>::min();
    constexpr std::int64_t high = std::numeric_limits<int>::max();
    return static_cast<int>(value < low ? low : (value > high ? high : value));
  }
  static constexpr int Add(int a, std::int64_t b) { return Clamp(static_cast<std::int64_t>(a) + b); }
};

}  // namespace vestrel
