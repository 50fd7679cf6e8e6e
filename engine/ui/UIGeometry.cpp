/*
 * Converts points and rects between screen and local space and tests points against quads. A
 * screen point becomes a world point by flipping y and is then solved for its coordinates in the
 * rect's plane; bounds go the other way, from world corners to the screen box around them.
 */
#include "engine/ui/UIGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"

namespace engine {

std::optional<Vector2> UIGeometry::ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screen,
                                                           float screenHeight) {
  const Vector2 world = ScreenToWorld(screen, screenHeight);
  // The screen looks down the z axis: find where that ray meets the rect's plane.
  const Matrix& m = rect.localToWorldMatrix();
  const Vector3 origin = m.MultiplyPoint(Vector3{0.0f, 0.0f, 0.0f});
  const Vector3 ax = m.MultiplyVector(Vector3{1.0f, 0.0f, 0.0f});
  const Vector3 ay = m.MultiplyVector(Vector3{0.0f, 1.0f, 0.0f});
  // Solve origin.xy + u * ax.xy + v * ay.xy = world.xy (z is free along the view ray).
  const float det = ax.x * ay.y - ax.y * ay.x;
  // det is the signed screen area of one local unit square. Near 0 the rect is edge on and the
  // divisions below would have no usable result.
  if (std::abs(det) < 1e-6f) return std::nullopt;
  const float dx = world.x - origin.x;
  const float dy = world.y - origin.y;
  // Cramer's rule. For a rect at (100, 50) with scale 2 and a world point (120, 90), det is 4, dx
  // 20 and dy 40, which gives u = 10 and v = 20.
  const float u = (dx * ay.y - dy * ay.x) / det;
  const float v = (ax.x * dy - ax.y * dx) / det;
  return Vector2{u, v};
}

Rect UIGeometry::BoundsOf(const std::array<Vector2, 4>& points) {
  float xMin = points[0].x;
  float xMax = points[0].x;
  float yMin = points[0].y;
  float yMax = points[0].y;
  for (const Vector2& p : points) {
    xMin = std::min(xMin, p.x);
    xMax = std::max(xMax, p.x);
    yMin = std::min(yMin, p.y);
    yMax = std::max(yMax, p.y);
  }
  return Rect::MinMax(xMin, yMin, xMax, yMax);
}

Rect UIGeometry::ScreenBounds(const RectTransform& rect, float screenHeight) {
  const auto world = rect.GetWorldCorners();
  std::array<Vector2, 4> screen{};
  for (std::size_t i = 0; i < 4; ++i) screen[i] = WorldToScreen(world[i], screenHeight);
  return BoundsOf(screen);
}

bool UIGeometry::QuadContains(const std::array<Vector2, 4>& quad, Vector2 point) {
  bool anyPositive = false;
  bool anyNegative = false;
  // The sign of each cross product tells on which side of an edge the point lies. Inside, the
  // signs do not disagree, whichever way the corners run.
  for (std::size_t i = 0; i < 4; ++i) {
    const Vector2 a = quad[i];
    const Vector2 b = quad[(i + 1) % 4];
    const float cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
    if (cross > 1e-4f) anyPositive = true;
    if (cross < -1e-4f) anyNegative = true;
  }
  // A degenerate (edge-on) quad has no inside.
  const float area = (quad[2].x - quad[0].x) * (quad[3].y - quad[1].y) - (quad[3].x - quad[1].x) * (quad[2].y - quad[0].y);
  // The cross product of the diagonals is twice the area. Without this test, points along the line
  // of a collapsed quad could count as inside.
  if (std::abs(area) < 1e-6f) return false;
  return !(anyPositive && anyNegative);
}

}  // namespace engine
