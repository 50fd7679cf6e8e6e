/*
 * Checks the easing functions in two ways: a sweep over all listed eases for what they share, and
 * a table of values worked out from the formulas. Names are then checked to convert to an ease and
 * back.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

// Kept by hand: an ease missing here is skipped by both the sweep and the name test.
constexpr Ease ALL_EASES[] = {
    Ease::Linear,
    Ease::InSine, Ease::OutSine, Ease::InOutSine,
    Ease::InQuad, Ease::OutQuad, Ease::InOutQuad,
    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic,
    Ease::InQuart, Ease::OutQuart, Ease::InOutQuart,
    Ease::InQuint, Ease::OutQuint, Ease::InOutQuint,
    Ease::InExpo, Ease::OutExpo, Ease::InOutExpo,
    Ease::InCirc, Ease::OutCirc, Ease::InOutCirc,
    Ease::InBack, Ease::OutBack, Ease::InOutBack,
    Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
    Ease::InBounce, Ease::OutBounce, Ease::InOutBounce,
};

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndStaysFinite) {
  for (Ease ease : ALL_EASES) {
    SCOPED_TRACE(std::string(EaseName(ease)));
    // The ends are compared exactly, so rounding inside a formula must not leak into 0 or 1.
    EXPECT_EQ(EaseValue(ease, 0.f), 0.f);
    EXPECT_EQ(EaseValue(ease, 1.f), 1.f);
    // Outside [0, 1] the progress is clamped (circular eases would give NaN otherwise).
    EXPECT_EQ(EaseValue(ease, -0.5f), 0.f);
    EXPECT_EQ(EaseValue(ease, 1.5f), 1.f);
    // Only finiteness is asked for in between, since the Back eases rightly leave the range 0 to
    // 1.
    for (int i = 1; i < 100; ++i) {
      EXPECT_TRUE(std::isfinite(EaseValue(ease, static_cast<float>(i) / 100.f))) << i;
    }
  }
}

struct KnownValue {
  Ease ease;
  float p;
  float expected;
};

TEST(Ease, KnownValues) {
  // InOutQuad at 0.25 is still in its first half: 2 * 0.25 * 0.25 = 0.125. OutBounce at 0.5 falls
  // in its second arc and gives about 0.7656.
  const KnownValue table[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::InSine, 0.5f, 1.f - std::cos(3.14159265f / 4.f)},
      {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4.f)},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InExpo, 0.5f, std::pow(2.f, -5.f)},
      {Ease::InCirc, 0.5f, 1.f - std::sqrt(0.75f)},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      // Back with the 1.70158 overshoot: dips below 0 early, peaks above 1 late.
      {Ease::InBack, 0.5f, 0.125f * (2.70158f) - 0.25f * 1.70158f},
      {Ease::OutBack, 0.5f, 1.f + (-0.125f * 2.70158f + 0.25f * 1.70158f)},
      {Ease::OutBounce, 0.5f, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
      {Ease::InOutBounce, 0.5f, 0.5f},
  };
  for (const auto& row : table) {
    EXPECT_NEAR(EaseValue(row.ease, row.p), row.expected, 1e-5f) << EaseName(row.ease) << " at " << row.p;
  }
  // At 0.2 this is 0.008 * 2.70158 - 0.04 * 1.70158, about -0.046; OutBack at 0.8 mirrors it at
  // about 1.046.
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.f);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.f);
}

TEST(Ease, DefaultIsOutQuadAndNamesRoundTrip) {
  EXPECT_EQ(DEFAULT_EASE, Ease::OutQuad);
  for (Ease ease : ALL_EASES) EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
  // Names are case-sensitive, and an unknown one gives no value instead of a default.
  EXPECT_FALSE(EaseFromName("outquad").has_value());
}

}  // namespace
}  // namespace engine
