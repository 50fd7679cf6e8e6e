#include "game/utilities/Rounding.h"

#include <cmath>
#include <limits>

namespace vestrel {

int Rounding::RoundToInt(float value) {
  if (std::isnan(value)) {
    return 0;
  }
  // Explicit half-to-even, independent of the floating-point environment's rounding mode.
  const float below = std::floor(value);
  const float fraction = value - below;  // exact for every float
  float result = below;
  if (fraction > 0.5f) {
    result = below + 1.0f;
  } else if (fraction == 0.5f) {
    result = std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
  }
  // 2^31 is exactly representable; every float below it converts without overflow.
  constexpr float LIMIT = 2147483648.0f;
  if (result >= LIMIT) {
    return std::numeric_limits<int>::max();
  }
  if (result < -LIMIT) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(result);
}

int Rounding::RoundProduct(float a, float b) {
  const float product = a * b;
  return RoundToInt(product);
}

int Rounding::RoundProduct(float a, float b, float c) {
  const float first = a * b;
  const float product = first * c;
  return RoundToInt(product);
}

int Rounding::RoundQuotient(float a, float b) {
  if (b == 0.0f) {
    return 0;
  }
  const float quotient = a / b;
  return RoundToInt(quotient);
}

}  // namespace vestrel
