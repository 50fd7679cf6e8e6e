/*
 * Checks matrices, hex colours and rectangles against values that can be worked out by hand. The
 * tests share no state, so they can run in any order. Results that pass through rotations are
 * compared within a tolerance, while hex channels and rectangle edges must match exactly.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Matrix.h"
#include "engine/math/Rect.h"

namespace {

using engine::Color;
using engine::Matrix;
using engine::Vector3;

TEST(Math, MatrixInverseAndDecomposeRoundTrip) {
  struct Case {
    Vector3 t, e, s;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
      {{10, -3, 2}, {0, 0, 90}, {2, 2, 2}},
      {{1, 2, 3}, {20, 30, 40}, {1, 0.5f, 3}},
      {{0, 0, 0}, {0, 180, 0}, {1, 1, 1}},
      {{5, 5, 0}, {-45, 10, 170}, {-1, 1, 1}},  // mirrored
  };
  // The rebuilt matrix is compared, not the angles, because one rotation has several Euler
  // triples: (0, 180, 0) and (180, 0, 180) give the same matrix.
  for (const auto& c : cases) {
    const Matrix m = Matrix::TRS(c.t, c.e, c.s);
    EXPECT_TRUE(Matrix::Approximately(m * m.Inverse(), Matrix::Identity()));
    Vector3 t, e, s;
    ASSERT_TRUE(m.Decompose(t, e, s));
    EXPECT_TRUE(Matrix::Approximately(Matrix::TRS(t, e, s), m, 1e-3f));
    EXPECT_TRUE(Vector3::Approximately(m.MultiplyPoint(m.Inverse().MultiplyPoint({7, 8, 9})), {7, 8, 9}, 1e-3f));
  }
  // A zero scale has no inverse; the identity comes back instead.
  EXPECT_TRUE(Matrix::Approximately(Matrix::Scale({0, 1, 1}).Inverse(), Matrix::Identity()));
}

TEST(Math, RotationAppliesZThenXThenY) {
  // 90 degrees about z takes x to y; then 90 about y takes y to y.
  EXPECT_TRUE(Vector3::Approximately(Matrix::RotationEuler({0, 0, 90}).MultiplyVector({1, 0, 0}), {0, 1, 0}));
  // The z turn takes x to y, which lies on the axis of the y turn and stays. In the other order
  // the result would be (0, 0, -1).
  EXPECT_TRUE(Vector3::Approximately(Matrix::RotationEuler({0, 90, 90}).MultiplyVector({1, 0, 0}), {0, 1, 0}));
  EXPECT_TRUE(Vector3::Approximately(Matrix::RotationEuler({0, 90, 0}).MultiplyVector({1, 0, 0}), {0, 0, -1}));
}

TEST(Math, ColorFromHex) {
  EXPECT_EQ(Color::FromHex("#FF0000"), Color(1, 0, 0, 1));
  EXPECT_EQ(Color::FromHex("00ff0080")->a, 128 / 255.0f);
}

TEST(Math, ColorFromHexRejectsMalformedText) {
  for (const char* bad : {"", "#", "#12345", "#1234567", "#GG0000", "red"}) {
    EXPECT_FALSE(Color::FromHex(bad).has_value()) << bad;
  }
  EXPECT_EQ(Color::FromHex("#3498DB")->ToHex(), "#3498DB");
  EXPECT_EQ(Color(1, 1, 1, 0.5f).ToHex(), "#FFFFFF80");
  // A factor of 2 is clamped to 1, so the blend stops at white.
  EXPECT_TRUE(Color::Approximately(Color::Lerp(Color::Black(), Color::White(), 2.0f), Color::White()));
}

TEST(Math, RectContainsEdgesAndNegativeSizes) {
  const engine::Rect r(0, 0, 10, 5);
  EXPECT_TRUE(r.Contains({0, 0}));
  EXPECT_TRUE(r.Contains({10, 5}));
  EXPECT_FALSE(r.Contains({10.01f, 2}));
  EXPECT_TRUE(engine::Rect(10, 5, -10, -5).Contains({5, 2}));
  EXPECT_TRUE(r.Overlaps({9, 4, 5, 5}));
  // Touching at x = 10 is no overlap, though Contains counts that edge as inside.
  EXPECT_FALSE(r.Overlaps({10, 0, 5, 5}));
}

TEST(Math, DeterminantMatchesScaleAndMirroring) {
  EXPECT_NEAR(Matrix::Identity().Determinant(), 1.0f, 1e-6f);
  // 2 * 3 * 0.5 = 3; rotation and translation leave the determinant alone.
  EXPECT_NEAR(Matrix::TRS({4, 5, 6}, {20, 30, 40}, {2, 3, 0.5f}).Determinant(), 3.0f, 1e-4f);
  EXPECT_NEAR(Matrix::TRS({0, 0, 0}, {0, 90, 0}, {-1, 1, 1}).Determinant(), -1.0f, 1e-5f);
  EXPECT_NEAR(Matrix::Scale({0, 1, 1}).Determinant(), 0.0f, 1e-6f);
}

TEST(Math, RectIntersection) {
  const engine::Rect r(0, 0, 10, 5);
  EXPECT_EQ(engine::Rect::Intersection(r, {5, 2, 10, 10}), engine::Rect(5, 2, 5, 3));
  EXPECT_EQ(engine::Rect::Intersection(r, {2, 1, 3, 2}), engine::Rect(2, 1, 3, 2));
  // Apart: empty, never a negative size.
  const engine::Rect apart = engine::Rect::Intersection(r, {20, 10, 5, 5});
  EXPECT_EQ(apart.width, 0.0f);
  EXPECT_EQ(apart.height, 0.0f);
}

}  // namespace
