#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vestrel {

// Integer arithmetic that stops at the int limits instead of overflowing: content and saves may
// hold extreme values (a counter read from a damaged save may already stand at the limit), and a
// wrapped sum would turn a huge gain into a loss.
struct SaturatingInt {
  static constexpr int Clamp(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  }
  static constexpr int Add(int a, std::int64_t b) { return Clamp(static_cast<std::int64_t>(a) + b); }
  static constexpr int Subtract(int a, int b) { return Clamp(static_cast<std::int64_t>(a) - b); }
  static constexpr int Multiply(int a, int b) { return Clamp(static_cast<std::int64_t>(a) * b); }
};

}  // namespace vestrel
