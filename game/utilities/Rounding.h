#pragma once

namespace vestrel {

// Game arithmetic: fractional values are single precision, and a product or quotient is rounded to
// single precision before it becomes an integer, with halves going to the even neighbour (a factor
// 0.85 on 10 is exactly 8.5 and gives 8). std::round would give 9 there, so it is never used.
class Rounding {
public:
  // Nearest integer, halves to even; clamped to the int range; NaN gives 0.
  static int RoundToInt(float value);
  // a × b in single precision, then RoundToInt.
  static int RoundProduct(float a, float b);
  // a × b × c, left to right, each step in single precision, then RoundToInt.
  static int RoundProduct(float a, float b, float c);
  // a ÷ b in single precision, then RoundToInt; 0 when b is 0.
  static int RoundQuotient(float a, float b);
};

}  // namespace vestrel
