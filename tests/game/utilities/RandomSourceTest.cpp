/*
 * Checks that RandomSource draws the same numbers for the same seed and keeps its range rules.
 * Fixed tables pin the raw generator and the mapping of its output to ranges, and the other tests
 * look at bounds, empty ranges and reseeding. The seeds are constants, so even the statistical
 * checks give the same result on each run. The last test covers the shared instance and its
 * temporary replacement.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <vector>

#include "game/utilities/RandomSource.h"

namespace vestrel {
namespace {

TEST(RandomSourceTest, SeedGivesThePublishedPcg32Sequence) {
  // Reference output of PCG32 for seed 42, stream 54; any device must draw exactly these.
  RandomSource source(42u, 54u);
  const std::vector<std::uint32_t> expected{0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                            0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
  for (std::uint32_t value : expected) {
    EXPECT_EQ(source.NextUInt(), value);
  }
}

TEST(RandomSourceTest, RangeMappingIsPinnedForAFixedSeed) {
  // Computed independently from the algorithm's definition; a change of the mapping breaks duel sync and this table.
  RandomSource source(42u);
  std::vector<int> draws;
  for (int i = 0; i < 8; ++i) {
    draws.push_back(source.Range(0, 10));
  }
  // The dice continue from the state the eight Range calls left behind, so swapping the two loops
  // or adding a draw between them changes both tables.
  std::vector<int> dice;
  for (int i = 0; i < 8; ++i) {
    dice.push_back(source.Next(6));
  }
  EXPECT_EQ(draws, (std::vector<int>{3, 7, 4, 5, 5, 6, 5, 5}));
  EXPECT_EQ(dice, (std::vector<int>{0, 2, 0, 1, 4, 1, 3, 3}));
}

TEST(RandomSourceTest, SameSeedSameDrawsAndReseedRestarts) {
  RandomSource a(7u);
  RandomSource b(7u);
  std::vector<int> first;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(-50, 50);
    EXPECT_EQ(x, b.Range(-50, 50));
    first.push_back(x);
  }
  // Reseeding must discard the progress of the first hundred draws; otherwise the values would
  // continue the sequence instead of repeating it.
  a.SetSeed(7u);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(a.Range(-50, 50), first[static_cast<std::size_t>(i)]);
  }
  RandomSource other(8u);
  int same = 0;
  for (int i = 0; i < 100; ++i) {
    same += other.Range(-50, 50) == first[static_cast<std::size_t>(i)] ? 1 : 0;
  }
  // With 100 possible values, about one draw in a hundred matches by chance, so a few equal
  // positions are allowed; 20 or more would mean the seed hardly matters.
  EXPECT_LT(same, 20);
}

TEST(RandomSourceTest, IntegerRangesIncludeLowerAndExcludeUpper) {
  struct Case {
    int min;
    int max;
  };
  // The last two cases sit at the ends of int, where careless arithmetic on the bounds would
  // overflow. {INT_MAX - 2, INT_MAX} has two values, because the upper end is excluded.
  const Case cases[] = {{0, 2}, {1, 4}, {-5, -2}, {-3, 3}, {8, 11}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 2, INT_MAX}};
  RandomSource source(123u);
  for (const auto& c : cases) {
    std::map<int, int> seen;
    // The widest case has six values, so missing one of them in 2000 draws is practically
    // impossible.
    for (int i = 0; i < 2000; ++i) {
      const int x = source.Range(c.min, c.max);
      ASSERT_GE(x, c.min);
      ASSERT_LT(x, c.max);
      ++seen[x];
    }
    // The width is computed in long long, so a wide case added to the table cannot overflow the
    // subtraction.
    EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.max) - c.min)
        << "every value of [" << c.min << ", " << c.max << ") should come up";
  }
}

TEST(RandomSourceTest, EmptyRangesGiveTheLowerEnd) {
  RandomSource source(1u);
  EXPECT_EQ(source.Range(5, 5), 5);
  EXPECT_EQ(source.Range(-3, -3), -3);
  // Reversed integer bounds count as empty and give the first argument, 9, not the smaller one.
  EXPECT_EQ(source.Range(9, 2), 9);
  EXPECT_EQ(source.Next(0), 0);
  EXPECT_EQ(source.Next(-4), 0);
  EXPECT_EQ(source.Next(1), 0);
}

TEST(RandomSourceTest, FullIntRangeForDuelSeeds) {
  // The duel seed is drawn from the lowest int up to, not including, the highest.
  RandomSource source(99u);
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 200; ++i) {
    // The width here is 4294967295, which does not fit in a signed int, so the mapping has to work
    // with unsigned or wider arithmetic.
    const int x = source.Range(INT_MIN, INT_MAX);
    EXPECT_NE(x, INT_MAX);
    negative = negative || x < 0;
    positive = positive || x > 0;
  }
  EXPECT_TRUE(negative);
  EXPECT_TRUE(positive);
}

TEST(RandomSourceTest, FloatRangesIncludeBothEnds) {
  RandomSource source(5u);
  // The extremes start at the opposite ends, so the first draw replaces them.
  float lowest = 1.0f;
  float highest = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    const float t = source.NextFloat();
    ASSERT_GE(t, 0.0f);
    ASSERT_LE(t, 1.0f);
    lowest = std::min(lowest, t);
    highest = std::max(highest, t);
    const float roll = source.Range(0.0f, 100.0f);
    ASSERT_GE(roll, 0.0f);
    ASSERT_LE(roll, 100.0f);
    // Reversed float bounds still span the interval between them, unlike reversed integer bounds,
    // which give the first argument.
    const float reversed = source.Range(3.0f, -2.0f);
    ASSERT_GE(reversed, -2.0f);
    ASSERT_LE(reversed, 3.0f);
  }
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
  EXPECT_EQ(source.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomSourceTest, SharedCanBeRedirectedForAScope) {
  RandomSource& platform = RandomSource::Shared();
  RandomSource scripted(42u, 54u);
  {
    // The redirection lasts as long as this object. The source it points to is declared outside
    // the block and so outlives it.
    RandomSource::ScopedShared scope(scripted);
    EXPECT_EQ(&RandomSource::Shared(), &scripted);
    // This is the first value of the sequence for seed 42, stream 54, which shows that the draw
    // came from the scripted source.
    EXPECT_EQ(RandomSource::Shared().NextUInt(), 0xa15c02b7u);
  }
  EXPECT_EQ(&RandomSource::Shared(), &platform);
}

}  // namespace
}  // namespace vestrel
