/*
 * Tests a rectangle against points and other rectangles, and computes overlaps, from the corner
 * coordinates.
 */
#include "engine/math/Rect.h"

#include <algorithm>

namespace engine {

bool Rect::Contains(Vector2 point) const {
  // Negative sizes still describe a rectangle; normalise before testing.
  const float x0 = std::min(xMin(), xMax()), x1 = std::max(xMin(), xMax());
  const float y0 = std::min(yMin(), yMax()), y1 = std::max(yMin(), yMax());
  return point.x >= x0 && point.x <= x1 && point.y >= y0 && point.y <= y1;
}

bool Rect::Overlaps(const Rect& other) const {
  // Strict comparisons, unlike Contains: spans 0..2 and 2..4 share an edge but do not overlap.
  return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
}

Rect Rect::Intersection(const Rect& a, const Rect& b) {
  const float left = std::max(a.x, b.x);
  const float top = std::max(a.y, b.y);
  const float right = std::min(a.x + a.width, b.x + b.width);
  const float bottom = std::min(a.y + a.height, b.y + b.height);
  // Clamping keeps separate rects from giving a negative size: spans 0..2 and 5..6 give left 5,
  // right 2 and width 0.
  return Rect{left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

}  // namespace engine
