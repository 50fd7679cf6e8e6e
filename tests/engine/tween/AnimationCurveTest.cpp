/*
 * Checks how a curve turns its keys into values, keeps them sorted by time and travels through
 * JSON. Keys are written as time, value, in tangent, out tangent. Between two keys the value
 * follows a cubic Hermite; outside them it holds the nearest end value.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/tween/AnimationCurve.h"

namespace engine {
namespace {

TEST(AnimationCurve, EmptyCurveIsLinearZeroToOneClamped) {
  const AnimationCurve curve;
  EXPECT_EQ(curve.Evaluate(-1.f), 0.f);
  EXPECT_EQ(curve.Evaluate(0.f), 0.f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.3f), 0.3f);
  EXPECT_EQ(curve.Evaluate(1.f), 1.f);
  EXPECT_EQ(curve.Evaluate(7.f), 1.f);
}

TEST(AnimationCurve, SingleKeyIsConstant) {
  // The steep tangents have no effect, as a single key has no segment to shape.
  const AnimationCurve curve({{0.5f, 3.f, 10.f, -10.f}});
  for (float t : {-5.f, 0.f, 0.5f, 1.f, 9.f}) EXPECT_EQ(curve.Evaluate(t), 3.f) << t;
}

TEST(AnimationCurve, HermiteBetweenKeysAndClampedOutside) {
  // Linear helper: tangents equal the slope, so the Hermite reproduces the line exactly.
  const auto line = AnimationCurve::Linear(1.f, 10.f, 3.f, 20.f);
  EXPECT_EQ(line.Evaluate(0.f), 10.f);
  // 1.5 lies a quarter of the way from 1 to 3, so the value is 10 + 0.25 * 10.
  EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 12.5f);
  EXPECT_FLOAT_EQ(line.Evaluate(2.f), 15.f);
  EXPECT_EQ(line.Evaluate(4.f), 20.f);

  // Flat tangents: smoothstep 3s^2 - 2s^3.
  const auto smooth = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 3.f * 0.0625f - 2.f * 0.015625f);
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);

  const auto flat = AnimationCurve::Constant(0.f, 2.f, 0.7f);
  EXPECT_FLOAT_EQ(flat.Evaluate(1.f), 0.7f);

  // Three keys with a corner at the middle: each segment uses its own tangents.
  const AnimationCurve peak({{0.f, 0.f, 0.f, 2.f}, {0.5f, 1.f, 2.f, -2.f}, {1.f, 0.f, -2.f, 0.f}});
  EXPECT_FLOAT_EQ(peak.Evaluate(0.5f), 1.f);
  // The two halves mirror each other, so points equally far from the corner match.
  EXPECT_FLOAT_EQ(peak.Evaluate(0.25f), peak.Evaluate(0.75f));
  // s = 0.5 in the first segment: h00*0 + h10*0.5*2 + h01*1 + h11*0.5*2 = 0.125 + 0.5 - 0.125.
  EXPECT_FLOAT_EQ(peak.Evaluate(0.25f), 0.5f);
}

TEST(AnimationCurve, KeysAreKeptInTimeOrder) {
  // Given out of order on purpose: the constructor has to sort, and AddKey has to insert in the
  // middle.
  AnimationCurve curve({{1.f, 1.f, 0.f, 0.f}, {0.f, 5.f, 0.f, 0.f}});
  EXPECT_EQ(curve.keys().front().time, 0.f);
  curve.AddKey({0.5f, 2.f, 0.f, 0.f});
  ASSERT_EQ(curve.keys().size(), 3u);
  EXPECT_EQ(curve.keys()[1].time, 0.5f);
  EXPECT_EQ(curve.Evaluate(0.5f), 2.f);
}

TEST(AnimationCurve, LoadsFromJsonAndRoundTrips) {
  const auto json = nlohmann::json::parse(R"([
    {"time": 1, "value": 2, "inTangent": 0.5, "outTangent": 0.5},
    {"time": 0, "value": 0}
  ])");
  // The later key comes first and the other has no tangents: loading sorts them and fills in 0.
  const auto curve = AnimationCurve::FromJson(json);
  ASSERT_TRUE(curve.has_value());
  ASSERT_EQ(curve->keys().size(), 2u);
  EXPECT_EQ(curve->keys()[0], (Keyframe{0.f, 0.f, 0.f, 0.f}));
  EXPECT_EQ(curve->keys()[1], (Keyframe{1.f, 2.f, 0.5f, 0.5f}));
  EXPECT_EQ(AnimationCurve::FromJson(curve->ToJson()), curve);
}

TEST(AnimationCurve, MalformedJsonGivesNone) {
  // In turn: not an array, no value, time as a string, a misspelt tangent name, an entry that is
  // no object. One bad entry rejects the whole curve, and an unknown name is an error instead of
  // being ignored.
  const char* bad[] = {
      R"({"time": 0, "value": 1})",
      R"([{"time": 0}])",
      R"([{"time": "0", "value": 1}])",
      R"([{"time": 0, "value": 1, "intangent": 0}])",
      R"([3])",
  };
  for (const char* text : bad) EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(text)).has_value()) << text;
  // An array without keys is still valid input, unlike those above.
  EXPECT_TRUE(AnimationCurve::FromJson(nlohmann::json::array()).has_value());
}

}  // namespace
}  // namespace engine
