#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "engine/render/GeometryClipper.h"
#include "engine/render/Renderer.h"

namespace {

using engine::GeometryClipper;
using engine::Rect;
using engine::Vector2;
using engine::Vertex;

constexpr std::array<int, 6> QUAD{0, 1, 2, 0, 2, 3};

TEST(GeometryClipper, WideMirroredRectBecomesRectsPerCellWithMatchingPicture) {
  // 3000 px wide, mirrored (u runs right to left), on a 2500 x 100 area in cells of 1024.
  auto quad = engine::QuadOf(engine::CornersOf(Rect{-250, 10, 3000, 20}), engine::Color::White());
  std::swap(quad[0].uv, quad[1].uv);
  std::swap(quad[2].uv, quad[3].uv);
  const Rect area{0, 0, 2500, 100};
  ASSERT_TRUE(GeometryClipper::NeedsCutting(quad, area, 1024));
  GeometryClipper clipper;
  clipper.Cut(quad, QUAD, area, 1024);
  // Three cells across, each piece still a 4-corner rect drawn as 0 1 2, 0 2 3.
  ASSERT_EQ(clipper.vertices().size(), 12u);
  ASSERT_EQ(clipper.indices().size(), 18u);
  float covered = 0;
  for (std::size_t piece = 0; piece < 3; ++piece) {
    const Vertex* v = &clipper.vertices()[piece * 4];
    float left = std::min(v[0].position.x, v[1].position.x), right = std::max(v[0].position.x, v[1].position.x);
    EXPECT_LE(right - left, 1024.0f);
    EXPECT_GE(left, 0.0f);
    EXPECT_LE(right, 2500.0f);
    covered += right - left;
    for (int i = 0; i < 4; ++i) {
      // u at each corner is where the uncut mirrored quad has it: 1 at x = -250, 0 at x = 2750.
      EXPECT_NEAR(v[i].uv.x, 1.0f - (v[i].position.x + 250.0f) / 3000.0f, 1e-4f) << piece << "/" << i;
    }
    for (int i = 0; i < 6; ++i) EXPECT_EQ(clipper.indices()[piece * 6 + i], static_cast<int>(piece * 4) + QUAD[i]);
  }
  EXPECT_FLOAT_EQ(covered, 2500.0f);
}

TEST(GeometryClipper, TurnedQuadIsCutPerTriangleAndKeepsItsColours) {
  // A diamond reaching past the area's left edge, with a colour that varies across it.
  std::array<Vertex, 4> diamond{Vertex{{0, -50}, {0, 0}, {1, 0, 0, 1}}, Vertex{{50, 0}, {1, 0}, {0, 1, 0, 1}},
                                Vertex{{0, 50}, {1, 1}, {0, 0, 1, 1}}, Vertex{{-50, 0}, {0, 1}, {1, 1, 1, 1}}};
  const Rect area{0, -100, 200, 200};
  ASSERT_TRUE(GeometryClipper::NeedsCutting(diamond, area, 1024));
  GeometryClipper clipper;
  clipper.Cut(diamond, QUAD, area, 1024);
  ASSERT_FALSE(clipper.indices().empty());
  for (const Vertex& v : clipper.vertices()) {
    EXPECT_GE(v.position.x, 0.0f);
    if (v.position.x == 0.0f && v.position.y == 0.0f) {
      // Half way between the top and bottom corners on the cut edge.
      EXPECT_NEAR(v.uv.x, 0.5f, 1e-5f);
      EXPECT_NEAR(v.color.r, 0.5f, 1e-5f);
      EXPECT_NEAR(v.color.b, 0.5f, 1e-5f);
    }
  }
}

TEST(GeometryClipper, SmallVisibleGeometryIsLeftAloneAndUnseenOrBrokenGeometryVanishes) {
  const Rect area{0, 0, 540, 960};
  auto inside = engine::QuadOf(engine::CornersOf(Rect{10, 10, 500, 900}), engine::Color::White());
  EXPECT_FALSE(GeometryClipper::NeedsCutting(inside, area, 1024));
  GeometryClipper clipper;
  auto outside = engine::QuadOf(engine::CornersOf(Rect{600, 10, 5000, 50}), engine::Color::White());
  ASSERT_TRUE(GeometryClipper::NeedsCutting(outside, area, 1024));
  clipper.Cut(outside, QUAD, area, 1024);
  EXPECT_TRUE(clipper.indices().empty());
  auto broken = inside;
  broken[1].position.x = std::numeric_limits<float>::quiet_NaN();
  ASSERT_TRUE(GeometryClipper::NeedsCutting(broken, area, 1024));
  clipper.Cut(broken, QUAD, area, 1024);
  // The triangle without the broken corner still draws; nothing drawn has a broken corner.
  EXPECT_EQ(clipper.indices().size(), 3u);
  for (const Vertex& v : clipper.vertices()) EXPECT_TRUE(std::isfinite(v.position.x));
}

}  // namespace
