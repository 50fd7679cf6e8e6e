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
  return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
}

}  // namespace engine
