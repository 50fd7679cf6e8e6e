/*
 * Pins how floats become ints: halves go to the even neighbour, values beyond int clamp, and NaN
 * gives zero. RoundProduct and RoundQuotient follow the same rule for halves, but their result is
 * first brought to single precision, which can decide on which side of a half it falls.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "game/utilities/Rounding.h"

namespace vestrel {
namespace {

TEST(RoundingTest, HalvesGoToTheEvenNeighbour) {
  struct Case {
    float value;
    int expected;
  };
  // 0.49999997f catches rounding done by adding 0.5 and taking the floor: that sum rounds up to
  // 1.0f and would give 1. From 8388608 upwards a float has no fraction bits, so -8388608.5f is
  // already -8388608 before the call.
  const Case cases[] = {
      {0.5f, 0},
      {1.5f, 2},
      {2.5f, 2},
      {3.5f, 4},
      {-0.5f, 0},
      {-1.5f, -2},
      {-2.5f, -2},
      {0.49999997f, 0},
      {0.50000006f, 1},
      {2.4f, 2},
      {2.6f, 3},
      {-2.6f, -3},
      {7.5f, 8},
      {22.5f, 22},
      {8.5f, 8},
      {0.0f, 0},
      {-0.0f, 0},
      {1e6f + 0.5f, 1000000},
      {8388607.5f, 8388608},
      {16777216.0f, 16777216},
      {-8388608.5f, -8388608},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Rounding::RoundToInt(c.value), c.expected) << "value " << c.value;
  }
}

TEST(RoundingTest, OutOfRangeValuesClampAndNaNIsZero) {
  EXPECT_EQ(Rounding::RoundToInt(3e9f), INT_MAX);
  EXPECT_EQ(Rounding::RoundToInt(-3e9f), INT_MIN);
  EXPECT_EQ(Rounding::RoundToInt(std::numeric_limits<float>::infinity()), INT_MAX);
  EXPECT_EQ(Rounding::RoundToInt(-std::numeric_limits<float>::infinity()), INT_MIN);
  // Converting NaN to int is undefined in C++, so it needs a case of its own ahead of the cast.
  EXPECT_EQ(Rounding::RoundToInt(std::nanf("")), 0);
  // This is exactly INT_MIN and representable as a float, so it is the last value in range on that
  // side.
  EXPECT_EQ(Rounding::RoundToInt(-2147483648.0f), INT_MIN);
}

TEST(RoundingTest, ProductsAreRoundedToSinglePrecisionFirst) {
  // 0.85f × 10 is exactly 8.5 in single precision (8.4999999 in double) and so gives 8.
  EXPECT_EQ(Rounding::RoundProduct(0.85f, 10.0f), 8);
  // 10 × 1.2f is 12.0000005 in double but exactly 12 in single precision.
  EXPECT_EQ(Rounding::RoundProduct(10.0f, 1.2f), 12);
  EXPECT_EQ(Rounding::RoundProduct(7.0f, 1.2f), 8);
  EXPECT_EQ(Rounding::RoundProduct(8.0f, 1.2f), 10);
  // Dark pact: 30 × 50 × 0.01 is 15.
  EXPECT_EQ(Rounding::RoundProduct(30.0f, 50.0f, 0.01f), 15);
  // The product is 2.5 and the quotient below is 22.5; both halves go down to the even number.
  EXPECT_EQ(Rounding::RoundProduct(0.5f, 5.0f), 2);
  EXPECT_EQ(Rounding::RoundQuotient(450.0f, 20.0f), 22);
  // Division by zero gives 0, although an infinite quotient passed to RoundToInt would clamp to
  // INT_MAX.
  EXPECT_EQ(Rounding::RoundQuotient(5.0f, 0.0f), 0);
}

}  // namespace
}  // namespace vestrel
