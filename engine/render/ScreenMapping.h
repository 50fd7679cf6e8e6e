#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// An axis-aligned map of the screen onto itself: p -> scale * p + offset (scale above 0). A
// camera uses it to show a canvas laid out in world units: the canvas is drawn and hit as if it
// were an overlay, and the mapping takes those pixels to where the camera shows them.
struct ScreenMapping {
  float scale = 1.0f;
  Vector2 offset{0.0f, 0.0f};

  Vector2 Apply(Vector2 p) const { return Vector2{p.x * scale + offset.x, p.y * scale + offset.y}; }
  Vector2 Invert(Vector2 p) const { return Vector2{(p.x - offset.x) / scale, (p.y - offset.y) / scale}; }
  Rect Apply(const Rect& r) const { return Rect{r.x * scale + offset.x, r.y * scale + offset.y, r.width * scale, r.height * scale}; }
  bool isIdentity() const { return scale == 1.0f && offset == Vector2{0.0f, 0.0f}; }
};

}  // namespace engine
